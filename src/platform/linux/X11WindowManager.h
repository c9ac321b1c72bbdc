// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window manager reached through the X11 protocols it reads: EWMH
// (_NET_WM_STATE, _NET_ACTIVE_WINDOW) and ICCCM (the synthetic
// ConfigureNotify that tells a client where its frame has put it).
#include "platform/WindowManager.h"
#include "platform/linux/X11Support.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWindow>

#include <memory>

namespace vp {

class X11WindowManager : public WindowManager, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Null when the application does not run on X11.
    static std::unique_ptr<X11WindowManager> create();
    ~X11WindowManager() override;

    void watch(QWindow *window) override;
    std::optional<QPoint> actualPosition(QWindow *window) override;
    void setSkipTaskbar(QWindow *window, bool skip) override;
    void setKeepAbove(QWindow *window, bool above) override;
    void activate(QWindow *window) override;
    std::optional<bool> buttonHeld() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    X11WindowManager();
    // Watches the top-level frame the watched window sits in, if any.
    void followFrame();
    // After Qt has handled the events at hand: tells Qt the true place
    // when its own idea differs.
    void scheduleSync();
    void syncPosition();
    // Adds or removes _NET_WM_STATE atoms: through the window manager once
    // it manages the window, on the property itself before.
    void changeState(QWindow *window, bool add, xcb_atom_t first, xcb_atom_t second);
    bool isManaged(xcb_window_t window);
    void nudgeTaskbars();

    xcb_connection_t *connection_;
    X11Atoms atom_;
    QPointer<QWindow> watched_;
    xcb_window_t frame_ = XCB_WINDOW_NONE;
    bool syncPending_ = false;
    bool taskbarNudgePending_ = false;
};

} // namespace vp
