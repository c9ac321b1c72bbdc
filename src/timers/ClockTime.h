// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The broken-down current time the face and the timers work from: local time
// plus the user's offset, the Japanese era year, and the program's uptime and
// run time.
#include <QDateTime>

namespace vp {

struct ClockSettings;

struct Duration3 {
    int hours = 0;
    int minutes = 0; // 0..59
    int seconds = 0; // 0..59
    bool operator==(const Duration3 &) const = default;
};

struct ClockTime {
    int year = 2000;
    int year2 = 0; // 0..99
    int eraYear = 12;
    int month = 1;   // 1..12
    int weekday = 1; // 1..7, 1 = Sunday
    int day = 1;
    int hour = 0;   // 0..23
    int hour12 = 0; // 0..11
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int tickInSecond = 0;    // tenths of the second: what 100 ms ticks since its start would count
    int lastSecond = 100;    // 100: no tick seen yet, so the first one is a change
    int lastMinute = 100;    // kept by the clock tick
    qint64 startSeconds = 0; // boot counter at start-up, in seconds
    Duration3 uptime;
    qint64 runTotalSeconds = 0;
    Duration3 runTime;
    // Where the fields came from: the local date-time (invalid when the
    // fields were filled by hand), its absolute second (UTC, without the
    // user's offset) and the boot counter of the last run-time update.
    QDateTime local;
    qint64 epochSecond = 0;
    qint64 bootMs = 0;

    bool isSecondHalf() const { return tickInSecond >= 5; }
};

// Japanese era year for a calendar date (Showa, Heisei, Reiwa).
int eraYearFor(int year, int month);

// Fills the calendar fields (year .. millisecond, eraYear, hour12) from a
// local date-time and the time-offset settings; leaves the tick fields alone.
// The offset carries at most once per unit, which its limits make enough.
void computeCalendarFields(ClockTime &t, const QDateTime &local, const ClockSettings &s);
// The same for a caller that already knows `local` in seconds since 1970:
// each conversion of a local time makes the C library look at the zone file.
void computeCalendarFields(ClockTime &t, const QDateTime &local, qint64 epochSecond,
                           const ClockSettings &s);

// The face tick's bookkeeping after the calendar fields: tickInSecond and
// lastSecond. Returns true when uptime and run time are due: at the first
// tick of a second and at the first one in its second half.
bool advanceTick(ClockTime &t);

// Uptime and run time from the boot counter in milliseconds.
void updateRunTimes(ClockTime &t, qint64 bootMs);

} // namespace vp
