// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/DueTimes.h"

#include "timers/ClockTime.h"
#include "timers/TimeWindows.h"
#include "timers/TimerEntry.h"
#include "timers/TimerEvaluator.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace vp {

namespace {

// Shown time is a plain calendar value with no zone changes, so every day in these searches has
// exactly this many seconds.
constexpr qint64 kDay = 86400;

// pos is the 1-based position of the first of the two digits, so pos 1 reads indexes 0 and 1. The
// result is -1 when the line ends before the second digit or when either character is not 0-9.
// Example: in "0930", pos 1 gives 9 and pos 3 gives 30.
int twoDigits(QStringView line, int pos)
{
    if (line.size() < pos + 1)
        return -1;
    const char16_t a = line[pos - 1].unicode();
    const char16_t b = line[pos].unicode();
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return -1;
    return (a - u'0') * 10 + (b - u'0');
}

// The week-mask character of a day: position 1 is Sunday.
bool maskAllows(QStringView line, const QDate &day)
{
    // dayOfWeek % 7 gives Sunday 0 through Saturday 6, so the line's first seven characters are
    // the mask.
    return line[day.dayOfWeek() % 7] == u'1';
}

DueIn standardDue(QStringView line, const DueClock &from)
{
    const int h = twoDigits(line, StandardPos::hour);
    const int m = twoDigits(line, StandardPos::minute);
    const int s = twoDigits(line, StandardPos::second);
    if (h < 0 || m < 0 || s < 0 || m > 59 || s > 59)
        return {};
    const QChar mode = line[StandardPos::mode - 1];
    // Modes 2 and 3 compare hh:mm:ss with the run time or the uptime; once that moment has passed
    // (delta ≤ 0) the line is never due again.
    if (mode == u'2' || mode == u'3') {
        const bool run = mode == u'2';
        const qint64 delta = h * 3600LL + m * 60 + s - (run ? from.runSeconds : from.uptimeSeconds);
        if (delta <= 0)
            return {};
        // The mask is checked on the day the firing lands: secondOfDay 80000 and delta 10000 give
        // 90000 / 86400 = 1, which is tomorrow.
        const QDate day = from.date.addDays((from.secondOfDay + delta) / kDay);
        if (!maskAllows(line, day))
            return {};
        return {delta, run ? DueBase::RunTime : DueBase::Uptime};
    }
    // Mode 1 fires at h and at h+12 (h up to 11); mode 0 fires at h alone (h up to 23); any other
    // mode is never due.
    int hours[2] = {h, -1};
    if (mode == u'1') {
        if (h > 11)
            return {};
        hours[1] = h + 12;
    } else if (mode != u'0' || h > 23) {
        return {};
    }
    // Days are tried in order, and the earlier hour first within each day, so the first positive
    // delta is the earliest. Example: from 10:00:00, a line at 09:30:00 in mode 1 has today's
    // 09:30 behind it, and 21:30 gives 41400.
    for (int d = 0; d <= kDueHorizonDays; ++d) {
        if (!maskAllows(line, from.date.addDays(d)))
            continue;
        for (int hour : hours) {
            if (hour < 0)
                continue;
            const qint64 delta = d * kDay + hour * 3600 + m * 60 + s - from.secondOfDay;
            if (delta > 0)
                return {delta, DueBase::Shown};
        }
    }
    return {};
}

DueIn scheduleDue(QStringView line, const DueClock &from)
{
    if (line[SchedulePos::inUse - 1] != u'1')
        return {};
    // A month or day of -1 from twoDigits makes the QDate invalid, which the check below rejects.
    const QDate day(decimalValue(line.mid(SchedulePos::year - 1, 4)),
                    twoDigits(line, SchedulePos::month), twoDigits(line, SchedulePos::day));
    const int h = twoDigits(line, SchedulePos::hour);
    const int m = twoDigits(line, SchedulePos::minute);
    const int s = twoDigits(line, SchedulePos::second);
    if (!day.isValid() || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return {};
    // daysTo has no horizon, so a schedule years ahead is still found, while one in the past is
    // never due.
    const qint64 delta = from.date.daysTo(day) * kDay + h * 3600 + m * 60 + s - from.secondOfDay;
    return delta > 0 ? DueIn{delta, DueBase::Shown} : DueIn{};
}

// Minute by minute with the evaluator's own rule: for numbers a dialog
// never writes (hours past 23 and the like).
DueIn periodicalDueByTrial(QStringView line, int start, int end, int interval, const DueClock &from)
{
    // Minutes count from the midnight of from.date, and the first candidate is the next whole
    // minute, strictly after the current second: at 10:00:30 that is minute 601, a delta of 30
    // seconds.
    const qint64 last = (kDueHorizonDays + 1) * 1440LL;
    for (qint64 minute = from.secondOfDay / 60 + 1; minute < last; ++minute) {
        const QDate day = from.date.addDays(minute / 1440);
        if (maskAllows(line, day) &&
            TimerEvaluator::periodicalMinute(start, end, interval, int(minute % 1440)) >= 0)
            return {minute * 60 - from.secondOfDay, DueBase::Shown};
    }
    return {};
}

DueIn periodicalDue(QStringView line, const DueClock &from)
{
    const int sh = twoDigits(line, PeriodicalPos::startHour);
    const int sm = twoDigits(line, PeriodicalPos::startMinute);
    const int eh = twoDigits(line, PeriodicalPos::endHour);
    const int em = twoDigits(line, PeriodicalPos::endMinute);
    const int n = decimalValue(line.mid(PeriodicalPos::interval - 1, 4));
    if (sh < 0 || sm < 0 || eh < 0 || em < 0 || n <= 0)
        return {};
    // A week mask with no day set is never due.
    if (!line.first(7).contains(u'1'))
        return {};
    const int start = sh * 60 + sm;
    const int end = eh * 60 + em;
    // Hours or minutes out of range go to the minute-by-minute trial, because span and r below are
    // worked out within one 1440-minute day.
    if (sh > 23 || sm > 59 || eh > 23 || em > 59)
        return periodicalDueByTrial(line, start, end, n, from);
    // Minutes after the start, counted round the day: due on multiples of n
    // up to the window's length (a full day when start and end are equal).
    const int span = (start >= end ? end + 1440 : end) - start;
    const qint64 last = (kDueHorizonDays + 1) * 1440LL;
    qint64 minute = from.secondOfDay / 60 + 1; // minutes from the start day's midnight
    while (minute < last) {
        // r is the number of minutes since the window's start, wrapped into 0 to 1439.
        const int r = int((minute % 1440 - start + 1440) % 1440);
        // Example: a 09:00–17:00 window with n 30 (span 480), from 10:10:00. Minute 611 gives r
        // 71, so next is 90 and the walk jumps 19 minutes to 630 (10:30). There r is 90 and
        // qualifies, so the delta is 37800 − 36600 = 1200.
        if (r % n == 0 && r <= span) {
            const QDate day = from.date.addDays(minute / 1440);
            if (maskAllows(line, day))
                return {minute * 60 - from.secondOfDay, DueBase::Shown};
            // A masked day is left at once for the next midnight.
            minute = (minute / 1440 + 1) * 1440;
            continue;
        }
        const int next = (r / n + 1) * n;
        // Past the window's end, the jump of 1440 − r lands on the next day's start (r = 0).
        minute += (next <= span && next < 1440) ? next - r : 1440 - r;
    }
    return {};
}

} // namespace

DueClock DueClock::of(const ClockTime &t)
{
    DueClock c;
    // Fields that do not form a real date give an invalid QDate, and dueIn then finds nothing.
    c.date = QDate(t.year, t.month, t.day);
    c.secondOfDay = t.hour * 3600 + t.minute * 60 + t.second;
    c.runSeconds = t.runTotalSeconds;
    c.uptimeSeconds = t.bootMs / 1000;
    return c;
}

qint64 DueClock::secondsTo(const DueClock &later) const
{
    // Example: from 23:59:00 to 00:01:00 on the next day gives 86400 + 60 − 86340 = 120.
    return date.daysTo(later.date) * kDay + later.secondOfDay - secondOfDay;
}

QDateTime DueClock::shownAfter(qint64 seconds) const
{
    // Built in UTC so that adding seconds is plain calendar arithmetic with no offset changes;
    // negative seconds go back in time.
    return QDateTime(date, QTime(0, 0), QTimeZone::utc()).addSecs(secondOfDay + seconds);
}

DueIn dueIn(TimerKind kind, QStringView line, const DueClock &from)
{
    // Lines shorter than their kind's header are never due, and neither is anything searched from
    // an invalid date.
    if (line.size() < layoutOf(kind).header || !from.date.isValid())
        return {};
    const TimerEntry entry(kind, line);
    // Lines the evaluator would find due but could not queue never fire.
    const QChar flag = entry.messageFlag();
    if ((flag != u'0' && flag != u'1') || !entry.runnable() || entry.repeatCount() <= 0)
        return {};
    switch (kind) {
    case TimerKind::Standard:
        return standardDue(line, from);
    case TimerKind::Periodical:
        return periodicalDue(line, from);
    case TimerKind::Schedule:
        return scheduleDue(line, from);
    case TimerKind::Countdown:
        // Countdown lines are never due here.
        break;
    }
    return {};
}

qint64 secondsUntilFirstDue(const std::array<CompactLines, 4> &lists, const DueClock &from)
{
    qint64 best = -1;
    for (TimerKind kind : {TimerKind::Standard, TimerKind::Periodical, TimerKind::Schedule}) {
        // The array is indexed by TimerKind's value, and the Countdown entry is never looked at.
        const CompactLines &lines = lists[size_t(kind)];
        const qsizetype n = std::min<qsizetype>(lines.size(), kMaxTimerLines);
        for (qsizetype i = 0; i < n; ++i) {
            const DueIn due = dueIn(kind, lines.at(i), from);
            if (due.due() && (best < 0 || due.seconds < best))
                best = due.seconds;
        }
    }
    // Stays -1 when no line is due within the search.
    return best;
}

namespace {

// Which lines a walk over a gap looks at: those counted on shown time, those
// counted on the boot counter, or both.
enum class Walk { Shown, Boot, Both };

// Each line's first firing after `from` within the gap; shown time runs
// `shownGap` seconds from `from`, starting at the absolute second
// `fromSecond` (0: not known).
void collectMissed(const std::array<CompactLines, 4> &lists, const DueClock &from,
                   const DueClock &to, qint64 shownGap, qint64 fromSecond, Walk walk,
                   const ClockSettings &settings, QList<MissedTimer> &out)
{
    // The order of kinds only matters for ties, since the result is sorted afterwards by a stable
    // sort.
    for (TimerKind kind : {TimerKind::Standard, TimerKind::Schedule, TimerKind::Periodical}) {
        const CompactLines &lines = lists[size_t(kind)];
        const qsizetype n = std::min<qsizetype>(lines.size(), kMaxTimerLines);
        for (qsizetype i = 0; i < n; ++i) {
            const QString line = lines.at(i);
            // A firing outside the time windows would not have run either;
            // look on for one inside them (a few dozen at most in a gap).
            qint64 passed = 0;
            // Each try starts a fresh search at the shown time of the last firing found, so a
            // firing outside the time windows leads on to the next one; the walk stops after 64
            // tries.
            for (int tries = 0; tries < 64; ++tries) {
                const QDateTime shown = from.shownAfter(passed);
                DueClock cursor = from;
                cursor.date = shown.date();
                cursor.secondOfDay = shown.time().msecsSinceStartOfDay() / 1000;
                const DueIn due = dueIn(kind, line, cursor);
                if (!due.due())
                    break;
                const bool onShown = due.base == DueBase::Shown;
                // A walk over shown time skips boot-counter lines and the reverse, so split walks
                // never name one line twice.
                if ((onShown && walk == Walk::Boot) || (!onShown && walk == Walk::Shown))
                    break;
                // Each line's gap is measured on its own base: run-time and uptime lines use the
                // boot counts of from and to.
                qint64 gap = shownGap;
                if (due.base == DueBase::RunTime)
                    gap = to.runSeconds - from.runSeconds;
                else if (due.base == DueBase::Uptime)
                    gap = to.uptimeSeconds - from.uptimeSeconds;
                passed += due.seconds;
                // A firing at or past the gap's end is not strictly inside it. Example: from
                // 10:00:00 with a gap of 3600 and a line every 30 minutes, the first firing is at
                // 1800 < 3600, listed at 10:30 if the windows allow it.
                if (passed >= gap)
                    break;
                const QDateTime at = from.shownAfter(passed);
                // Only firings on shown time are held to the time windows.
                if (!onShown || timersAllowedAt(settings, at.time().hour(), at.time().minute())) {
                    const TimerEntry entry(kind, line);
                    // The real instant is filled in only when fromSecond is known.
                    out.append({kind, int(i), at, entry.messageText().toString(),
                                fromSecond > 0 ? fromSecond + passed : 0});
                    break;
                }
            }
        }
    }
}

void sortByTime(QList<MissedTimer> &out)
{
    // Equal instants (all 0 in missedBetween) fall back to shown time; the stable sort keeps
    // collection order for full ties.
    std::stable_sort(out.begin(), out.end(), [](const MissedTimer &a, const MissedTimer &b) {
        if (a.epochSecond != b.epochSecond)
            return a.epochSecond < b.epochSecond;
        return a.shownTime < b.shownTime;
    });
}

// The face's clock at the absolute second `epochSecond` in `zone`.
DueClock shownAt(qint64 epochSecond, const QTimeZone &zone, const ClockSettings &settings)
{
    ClockTime t;
    // computeCalendarFields adds the user's offset; the ClockTime's run and uptime fields stay 0.
    computeCalendarFields(t, QDateTime::fromSecsSinceEpoch(epochSecond, zone), epochSecond,
                          settings);
    return DueClock::of(t);
}

} // namespace

QList<MissedTimer> missedBetween(const std::array<CompactLines, 4> &lists, const DueClock &from,
                                 const DueClock &to, const ClockSettings &settings)
{
    QList<MissedTimer> out;
    collectMissed(lists, from, to, from.secondsTo(to), 0, Walk::Both, settings, out);
    sortByTime(out);
    return out;
}

QList<MissedTimer> missedBetweenInstants(const std::array<CompactLines, 4> &lists,
                                         qint64 fromSecond, qint64 toSecond, const QTimeZone &zone,
                                         const DueClock &from, const DueClock &to,
                                         const ClockSettings &settings)
{
    QList<MissedTimer> out;
    // Two seconds less than one apart leave no second strictly between them.
    if (toSecond - fromSecond < 2)
        return out;
    // Boot-counter lines go first, over the whole span at once; shownGap 0 is not used for them,
    // since their gap comes from the boot counts of from and to.
    collectMissed(lists, from, to, 0, fromSecond, Walk::Boot, settings, out);
    // Pieces of constant offset: the seconds a+1 .. b of each are shown one
    // after the other, so a walk from the second before a+1 (in the piece's
    // own offset) finds exactly the shown times that piece lived through.
    qint64 a = fromSecond;
    while (a < toSecond - 1) {
        // b is the last second before the next offset change, or toSecond − 1 when there is none.
        qint64 b = toSecond - 1;
        if (zone.isValid() && zone.hasTransitions()) {
            const QTimeZone::OffsetData next =
                zone.nextTransition(QDateTime::fromSecsSinceEpoch(a + 1, QTimeZone::utc()));
            if (next.atUtc.isValid())
                b = std::min(b, next.atUtc.toSecsSinceEpoch() - 1);
        }
        DueClock start = shownAt(a + 1, zone, settings);
        // Stepped back one second because dueIn looks strictly after its start, so second a+1
        // itself can be found.
        const QDateTime before = start.shownAfter(-1);
        start.date = before.date();
        start.secondOfDay = before.time().msecsSinceStartOfDay() / 1000;
        // A gap of b − a + 1 lets passed reach b − a, which covers seconds a+1 to b; passing a as
        // fromSecond makes each epochSecond a + passed. Example: 1000 to 1005 with no change is
        // one piece covering seconds 1001 to 1004.
        collectMissed(lists, start, to, b - a + 1, a, Walk::Shown, settings, out);
        // The next piece starts at b + 1, the transition second.
        a = b;
    }
    // A line due in two pieces (a repeated hour) is named once, first.
    QList<MissedTimer> once;
    sortByTime(out);
    // Sorting first means the earliest firing of each kind and index is the one kept.
    for (const MissedTimer &m : std::as_const(out)) {
        const bool seen = std::any_of(once.begin(), once.end(), [&](const MissedTimer &o) {
            return o.kind == m.kind && o.index == m.index;
        });
        if (!seen)
            once.append(m);
    }
    return once;
}

qint64 nextOffsetChange(const QTimeZone &zone, qint64 afterSecond)
{
    if (!zone.isValid() || !zone.hasTransitions())
        return -1;
    const QTimeZone::OffsetData next =
        zone.nextTransition(QDateTime::fromSecsSinceEpoch(afterSecond, QTimeZone::utc()));
    if (!next.atUtc.isValid())
        return -1;
    const qint64 at = next.atUtc.toSecsSinceEpoch();
    // A transition at or before afterSecond is not reported.
    return at > afterSecond ? at : -1;
}

} // namespace vp
