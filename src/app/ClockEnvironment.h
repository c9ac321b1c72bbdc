// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clock is handed from outside: where time and screens come from,
// the data folder, the desktop services, and the few calls into the desktop
// that tests must be able to replace. Every service is required; the hooks
// fall back to the desktop's own answer when left empty.
#include "platform/DesktopServices.h"
#include "settings/DataPaths.h"

#include <QPoint>
#include <QString>

#include <functional>

namespace vp {

class SystemClock;
class ScreenMetrics;
class WallClockAlarm;
class WindowManager;

struct ClockEnvironment {
    ClockEnvironment(SystemClock &clock_, ScreenMetrics &screens_, DataPaths paths_,
                     const DesktopServices &services)
        : clock(clock_), screens(screens_), paths(std::move(paths_)), player(services.player),
          shell(services.shell), wallpaper(services.wallpaper), session(services.session),
          clipboard(services.clipboard), fileIcons(services.fileIcons),
          notifications(services.notifications)
    {
    }

    SystemClock &clock;
    ScreenMetrics &screens;
    // The folder of every kept file, and where shipped files are found.
    DataPaths paths;

    MediaPlayer &player;
    ShellService &shell;
    WallpaperService &wallpaper;
    SessionService &session;
    ClipboardService &clipboard;
    FileIconSource &fileIcons;
    // The desktop's notification list, used when the user asks for it.
    DesktopNotifications &notifications;

    // Wakes the clock at a wall-clock time across a suspend and when the
    // system clock or zone changes; without one only the ticks' own timers
    // (which stop while the machine sleeps) wake it.
    WallClockAlarm *wallAlarm = nullptr;
    // The pointer in global coordinates (QCursor::pos() when empty).
    std::function<QPoint()> cursorPos;
    // Asks the application to end (QCoreApplication::quit() when empty).
    std::function<void()> terminate;
    // Whether a notification area exists (QSystemTrayIcon's answer when empty).
    std::function<bool()> trayAvailable;
    // Shows a failure to save (a plain-text critical box when empty).
    std::function<void(const QString &)> reportError;
    // Asks whether to exit without saving after the save of an exit failed
    // (a plain-text question box when empty; with only reportError set,
    // that is called and the answer is no).
    std::function<bool(const QString &)> askExitWithoutSaving;
    // The desktop's window manager (only what Qt itself asks when null).
    WindowManager *windowManager = nullptr;
};

} // namespace vp
