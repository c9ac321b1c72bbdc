// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock window as the options dialog's other-settings page sees it: the
// screens and the clock's size for the move dialog's limits, a transparency
// tried on the clock while the user moves its slider, and the window taking
// on its settings when OK stores them.
#include "options/WindowSettingsHost.h"

namespace vp {

class Tfrm_main;

class ClockWindowSettings : public WindowSettingsHost {
public:
    explicit ClockWindowSettings(Tfrm_main &window) : w_(window) {}

    ScreenLayout screenLayout() const override;
    QSize clockSize() const override;
    void previewMainTransparency(int opacity) override;
    void endTransparencyPreview() override;
    void applyWindowSettings(const ClockSettings &before) override;
    bool desktopNotificationsMissing() const override;
    void checkDesktopNotifications() override;

private:
    Tfrm_main &w_;
};

} // namespace vp
