// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which alarm comes next and what it says, for the clock's tooltips and its
// description to a screen reader, and for the timer pages' selected row.
// Worked out with the due-time rules the clock sleeps by (DueTimes), with
// the allowed time windows on top: a firing they hold back is not next.
#include "settings/CompactLines.h"
#include "timers/DueTimes.h"
#include "timers/TimerKind.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace vp {

struct ClockSettings;
struct LanguageTexts;

struct NextAlarm {
    TimerKind kind = TimerKind::Standard;
    int index = -1;        // the line in its list; -1: no alarm comes
    qint64 inSeconds = -1; // from the clock it was worked out from
    QDateTime shownTime;   // as the face will show it (a plain calendar value)
    QString messageText;

    bool valid() const { return index >= 0; }
};

// The first firing of `line` after `from` that the time windows let run;
// invalid when there is none within the search's reach.
NextAlarm nextFiring(TimerKind kind, QStringView line, int index, const DueClock &from,
                     const ClockSettings &settings);

// The earliest of every line of the three evaluated lists (the first
// kMaxTimerLines of each); ties go to the list and line that come first.
NextAlarm nextAlarm(const std::array<CompactLines, 4> &lists, const DueClock &from,
                    const ClockSettings &settings);

// When it is due, as a reader says it: "Mon 07:30", the seconds when they
// are not 0, and the date instead of the weekday beyond the coming week.
QString dueText(const QDateTime &shownTime, const QDateTime &shownNow);

// "Next: Mon 07:30 — Stand up" (langMainNextAlarm); an alarm without a
// message is named by its kind and number, as its message window's title.
// Empty for no alarm.
QString nextAlarmText(const NextAlarm &next, const QDateTime &shownNow, const LanguageTexts &lang);

} // namespace vp
