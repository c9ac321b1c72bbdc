// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "settings/ClockSettings.h"

namespace vp {

// Whether a time window (minutes of the day, both ends inclusive) holds
// `now`; an end before the open crosses midnight.
bool windowContains(int openMinute, int endMinute, int now);

// Whether timers may run at this hour and minute under the two time-window
// settings: always when neither window is on, else when an enabled window
// holds the time.
bool timersAllowedAt(const ClockSettings &s, int hour, int minute);

} // namespace vp
