#pragma once
// What the clock window is handed from outside: where time and screens come
// from, the data folder, the desktop services, and the few calls into the
// desktop that tests must be able to replace. A service left null is
// replaced by its harmless stand-in, so a test never reaches the desktop.
#include "settings/DataPaths.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

namespace vp {

class SystemClock;
class ScreenMetrics;
class MediaPlayer;
class ShellService;
class WallpaperService;
class SessionService;
class ClipboardService;
class FileIconSource;

struct ClockEnvironment {
    SystemClock *clock = nullptr;
    ScreenMetrics *screens = nullptr;
    // The folder of every kept file, and where shipped files are found.
    DataPaths paths;

    MediaPlayer *player = nullptr;
    ShellService *shell = nullptr;
    WallpaperService *wallpaper = nullptr;
    SessionService *session = nullptr;
    ClipboardService *clipboard = nullptr;
    FileIconSource *fileIcons = nullptr;

    // The pointer in global coordinates (QCursor::pos() when empty).
    std::function<QPoint()> cursorPos;
    // Asks the application to end (QCoreApplication::quit() when empty).
    std::function<void()> terminate;
    // Whether a notification area exists (QSystemTrayIcon's answer when empty).
    std::function<bool()> trayAvailable;
    // Shows a failure to save (a plain-text critical box when empty).
    std::function<void(const QString &)> reportError;
};

} // namespace vp
