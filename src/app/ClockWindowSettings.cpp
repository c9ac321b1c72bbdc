// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClockWindowSettings.h"

#include "app/AlarmNotifier.h"
#include "app/MainWindow.h"
#include "platform/ScreenMetrics.h"

namespace vp {

ScreenLayout ClockWindowSettings::screenLayout() const
{
    return w_.session().environment().screens.layout();
}

QSize ClockWindowSettings::clockSize() const
{
    return w_.size();
}

// Shows the given opacity on the clock without storing it; endTransparencyPreview passes an empty
// optional to drop the preview again.
void ClockWindowSettings::previewMainTransparency(int opacity)
{
    w_.previewTransparency(opacity);
}

void ClockWindowSettings::endTransparencyPreview()
{
    w_.previewTransparency(std::nullopt);
}

// `before` is the settings as they stood before OK stored the new ones, and it is handed on to the
// window unchanged.
void ClockWindowSettings::applyWindowSettings(const ClockSettings &before)
{
    w_.followChangedSettings(before);
}

bool ClockWindowSettings::desktopNotificationsMissing() const
{
    return w_.alarmNotifier().serviceMissing();
}

void ClockWindowSettings::checkDesktopNotifications()
{
    w_.alarmNotifier().checkService();
}

} // namespace vp
