// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/TimerEvaluator.h"

#include "timers/TimerJob.h"

#include <QLatin1StringView>

#include <algorithm>

namespace vp {

namespace {

// A line is looked at as QLatin1StringView over its bytes when its head is
// ASCII (positions and the length check then agree with its QString), else
// as its QString.
template <typename Line> inline char16_t unit(Line line, int index)
{
    // No bounds check: callers compare the line's size with the kind's header length before
    // reading inside the header.
    return line[index].unicode();
}

// `pos` is 1-based, so the two digits are read at indices pos - 1 and pos.
template <typename Line> inline int twoDigits(Line line, int pos)
{
    const char16_t a = unit(line, pos - 1);
    const char16_t b = unit(line, pos);
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return -1;
    return (a - u'0') * 10 + (b - u'0');
}

template <typename Line> inline int fourDigits(Line line, int pos)
{
    int value = 0;
    // Four digits from 1-based `pos`: "2024" gives 2024, and any non-digit gives -1.
    for (int k = pos - 1; k < pos + 3; ++k) {
        const char16_t c = unit(line, k);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

int limitOf(const CompactLines &lines)
{
    // Lines past kMaxTimerLines are never evaluated, which keeps every index within the guard
    // vectors sized kMaxTimerLines.
    return int(std::min<qsizetype>(lines.size(), kMaxTimerLines));
}

// Calls check(i, line) for each evaluated line.
template <typename Check> void forEachLine(const CompactLines &lines, Check check)
{
    const int n = limitOf(lines);
    for (int i = 0; i < n; ++i) {
        // A line with an ASCII head is read straight from its bytes, with no QString built for it.
        if (lines.asciiHead(i)) {
            const QByteArrayView bytes = lines.utf8(i);
            check(i, QLatin1StringView(bytes.data(), bytes.size()));
        } else {
            const QString line = lines.at(i);
            check(i, QStringView(line));
        }
    }
}

void enqueueLine(TimerKind kind, const CompactLines &lines, int i, QStringList &queue)
{
    // The whole QString is built only for a line that fires.
    const QString line = lines.at(i);
    TimerEvaluator::enqueue(TimerEntry(kind, line), i, queue);
}

} // namespace

// -1: never evaluated, so an entry due in the very first minute or second
// it is looked at still fires.
TimerEvaluator::TimerEvaluator()
    : standardFired(kMaxTimerLines, 0), periodicalLastMinute(kMaxTimerLines, -1),
      scheduleLastSecond(kMaxTimerLines, -1)
{
}

void TimerEvaluator::forgetDue()
{
    // Only the entries up to the highest line count evaluated since the last reset can hold a
    // guard, so the rest are left as they are.
    std::fill_n(standardFired.begin(), guardedLines_, 0);
    std::fill_n(periodicalLastMinute.begin(), guardedLines_, -1);
    std::fill_n(scheduleLastSecond.begin(), guardedLines_, -1);
    guardedLines_ = 0;
}

void TimerEvaluator::guardLines(const CompactLines &lines)
{
    // The largest count over all kinds, so one forgetDue() covers every list.
    guardedLines_ = std::max(guardedLines_, limitOf(lines));
}

int TimerEvaluator::enqueue(const TimerEntry &entry, int index, QStringList &queue)
{
    const QChar flag = entry.messageFlag();
    // A line whose flag is neither '0' nor '1' is never queued.
    if (flag != u'0' && flag != u'1')
        return 0;
    if (!entry.runnable())
        return 0;
    const int repeat = entry.repeatCount();
    if (repeat <= 0)
        return 0;
    const QString job = TimerJob::build(entry, index);
    // A repeat count of 3 queues the same job three times; the return value tells the caller how
    // many jobs were added.
    for (int i = 0; i < repeat; ++i)
        queue.append(job);
    return repeat;
}

void TimerEvaluator::evaluateStandard(const CompactLines &lines, const ClockTime &t,
                                      QStringList &queue)
{
    guardLines(lines);
    forEachLine(lines, [&](int i, auto line) {
        // The header-length check makes the unchecked reads at fixed positions below stay inside
        // the line.
        if (line.size() < layoutOf(TimerKind::Standard).header)
            return;
        // The weekday is 1-based and Sunday first, so Sunday reads index 0 of the week mask.
        if (unit(line, t.weekday - 1) != u'1')
            return;
        int h, m, s;
        // The mode picks the clock the line's time is compared with; any other mode character
        // never fires.
        switch (unit(line, StandardPos::mode - 1)) {
        case u'0':
            h = t.hour;
            m = t.minute;
            s = t.second;
            break;
        case u'1':
            h = t.hour12;
            m = t.minute;
            s = t.second;
            break;
        case u'2':
            h = t.runTime.hours;
            m = t.runTime.minutes;
            s = t.runTime.seconds;
            break;
        case u'3':
            h = t.uptime.hours;
            m = t.uptime.minutes;
            s = t.uptime.seconds;
            break;
        default:
            return;
        }
        const bool due = twoDigits(line, StandardPos::hour) == h &&
                         twoDigits(line, StandardPos::minute) == m &&
                         twoDigits(line, StandardPos::second) == s;
        // It fires on the edge: once when the time matches, and again only after a second that
        // does not match has cleared the guard, so the same second evaluated twice queues one job.
        if (!due) {
            standardFired[i] = 0;
        } else if (standardFired[i] == 0) {
            standardFired[i] = 1;
            enqueueLine(TimerKind::Standard, lines, i, queue);
        }
    });
}

void TimerEvaluator::evaluateSchedule(const CompactLines &lines, const ClockTime &t,
                                      QStringList &queue)
{
    guardLines(lines);
    forEachLine(lines, [&](int i, auto line) {
        // Only a line with '1' at its first position is in use.
        if (line.size() < layoutOf(TimerKind::Schedule).header || unit(line, 0) != u'1')
            return;
        const bool due = twoDigits(line, SchedulePos::second) == t.second &&
                         twoDigits(line, SchedulePos::minute) == t.minute &&
                         twoDigits(line, SchedulePos::hour) == t.hour &&
                         twoDigits(line, SchedulePos::day) == t.day &&
                         twoDigits(line, SchedulePos::month) == t.month &&
                         fourDigits(line, SchedulePos::year) == t.year;
        // The guard keeps the last second seen, so a second evaluated again does not queue the
        // line twice.
        if (due && scheduleLastSecond[i] != t.second)
            enqueueLine(TimerKind::Schedule, lines, i, queue);
        // The guard is stored whether or not the line fired.
        scheduleLastSecond[i] = t.second;
    });
}

int TimerEvaluator::periodicalMinute(int start, int end, int interval, int now)
{
    // Minutes of the day; a window that passes midnight is unwrapped by adding 1440: start 22:00
    // (1320), end 02:00 (120), interval 30, now 00:30 (30) gives now 1470 and end 1560, and 150 %
    // 30 == 0, so it fires.
    if (interval <= 0)
        return -1;
    if (now < start)
        now += 1440;
    // Start equal to end gives a window of the whole day.
    if (start >= end)
        end += 1440;
    if (start <= now && now <= end && (now - start) % interval == 0)
        return now;
    return -1;
}

void TimerEvaluator::evaluatePeriodical(const CompactLines &lines, const ClockTime &t,
                                        QStringList &queue)
{
    guardLines(lines);
    const int minuteOfDay = t.hour * 60 + t.minute;
    forEachLine(lines, [&](int i, auto line) {
        if (line.size() < layoutOf(TimerKind::Periodical).header)
            return;
        if (unit(line, t.weekday - 1) != u'1')
            return;
        const int sh = twoDigits(line, PeriodicalPos::startHour);
        const int sm = twoDigits(line, PeriodicalPos::startMinute);
        const int eh = twoDigits(line, PeriodicalPos::endHour);
        const int em = twoDigits(line, PeriodicalPos::endMinute);
        const int interval = fourDigits(line, PeriodicalPos::interval);
        if (sh < 0 || sm < 0 || eh < 0 || em < 0 || interval <= 0)
            return;
        const int start = sh * 60 + sm;
        const int end = eh * 60 + em;
        // The same unwrapping as in periodicalMinute, so the guard stores a value that is equal
        // across every second of one minute.
        const int now = minuteOfDay < start ? minuteOfDay + 1440 : minuteOfDay;
        const bool due = periodicalMinute(start, end, interval, minuteOfDay) >= 0;
        // A due line fires once per minute: the other 59 seconds find the same minute stored.
        if (due && periodicalLastMinute[i] != now)
            enqueueLine(TimerKind::Periodical, lines, i, queue);
        periodicalLastMinute[i] = now;
    });
}

} // namespace vp
