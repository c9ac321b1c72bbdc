// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decides which Standard, Schedule and Periodical lines are due at the
// current time and queues their jobs. Lines are read in place by position
// (from their bytes where they begin in ASCII, which is every line a
// dialog wrote; a line is made a QString only when it is due);
// a line whose fields cannot be read is simply not due (it never fires and
// never interrupts the tick). Each kind has a firing guard per list position
// so an entry fires once per due second or minute however often it is
// evaluated; the guards follow positions, not lines, and survive a change
// of the lists.
#include "settings/CompactLines.h"
#include "timers/ClockTime.h"
#include "timers/TimerEntry.h"

#include <QStringList>
#include <vector>

namespace vp {

class TimerEvaluator {
public:
    TimerEvaluator();

    // Each evaluates the first kMaxTimerLines lines of its list, in order,
    // appending due jobs to `queue`.
    void evaluateStandard(const CompactLines &lines, const ClockTime &t, QStringList &queue);
    void evaluateSchedule(const CompactLines &lines, const ClockTime &t, QStringList &queue);
    void evaluatePeriodical(const CompactLines &lines, const ClockTime &t, QStringList &queue);

    // The guards as after evaluating seconds and minutes in which no line
    // was due: used when such seconds are skipped instead of evaluated.
    void forgetDue();

    // Appends the entry's jobs (repeat count of them) when its message flag
    // is "0" or "1" and the line can run. Returns how many were queued.
    static int enqueue(const TimerEntry &entry, int index, QStringList &queue);

    // Whether a Periodical window start..end with interval N holds the
    // minute of day `now`; -1 when not, else `now` as compared (past
    // midnight it is counted on from the start's day).
    static int periodicalMinute(int start, int end, int interval, int now);

private:
    // Lines whose guards may be set: the longest list evaluated since they
    // were last cleared, so that clearing does not write all the slots.
    void guardLines(const CompactLines &lines);
    int guardedLines_ = 0;

    std::vector<char> standardFired;
    std::vector<int> periodicalLastMinute;
    std::vector<int> scheduleLastSecond;
};

} // namespace vp
