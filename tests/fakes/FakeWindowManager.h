// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records what the clock asks of the window manager and answers from fields
// the test sets.
#include "platform/WindowManager.h"

#include <QHash>
#include <QWindow>

namespace vp {

class FakeWindowManager : public WindowManager {
    Q_OBJECT
public:
    using WindowManager::WindowManager;

    void watch(QWindow *window) override { watched = window; }
    std::optional<QPoint> actualPosition(QWindow *) override { return position; }
    void setSkipTaskbar(QWindow *window, bool skip) override { skipTaskbar[window] = skip; }
    void setKeepAbove(QWindow *window, bool above) override
    {
        keepAbove[window] = above;
        ++keepAboveRequests;
    }
    void activate(QWindow *window) override { activated.append(window); }
    std::optional<bool> buttonHeld() override { return held; }

    QWindow *watched = nullptr;
    std::optional<QPoint> position;
    std::optional<bool> held; // nothing: "cannot say", as without X11
    QHash<QWindow *, bool> skipTaskbar;
    QHash<QWindow *, bool> keepAbove;
    int keepAboveRequests = 0;
    QList<QWindow *> activated;
};

} // namespace vp
