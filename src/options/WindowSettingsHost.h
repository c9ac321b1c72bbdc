// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the other-settings page asks of the clock: the monitors and its size
// (the move dialog's place limits), a live look at a new transparency, and
// taking the window's settings on at OK without a restart. The clock session
// implements it; tests record the calls.
#include "platform/ScreenMetrics.h"

#include <QSize>

namespace vp {

struct ClockSettings;

class WindowSettingsHost {
public:
    virtual ~WindowSettingsHost() = default;

    virtual ScreenLayout screenLayout() const = 0;
    virtual QSize clockSize() const = 0;

    // Shows the clock at `opacity` (16..255, 255 opaque) while the user tries
    // a value; nothing is stored.
    virtual void previewMainTransparency(int opacity) = 0;
    // The try is over without OK: the clock shows its stored transparency again.
    virtual void endTransparencyPreview() = 0;

    // OK has stored the page's settings: the window follows them at once
    // (stay-on-top, transparency, tray and taskbar, sleep, move mode).
    // `before` holds the settings as they were when OK began.
    virtual void applyWindowSettings(const ClockSettings &before) = 0;

    // Whether the clock found no desktop notification service to mirror
    // its alarms in.
    virtual bool desktopNotificationsMissing() const { return false; }
    // The user turned the desktop notifications on: the clock asks at once
    // whether a service answers.
    virtual void checkDesktopNotifications() {}
};

} // namespace vp
