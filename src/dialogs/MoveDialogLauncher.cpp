// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/MoveDialogLauncher.h"

#include <QWidget>

namespace vp {

QPoint besideButtonPosition(const QRect &buttonOnScreen, const QSize &dialogSize,
                            const QSize &screenSize)
{
    // For example, button (1800,100,40,20), dialog 135 x 150 and screen 1920 x 1080: 1840 + 135
    // passes 1920, so left becomes 1800 - 135 = 1665, and top stays 100.
    int left = buttonOnScreen.x() + buttonOnScreen.width();
    if (left + dialogSize.width() > screenSize.width())
        left = buttonOnScreen.x() - dialogSize.width();
    int top = buttonOnScreen.y();
    if (top + dialogSize.height() > screenSize.height())
        top = buttonOnScreen.y() + buttonOnScreen.height() - dialogSize.height();
    return {left, top};
}

QPoint centredOnClock(const QRect &clock, const QSize &dialogSize, const QRect &desktop)
{
    // QRect::center() rounds down from the inclusive right edge, and the +1 makes up for it. For
    // example, clock (100,100,200,100) gives centre x 199, plus 1 is 200, minus half of a 136-wide
    // dialog gives 132.
    QPoint pos =
        clock.center() + QPoint(1, 1) - QPoint(dialogSize.width() / 2, dialogSize.height() / 2);
    // qMax is applied last, so a dialog wider than the desktop is aligned to its left edge.
    pos.setX(
        qMax(desktop.left(), qMin(pos.x(), desktop.x() + desktop.width() - dialogSize.width())));
    pos.setY(
        qMax(desktop.top(), qMin(pos.y(), desktop.y() + desktop.height() - dialogSize.height())));
    return pos;
}

MoveDialogLauncher::MoveDialogLauncher(MoveDialogHost &host, QWidget *clockWindow, QObject *parent)
    : QObject(parent), host_(host), clockWindow_(clockWindow)
{
}

MoveDialogLauncher::~MoveDialogLauncher()
{
    // A dialog still held here is freed; deleting a null pointer does nothing.
    delete dialog_.data();
}

void MoveDialogLauncher::showModal()
{
    // A dialog still open beside the button gives way to the modal one.
    if (dialog_)
        dialog_->close();
    // The button's dialog is freed at once, so only the modal one exists.
    delete dialog_.data();

    Tfrm_move dlg(host_, memory_, clockWindow_);
    // The pointer follows the stack dialog during exec(), so moveDialogShown reports it. QPointer
    // becomes null when `dlg` is destroyed on return.
    dialog_ = &dlg;
    dlg.move(centredOnClock(host_.clockGeometry(), dlg.frameGeometry().size(),
                            host_.screenLayout().virtualDesktop));
    emit dialogOpened(&dlg);
    dlg.exec();
}

void MoveDialogLauncher::showBesideButton(const QRect &buttonOnScreen)
{
    if (!dialog_) {
        dialog_ = new Tfrm_move(host_, memory_, clockWindow_);
        // Closing frees this dialog and nulls the pointer, so the next click builds a new one.
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
    }
    const QPoint pos = besideButtonPosition(buttonOnScreen, dialog_->frameGeometry().size(),
                                            host_.screenLayout().primarySize);
    dialog_->move(pos);
    // dialogOpened fires only when the dialog is not yet shown, not on each repeated click.
    if (!dialog_->isVisible())
        emit dialogOpened(dialog_);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

} // namespace vp
