// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/TimerEngine.h"

#include "platform/MediaPlayer.h"
#include "platform/SessionService.h"
#include "platform/ShellService.h"
#include "platform/SystemClock.h"
#include "platform/WallpaperService.h"
#include "timers/ActionCode.h"
#include "timers/MessageBuilder.h"
#include "timers/TimeWindows.h"
#include "timers/TimerJob.h"

#include <QScopeGuard>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <climits>
#include <utility>

namespace vp {

namespace {

// States in which a message step or an interruption finds the message
// window open for the running action.
bool ownsMessageWindow(ActionState s)
{
    return s == ActionState::Notice || s == ActionState::PlayingWithMessage ||
           s == ActionState::Running || s == ActionState::Testing;
}

bool isPlaying(ActionState s)
{
    return s == ActionState::Playing || s == ActionState::PlayingWithMessage;
}

// Seconds before a Countdown line fires, or -1 when its numbers cannot be read.
int countdownSeconds(const TimerEntry &e)
{
    const int m = e.number(CountdownPos::minutes, 4);
    const int s = e.number(CountdownPos::seconds, 2);
    if (m < 0 || s < 0)
        return -1;
    return std::max(0, m * 60 + s - 1);
}

// The extension with its dot, lower case: from the last "." after the last
// folder separator.
QString lowerExtension(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype sep = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (dot < 0 || dot < sep)
        return {};
    return path.mid(dot).toLower();
}

// A reentrancy count held while an action is being started: the real player
// runs the event loop while it opens a file, so ticks arrive meanwhile.
struct BusyScope {
    explicit BusyScope(int &n) : n_(n) { ++n_; }
    ~BusyScope() { --n_; }
    int &n_;
};

} // namespace

TimerEngine::TimerEngine(ClockTime &time, const ClockSettings &settings, const LanguageTexts &lang,
                         TimerServices services, TimerHost &host, QObject *parent)
    : QObject(parent), time_(time), settings_(settings), lang_(lang), services_(services),
      host_(host), currentCountdown_(QString::fromUtf16(kBuiltInCountdownLine))
{
    connect(&services_.player, &MediaPlayer::endOfMedia, this, &TimerEngine::onMediaEnded);
    connect(&services_.player, &MediaPlayer::errorOccurred, this, &TimerEngine::onMediaError);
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
    const bool nested = busy_ > 0 || services_.player.isLoading();
    const qsizetype queuedBefore = jobQueue_.size();
    evaluateNewSeconds();
    jobsQueued_ += jobQueue_.size() - queuedBefore;
    const bool allowed = timersAllowedAt(settings_, time_.hour, time_.minute);
    if (nested)
        return;
    countdownTick(allowed);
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
        // Fields filled by hand: each change of the second is one second.
        const bool newSecond =
            time_.second != lastTickSecond_ && timersAllowedAt(settings_, time_.hour, time_.minute);
        if (newSecond)
            lastTickSecond_ = time_.second;
        evaluateSecond(time_, newSecond);
        return;
    }
    const qint64 now = time_.epochSecond;
    if (!evaluatedOnce_) {
        // The first evaluation counts a second of 0 as already seen, as
        // the clock always has.
        evaluatedOnce_ = true;
        evaluateSecond(time_, time_.second != 0);
        markEvaluated(now);
        noteReading();
        return;
    }
    // A moved zone (or a change of its offset) shows other seconds from
    // here on: what was worked out in the old one is stale.
    const bool zoneMoved = time_.local.offsetFromUtc() != lastEvaluatedUtcOffset_;
    const qint64 drift =
        (time_.local.toMSecsSinceEpoch() - lastSeenWallMs_) - (time_.bootMs - lastSeenBootMs_);
    // A suspend moves both clocks alike; a setting of the clock only the
    // wall clock, which leaves the instants of run-time and uptime lines,
    // reckoned on the boot counter, in the wrong place.
    if (zoneMoved || drift > kClockSetToleranceMs || drift < -kClockSetToleranceMs)
        nextDueKnown_ = false;
    const qint64 previous = lastSeenSecond_;
    noteReading();
    if (now == previous && !zoneMoved) {
        // Only a change of the offset can bring a new minute here.
        if (now == lastEvaluatedSecond_)
            evaluateSecond(time_, false);
        return;
    }
    const qint64 back = lastEvaluatedSecond_ - now;
    if (back >= 0 && back <= kSmallStepBackSeconds && !zoneMoved)
        return; // a correction of time sync: these seconds were evaluated
    if (back >= 0) {
        // Set back (or the zone moved): the shown seconds come round again
        // and are evaluated again, as in a repeated daylight-saving hour.
        evaluator_.forgetDue();
        nextDueKnown_ = false;
        evaluateSecond(time_, true);
        markEvaluated(now);
        return;
    }
    qint64 known = lastEvaluatedSecond_;
    if (listsChanged_) {
        // The clock woke for everything the old lists held; the new ones
        // apply from now on.
        known = now - 1;
    } else if (!zoneMoved) {
        const qint64 next = nextDueSecond();
        known = next < 0 || next > now ? now : std::max(known, next - 1);
    }
    evaluateForward(known);
    markEvaluated(now);
}

void TimerEngine::evaluateForward(qint64 known)
{
    const qint64 now = time_.epochSecond;
    if (known > lastEvaluatedSecond_) {
        // Slept through seconds in which nothing was due: the same as
        // evaluating them, without reading every line for each.
        evaluator_.forgetDue();
        time_.lastMinute = known == now ? 100 : timeAtSecond(known).minute;
    }
    if (known == now) {
        passSecond(time_);
        return;
    }
    const qint64 gap = now - known;
    if (gap <= kCatchUpSeconds) {
        for (qint64 s = known + 1; s < now; ++s)
            evaluateSecond(timeAtSecond(s), true);
        evaluateSecond(time_, true);
        return;
    }
    // Suspend or a clock set forward: hours-late power-offs, programs or
    // wallpapers would do more harm than good, so the gap's firings are
    // listed, not run. They are named as they fell, in real time.
    DueClock from = lastEvaluatedClock_;
    if (known > lastEvaluatedSecond_)
        from = DueClock::of(timeAtSecond(known));
    missed_ += missedBetweenInstants(loaded().lines, known, now, time_.local.timeZone(), from,
                                     DueClock::of(time_), settings_);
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
    const QTimeZone zone = time_.local.timeZone();
    if (zone.isValid() && zone.hasTransitions()) {
        const QTimeZone::OffsetData next = zone.nextTransition(
            QDateTime::fromSecsSinceEpoch(lastEvaluatedSecond_, QTimeZone::utc()));
        if (next.atUtc.isValid()) {
            const qint64 at = next.atUtc.toSecsSinceEpoch();
            if (at > lastEvaluatedSecond_ && (nextDueSecond_ < 0 || at < nextDueSecond_))
                nextDueSecond_ = at;
        }
    }
    return nextDueSecond_;
}

bool TimerEngine::needsQuarterTicks() const
{
    return actionLimit_ != 0 || !jobQueue_.isEmpty() || !missed_.isEmpty() ||
           countdownState_ == CountdownState::Elapsed;
}

void TimerEngine::serveQueue()
{
    if (countdownState_ == CountdownState::Elapsed) {
        superviseAction();
        if (actionLimit_ != 0)
            return;
        resumeInterruptedAction();
        countdownState_ = CountdownState::Idle;
        savedActionState_ = ActionState::Idle;
        savedHadMessage_ = false;
        savedPosition_ = 0;
        savedLimit_ = 0;
        return;
    }
    if (actionLimit_ == 0 && !missed_.isEmpty()) {
        showMissedTimers();
        return;
    }
    if (actionLimit_ == 0) {
        if (!jobQueue_.isEmpty() && jobQueue_.first().isEmpty())
            takeFirstJob();
        if (!jobQueue_.isEmpty() && !jobQueue_.first().isEmpty()) {
            currentJob_ = takeFirstJob();
            buildMessageTexts(texts_, currentJob_, lang_, time_);
            runJob();
        }
        return;
    }
    superviseAction();
}

void TimerEngine::superviseAction()
{
    switch (actionState_) {
    case ActionState::Playing:
    case ActionState::PlayingWithMessage:
        checkMediaEnd();
        break;
    case ActionState::Idle:
    case ActionState::Notice:
    case ActionState::Running:
    case ActionState::Testing:
        if (actionCount_ < actionLimit_) {
            if (jobQueue_.isEmpty())
                finishAction();
            else
                ++actionCount_;
        }
        if (actionCount_ >= actionLimit_)
            finishAction();
        break;
    }
}

void TimerEngine::checkMediaEnd()
{
    if (!mediaEnded_ && services_.player.positionMs() < qint64(actionLimit_) - 55)
        return;
    mediaEnded_ = false;
    services_.player.close();
    actionCount_ = 0;
    actionLimit_ = 0;
    actionState_ = ActionState::Idle;
}

void TimerEngine::finishAction()
{
    actionCount_ = 0;
    actionLimit_ = 0;
    actionState_ = ActionState::Idle;
}

void TimerEngine::onMediaEnded()
{
    if (isPlaying(actionState_))
        mediaEnded_ = true;
}

void TimerEngine::onMediaError()
{
    if (busy_ > 0)
        failedWhileStarting_ = true;
    if (busy_ > 0 || !isPlaying(actionState_))
        return;
    services_.player.close();
    reportMediaError();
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
    if (countdownState_ != CountdownState::Idle)
        return false;
    currentCountdown_ = record;
    const TimerEntry entry(TimerKind::Countdown, currentCountdown_);
    const int seconds = countdownSeconds(entry);
    // A line whose numbers cannot be read cannot run either: it is treated
    // like one that is not in use.
    if (entry.charAt(CountdownPos::inUse) != u'1' || seconds < 0 || !entry.runnable()) {
        showCountdownNotInUse();
        return false;
    }
    countdownState_ = CountdownState::Started;
    countdownRemaining_ = seconds;
    startCounting();
    return true;
}

void TimerEngine::countdownButton()
{
    switch (countdownState_) {
    case CountdownState::Idle:
        startCountdown();
        break;
    case CountdownState::Started:
    case CountdownState::Running:
        countdownPause();
        break;
    case CountdownState::Paused:
        countdownResume();
        break;
    case CountdownState::Elapsed:
        break;
    }
}

void TimerEngine::countdownResume()
{
    if (countdownState_ != CountdownState::Paused)
        return;
    countdownState_ = CountdownState::Running;
    countdownBaseMs_ = services_.clock.millisecondsSinceBoot();
}

void TimerEngine::countdownStarted(int remainingSeconds)
{
    if (countdownState_ != CountdownState::Idle)
        return;
    countdownState_ = CountdownState::Started;
    countdownRemaining_ = std::max(0, remainingSeconds);
    startCounting();
}

void TimerEngine::countdownPause()
{
    if (!countdownCounting())
        return;
    // What ran until now counts; the pause holds the rest, fraction and all.
    countCountdownTime(services_.clock.millisecondsSinceBoot());
    countdownState_ = CountdownState::Paused;
}

void TimerEngine::countdownStop()
{
    if (countdownShowing(countdownState_))
        countdownState_ = CountdownState::Idle;
}

void TimerEngine::startCounting()
{
    countdownCountedMs_ = 0;
    countdownSteps_ = 0;
    countdownBaseMs_ = services_.clock.millisecondsSinceBoot();
}

qint64 TimerEngine::countdownElapsedAt(qint64 bootMs) const
{
    return countdownCountedMs_ + std::max<qint64>(0, bootMs - countdownBaseMs_);
}

void TimerEngine::countCountdownTime(qint64 bootMs)
{
    countdownCountedMs_ = countdownElapsedAt(bootMs);
    countdownBaseMs_ = std::max(countdownBaseMs_, bootMs);
}

qint64 TimerEngine::msUntilCountdownStep() const
{
    return msUntilCountdownStep(services_.clock.millisecondsSinceBoot());
}

qint64 TimerEngine::msUntilCountdownStep(qint64 bootMs) const
{
    if (!countdownCounting())
        return -1;
    return std::max<qint64>(0, (countdownSteps_ + 1) * 1000 - countdownElapsedAt(bootMs));
}

void TimerEngine::countdownTick(bool allowed)
{
    if (!countdownCounting())
        return;
    if (!allowed) {
        // Outside the time windows the countdown stands still.
        countdownBaseMs_ = std::max(countdownBaseMs_, time_.bootMs);
        return;
    }
    countCountdownTime(time_.bootMs);
    const qint64 steps = countdownCountedMs_ / 1000 - countdownSteps_;
    countdownSteps_ += steps;
    advanceCountdown(steps);
}

void TimerEngine::advanceCountdown(qint64 steps)
{
    if (steps <= 0)
        return;
    const TimerEntry entry(TimerKind::Countdown, currentCountdown_);
    if (entry.charAt(CountdownPos::inUse) != u'1')
        return;
    if (countdownState_ == CountdownState::Started) {
        countdownState_ = CountdownState::Running;
        countdownRemaining_ = std::max(0, countdownSeconds(entry));
    }
    if (countdownState_ != CountdownState::Running)
        return;
    // One step a second: down to 0, and the step after that fires.
    if (countdownRemaining_ >= steps) {
        countdownRemaining_ -= int(steps);
        return;
    }
    countdownRemaining_ = 0;
    fireCountdown();
}

void TimerEngine::fireCountdown()
{
    savedMessageTexts_ = texts_;
    savedHadMessage_ = host_.messageWindowShown();
    MediaPlayer &player = services_.player;
    switch (actionState_) {
    case ActionState::Playing:
    case ActionState::PlayingWithMessage:
        player.pause();
        savedPosition_ = player.positionMs();
        savedLimit_ = actionLimit_;
        savedMediaFile_ = player.fileName();
        savedActionState_ = actionState_;
        player.close();
        if (actionState_ == ActionState::PlayingWithMessage)
            host_.closeMessageWindow();
        break;
    case ActionState::Testing:
        player.close();
        host_.closeMessageWindow();
        break;
    case ActionState::Running:
        savedActionState_ = ActionState::Running;
        savedPosition_ = actionCount_;
        savedLimit_ = actionLimit_;
        savedMediaFile_.clear();
        host_.closeMessageWindow();
        break;
    case ActionState::Notice:
        host_.closeMessageWindow();
        break;
    case ActionState::Idle:
        break;
    }
    countdownState_ = CountdownState::Elapsed;
    runCountdownAction();
}

void TimerEngine::resumeInterruptedAction()
{
    actionState_ = savedActionState_;
    actionLimit_ = savedLimit_;
    switch (savedActionState_) {
    case ActionState::Playing:
    case ActionState::PlayingWithMessage: {
        bool ok = false;
        {
            BusyScope busy(busy_);
            mediaEnded_ = false;
            MediaPlayer &player = services_.player;
            if (player.open(savedMediaFile_)) {
                player.seek(savedPosition_);
                ok = player.play();
            }
        }
        if (!ok) {
            reportMediaError();
            return;
        }
        if (savedActionState_ == ActionState::PlayingWithMessage)
            showResumedMessage(IconMedia);
        break;
    }
    case ActionState::Running:
        // The ticks it had already waited still count.
        actionCount_ = int(savedPosition_);
        showResumedMessage(IconProgram);
        break;
    default:
        break;
    }
}

// The interrupted action's message comes back only if it had one open, and
// never over a message the user has not closed yet (the countdown's own,
// whose action may end before the user has read it).
void TimerEngine::showResumedMessage(int icon)
{
    if (!savedHadMessage_ || host_.messageWindowShown())
        return;
    texts_ = savedMessageTexts_;
    texts_.icon = icon;
    show();
}

// --- actions ------------------------------------------------------------------

void TimerEngine::setMediaLimit()
{
    if (settings_.soundTillCheck == 1)
        actionLimit_ = settings_.soundTillSecond * 1000 - 250;
    else
        actionLimit_ = int(std::min<qint64>(services_.player.lengthMs(), INT_MAX));
    actionCount_ = 0;
}

void TimerEngine::setOtherLimit()
{
    actionLimit_ = settings_.otherTillCheck == 1 ? settings_.otherTillSecond * 4 - 1 : 240;
    actionCount_ = 0;
}

void TimerEngine::reportMediaError()
{
    actionLimit_ = settings_.otherTillCheck == 1 ? settings_.otherTillSecond * 4 : 20;
    actionCount_ = 0;
    actionState_ = ActionState::Running;
    texts_.set(lang_.langMainTimerSoundError1, lang_.langMainTimerSoundError2,
               lang_.langMainTimerSoundError3, lang_.langMainTimerSoundErrorC, IconNotice);
    show();
}

// What the desktop could not open is told, naming it, as a media failure is:
// the job's own message is not shown and the engine waits as long.
bool TimerEngine::opened(bool ok, const QString &target)
{
    if (!ok)
        reportOpenError(target);
    return ok;
}

void TimerEngine::reportOpenError(const QString &target)
{
    actionLimit_ = settings_.otherTillCheck == 1 ? settings_.otherTillSecond * 4 : 20;
    actionCount_ = 0;
    actionState_ = ActionState::Running;
    texts_.set(lang_.langMainOpenError1, target, lang_.langMainOpenError3, lang_.langMainOpenErrorC,
               IconNotice);
    show();
}

void TimerEngine::showOpenNotice(const QString &target)
{
    actionState_ = ActionState::Notice;
    texts_.set(lang_.langMainOpenError1, target, lang_.langMainOpenError3, lang_.langMainOpenErrorC,
               IconNotice);
    show();
}

bool TimerEngine::performAction(int code, QChar messageFlag, const QString &fileText)
{
    const bool withMessage = messageFlag == u'1';
    // Everything that is not media or a forced message is supervised alike.
    auto plainAction = [&] {
        actionState_ = withMessage ? ActionState::Running : ActionState::Idle;
        setOtherLimit();
    };
    switch (code) {
    case int(ActionCode::Nothing):
    case int(ActionCode::ForceMessage):
        actionState_ = ActionState::Running;
        setOtherLimit();
        return true;
    case int(ActionCode::PlayAudio):
    case int(ActionCode::PlayVideo): {
        actionState_ = withMessage ? ActionState::PlayingWithMessage : ActionState::Playing;
        MediaPlayer &player = services_.player;
        bool ok;
        {
            BusyScope busy(busy_);
            mediaEnded_ = false;
            ok = player.open(fileText);
            if (ok) {
                setMediaLimit();
                ok = player.play();
            }
        }
        if (!ok) {
            reportMediaError();
            return false;
        }
        return true;
    }
    case int(ActionCode::RunProgram):
    case int(ActionCode::OpenFile):
        plainAction();
        return opened(services_.shell.open(fileText, folderPartOf(fileText)), fileText);
    case int(ActionCode::SetWallpaper):
        plainAction();
        services_.wallpaper.setWallpaper(fileText);
        return true;
    case int(ActionCode::LogOff):
        plainAction();
        return services_.session.end(SessionEnd::LogOff);
    case int(ActionCode::Restart):
        plainAction();
        return services_.session.end(SessionEnd::Reboot);
    case int(ActionCode::PowerOff):
        plainAction();
        return services_.session.end(SessionEnd::PowerOff);
    case int(ActionCode::MinimiseClock):
        plainAction();
        if (host_.clockShownNormally())
            host_.minimiseClock();
        return true;
    case int(ActionCode::ApplySkin):
        plainAction();
        host_.applySkinFile(fileText);
        return true;
    case int(ActionCode::OpenWebPage):
        plainAction();
        // An address goes to the desktop's handler; it is never started as a program.
        return opened(services_.shell.openDocument(fileText), fileText);
    case int(ActionCode::ComposeMail):
        plainAction();
        return opened(services_.shell.openMail(fileText), QStringLiteral("mailto:") + fileText);
    case int(ActionCode::RunCommand):
        plainAction();
        return opened(services_.shell.runCommand(fileText), fileText);
    default:
        return true;
    }
}

void TimerEngine::runJob()
{
    const TimerJob job(currentJob_);
    const int code = job.actionNumber();
    if (code < 0)
        return;
    const QChar flag = job.messageFlag();
    const QString fileText = job.fileText().toString();
    if (!performAction(code, flag, fileText) || flag != u'1')
        return;
    if (ownsMessageWindow(actionState_)) {
        actionState_ = ActionState::Idle;
        host_.closeMessageWindow();
    }
    if (const ActionCodeInfo *info = actionCodeInfo(code))
        texts_.icon = info->icon;
    show();
}

void TimerEngine::runCountdownAction()
{
    const QString line = currentCountdown_;
    const TimerEntry entry(TimerKind::Countdown, line);
    // The interrupted action is saved or closed by now; an unknown code must
    // not leave its supervision behind.
    actionState_ = ActionState::Idle;
    actionLimit_ = 0;
    actionCount_ = 0;
    const int code = entry.actionNumber();
    if (code < 0 || !entry.textsInRange())
        return;
    const QChar flag = entry.messageFlag();
    if (!performAction(code, flag, entry.fileText().toString()) || flag != u'1')
        return;
    if (ownsMessageWindow(actionState_)) {
        actionState_ = ActionState::Idle;
        host_.closeMessageWindow();
    }
    buildCountdownTexts(texts_, line, lang_);
    if (const ActionCodeInfo *info = actionCodeInfo(code))
        texts_.icon = info->icon;
    show();
}

bool TimerEngine::showSnoozed(const MessageTexts &texts)
{
    if (needsQuarterTicks())
        return false;
    const QString &media = texts.snooze.media;
    const int code = int(media.isEmpty() ? ActionCode::Nothing : ActionCode::PlayAudio);
    if (!performAction(code, u'1', media))
        return true; // the media error's notice stands in for it, as for a job
    if (ownsMessageWindow(actionState_)) {
        actionState_ = ActionState::Idle;
        host_.closeMessageWindow();
    }
    texts_ = texts;
    texts_.snooze.offered = true;
    show();
    return true;
}

void TimerEngine::stopCurrentAction()
{
    MediaPlayer &player = services_.player;
    switch (actionState_) {
    case ActionState::Notice:
        host_.closeMessageWindow();
        break;
    case ActionState::Playing:
    case ActionState::PlayingWithMessage:
        player.close();
        if (actionState_ == ActionState::PlayingWithMessage)
            host_.closeMessageWindow();
        finishAction();
        break;
    case ActionState::Running:
        host_.closeMessageWindow();
        finishAction();
        break;
    case ActionState::Testing:
        player.close();
        host_.closeMessageWindow();
        actionState_ = ActionState::Idle;
        break;
    case ActionState::Idle:
        break;
    }
}

void TimerEngine::testAction(int actionCode, const QString &fileText, bool messageChecked)
{
    static const QStringList playableExtensions = {QStringLiteral(".wav"), QStringLiteral(".wma"),
                                                   QStringLiteral(".mid"), QStringLiteral(".mp3"),
                                                   QStringLiteral(".avi"), QStringLiteral(".wmv"),
                                                   QStringLiteral(".mpg"), QStringLiteral(".mpeg")};
    const QString ext = lowerExtension(fileText);
    const bool media =
        actionCode == int(ActionCode::PlayAudio) || actionCode == int(ActionCode::PlayVideo);
    const bool associated =
        actionCode == int(ActionCode::OpenFile) && playableExtensions.contains(ext);
    if (!media && !associated)
        return;
    stopCurrentAction();
    texts_.snooze = {}; // a test is not snoozed
    if (media) {
        texts_.line1 = lang_.langOptAllTimerTestIn1;
        texts_.line2 =
            messageChecked ? lang_.langOptAllTimerTestIn21 : lang_.langOptAllTimerTestIn22;
        texts_.line3 = lang_.langOptAllTimerTestIn3;
    } else {
        texts_.line1 = lang_.langOptAllTimerTestOut1;
        texts_.line2 =
            messageChecked ? lang_.langOptAllTimerTestOut21 : lang_.langOptAllTimerTestOut22;
        texts_.line3 = lang_.langOptAllTimerTestOut3;
    }
    actionState_ = ActionState::Testing;
    bool ok;
    {
        BusyScope busy(busy_);
        mediaEnded_ = false;
        failedWhileStarting_ = false;
        ok = services_.player.open(fileText) && services_.player.play() && !failedWhileStarting_;
    }
    if (failedWhileStarting_)
        services_.player.close();
    if (ok) {
        texts_.caption = media ? lang_.langOptAllTimerTestInC : lang_.langOptAllTimerTestOutC;
        texts_.icon = IconMedia;
    } else {
        actionState_ = ActionState::Notice;
        texts_.set(lang_.langOptAllTimerTestError1, lang_.langOptAllTimerTestError2,
                   lang_.langOptAllTimerTestError3, lang_.langOptAllTimerTestErrorC, IconNotice);
    }
    show();
}

// --- message window -------------------------------------------------------------

void TimerEngine::show()
{
    host_.showMessageWindow(texts_);
    texts_.icon = IconNone;
}

QString TimerEngine::text(const QString &key) const
{
    const QString *t = lang_.textByKey(key);
    return t ? *t : QString();
}

void TimerEngine::messageWindowOk()
{
    infoShown_ = false;
    services_.player.close();
    actionCount_ = 0;
    actionLimit_ = 0;
    actionState_ = ActionState::Idle;
    host_.closeMessageWindow();
}

void TimerEngine::showNotice(const QString &key1, const QString &key2, const QString &key3,
                             const QString &captionKey, int icon)
{
    actionState_ = ActionState::Notice;
    texts_.set(text(key1), text(key2), text(key3), text(captionKey), icon);
    show();
}

void TimerEngine::showMissedTimers()
{
    // One line each, oldest first; a long list is cut so the window fits
    // on the screen.
    constexpr int kShownLines = 20;
    QStringList lines;
    for (const MissedTimer &m : std::as_const(missed_)) {
        if (lines.size() == kShownLines) {
            lines << QStringLiteral("... (+%1)").arg(missed_.size() - kShownLines);
            break;
        }
        lines << QStringLiteral("%1 %2  %3")
                     .arg(lang_.langMainTimerMissedItem,
                          m.shownTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                          m.messageText)
                     .trimmed();
    }
    missed_.clear();
    actionState_ = ActionState::Notice;
    setOtherLimit();
    texts_.set(lang_.langMainTimerMissed1, lines.join(u'\n'), QString(), lang_.langMainTimerMissedC,
               IconNotice);
    show();
}

void TimerEngine::showCountdownNotInUse()
{
    infoShown_ = true;
    texts_.set(lang_.langMainCountdownNotUse1, lang_.langMainCountdownNotUse2,
               lang_.langMainCountdownNotUse3, lang_.langMainCountdownNotUseC, IconNotice);
    show();
}

} // namespace vp
