// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When timer lines come due next, worked out from the line instead of by
// trying every second: the clock sleeps until the earliest of them, and
// after a long gap (suspend, the system clock set forward) it lists what
// fell due in between. The rules are those of TimerEvaluator, read the other
// way round; a line TimerEvaluator would never fire is never due here.
#include "settings/CompactLines.h"
#include "timers/TimerKind.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimeZone>

#include <array>

namespace vp {

struct ClockTime;
struct ClockSettings;

// The time a search starts from: the date and second of the day the face
// shows (after the user's offset) and the run time and uptime in seconds.
struct DueClock {
    QDate date;
    int secondOfDay = 0;
    qint64 runSeconds = 0;
    qint64 uptimeSeconds = 0;

    static DueClock of(const ClockTime &t);
    // Seconds of shown time from this clock to `later` (negative when earlier).
    qint64 secondsTo(const DueClock &later) const;
    QDateTime shownAfter(qint64 seconds) const;
};

// Standard lines in run-time and uptime mode count on the boot counter, all
// others on the shown time of day.
enum class DueBase { Shown, RunTime, Uptime };

struct DueIn {
    qint64 seconds = -1; // -1: not due within the horizon (or never)
    DueBase base = DueBase::Shown;
    bool due() const { return seconds > 0; }
};

// Calendar days a search looks ahead; enough for any week mask.
inline constexpr int kDueHorizonDays = 8;

// Seconds from `from` to the first second strictly after it in which the
// line is due. Schedule lines are found however far ahead they lie.
DueIn dueIn(TimerKind kind, QStringView line, const DueClock &from);

// The fewest seconds until any line of the three evaluated lists comes due,
// or -1. Only the first kMaxTimerLines lines of each list count.
qint64 secondsUntilFirstDue(const std::array<CompactLines, 4> &lists, const DueClock &from);

// One firing that fell in a gap and was not run.
// The first second after `afterSecond` (UTC) at which the zone's offset
// changes, -1 for none.
qint64 nextOffsetChange(const QTimeZone &zone, qint64 afterSecond);

struct MissedTimer {
    TimerKind kind = TimerKind::Standard;
    int index = 0;
    QDateTime shownTime; // as the face would have shown it (a plain calendar value)
    QString messageText;
    qint64 epochSecond = 0; // the real instant (UTC); 0 when only shown time was known
};

// The lines due in the seconds strictly between `from` and `to` (the seconds
// of a gap), at most one per line (its first firing in the gap), in time
// order, skipping firings outside the allowed time windows.
QList<MissedTimer> missedBetween(const std::array<CompactLines, 4> &lists, const DueClock &from,
                                 const DueClock &to, const ClockSettings &settings);

// The same over real time: the absolute seconds strictly between
// `fromSecond` and `toSecond`, each as the face showed it in `zone` (local
// time plus the user's offset). Shown time is walked piece by piece between
// the zone's changes of offset, so a skipped hour names nothing and a
// repeated one its first pass; run-time and uptime lines go by the boot
// counts of `from` and `to`.
QList<MissedTimer> missedBetweenInstants(const std::array<CompactLines, 4> &lists,
                                         qint64 fromSecond, qint64 toSecond, const QTimeZone &zone,
                                         const DueClock &from, const DueClock &to,
                                         const ClockSettings &settings);

} // namespace vp
