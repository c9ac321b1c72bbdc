// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens the options dialog for the clock: one at a time, centred on the
// screen that holds the clock, modal to the clock window only. The clock's
// own timers keep running in the dialog's event loop, and windows outside
// the clock's family (the message window) still take the mouse, so a timer
// that fires meanwhile shows a message the user can close.
#include <QObject>
#include <QPointer>

#include "options/OptionsDialog.h"

class QWidget;

namespace vp {

class OptionsHost;

class OptionsDialogLauncher : public QObject {
    Q_OBJECT
public:
    OptionsDialogLauncher(OptionsHost &host, QWidget *clockWindow, QObject *parent = nullptr);

    // Shows the dialog and returns when it has closed (its result). While
    // one is open, another request brings it to the front and returns -1.
    int open();
    Tfrm_opt *dialog() const { return dialog_; }
    bool isOpen() const { return dialog_ != nullptr; }

signals:
    // The dialog is about to be shown (tests reach it here).
    void dialogOpened(vp::Tfrm_opt *dialog);

private:
    OptionsHost &host_;
    QPointer<QWidget> clockWindow_;
    QPointer<Tfrm_opt> dialog_;
};

} // namespace vp
