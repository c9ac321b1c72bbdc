// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/WakeSchedule.h"

#include "settings/ClockSettings.h"
#include "timers/ClockTime.h"

#include <algorithm>

namespace vp {

namespace {

int untilNextSecond(int millisecond)
{
    return std::max(1, 1000 - millisecond);
}

} // namespace

qint64 msUntilSleepDue(const ClockSettings &s, const ClockTime &t)
{
    if (s.sleepCheck != 1 || s.sleepMinute <= 0)
        return -1;
    const qint64 dueBootMs = (t.startSeconds + qint64(s.sleepMinute) * 60) * 1000;
    return std::max<qint64>(0, dueBootMs - t.bootMs);
}

int msUntilTimerWake(const TimerWakeInputs &in)
{
    // Windows open and close on whole minutes.
    qint64 ms = (59 - in.secondOfMinute) * 1000LL + untilNextSecond(in.millisecond);
    if (in.timersAllowed) {
        if (in.quarterTicks)
            ms = std::min<qint64>(ms, kTimerTickMs);
    }
    if (in.nextDueSecond >= 0)
        ms = std::min<qint64>(ms, (in.nextDueSecond - in.nowSecond) * 1000 - in.millisecond);
    return int(std::max<qint64>(1, ms));
}

} // namespace vp
