// Tfrm_main: minimised, top-most, translucent and shaped; installing skins and taking drops.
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

// ---------------------------------------------------------------- window modes

void Tfrm_main::minimiseClock()
{
    const bool tray =
        env_.trayAvailable ? env_.trayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
    const MinimiseState target = minimiseTarget(settings_, tray);
    const MinimisedTitles titles = titlesOnMinimise(target, settings_, time_);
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
    if (settings_.frmTopCheck == 1)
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
    settings_.frmTopCheck = on ? 1 : 0;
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
    const double opacity = mainOpacity(settings_);
    if (opacity == appliedOpacity_)
        return;
    appliedOpacity_ = opacity;
    setWindowOpacity(opacity);
}

void Tfrm_main::applyWindowShape()
{
    setMask(face_->shapeRegion());
}

void Tfrm_main::resetWindowShape()
{
    clearMask();
}

void Tfrm_main::rebuildWindowShape()
{
    if (face_->shapeMode() == 2 || face_->shapeMode() == 3)
        applyWindowShape();
    else
        resetWindowShape();
}

// ---------------------------------------------------------------- skins and drops

void Tfrm_main::installSkin(const QString &path, bool keepOnScreen)
{
    try {
        if (path.isEmpty())
            face_->buildDefault();
        else
            face_->loadFile(path);
    } catch (...) {
        face_->buildDefault();
        settings_.skinFileMain.clear();
    }
    buttons_.setRects(face_->buttonRects());
    setFixedSize(face_->backgroundSize());
    if (keepOnScreen)
        move(keepOnScreenAfterResize(pos(), size(), env_.screens.layout()));
    rebuildWindowShape();
    face_->adjustColours(settings_);
    lastFrame_ = QImage();
    redrawFace();
}

void Tfrm_main::onFilesDropped(const QStringList &paths)
{
    const DropResult drop = launcher_.acceptDrop(paths);
    if (drop.outcome == DropResult::Outcome::LauncherFull) {
        engine_->showNotice(QStringLiteral("langMainLauncherNotAdd1"),
                            QStringLiteral("langMainLauncherNotAdd2"),
                            QStringLiteral("langMainLauncherNotAdd3"),
                            QStringLiteral("langMainLauncherNotAddC"), 1);
        return;
    }
    for (const DroppedFile &file : drop.files) {
        try {
            if (file.use == DroppedFile::Use::Skin) {
                settings_.skinFileMain = file.path;
                installSkin(file.path, true);
            } else if (file.use == DroppedFile::Use::Language) {
                settings_.langFileName = file.path;
                applyLanguage();
            }
        } catch (...) {
            // A file that cannot be applied leaves the clock as it was.
        }
    }
    rebuildLauncherIcons();
}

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
    onFilesDropped(paths);
}

} // namespace vp
