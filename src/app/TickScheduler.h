// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One sleep for all of the clock's periodic work. Each job keeps the instant
// at which it must run next; a wake runs every job whose instant has come and
// then sleeps until the earliest one left. A job is never put back by another
// job's wake, and nothing from outside moves a job later than it already was:
// news that a job may be due sooner only ever brings it forward.
#include <QFlags>
#include <QObject>

#include <array>

class QTimer;

namespace vp {

class WallClockAlarm;

enum class TickJob : unsigned {
    Face = 1u << 0,          // the face's next step (time, colon, hands)
    Timers = 1u << 1,        // the timer engine's next second worth evaluating
    Countdown = 1u << 2,     // the quick countdown's next shown step
    TitleClock = 1u << 3,    // the minimised clock's title, each second
    EscapeCheck = 1u << 4,   // whether the pointer left an escaped clock
    SleepDeadline = 1u << 5, // when the sleep function ends the run
    Snooze = 1u << 6,        // the next snoozed message to come back
};
Q_DECLARE_FLAGS(TickJobs, TickJob)
Q_DECLARE_OPERATORS_FOR_FLAGS(TickJobs)

inline constexpr int kTickJobCount = 7;
inline constexpr TickJobs kAllTickJobs = TickJobs::fromInt((1u << kTickJobCount) - 1);

// The work behind the jobs: when each is due and what running it does.
class TickWork {
public:
    virtual ~TickWork() = default;
    struct Reading {
        qint64 wallMs = 0; // the clock's own time, ms since 1970 (UTC)
        qint64 bootMs = 0; // ms since boot, counting suspend
    };
    // One reading of the clock, shared by everything one wake does.
    virtual Reading readClock() = 0;
    // When `job` must run next, in the clock's wall ms, from the state the
    // clock is in at `nowMs`; -1 when the job has nothing to do.
    virtual qint64 nextDue(TickJob job, qint64 nowMs) = 0;
    // Runs the jobs whose time has come, in one go.
    virtual void run(TickJobs due) = 0;
    // Around each wake, so one clock reading can serve it all.
    virtual void wakeBegins() {}
    virtual void wakeEnds() {}
};

class TickScheduler : public QObject {
    Q_OBJECT
public:
    // `alarm` may be null: then every sleep is a timer of the event loop.
    TickScheduler(TickWork &work, WallClockAlarm *alarm, QObject *parent = nullptr);
    ~TickScheduler() override;

    // Works out every job's instant and sleeps until the first.
    void start();
    // Nothing runs until started again.
    void stop();
    bool isRunning() const { return running_; }

    // Something changed that may make `jobs` due sooner (or end them): their
    // instants are worked out again, none later than it already stood.
    void reconsider(TickJobs jobs = kAllTickJobs);
    // The clock was set or the zone changed: every instant worked out so far
    // is stale; every job runs now and then at its new instant.
    void clockChanged();
    // Runs what is due and sleeps again. The sleep's timer and the
    // wall-clock alarm call it; tests call it after moving their clock.
    void wake();

    // When `job` runs next (the clock's wall ms), or -1.
    qint64 dueAt(TickJob job) const;
    // The earliest of them, or -1 when nothing is due at all.
    qint64 nextWakeAt() const;
    // Whether the present sleep waits on the wall-clock alarm (long sleeps)
    // rather than on the event loop's timer.
    bool sleepsOnWallClock() const { return onWallClock_; }
    QTimer *sleepTimer() const { return timer_; }

    // Sleeps this long or longer wait on the wall clock alone: it counts on
    // while the machine is suspended and wakes on time where a long timeout
    // of the event loop may come tens of ms late. Over a second, so a face
    // that changes each second keeps one pace.
    static constexpr qint64 kWallClockFromMs = 2000;
    // A wall-clock wake comes this much after the instant: the turn of a
    // minute is when timers all over the machine fire.
    static constexpr qint64 kWallClockLagMs = 20;
    // A wall clock that moved this much more or less than the time since
    // boot between two wakes was set.
    static constexpr qint64 kClockSetMs = 1000;

private:
    static int index(TickJob job);
    void arm(const TickWork::Reading &now);
    bool clockWasSet(const TickWork::Reading &now) const;

    TickWork &work_;
    WallClockAlarm *alarm_ = nullptr;
    QTimer *timer_ = nullptr;
    std::array<qint64, kTickJobCount> due_{};
    bool running_ = false;
    bool waking_ = false;
    bool onWallClock_ = false;
    bool alarmArmed_ = false;
    TickWork::Reading last_;
};

} // namespace vp
