// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsDialogLauncher.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vp {

OptionsDialogLauncher::OptionsDialogLauncher(OptionsHost &host, QWidget *clockWindow,
                                             QObject *parent)
    : QObject(parent), host_(host), clockWindow_(clockWindow)
{
}

int OptionsDialogLauncher::open()
{
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return -1;
    }
    Tfrm_opt dialog(host_, clockWindow_);
    dialog_ = &dialog;
    // Modal to the clock, not to the application: the message window stays
    // usable while the options are open.
    dialog.setWindowModality(Qt::WindowModal);
    QScreen *screen = clockWindow_ ? clockWindow_->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // On a screen smaller than the designed size the layouts give way.
        const QRect area = screen->availableGeometry();
        dialog.setMinimumSize(dialog.minimumSize().boundedTo(area.size()));
        const QSize size = dialog.size().boundedTo(area.size());
        dialog.resize(size);
        dialog.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    emit dialogOpened(&dialog);
    const int result = dialog.exec();
    dialog_ = nullptr;
    return result;
}

} // namespace vp
