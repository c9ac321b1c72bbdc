// Tfrm_main: the mouse handlers, the skin buttons' actions and the two ways of moving.
#include "app/MainWindow.h"

#include "app/ClockHosts.h"
#include "app/LauncherMenu.h"
#include "app/MainMenu.h"
#include "app/WindowPlacement.h"
#include "dialogs/MessageWindow.h"
#include "dialogs/MoveDialogLauncher.h"
#include "lang/LanguageFile.h"
#include "platform/ClipboardService.h"
#include "platform/FileIconSource.h"
#include "platform/MediaPlayer.h"
#include "platform/ScreenMetrics.h"
#include "platform/SessionService.h"
#include "platform/ShellService.h"
#include "platform/SystemClock.h"
#include "platform/WallpaperService.h"
#include "settings/SettingsFile.h"
#include "timers/TimerEngine.h"
#include "tools/ClipboardHistory.h"
#include "tools/LauncherEntry.h"
#include "tools/LauncherIcons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace vp {

// ---------------------------------------------------------------- mouse

QPoint Tfrm_main::pointerInClient() const
{
    const QPoint global = env_.cursorPos ? env_.cursorPos() : QCursor::pos();
    return global - pos();
}

void Tfrm_main::shiftWindow(int dx)
{
    if (dx != 0)
        move(x() + dx, y());
}

void Tfrm_main::escapeReturnCheck()
{
    shiftWindow(escape_.returnCheck(pointerInClient(), size()));
}

void Tfrm_main::mousePressEvent(QMouseEvent *event)
{
    finishSystemMove();
    frm_MouseDown(event->button(), event->position().toPoint());
}

void Tfrm_main::mouseMoveEvent(QMouseEvent *event)
{
    // Computed from the global pointer and the window's own idea of its
    // place, so a move still on its way to the screen cannot make a drag jump.
    frm_MouseMove(event->globalPosition().toPoint() - pos());
}

void Tfrm_main::mouseReleaseEvent(QMouseEvent *event)
{
    frm_MouseUp(event->button(), event->globalPosition().toPoint() - pos());
}

void Tfrm_main::leaveEvent(QEvent *)
{
    frm_MouseLeave();
}

void Tfrm_main::frm_MouseDown(Qt::MouseButton button, QPoint client)
{
    if (buttons_.press(client)) {
        redrawFace();
        return;
    }
    if (button == Qt::LeftButton) {
        if (settings_.frmMoveCheck == 1) {
            dragOrigin_ = client;
            dragging_ = true;
        } else if (settings_.frmMoveCheck == 2) {
            dragOrigin_ = client;
            startSystemMove();
        }
        if (settings_.cursorEscape == 1)
            escape_.caught();
    } else if (button == Qt::RightButton) {
        ++popupMenuOpenings_;
        menu_->popupAt(mapToGlobal(client));
        if (settings_.cursorEscape == 1)
            shiftWindow(escape_.comeHome(size()));
    }
}

void Tfrm_main::startSystemMove()
{
    QWindow *w = windowHandle();
    if (w && w->startSystemMove()) {
        systemMoving_ = true;
        systemMoveSawMove_ = false;
        systemMoveSettle_->start();
        return;
    }
    // No window manager move loop here: the clock's own drag does the move,
    // with the same clamp.
    dragging_ = true;
}

void Tfrm_main::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (systemMoving_) {
        systemMoveSawMove_ = true;
        systemMoveSettle_->start();
    }
}

// The window system's move loop has ended: it does not say so, but the
// pointer reaches the window again once it has moved it, or the window
// stands still for a moment.
void Tfrm_main::finishSystemMove()
{
    if (!systemMoving_)
        return;
    systemMoving_ = false;
    systemMoveSettle_->stop();
    const QPoint clamped =
        clampAfterSystemMove(pos(), size(), env_.screens.layout(), settings_.taskbarPos);
    if (clamped != pos())
        move(clamped);
    if (settings_.vpSaveLimit == 0)
        savePosition();
}

void Tfrm_main::frm_MouseMove(QPoint client)
{
    if (systemMoving_ && systemMoveSawMove_)
        finishSystemMove();
    if (settings_.cursorEscape == 1 && escape_.state() == EscapeState::Home)
        shiftWindow(
            escape_.pointerOverClock(x(), size(), env_.screens.layout().primarySize.width()));
    if (dragging_) {
        const QPoint to = dragTo(pos(), client - dragOrigin_, size(), env_.screens.layout(),
                                 settings_.taskbarPos);
        if (to != pos())
            move(to);
    }
    if (!buttons_.hover(client).isEmpty())
        redrawFace();
}

void Tfrm_main::frm_MouseUp(Qt::MouseButton, QPoint client)
{
    dragging_ = false;
    if (settings_.vpSaveLimit == 0)
        savePosition();
    escape_.released();
    const QList<SkinButtonId> actions = buttons_.release(client);
    for (SkinButtonId id : actions)
        runButtonAction(id);
    redrawFace();
}

void Tfrm_main::frm_MouseLeave()
{
    redrawFace();
}

void Tfrm_main::runButtonAction(SkinButtonId id)
{
    const QRect r = buttons_.rects()[int(id)].value_or(QRect());
    switch (id) {
    case SkinButtonId::Move:
        move_->showBesideButton(QRect(mapToGlobal(r.topLeft()), r.size()));
        break;
    case SkinButtonId::Launcher:
        showLauncherMenu(mapToGlobal(r.topLeft()));
        break;
    case SkinButtonId::Minimise:
        if (minimiseState_ == MinimiseState::Shown)
            minimiseClock();
        break;
    case SkinButtonId::StartPause:
        engine_->countdownButton();
        break;
    case SkinButtonId::Stop:
        // An elapsed countdown's action runs to its end under the engine's
        // supervision, which then resumes what it interrupted.
        engine_->countdownStop();
        break;
    case SkinButtonId::Top:
        setStayOnTop(settings_.frmTopCheck != 1);
        break;
    case SkinButtonId::Lock:
        if (settings_.frmMoveCheck != 0)
            settings_.frmMoveCheck = 0;
        else
            settings_.frmMoveCheck = settings_.frmMoveWindow == 1 ? 2 : 1;
        break;
    case SkinButtonId::Option:
        emit optionsDialogRequested();
        break;
    case SkinButtonId::Exit:
        exitClock();
        break;
    }
}

void Tfrm_main::showLauncherMenu(QPoint globalTopLeft)
{
    ++launcherMenuOpenings_;
    fillLauncherMenu(launcherPopup_, launcher_.entries(), launcherIcons_, lang_.langPopupClipNone,
                     [this](const QString &entry) { runLauncherEntry(entry, env_.shell); });
    launcherPopup_->exec(globalTopLeft);
}

} // namespace vp
