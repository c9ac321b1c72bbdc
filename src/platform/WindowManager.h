// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clock asks of the desktop's window manager beyond what Qt asks:
// its true place, the taskbar and stay-on-top marks of a window that stays
// mapped, an activation that focus-stealing prevention lets through, and
// whether the mouse button that runs a system move is still held.
#include <QObject>
#include <QPoint>

#include <optional>

class QWindow;

namespace vp {

class WindowManager : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Keeps Qt's idea of where `window` stands true to the screen. A window
    // manager may place the frame it puts the window in after Qt has read
    // the window's place, and tell nobody; Qt then keeps a stale place.
    virtual void watch(QWindow *window) = 0;
    // Where the window's top-left really is, asked of the window system now;
    // nothing when it cannot say.
    virtual std::optional<QPoint> actualPosition(QWindow *window) = 0;
    // Off (true) or on the taskbar and the pager, mapped or not.
    virtual void setSkipTaskbar(QWindow *window, bool skip) = 0;
    // Above other windows, told to the window manager of a mapped window too.
    virtual void setKeepAbove(QWindow *window, bool above) = 0;
    // Brings the window to the front with the focus, restored if minimised,
    // the way a taskbar does for a click of the user's.
    virtual void activate(QWindow *window) = 0;
    // Whether a mouse button is held right now, anywhere on the screen;
    // nothing when it cannot say.
    virtual std::optional<bool> buttonHeld() = 0;
};

// Only what Qt itself offers: for platforms without X11.
class QtWindowManager : public WindowManager {
    Q_OBJECT
public:
    using WindowManager::WindowManager;
    void watch(QWindow *) override {}
    std::optional<QPoint> actualPosition(QWindow *) override { return std::nullopt; }
    void setSkipTaskbar(QWindow *, bool) override {}
    void setKeepAbove(QWindow *, bool) override {}
    void activate(QWindow *window) override;
    std::optional<bool> buttonHeld() override { return std::nullopt; }
};

} // namespace vp
