// SPDX-License-Identifier: GPL-3.0-or-later
// Tfrm_main: the mouse handlers, the skin buttons' actions and the two ways of moving.
#include "app/MainWindow.h"

#include "platform/WindowManager.h"

#include "app/ClockToggles.h"
#include "app/LauncherMenu.h"
#include "app/MainMenu.h"
#include "app/WindowPlacement.h"
#include "dialogs/MoveDialogLauncher.h"
#include "platform/ScreenMetrics.h"
#include "timers/TimerEngine.h"
#include "tools/LauncherEntry.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace vp {

QPoint Tfrm_main::pointerInClient() const
{
    const ClockEnvironment &env = session_->environment();
    const QPoint global = env.cursorPos ? env.cursorPos() : QCursor::pos();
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

void Tfrm_main::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    pointer_ = event->position().toPoint();
    redrawFace();
}

void Tfrm_main::leaveEvent(QEvent *)
{
    frm_MouseLeave();
}

void Tfrm_main::frm_MouseDown(Qt::MouseButton button, QPoint client)
{
    pointer_ = client;
    if (buttons_.press(client)) {
        redrawFace();
        return;
    }
    const ClockSettings &s = session_->settings();
    if (button == Qt::LeftButton) {
        if (s.moveMode() == MoveMode::OwnDrag) {
            dragOrigin_ = client;
            dragging_ = true;
        } else if (s.moveMode() == MoveMode::SystemMove) {
            dragOrigin_ = client;
            startSystemMove();
        }
        if (s.cursorEscape == 1)
            escape_.caught();
    } else if (button == Qt::RightButton) {
        ++popupMenuOpenings_;
        mainMenu().popupAt(mapToGlobal(client));
        if (s.cursorEscape == 1)
            shiftWindow(escape_.comeHome(size()));
    }
}

void Tfrm_main::keyPressEvent(QKeyEvent *event)
{
    // The pop-up menu is the way to everything; without the mouse it comes
    // from the Menu key or Shift+F10, as on any desktop.
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    popupMenuFromKeyboard();
}

void Tfrm_main::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse's right button is handled as it is pressed; this is the
    // keyboard's request (the Menu key when Qt turns it into one).
    if (event->reason() == QContextMenuEvent::Keyboard)
        popupMenuFromKeyboard();
    event->accept();
}

void Tfrm_main::popupMenuFromKeyboard()
{
    ++popupMenuOpenings_;
    mainMenu().popupAt(mapToGlobal(QPoint(width() / 2, height() / 2)));
}

void Tfrm_main::pressSkinButton(SkinButtonId id)
{
    if (!buttons_.rects()[size_t(id)])
        return;
    runButtonAction(id);
    redrawFace();
}

void Tfrm_main::startSystemMove()
{
    QWindow *w = windowHandle();
    if (w && w->startSystemMove()) {
        systemMoving_ = true;
        systemMoveSawMove_ = false;
        if (windowManager().buttonHeld().has_value())
            systemMovePoll_->start();
        else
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
    if (systemMoving_ && !systemMovePoll_->isActive()) {
        systemMoveSawMove_ = true;
        systemMoveSettle_->start();
    }
}

// The window manager's move loop ends when the button that started it is
// released; the clock sees no release of its own (the loop has the pointer),
// so it asks for the buttons while the move runs.
void Tfrm_main::systemMoveCheck()
{
    const std::optional<bool> held = windowManager().buttonHeld();
    if (held && *held)
        return;
    finishSystemMove();
}

// Where the buttons cannot be asked, the end is guessed: the pointer
// reaches the window again once it has moved it, or the window stands still
// for a moment.
void Tfrm_main::finishSystemMove()
{
    if (!systemMoving_)
        return;
    systemMoving_ = false;
    systemMoveSettle_->stop();
    systemMovePoll_->stop();
    const ClockSettings &s = session_->settings();
    // The place the window manager left the window at, as the X server has it.
    const QPoint at = windowManager().actualPosition(windowHandle()).value_or(pos());
    const QPoint clamped = clampAfterSystemMove(
        at, size(), session_->environment().screens.layout(), s.keepsInWorkArea());
    if (clamped != pos())
        move(clamped);
    if (s.vpSaveLimit == 0)
        session_->savePosition();
}

void Tfrm_main::frm_MouseMove(QPoint client)
{
    if (systemMoving_ && systemMoveSawMove_ && !systemMovePoll_->isActive())
        finishSystemMove();
    const ClockSettings &s = session_->settings();
    const ScreenLayout screens = session_->environment().screens.layout();
    if (s.cursorEscape == 1 && escape_.state() == EscapeState::Home)
        shiftWindow(escape_.pointerOverClock(x(), size(), screens.primarySize.width()));
    if (dragging_) {
        const QPoint to = dragTo(pos(), client - dragOrigin_, size(), screens, s.keepsInWorkArea());
        if (to != pos())
            move(to);
    }
    pointer_ = client;
    if (!buttons_.hover(client).isEmpty())
        redrawFace();
    else
        scheduleTicks(); // an escape may have begun
}

void Tfrm_main::frm_MouseUp(Qt::MouseButton, QPoint client)
{
    pointer_ = client;
    dragging_ = false;
    if (session_->settings().vpSaveLimit == 0)
        session_->savePosition();
    escape_.released();
    const QList<SkinButtonId> actions = buttons_.release(client);
    for (SkinButtonId id : actions)
        runButtonAction(id);
    redrawFace();
}

void Tfrm_main::frm_MouseLeave()
{
    pointer_.reset();
    redrawFace();
}

void Tfrm_main::runButtonAction(SkinButtonId id)
{
    const QRect r = buttons_.rects()[int(id)].value_or(QRect());
    ClockSettings &s = session_->settings();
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
        timersUpToNow();
        session_->engine().countdownButton();
        break;
    case SkinButtonId::Stop:
        // An elapsed countdown's action runs to its end under the engine's
        // supervision, which then resumes what it interrupted.
        session_->engine().countdownStop();
        break;
    case SkinButtonId::Top:
        setStayOnTop(toggleStayOnTop(s));
        break;
    case SkinButtonId::Lock:
        toggleMoveLock(s);
        break;
    case SkinButtonId::Option:
        emit optionsDialogRequested();
        break;
    case SkinButtonId::Exit:
        session_->exitClock();
        break;
    }
}

void Tfrm_main::showLauncherMenu(QPoint globalTopLeft)
{
    QMenu *popup = launcherPopup();
    fillLauncherMenu(popup, session_->launcher().entries(), session_->launcherIcons(),
                     session_->language().langPopupClipNone,
                     [this](const QString &entry) { session_->openLauncherEntry(entry); });
    popup->exec(globalTopLeft);
}

} // namespace vp
