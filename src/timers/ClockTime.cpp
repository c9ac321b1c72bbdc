// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/ClockTime.h"

#include "settings/ClockSettings.h"

namespace vp {

namespace {

// Gregorian rule: 2000 is a leap year (divisible by 400), 1900 is not (divisible by 100 but not by
// 400).
bool isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    // The +12 maps month 0 to December's 31 days; months 1 to 12 index the table as usual.
    return days[(month - 1 + 12) % 12];
}

Duration3 split(qint64 total)
{
    Duration3 d;
    // Hours are not wrapped at 24, so 90000 seconds splits into 25:00:00.
    d.hours = int(total / 3600);
    d.minutes = int((total / 60) % 60);
    d.seconds = int(total % 60);
    return d;
}

} // namespace

int eraYearFor(int year, int month)
{
    // The boundaries go by calendar month only: 2019 April gives 31, 2019 May gives 1, and 1988
    // gives 63.
    if (year < 1989)
        return year - 1925;
    if (year < 2019 || (year == 2019 && month < 5))
        return year - 1988;
    return year - 2018;
}

void computeCalendarFields(ClockTime &t, const QDateTime &local, const ClockSettings &s)
{
    computeCalendarFields(t, local, local.toSecsSinceEpoch(), s);
}

void computeCalendarFields(ClockTime &t, const QDateTime &local, qint64 epochSecond,
                           const ClockSettings &s)
{
    const QDate d = local.date();
    const QTime tm = local.time();
    t.year = d.year();
    t.year2 = d.year() % 100;
    t.month = d.month();
    t.day = d.day();
    // Qt's Sunday (7) becomes 1 and Monday (1) becomes 2, matching ClockTime's Sunday-first
    // numbering.
    t.weekday = d.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
    t.hour = tm.hour();
    t.minute = tm.minute();
    t.second = tm.second();
    t.millisecond = tm.msec();
    t.eraYear = eraYearFor(t.year, t.month);
    t.local = local;
    t.epochSecond = epochSecond;

    // With the offset turned on, each unit carries at most once, in the order seconds, minutes,
    // hours, days, months, years. Example: 23:50 on 31 January with +15 minutes gives minute 65,
    // so hour 24 and minute 5, then hour 0 on day 32 with the weekday moved on, then 1 February.
    if (s.timeDiffeCheck == 1) {
        t.hour += s.timeDiffeHr;
        t.minute += s.timeDiffeMn;
        t.second += s.timeDiffeSd;
        if (t.second >= 60) {
            t.minute += 1;
            t.second -= 60;
        } else if (t.second < 0) {
            t.minute -= 1;
            t.second += 60;
        }
        if (t.minute >= 60) {
            t.hour += 1;
            t.minute -= 60;
        } else if (t.minute < 0) {
            t.hour -= 1;
            t.minute += 60;
        }
        if (t.hour >= 24) {
            t.weekday += 1;
            t.day += 1;
            t.hour -= 24;
        } else if (t.hour < 0) {
            t.weekday -= 1;
            t.day -= 1;
            t.hour += 24;
        }
        if (t.weekday == 8)
            t.weekday = 1;
        else if (t.weekday == 0)
            t.weekday = 7;
        // The month is still 1 to 12 here, so the table lookup is in range.
        if (t.day > daysInMonth(t.year, t.month)) {
            t.month += 1;
            t.day = 1;
        } else if (t.day < 1) {
            t.month -= 1;
            // December of the previous year when the month was January.
            t.day = t.month == 0 ? 31 : daysInMonth(t.year, t.month);
        }
        if (t.month == 13) {
            t.year += 1;
            t.year2 += 1;
            t.month = 1;
        } else if (t.month == 0) {
            t.year -= 1;
            t.year2 -= 1;
            t.month = 12;
        }
        // year2 wraps along with year: 99 plus one becomes 0, and 0 minus one becomes 99.
        if (t.year2 == 100)
            t.year2 = 0;
        else if (t.year2 < 0)
            t.year2 = 99;
    }
    // 0 and 12 both give 0, and 13 gives 1.
    t.hour12 = t.hour >= 12 ? t.hour - 12 : t.hour;
}

bool advanceTick(ClockTime &t)
{
    // The tick wakes when the face can change, not every 100 ms, so the
    // tenth of the second is read from the time rather than counted.
    const bool newSecond = t.second != t.lastSecond;
    // Read before tickInSecond is updated, so it describes the previous tick.
    const bool wasSecondHalf = t.isSecondHalf();
    t.lastSecond = t.second;
    t.tickInSecond = t.millisecond / 100;
    // Example: ticks at 480 ms and then 520 ms of one second give tickInSecond 4 and then 5, so
    // the second half has just begun and the result is true; a later tick at 730 ms gives false.
    return newSecond || (!wasSecondHalf && t.isSecondHalf());
}

void updateRunTimes(ClockTime &t, qint64 bootMs)
{
    // Example: bootMs 3725400 gives 3725 seconds, an uptime of 1:02:05; run time subtracts
    // startSeconds, the boot counter at start-up.
    const qint64 total = bootMs / 1000;
    t.bootMs = bootMs;
    t.uptime = split(total);
    t.runTotalSeconds = total - t.startSeconds;
    t.runTime = split(t.runTotalSeconds);
}

} // namespace vp
