// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TickScheduler.h"

#include "platform/WallClockAlarm.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace vp {

namespace {

// While the jobs of a wake run, they stand this far ahead, so that a job
// waiting in an event loop of its own (a message box) does not stop the
// others, nor run again at once inside that loop.
constexpr qint64 kRunGuardMs = 1000;

} // namespace

TickScheduler::TickScheduler(TickWork &work, WallClockAlarm *alarm, QObject *parent)
    : QObject(parent), work_(work), alarm_(alarm)
{
    due_.fill(-1);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("tickSleep"));
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &TickScheduler::wake);
    if (alarm_) {
        connect(alarm_, &WallClockAlarm::rang, this, &TickScheduler::wake);
        connect(alarm_, &WallClockAlarm::clockChanged, this, &TickScheduler::clockChanged);
    }
}

TickScheduler::~TickScheduler() = default;

int TickScheduler::index(TickJob job)
{
    return std::countr_zero(unsigned(job));
}

void TickScheduler::start()
{
    running_ = true;
    work_.wakeBegins();
    last_ = work_.readClock();
    for (int i = 0; i < kTickJobCount; ++i)
        due_[i] = work_.nextDue(TickJob(1u << i), last_.wallMs);
    arm(last_);
    work_.wakeEnds();
}

void TickScheduler::stop()
{
    running_ = false;
    due_.fill(-1);
    timer_->stop();
    onWallClock_ = false;
    if (alarm_)
        alarm_->ringAt(-1);
    alarmArmed_ = false;
}

void TickScheduler::reconsider(TickJobs jobs)
{
    // Inside a wake every job is worked out afresh when its jobs are done.
    if (!running_ || waking_)
        return;
    work_.wakeBegins();
    const TickWork::Reading now = work_.readClock();
    for (int i = 0; i < kTickJobCount; ++i) {
        const TickJob job = TickJob(1u << i);
        if (!jobs.testFlag(job))
            continue;
        const qint64 next = work_.nextDue(job, now.wallMs);
        if (next < 0)
            due_[i] = -1;
        else if (due_[i] < 0 || next < due_[i])
            due_[i] = next;
    }
    arm(now);
    work_.wakeEnds();
}

void TickScheduler::clockChanged()
{
    if (!running_)
        return;
    // Jobs that have nothing to do still run once: what they would wait
    // for was worked out on the old clock.
    work_.wakeBegins();
    const qint64 now = work_.readClock().wallMs;
    due_.fill(now);
    work_.wakeEnds();
    wake();
}

bool TickScheduler::clockWasSet(const TickWork::Reading &now) const
{
    const qint64 wall = now.wallMs - last_.wallMs;
    const qint64 boot = now.bootMs - last_.bootMs;
    return std::abs(wall - boot) > kClockSetMs;
}

void TickScheduler::wake()
{
    if (!running_)
        return;
    work_.wakeBegins();
    TickWork::Reading now = work_.readClock();
    if (clockWasSet(now))
        due_.fill(now.wallMs);

    TickJobs due;
    for (int i = 0; i < kTickJobCount; ++i) {
        if (due_[i] >= 0 && due_[i] <= now.wallMs) {
            due |= TickJob(1u << i);
            due_[i] = now.wallMs + kRunGuardMs;
        }
    }
    if (due) {
        arm(now);
        const bool outer = !waking_;
        waking_ = true;
        work_.run(due);
        if (outer)
            waking_ = false;
        if (!running_) { // the run ended the clock
            work_.wakeEnds();
            return;
        }
        // A job that waited in an event loop of its own may have taken long.
        now = work_.readClock();
    }
    for (int i = 0; i < kTickJobCount; ++i) {
        const TickJob job = TickJob(1u << i);
        const qint64 next = work_.nextDue(job, now.wallMs);
        if (due.testFlag(job))
            // Never at once again: that would spin.
            due_[i] = next < 0 ? -1 : std::max(next, now.wallMs + 1);
        else if (next < 0)
            due_[i] = -1;
        else if (due_[i] < 0 || next < due_[i])
            due_[i] = next;
    }
    last_ = now;
    arm(now);
    work_.wakeEnds();
}

qint64 TickScheduler::dueAt(TickJob job) const
{
    return due_[index(job)];
}

qint64 TickScheduler::nextWakeAt() const
{
    qint64 next = -1;
    for (qint64 d : due_)
        if (d >= 0 && (next < 0 || d < next))
            next = d;
    return next;
}

void TickScheduler::arm(const TickWork::Reading &now)
{
    const qint64 next = nextWakeAt();
    if (next < 0) {
        timer_->stop();
        onWallClock_ = false;
        return;
    }
    const qint64 delay = std::max<qint64>(0, next - now.wallMs);
    if (alarm_ && delay >= kWallClockFromMs) {
        timer_->stop();
        onWallClock_ = true;
        alarmArmed_ = true;
        alarm_->ringAt(QDateTime::currentMSecsSinceEpoch() + delay + kWallClockLagMs);
        return;
    }
    onWallClock_ = false;
    timer_->start(int(std::min<qint64>(delay, 24LL * 3600 * 1000)));
    if (alarmArmed_) {
        // Idle, the alarm still reports a clock that is set.
        alarm_->ringAt(-1);
        alarmArmed_ = false;
    }
}

} // namespace vp
