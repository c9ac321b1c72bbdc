// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/TimerEngine.h"

#include "platform/MediaPlayer.h"
#include "timers/MessageBuilder.h"
#include "timers/TimeWindows.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <utility>

namespace vp {

TimerEngine::TimerEngine(ClockTime &time, const ClockSettings &settings, const LanguageTexts &lang,
                         TimerServices services, TimerHost &host, QObject *parent)
    : QObject(parent), time_(time), settings_(settings), lang_(lang),
      actions_(settings, lang, services, host), countdown_(services.clock)
{
    connect(&services.player, &MediaPlayer::endOfMedia, this, [this] { actions_.mediaEnded(); });
    connect(&services.player, &MediaPlayer::errorOccurred, this, [this] { actions_.mediaError(); });
}

void TimerEngine::replaceLines(std::array<CompactLines, 4> lines)
{
    loaded().lines = std::move(lines);
    forgetNextDue();
}

// --- the tick -----------------------------------------------------------

void TimerEngine::tick()
{
    // While an action is starting only the lists are looked at; the
    // countdown's steps wait for the next ordinary tick.
    const bool nested = actions_.starting();
    const qsizetype queuedBefore = jobQueue_.size();
    evaluateNewSeconds();
    jobsQueued_ += jobQueue_.size() - queuedBefore;
    const bool allowed = timersAllowedAt(settings_, time_.hour, time_.minute);
    if (nested)
        return;
    if (countdown_.tick(time_.bootMs, allowed))
        actions_.interruptForCountdown(countdown_.line());
    if (allowed)
        serveQueue();
}

namespace {

// Wall clock and boot counter read in one go still differ by the time
// between the two reads and by rounding; a difference past this is a setting
// of the clock.
constexpr qint64 kClockSetToleranceMs = 1000;

} // namespace

void TimerEngine::evaluateNewSeconds()
{
    if (!time_.local.isValid()) {
        evaluateHandFilledTime();
        return;
    }
    if (!evaluatedOnce_) {
        evaluateFirstReading();
        return;
    }
    // A moved zone (or a change of its offset) shows other seconds from
    // here on: what was worked out in the old one is stale.
    const bool zoneMoved = time_.local.offsetFromUtc() != lastEvaluatedUtcOffset_;
    if (zoneMoved || clockWasSet())
        nextDueKnown_ = false;
    const bool sameSecond = time_.epochSecond == lastSeenSecond_ && !zoneMoved;
    noteReading();
    if (sameSecond) {
        // Only a change of the offset can bring a new minute here.
        if (time_.epochSecond == lastEvaluatedSecond_)
            evaluateSecond(time_, false);
        return;
    }
    const qint64 back = lastEvaluatedSecond_ - time_.epochSecond;
    if (back >= 0) {
        evaluateSetBack(back, zoneMoved);
        return;
    }
    evaluateForward(lastKnownSecond(zoneMoved));
    markEvaluated(time_.epochSecond);
}

void TimerEngine::evaluateHandFilledTime()
{
    const bool newSecond =
        time_.second != lastTickSecond_ && timersAllowedAt(settings_, time_.hour, time_.minute);
    if (newSecond)
        lastTickSecond_ = time_.second;
    evaluateSecond(time_, newSecond);
}

void TimerEngine::evaluateFirstReading()
{
    // The first evaluation counts a second of 0 as already seen, as the
    // clock always has.
    evaluatedOnce_ = true;
    evaluateSecond(time_, time_.second != 0);
    markEvaluated(time_.epochSecond);
    noteReading();
}

// A suspend moves both clocks alike; a setting of the clock only the wall
// clock, which leaves the instants of run-time and uptime lines, reckoned on
// the boot counter, in the wrong place.
bool TimerEngine::clockWasSet() const
{
    const qint64 drift =
        (time_.local.toMSecsSinceEpoch() - lastSeenWallMs_) - (time_.bootMs - lastSeenBootMs_);
    return drift > kClockSetToleranceMs || drift < -kClockSetToleranceMs;
}

void TimerEngine::evaluateSetBack(qint64 back, bool zoneMoved)
{
    if (back <= kSmallStepBackSeconds && !zoneMoved)
        return; // a correction of time sync: these seconds were evaluated
    // Set back (or the zone moved): the shown seconds come round again and
    // are evaluated again, as in a repeated daylight-saving hour.
    evaluator_.forgetDue();
    nextDueKnown_ = false;
    evaluateSecond(time_, true);
    markEvaluated(time_.epochSecond);
}

qint64 TimerEngine::lastKnownSecond(bool zoneMoved)
{
    const qint64 now = time_.epochSecond;
    // The clock woke for everything the old lists held; the new ones apply
    // from now on.
    if (listsChanged_)
        return now - 1;
    if (zoneMoved)
        return lastEvaluatedSecond_;
    const qint64 next = nextDueSecond();
    return next < 0 || next > now ? now : std::max(lastEvaluatedSecond_, next - 1);
}

void TimerEngine::evaluateForward(qint64 known)
{
    const qint64 now = time_.epochSecond;
    if (known > lastEvaluatedSecond_)
        skipQuietSeconds(known);
    if (known == now)
        passSecond(time_);
    else if (now - known <= kCatchUpSeconds)
        catchUp(known);
    else
        listMissed(known);
}

void TimerEngine::skipQuietSeconds(qint64 known)
{
    // The same as evaluating them, without reading every line for each.
    evaluator_.forgetDue();
    time_.lastMinute = known == time_.epochSecond ? 100 : timeAtSecond(known).minute;
}

void TimerEngine::catchUp(qint64 known)
{
    for (qint64 s = known + 1; s < time_.epochSecond; ++s)
        evaluateSecond(timeAtSecond(s), true);
    evaluateSecond(time_, true);
}

// Suspend or a clock set forward: hours-late power-offs, programs or
// wallpapers would do more harm than good, so the gap's firings are listed,
// not run. They are named as they fell, in real time.
void TimerEngine::listMissed(qint64 known)
{
    DueClock from = lastEvaluatedClock_;
    if (known > lastEvaluatedSecond_)
        from = DueClock::of(timeAtSecond(known));
    missed_ += missedBetweenInstants(loaded().lines, known, time_.epochSecond,
                                     time_.local.timeZone(), from, DueClock::of(time_), settings_);
    evaluator_.forgetDue();
    time_.lastMinute = 100;
    evaluateSecond(time_, true);
    nextDueKnown_ = false;
}

void TimerEngine::evaluateSecond(const ClockTime &t, bool newSecond)
{
    if (!timersAllowedAt(settings_, t.hour, t.minute))
        return;
    const qsizetype waitingBefore = jobQueue_.size();
    const auto keepNewJobsOnce = qScopeGuard([&] { dropJobsAlreadyWaiting(waitingBefore); });
    if (newSecond) {
        evaluator_.evaluateStandard(loaded()[TimerKind::Standard], t, jobQueue_);
        evaluator_.evaluateSchedule(loaded()[TimerKind::Schedule], t, jobQueue_);
    }
    if (t.minute != time_.lastMinute) {
        time_.lastMinute = t.minute;
        evaluator_.evaluatePeriodical(loaded()[TimerKind::Periodical], t, jobQueue_);
    }
}

// A timer whose jobs still wait in the queue is not queued again: a line
// due more often than its actions take to run (a one-minute Periodical
// with a repeat count, thousands of lines) would otherwise grow the queue
// for ever. The copies of one firing are queued together, so they stay.
void TimerEngine::dropJobsAlreadyWaiting(qsizetype from)
{
    if (from >= jobQueue_.size())
        return;
    QSet<QString> fresh;
    qsizetype kept = from;
    for (qsizetype i = from; i < jobQueue_.size(); ++i) {
        if (waitingJobs_.contains(jobQueue_[i]) && !fresh.contains(jobQueue_[i]))
            continue;
        fresh.insert(jobQueue_[i]);
        if (kept != i)
            jobQueue_[kept] = jobQueue_[i];
        ++kept;
    }
    jobQueue_.erase(jobQueue_.begin() + kept, jobQueue_.end());
    for (qsizetype i = from; i < jobQueue_.size(); ++i)
        ++waitingJobs_[jobQueue_[i]];
}

QString TimerEngine::takeFirstJob()
{
    QString job = jobQueue_.takeFirst();
    const auto it = waitingJobs_.find(job);
    if (it != waitingJobs_.end() && --it.value() <= 0)
        waitingJobs_.erase(it);
    return job;
}

// What evaluating a second in which no line is due leaves behind, without
// reading every line: a clock that wakes once a minute with thousands of
// lines loaded would otherwise read them all at each wake.
void TimerEngine::passSecond(const ClockTime &t)
{
    if (!timersAllowedAt(settings_, t.hour, t.minute))
        return;
    time_.lastMinute = t.minute;
}

ClockTime TimerEngine::timeAtSecond(qint64 epochSecond) const
{
    const qint64 back = time_.epochSecond - epochSecond;
    ClockTime t = time_;
    computeCalendarFields(t, time_.local.addSecs(-back), settings_);
    // The boot counter moved on by no more than it did since the last
    // evaluation, however far the wall clock was set.
    updateRunTimes(t, std::max(lastEvaluatedBootMs_, time_.bootMs - back * 1000));
    return t;
}

void TimerEngine::markEvaluated(qint64 epochSecond)
{
    lastEvaluatedSecond_ = epochSecond;
    lastEvaluatedBootMs_ = time_.bootMs;
    lastEvaluatedUtcOffset_ = time_.local.offsetFromUtc();
    lastEvaluatedClock_ = DueClock::of(time_);
    listsChanged_ = false;
}

void TimerEngine::noteReading()
{
    lastSeenSecond_ = time_.epochSecond;
    lastSeenWallMs_ = time_.local.toMSecsSinceEpoch();
    lastSeenBootMs_ = time_.bootMs;
}

namespace {

int offsetSeconds(const ClockSettings &s)
{
    return s.timeDiffeCheck == 1 ? s.timeDiffeHr * 3600 + s.timeDiffeMn * 60 + s.timeDiffeSd : 0;
}

} // namespace

qint64 TimerEngine::nextDueSecond()
{
    if (!evaluatedOnce_ || !time_.local.isValid())
        return -1;
    const int offset = offsetSeconds(settings_);
    if (nextDueKnown_ && offset == nextDueOffset_ &&
        (nextDueSecond_ < 0 || nextDueSecond_ > lastEvaluatedSecond_))
        return nextDueSecond_;
    nextDueKnown_ = true;
    nextDueOffset_ = offset;
    const qint64 in = secondsUntilFirstDue(loaded().lines, lastEvaluatedClock_);
    nextDueSecond_ = in < 0 ? -1 : lastEvaluatedSecond_ + in;
    // Shown time is counted in plain seconds; across a change of the zone's
    // offset (daylight saving) it runs faster or slower, so look again there.
    const qint64 change = nextOffsetChange(time_.local.timeZone(), lastEvaluatedSecond_);
    if (change >= 0 && (nextDueSecond_ < 0 || change < nextDueSecond_))
        nextDueSecond_ = change;
    return nextDueSecond_;
}

bool TimerEngine::needsQuarterTicks() const
{
    return actions_.supervising() || !jobQueue_.isEmpty() || !missed_.isEmpty() ||
           countdown_.state() == CountdownState::Elapsed;
}

void TimerEngine::serveQueue()
{
    const bool jobsWaiting = !jobQueue_.isEmpty();
    if (countdown_.state() == CountdownState::Elapsed) {
        if (actions_.superviseCountdownAction(jobsWaiting))
            countdown_.finish();
    } else if (actions_.supervising()) {
        actions_.supervise(jobsWaiting);
    } else if (!missed_.isEmpty()) {
        showMissedTimers();
    } else {
        startNextJob();
    }
}

void TimerEngine::startNextJob()
{
    if (!jobQueue_.isEmpty() && jobQueue_.first().isEmpty())
        takeFirstJob();
    if (jobQueue_.isEmpty() || jobQueue_.first().isEmpty())
        return;
    currentJob_ = takeFirstJob();
    actions_.startJob(currentJob_, time_);
}

void TimerEngine::showMissedTimers()
{
    const QString list = missedTimersText(missed_, lang_);
    missed_.clear();
    actions_.showMissedNotice(list);
}

// --- the quick countdown ---------------------------------------------------

bool TimerEngine::startCountdown()
{
    const CompactLines &list = loaded()[TimerKind::Countdown];
    return startCountdown(list.isEmpty() ? QString::fromUtf16(kBuiltInCountdownLine)
                                         : list.first());
}

bool TimerEngine::startCountdown(const QString &record)
{
    if (countdown_.state() != CountdownState::Idle)
        return false;
    countdown_.setLine(record);
    if (countdown_.startLine())
        return true;
    actions_.showCountdownNotInUse();
    return false;
}

void TimerEngine::countdownButton()
{
    switch (countdown_.state()) {
    case CountdownState::Idle:
        startCountdown();
        break;
    case CountdownState::Started:
    case CountdownState::Running:
        countdown_.pause();
        break;
    case CountdownState::Paused:
        countdown_.resume();
        break;
    case CountdownState::Elapsed:
        break;
    }
}

} // namespace vp
