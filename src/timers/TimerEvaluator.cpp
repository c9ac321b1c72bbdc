#include "timers/TimerEvaluator.h"

#include "timers/TimerJob.h"

#include <algorithm>

namespace vp {

namespace {

inline int twoDigits(QStringView line, int pos)
{
    const char16_t a = line[pos - 1].unicode();
    const char16_t b = line[pos].unicode();
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return -1;
    return (a - u'0') * 10 + (b - u'0');
}

int limitOf(const QStringList &lines)
{
    return int(std::min<qsizetype>(lines.size(), kMaxTimerLines));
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
    std::fill(standardFired.begin(), standardFired.end(), 0);
    std::fill(periodicalLastMinute.begin(), periodicalLastMinute.end(), -1);
    std::fill(scheduleLastSecond.begin(), scheduleLastSecond.end(), -1);
}

int TimerEvaluator::enqueue(const TimerEntry &entry, int index, QStringList &queue)
{
    const QChar flag = entry.messageFlag();
    if (flag != u'0' && flag != u'1')
        return 0;
    if (!entry.runnable())
        return 0;
    const int repeat = entry.repeatCount();
    if (repeat <= 0)
        return 0;
    const QString job = TimerJob::build(entry, index);
    for (int i = 0; i < repeat; ++i)
        queue.append(job);
    return repeat;
}

void TimerEvaluator::evaluateStandard(const QStringList &lines, const ClockTime &t,
                                      QStringList &queue)
{
    const int n = limitOf(lines);
    for (int i = 0; i < n; ++i) {
        const QStringView line = lines[i];
        if (line.size() < layoutOf(TimerKind::Standard).header)
            continue;
        if (line[t.weekday - 1] != u'1')
            continue;
        int h, m, s;
        switch (line[StandardPos::mode - 1].unicode()) {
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
            continue;
        }
        const bool due = twoDigits(line, StandardPos::hour) == h &&
                         twoDigits(line, StandardPos::minute) == m &&
                         twoDigits(line, StandardPos::second) == s;
        if (!due) {
            standardFired[i] = 0;
        } else if (standardFired[i] == 0) {
            standardFired[i] = 1;
            enqueue(TimerEntry(TimerKind::Standard, line), i, queue);
        }
    }
}

void TimerEvaluator::evaluateSchedule(const QStringList &lines, const ClockTime &t,
                                      QStringList &queue)
{
    const int n = limitOf(lines);
    for (int i = 0; i < n; ++i) {
        const QStringView line = lines[i];
        if (line.size() < layoutOf(TimerKind::Schedule).header || line[0] != u'1')
            continue;
        const bool due = twoDigits(line, SchedulePos::second) == t.second &&
                         twoDigits(line, SchedulePos::minute) == t.minute &&
                         twoDigits(line, SchedulePos::hour) == t.hour &&
                         twoDigits(line, SchedulePos::day) == t.day &&
                         twoDigits(line, SchedulePos::month) == t.month &&
                         decimalValue(line.mid(SchedulePos::year - 1, 4)) == t.year;
        if (due && scheduleLastSecond[i] != t.second)
            enqueue(TimerEntry(TimerKind::Schedule, line), i, queue);
        scheduleLastSecond[i] = t.second;
    }
}

int TimerEvaluator::periodicalMinute(int start, int end, int interval, int now)
{
    if (interval <= 0)
        return -1;
    if (now < start)
        now += 1440;
    if (start >= end)
        end += 1440;
    if (start <= now && now <= end && (now - start) % interval == 0)
        return now;
    return -1;
}

void TimerEvaluator::evaluatePeriodical(const QStringList &lines, const ClockTime &t,
                                        QStringList &queue)
{
    const int n = limitOf(lines);
    const int minuteOfDay = t.hour * 60 + t.minute;
    for (int i = 0; i < n; ++i) {
        const QStringView line = lines[i];
        if (line.size() < layoutOf(TimerKind::Periodical).header)
            continue;
        if (line[t.weekday - 1] != u'1')
            continue;
        const int sh = twoDigits(line, PeriodicalPos::startHour);
        const int sm = twoDigits(line, PeriodicalPos::startMinute);
        const int eh = twoDigits(line, PeriodicalPos::endHour);
        const int em = twoDigits(line, PeriodicalPos::endMinute);
        const int interval = decimalValue(line.mid(PeriodicalPos::interval - 1, 4));
        if (sh < 0 || sm < 0 || eh < 0 || em < 0 || interval <= 0)
            continue;
        const int start = sh * 60 + sm;
        const int end = eh * 60 + em;
        const int now = minuteOfDay < start ? minuteOfDay + 1440 : minuteOfDay;
        const bool due = periodicalMinute(start, end, interval, minuteOfDay) >= 0;
        if (due && periodicalLastMinute[i] != now)
            enqueue(TimerEntry(TimerKind::Periodical, line), i, queue);
        periodicalLastMinute[i] = now;
    }
}

} // namespace vp
