// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/QuickCountdown.h"

#include "platform/SystemClock.h"
#include "timers/TimerEntry.h"

#include <algorithm>

namespace vp {

namespace {

// Seconds before a Countdown line fires, or -1 when its numbers cannot be read.
int countdownSeconds(const TimerEntry &e)
{
    const int m = e.number(CountdownPos::minutes, 4);
    const int s = e.number(CountdownPos::seconds, 2);
    if (m < 0 || s < 0)
        return -1;
    return std::max(0, m * 60 + s - 1);
}

} // namespace

QuickCountdown::QuickCountdown(const SystemClock &clock)
    : clock_(clock), line_(QString::fromUtf16(kBuiltInCountdownLine))
{
}

bool QuickCountdown::startLine()
{
    if (state_ != CountdownState::Idle)
        return false;
    const TimerEntry entry(TimerKind::Countdown, line_);
    const int seconds = countdownSeconds(entry);
    // A line whose numbers cannot be read cannot run either: it is treated
    // like one that is not in use.
    if (entry.charAt(CountdownPos::inUse) != u'1' || seconds < 0 || !entry.runnable())
        return false;
    state_ = CountdownState::Started;
    remaining_ = seconds;
    startCounting();
    return true;
}

void QuickCountdown::start(int remainingSeconds)
{
    if (state_ != CountdownState::Idle)
        return;
    state_ = CountdownState::Started;
    remaining_ = std::max(0, remainingSeconds);
    startCounting();
}

void QuickCountdown::pause()
{
    if (!counting())
        return;
    // What ran until now counts; the pause holds the rest, fraction and all.
    countTime(clock_.millisecondsSinceBoot());
    state_ = CountdownState::Paused;
}

void QuickCountdown::resume()
{
    if (state_ != CountdownState::Paused)
        return;
    state_ = CountdownState::Running;
    baseMs_ = clock_.millisecondsSinceBoot();
}

void QuickCountdown::stop()
{
    if (countdownShowing(state_))
        state_ = CountdownState::Idle;
}

void QuickCountdown::startCounting()
{
    countedMs_ = 0;
    steps_ = 0;
    baseMs_ = clock_.millisecondsSinceBoot();
}

qint64 QuickCountdown::elapsedAt(qint64 bootMs) const
{
    return countedMs_ + std::max<qint64>(0, bootMs - baseMs_);
}

void QuickCountdown::countTime(qint64 bootMs)
{
    countedMs_ = elapsedAt(bootMs);
    baseMs_ = std::max(baseMs_, bootMs);
}

qint64 QuickCountdown::msUntilStep() const
{
    return msUntilStep(clock_.millisecondsSinceBoot());
}

qint64 QuickCountdown::msUntilStep(qint64 bootMs) const
{
    if (!counting())
        return -1;
    return std::max<qint64>(0, (steps_ + 1) * 1000 - elapsedAt(bootMs));
}

bool QuickCountdown::tick(qint64 bootMs, bool allowed)
{
    if (!counting())
        return false;
    if (!allowed) {
        // Outside the time windows the countdown stands still.
        baseMs_ = std::max(baseMs_, bootMs);
        return false;
    }
    countTime(bootMs);
    const qint64 steps = countedMs_ / 1000 - steps_;
    steps_ += steps;
    return advance(steps);
}

bool QuickCountdown::advance(qint64 steps)
{
    if (steps <= 0)
        return false;
    const TimerEntry entry(TimerKind::Countdown, line_);
    if (entry.charAt(CountdownPos::inUse) != u'1')
        return false;
    if (state_ == CountdownState::Started) {
        state_ = CountdownState::Running;
        remaining_ = std::max(0, countdownSeconds(entry));
    }
    if (state_ != CountdownState::Running)
        return false;
    // One step a second: down to 0, and the step after that fires.
    if (remaining_ >= steps) {
        remaining_ -= int(steps);
        return false;
    }
    remaining_ = 0;
    state_ = CountdownState::Elapsed;
    return true;
}

} // namespace vp
