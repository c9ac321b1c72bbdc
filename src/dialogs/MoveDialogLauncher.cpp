#include "dialogs/MoveDialogLauncher.h"

#include <QWidget>

namespace vp {

QPoint besideButtonPosition(const QRect &buttonOnScreen, const QSize &dialogSize,
                            const QSize &screenSize)
{
    int left = buttonOnScreen.x() + buttonOnScreen.width();
    if (left + dialogSize.width() > screenSize.width())
        left = buttonOnScreen.x() - dialogSize.width();
    int top = buttonOnScreen.y();
    if (top + dialogSize.height() > screenSize.height())
        top = buttonOnScreen.y() + buttonOnScreen.height() - dialogSize.height();
    return {left, top};
}

MoveDialogLauncher::MoveDialogLauncher(MoveDialogHost &host, QWidget *clockWindow, QObject *parent)
    : QObject(parent), host_(host), clockWindow_(clockWindow)
{
}

MoveDialogLauncher::~MoveDialogLauncher()
{
    delete dialog_.data();
}

void MoveDialogLauncher::showModal()
{
    // A dialog still open beside the button gives way to the modal one.
    if (dialog_)
        dialog_->close();
    delete dialog_.data();

    Tfrm_move dlg(host_, memory_, clockWindow_);
    dialog_ = &dlg;
    const QRect clock = host_.clockGeometry();
    dlg.move(clock.center() - QPoint(dlg.width() / 2, dlg.height() / 2));
    emit dialogOpened(&dlg);
    dlg.exec();
}

void MoveDialogLauncher::showBesideButton(const QRect &buttonOnScreen)
{
    if (!dialog_) {
        dialog_ = new Tfrm_move(host_, memory_, clockWindow_);
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
    }
    const QPoint pos = besideButtonPosition(buttonOnScreen, dialog_->frameGeometry().size(),
                                            host_.screenLayout().primarySize);
    dialog_->move(pos);
    if (!dialog_->isVisible())
        emit dialogOpened(dialog_);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

} // namespace vp
