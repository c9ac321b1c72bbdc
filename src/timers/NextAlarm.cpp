// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/NextAlarm.h"

#include "lang/LanguageTexts.h"
#include "settings/ClockSettings.h"
#include "timers/TimeWindows.h"
#include "timers/TimerEntry.h"

#include <QLocale>

namespace vp {

namespace {

constexpr qint64 kDay = 24 * 3600;
// Firings held back by a time window are stepped over one by one; a
// Periodical line every minute behind a closed window of a whole day is the
// most there can be before the search gives up.
constexpr int kMaxHeldBack = 24 * 60 + 2;

DueClock after(const DueClock &from, qint64 seconds)
{
    DueClock c = from;
    const qint64 total = from.secondOfDay + seconds;
    // This is floor division, so a negative total goes back a day: -1 gives days -1 and
    // secondOfDay 86399. Going forward, 86000 + 1000 gives days 1 and secondOfDay 600.
    const qint64 days = total >= 0 ? total / kDay : (total - kDay + 1) / kDay;
    c.date = from.date.addDays(days);
    c.secondOfDay = int(total - days * kDay);
    // The run and uptime counters move by the same seconds as the calendar does.
    c.runSeconds += seconds;
    c.uptimeSeconds += seconds;
    return c;
}

} // namespace

NextAlarm nextFiring(TimerKind kind, QStringView line, int index, const DueClock &from,
                     const ClockSettings &settings)
{
    qint64 passed = 0;
    for (int held = 0; held < kMaxHeldBack; ++held) {
        // Each pass asks again from the instant of the firing found last, so `passed` adds up from
        // `from`.
        const DueIn in = dueIn(kind, line, after(from, passed));
        if (!in.due())
            return {};
        passed += in.seconds;
        const QDateTime shown = from.shownAfter(passed);
        // The windows are checked at the firing's shown hour and minute, not at its seconds.
        if (timersAllowedAt(settings, shown.time().hour(), shown.time().minute())) {
            NextAlarm next;
            next.kind = kind;
            next.index = index;
            next.inSeconds = passed;
            next.shownTime = shown;
            next.messageText = TimerEntry(kind, line).messageText().toString();
            return next;
        }
    }
    // This is reached after kMaxHeldBack firings were all held back.
    return {};
}

NextAlarm nextAlarm(const std::array<CompactLines, 4> &lists, const DueClock &from,
                    const ClockSettings &settings)
{
    NextAlarm best;
    for (TimerKind kind : {TimerKind::Standard, TimerKind::Periodical, TimerKind::Schedule}) {
        // The list is indexed by the kind's value; only the three kinds named above are read.
        const CompactLines &list = lists[std::size_t(kind)];
        const int n = int(std::min<qsizetype>(list.size(), kMaxTimerLines));
        for (int i = 0; i < n; ++i) {
            const NextAlarm next = nextFiring(kind, list.at(i), i, from, settings);
            // A strict less-than keeps the first one found when times are equal.
            if (next.valid() && (!best.valid() || next.inSeconds < best.inSeconds))
                best = next;
        }
    }
    return best;
}

QString dueText(const QDateTime &shownTime, const QDateTime &shownNow)
{
    const QTime t = shownTime.time();
    const QString time =
        t.toString(t.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
    // A difference of 0 to 6 days gives the weekday; a past date or one a week or more ahead gives
    // the ISO date.
    const qint64 days = shownNow.date().daysTo(shownTime.date());
    if (days >= 0 && days < 7)
        return QLocale().dayName(shownTime.date().dayOfWeek(), QLocale::ShortFormat) + u' ' + time;
    return shownTime.date().toString(Qt::ISODate) + u' ' + time;
}

QString nextAlarmText(const NextAlarm &next, const QDateTime &shownNow, const LanguageTexts &lang)
{
    if (!next.valid())
        return {};
    // A blank message falls back to the kind's caption. The default branch covers Schedule and any
    // other kind.
    QString what = next.messageText.trimmed();
    if (what.isEmpty()) {
        const QString number = QString::number(next.index + 1);
        switch (next.kind) {
        case TimerKind::Standard:
            what = lang.langMainSetStandardCap1 + number + lang.langMainSetStandardCap2;
            break;
        case TimerKind::Periodical:
            what = lang.langMainSetPeriodicalCap1 + number + lang.langMainSetPeriodicalCap2;
            break;
        default:
            what = lang.langMainSetScheduleCap1 + number + lang.langMainSetScheduleCap2;
            break;
        }
    }
    return QString(lang.langMainNextAlarm).arg(dueText(next.shownTime, shownNow), what);
}

} // namespace vp
