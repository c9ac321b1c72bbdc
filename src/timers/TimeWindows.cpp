// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/TimeWindows.h"

namespace vp {

bool windowContains(int openMinute, int endMinute, int now)
{
    // An end before the open crosses midnight, so one end moves by a day (1440 minutes) toward
    // now. For example, open 1320, end 120 and now 60 give open -120, which holds 60; now 720
    // shifts neither end and is outside.
    if (endMinute < openMinute) {
        if (now >= openMinute)
            endMinute += 1440;
        else if (endMinute >= now)
            openMinute -= 1440;
    }
    return openMinute <= now && now <= endMinute;
}

bool timersAllowedAt(const ClockSettings &s, int hour, int minute)
{
    // A window is on only when its check setting is exactly 1.
    const bool on1 = s.tmrLimitCheck1 == 1;
    const bool on2 = s.tmrLimitCheck2 == 1;
    if (!on1 && !on2)
        return true;
    const int now = hour * 60 + minute;
    const bool in1 = on1 && windowContains(s.tmrLimitOpenHr1 * 60 + s.tmrLimitOpenMn1,
                                           s.tmrLimitEndHr1 * 60 + s.tmrLimitEndMn1, now);
    const bool in2 = on2 && windowContains(s.tmrLimitOpenHr2 * 60 + s.tmrLimitOpenMn2,
                                           s.tmrLimitEndHr2 * 60 + s.tmrLimitEndMn2, now);
    return in1 || in2;
}

} // namespace vp
