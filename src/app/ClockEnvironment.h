#pragma once
// What the clock window is handed from outside: where time and screens come
// from, the data folder, and the few calls into the desktop that tests must
// be able to replace.
#include <QPoint>
#include <QString>

#include <functional>

namespace vp {

class SystemClock;
class ScreenMetrics;

struct ClockEnvironment {
    SystemClock *clock = nullptr;
    ScreenMetrics *screens = nullptr;
    // Folder of every file the clock keeps (settings, timer lists, ...).
    QString dataDir;
    // The pointer in global coordinates (QCursor::pos() when empty).
    std::function<QPoint()> cursorPos;
    // Asks the application to end (QCoreApplication::quit() when empty).
    std::function<void()> terminate;
    // Whether a notification area exists (QSystemTrayIcon's answer when empty).
    std::function<bool()> trayAvailable;
};

} // namespace vp
