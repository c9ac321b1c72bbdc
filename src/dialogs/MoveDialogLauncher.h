// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens the move dialog for the clock window: modally and centred from the
// Move menu item, or beside the skin's Move button without being modal. At
// most one dialog exists; the button's dialog lives while it is shown.
#include <QObject>
#include <QPointer>

#include "dialogs/MoveDialog.h"

class QWidget;

namespace vp {

// Where the dialog goes beside a skin button: right of it, or left of it
// when it would leave the screen; level with its top, or bottom-aligned with
// it when it would leave the screen at the bottom.
QPoint besideButtonPosition(const QRect &buttonOnScreen, const QSize &dialogSize,
                            const QSize &screenSize);

// Centred on the clock, then pulled inside the desktop so that a clock at a
// screen edge does not push the dialog's title or OK button off the screen.
QPoint centredOnClock(const QRect &clock, const QSize &dialogSize, const QRect &desktop);

class MoveDialogLauncher : public QObject {
    Q_OBJECT
public:
    MoveDialogLauncher(MoveDialogHost &host, QWidget *clockWindow, QObject *parent = nullptr);
    ~MoveDialogLauncher() override;

    // Move menu item: centred on the clock, modal, freed when it closes.
    void showModal();
    // Move skin button (`buttonOnScreen` in screen coordinates).
    void showBesideButton(const QRect &buttonOnScreen);

    // `moveDialogShown`: a move dialog is open.
    bool moveDialogShown() const { return dialog_ && dialog_->isVisible(); }
    Tfrm_move *dialog() const { return dialog_; }
    const MoveMemory &memory() const { return memory_; }

signals:
    // A dialog is about to be shown (tests and the window use it to reach it).
    void dialogOpened(vp::Tfrm_move *dialog);

private:
    MoveDialogHost &host_;
    QPointer<QWidget> clockWindow_;
    MoveMemory memory_;
    QPointer<Tfrm_move> dialog_;
};

} // namespace vp
