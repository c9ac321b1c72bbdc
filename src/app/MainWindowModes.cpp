// SPDX-License-Identifier: GPL-3.0-or-later
// Tfrm_main: minimised, top-most, translucent and shaped; taking drops.
#include "app/MainWindow.h"

#include "platform/WindowManager.h"
#include "skin/Skin.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWindow>

namespace vp {

// ---------------------------------------------------------------- window modes

bool Tfrm_main::trayAvailable() const
{
    const ClockEnvironment &env = session_->environment();
    return env.trayAvailable ? env.trayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
}

void Tfrm_main::minimiseClock()
{
    const ClockSettings &s = session_->settings();
    const MinimiseState target = minimiseTarget(s, trayAvailable());
    const MinimisedTitles titles = titlesOnMinimise(target, s, session_->clockTime());
    if (!titles.appTitle.isEmpty() && target == MinimiseState::Taskbar)
        setClockTitle(titles.appTitle);
    if (target == MinimiseState::Tray) {
        if (!titles.trayHint.isEmpty()) {
            trayIcon1();
            setTrayHint(titles.trayHint);
        }
        hide();
        trayIcon1()->show();
        minimiseState_ = MinimiseState::Tray;
        scheduleTicks(); // the title clock runs
        return;
    }
    // The same window, without its skip-taskbar mark, gets a taskbar entry;
    // minimised, it shows the title clock there until the user activates it.
    windowManager().setSkipTaskbar(windowHandle(), false);
    showMinimized();
    minimiseState_ = MinimiseState::Taskbar;
    scheduleTicks(); // the title clock runs
}

void Tfrm_main::trayIcon1_Click()
{
    if (minimiseState_ != MinimiseState::Tray)
        return;
    show();
    windowManager().activate(windowHandle());
}

void Tfrm_main::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && minimiseState_ == MinimiseState::Taskbar &&
        !isMinimized()) {
        // The window manager restored the clock (one activation of its
        // entry); the marks change once the event is done.
        QMetaObject::invokeMethod(this, &Tfrm_main::leaveTaskbarState, Qt::QueuedConnection);
    }
}

void Tfrm_main::leaveTaskbarState()
{
    // (The first paint may have come first and made the clock Shown.)
    if (isMinimized())
        return;
    windowManager().setSkipTaskbar(windowHandle(), true);
    setClockTitle(kAppTitle);
    if (session_->settings().staysOnTop())
        windowManager().setKeepAbove(windowHandle(), true);
    update(); // the first paint makes it Shown
}

void Tfrm_main::setStayOnTop(bool on)
{
    session_->settings().setStaysOnTop(on);
    // Changed on the window as it is: recreating it would hand it to the
    // window manager anew.
    const Qt::WindowFlags f = shownFlags();
    overrideWindowFlags(f);
    if (QWindow *w = windowHandle())
        w->setFlags(f);
    windowManager().setKeepAbove(windowHandle(), on);
}

void Tfrm_main::applyMainTransparency()
{
    const double opacity = previewOpacity_.value_or(mainOpacity(session_->settings()));
    if (opacity == appliedOpacity_)
        return;
    appliedOpacity_ = opacity;
    setWindowOpacity(opacity);
    if (session_->settings().staysOnTop())
        windowManager().setKeepAbove(windowHandle(), true);
}

void Tfrm_main::previewTransparency(std::optional<int> opacity)
{
    if (opacity)
        previewOpacity_ = qBound(16, *opacity, 255) / 255.0;
    else
        previewOpacity_.reset();
    applyMainTransparency();
}

void Tfrm_main::followChangedSettings(const ClockSettings &before)
{
    const ClockSettings &s = session_->settings();
    previewOpacity_.reset();
    followWindowSettings();
    // A clock that may no longer run from the pointer would never come back.
    if (s.cursorEscape != 1 && escape_.isEscaped())
        shiftWindow(escape_.comeHome(size()));
    if (minimiseState_ != MinimiseState::Shown) {
        // Minimised to the tray or the taskbar: it moves to where it now belongs.
        if (s.miniTasktray != before.miniTasktray &&
            minimiseTarget(s, trayAvailable()) != minimiseState_) {
            if (minimiseState_ == MinimiseState::Tray && trayIcon1_)
                trayIcon1_->hide();
            minimiseClock();
        }
        // Without the title clock the titles read the program's name again.
        if (s.titleChange != 1) {
            setClockTitle(kAppTitle);
            if (trayIcon1_)
                setTrayHint(kAppTitle);
        }
    }
    // The sleep deadline, the title clock and the face's pace may have changed.
    scheduleTicks();
}

void Tfrm_main::rebuildWindowShape()
{
    // On the native window, once per skin: a widget mask would also clip
    // every repaint and send the shape's bands with each frame.
    shape_ = ShapeMode::cutsOutColour(session_->face().shapeMode()) ? session_->face().shapeRegion()
                                                                    : QRegion();
    winId();
    if (QWindow *w = windowHandle(); w && w->mask() != shape_)
        w->setMask(shape_);
}

bool Tfrm_main::event(QEvent *event)
{
    // New window flags make a new native window: it takes the shape again.
    if (event->type() == QEvent::WinIdChange)
        if (QWindow *w = windowHandle(); w && w->mask() != shape_)
            w->setMask(shape_);
    return QWidget::event(event);
}

// ---------------------------------------------------------------- drops

void Tfrm_main::dragEnterEvent(QDragEnterEvent *event)
{
    const auto urls = event->mimeData()->urls();
    for (const QUrl &u : urls) {
        if (u.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void Tfrm_main::dropEvent(QDropEvent *event)
{
    QStringList paths;
    const auto urls = event->mimeData()->urls();
    for (const QUrl &u : urls) {
        if (u.isLocalFile())
            paths.append(u.toLocalFile());
    }
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    session_->acceptDrop(paths);
}

} // namespace vp
