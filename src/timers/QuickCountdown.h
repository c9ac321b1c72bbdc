// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quick countdown: one Countdown line counted down on the boot counter.
// Its seconds are counted from the moment it starts, so a clock set forward
// or back does not count and a suspend does; a pause holds it to the
// millisecond. What it runs when it fires is the timer engine's business.
#include "timers/CountdownState.h"

#include <QString>

namespace vp {

class SystemClock;

class QuickCountdown {
public:
    // `clock` is read for the boot counter when the countdown is started,
    // paused, resumed or asked about between ticks; it must outlive this.
    explicit QuickCountdown(const SystemClock &clock);

    CountdownState state() const { return state_; }
    int remaining() const { return remaining_; }
    // The running line (the built-in one until a line was started).
    const QString &line() const { return line_; }
    void setLine(const QString &line) { line_ = line; }
    // Started or Running: it steps each second of its own.
    bool counting() const
    {
        return state_ == CountdownState::Started || state_ == CountdownState::Running;
    }

    // From Idle, with the current line: false when that line cannot run (not
    // in use, numbers that cannot be read, texts out of place).
    bool startLine();
    // From Idle with a remaining time the caller worked out itself.
    void start(int remainingSeconds);
    void pause();
    void resume(); // Paused -> Running
    // Started, Running or Paused back to Idle; never fires.
    void stop();
    // Elapsed back to Idle, once the countdown's action is over.
    void finish() { state_ = CountdownState::Idle; }

    // Counts the boot-counter time up to `bootMs` (outside the time windows,
    // `allowed` false, it stands still) and takes the steps it holds. True
    // when this fired it: it is Elapsed then.
    bool tick(qint64 bootMs, bool allowed);

    // Milliseconds of the boot counter until the next step (0 when one is
    // due now), -1 while it does not count.
    qint64 msUntilStep() const;
    qint64 msUntilStep(qint64 bootMs) const;

private:
    qint64 elapsedAt(qint64 bootMs) const;
    void countTime(qint64 bootMs);
    void startCounting();
    bool advance(qint64 steps);

    const SystemClock &clock_;
    QString line_;
    CountdownState state_ = CountdownState::Idle;
    int remaining_ = 0;
    // Boot-counter time counted while Started or Running, up to baseMs_,
    // and the steps taken for it.
    qint64 countedMs_ = 0;
    qint64 baseMs_ = 0;
    qint64 steps_ = 0;
};

} // namespace vp
