// Tfrm_main: minimised, top-most, translucent and shaped; taking drops.
#include "app/MainWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSystemTrayIcon>
#include <QUrl>

namespace vp {

// ---------------------------------------------------------------- window modes

void Tfrm_main::minimiseClock()
{
    const ClockEnvironment &env = session_->environment();
    const ClockSettings &s = session_->settings();
    const bool tray =
        env.trayAvailable ? env.trayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
    const MinimiseState target = minimiseTarget(s, tray);
    const MinimisedTitles titles = titlesOnMinimise(target, s, session_->clockTime());
    if (!titles.appTitle.isEmpty())
        setAppTitle(titles.appTitle, target == MinimiseState::Taskbar);
    if (target == MinimiseState::Tray) {
        if (!titles.trayHint.isEmpty())
            trayIcon1_->setToolTip(titles.trayHint);
        hide();
        trayIcon1_->show();
        minimiseState_ = MinimiseState::Tray;
        return;
    }
    // An ordinary top-level window gets a taskbar entry; minimised, it shows
    // the title clock there until the user activates it.
    Qt::WindowFlags f = Qt::Window | Qt::FramelessWindowHint;
    if (s.frmTopCheck == 1)
        f |= Qt::WindowStaysOnTopHint;
    setWindowFlags(f);
    showMinimized();
    minimiseState_ = MinimiseState::Taskbar;
}

void Tfrm_main::trayIcon1_Click()
{
    if (minimiseState_ != MinimiseState::Tray)
        return;
    show();
    raise();
    activateWindow();
}

void Tfrm_main::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !(windowType() == Qt::Tool) &&
        !isMinimized()) {
        // Changing flags from inside the state change would recreate the
        // window under the platform's feet; do it once the event is done.
        QMetaObject::invokeMethod(this, &Tfrm_main::leaveTaskbarState, Qt::QueuedConnection);
    }
}

void Tfrm_main::leaveTaskbarState()
{
    if (windowType() == Qt::Tool)
        return;
    const QPoint at = pos();
    setWindowFlags(shownFlags());
    move(at);
    showNormal();
    update();
}

void Tfrm_main::setStayOnTop(bool on)
{
    session_->settings().frmTopCheck = on ? 1 : 0;
    if (!(windowType() == Qt::Tool))
        return; // minimised to the taskbar: the flag is taken when restored
    const bool wasVisible = isVisible();
    const QPoint at = pos();
    setWindowFlags(shownFlags());
    move(at);
    if (wasVisible)
        show();
}

void Tfrm_main::applyMainTransparency()
{
    const double opacity = mainOpacity(session_->settings());
    if (opacity == appliedOpacity_)
        return;
    appliedOpacity_ = opacity;
    setWindowOpacity(opacity);
}

void Tfrm_main::rebuildWindowShape()
{
    const int mode = session_->face().shapeMode();
    if (mode == 2 || mode == 3)
        setMask(session_->face().shapeRegion());
    else
        clearMask();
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
