// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the timer engine and the sleep function must run next, so that
// between changes the program sleeps. The engine wakes for the next due
// line, the quarter-second supervision of a running action, and at least once
// a minute so that no gap between two evaluations grows past the catch-up
// limit.
#include <QtGlobal>

namespace vp {

struct ClockTime;
struct ClockSettings;

// Milliseconds until the sleep function's run time is reached, or -1 when
// it is off (the rule of sleepDue: run time in whole seconds).
qint64 msUntilSleepDue(const ClockSettings &s, const ClockTime &t);

struct TimerWakeInputs {
    qint64 nowSecond = 0;      // absolute second (UTC) of the current time
    int millisecond = 0;       // of the current second
    int secondOfMinute = 0;    // as the clock shows it
    qint64 nextDueSecond = -1; // absolute second of the next due line; -1: none
    bool quarterTicks = false; // an action is supervised or jobs wait
    bool timersAllowed = true; // inside the time windows now
};

// Milliseconds until the timer tick, at least 1.
int msUntilTimerWake(const TimerWakeInputs &in);

// The quarter-second cadence the supervision counts in.
inline constexpr int kTimerTickMs = 250;

} // namespace vp
