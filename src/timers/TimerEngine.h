// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock's timer engine: the four timer lists, the job queue of due
// timers, the quick countdown and the supervision of the running action.
// The clock window owns one, calls tick() from its 250 ms timer, forwards
// the message window's OK and the countdown buttons, and implements
// TimerHost for what only the window can do.
#include "lang/LanguageTexts.h"
#include "settings/ClockSettings.h"
#include "timers/ActionState.h"
#include "timers/ClockTime.h"
#include "timers/CountdownState.h"
#include "timers/DueTimes.h"
#include "timers/MessageTexts.h"
#include "timers/TimerEvaluator.h"
#include "timers/TimerFiles.h"
#include "timers/TimerHost.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <concepts>

namespace vp {

class MediaPlayer;
class SessionService;
class ShellService;
class SystemClock;
class WallpaperService;

struct TimerServices {
    MediaPlayer &player;
    ShellService &shell;
    WallpaperService &wallpaper;
    SessionService &session;
    // Read for the boot counter when the countdown is started, paused or
    // asked about between ticks; the ticks themselves go by `time`.
    const SystemClock &clock;
};

class TimerEngine : public QObject {
    Q_OBJECT
public:
    // Everything is borrowed and must outlive the engine. `time` is the
    // window's ClockTime, kept current by its fast tick from the injected
    // SystemClock; the engine reads it and keeps its lastMinute.
    TimerEngine(ClockTime &time, const ClockSettings &settings, const LanguageTexts &lang,
                TimerServices services, TimerHost &host, QObject *parent = nullptr);

    // --- lists (handing one out for writing forgets when the next is due)
    TimerLists &lists()
    {
        forgetNextDue();
        return loaded();
    }
    const TimerLists &lists() const { return loaded(); }
    CompactLines &lines(TimerKind kind)
    {
        forgetNextDue();
        return loaded()[kind];
    }
    // Replaces every list (the options dialog's apply). Firing guards stay.
    void replaceLines(std::array<CompactLines, 4> lines);
    // The same from lists of QStrings (a template, so a braced list of
    // lists picks the one above).
    template <typename Lists>
    requires std::same_as<Lists, std::array<QStringList, 4>>
    void replaceLines(const Lists &lines)
    {
        replaceLines(std::array<CompactLines, 4>{lines[0], lines[1], lines[2], lines[3]});
    }
    void loadLists(const QString &folder)
    {
        forgetNextDue();
        listsPending_ = false;
        loadTimerLists(folder, lists_);
    }
    // The same, but the files are read when the lists are first needed (the
    // first tick, a menu, a save): a starting clock shows its face first.
    void loadListsWhenNeeded(const QString &folder)
    {
        forgetNextDue();
        lists_ = TimerLists{};
        listsFolder_ = folder;
        listsPending_ = true;
    }
    bool saveLists(const QString &folder, QString *error = nullptr)
    {
        // Lists never read were never changed: their files stay as they are.
        if (listsPending_ && folder == listsFolder_)
            return true;
        return saveTimerLists(folder, loaded(), error);
    }

    // --- the clock tick
    // Evaluates every second lived through since the last one known
    // (evaluated, or known to hold nothing due): up to kCatchUpSeconds late
    // each second in turn, as if every tick had come; after a longer gap
    // what fell due is listed in one notice instead of run. A clock set back
    // lives through its seconds again and evaluates them again, except a
    // step of up to kSmallStepBackSeconds. Then steps the countdown, serves
    // the queue and supervises the running action.
    void tick();
    static constexpr qint64 kCatchUpSeconds = 60;
    static constexpr qint64 kSmallStepBackSeconds = 2;
    // The system clock was set or the time zone changed (the wall-clock
    // alarm says so): every instant worked out before is stale.
    void clockChanged() { nextDueKnown_ = false; }

    // When to tick next. The absolute second (UTC) at which the next line
    // comes due, -1 for none; reckoned from the last evaluated second and
    // kept until it has passed or the lists or the time offset change.
    qint64 nextDueSecond();
    // The running action is supervised by counting quarter-second ticks,
    // jobs wait, or a notice or countdown steps are pending.
    bool needsQuarterTicks() const;
    // Whether any second has been evaluated yet: until then nothing is known
    // about what is due, and the first tick should come at once.
    bool hasEvaluated() const { return evaluatedOnce_; }
    // Started or Running: it steps each second of its own.
    bool countdownCounting() const
    {
        return countdownState_ == CountdownState::Started ||
               countdownState_ == CountdownState::Running;
    }
    // Milliseconds of the boot counter until the countdown's next step (0
    // when one is due now), -1 while it does not count. Its seconds are
    // counted from the moment it started, on the boot counter, which runs
    // through a suspend and ignores a setting of the clock.
    qint64 msUntilCountdownStep() const;
    // The same for a reading of the boot counter the caller made.
    qint64 msUntilCountdownStep(qint64 bootMs) const;
    // Firings skipped by the last long gap, until their notice is shown.
    const QList<MissedTimer> &missedTimers() const { return missed_; }
    // More of them, found elsewhere (snoozed messages that fell due while
    // the clock was not running): listed in the same notice.
    void addMissed(const QList<MissedTimer> &missed) { missed_ += missed; }

    // --- the quick countdown
    // Idle: start; Started or Running: pause; Paused: resume.
    void countdownButton();
    void countdownPause();
    void countdownStop();
    // From Idle: loads the first Countdown line (or the built-in one). Shows
    // the not-in-use notice and returns false when it cannot run.
    bool startCountdown();
    // The same with a line the user picked (the pop-up menu lists them all).
    bool startCountdown(const QString &record);
    void countdownResume(); // Paused -> Running
    // For a caller that checked the line itself: it becomes the running
    // line, then countdownStarted() starts it from Idle.
    void setCurrentCountdown(const QString &record) { currentCountdown_ = record; }
    void countdownStarted(int remainingSeconds);
    CountdownState countdownState() const { return countdownState_; }
    int countdownRemaining() const { return countdownRemaining_; }
    const QString &currentCountdown() const { return currentCountdown_; }

    // --- actions
    void runJob();
    void runCountdownAction();
    void setMediaLimit();
    void setOtherLimit();
    void reportMediaError();
    // An action's target the desktop could not open (missing file, no
    // handler): a notice naming it, held like a media failure.
    void reportOpenError(const QString &target);
    void checkMediaEnd();
    void finishAction();
    // Ends whatever runs (options dialog OK/Cancel, before a test, at exit).
    void stopCurrentAction();
    // A snoozed message comes back: its media (texts.snooze.media) plays
    // again as the audio action does and the message shows, offering the
    // snooze again. False, and nothing done, while an action is supervised,
    // jobs wait or a notice is pending: the caller tries again later.
    bool showSnoozed(const MessageTexts &texts);
    // A timer tab's test button with the tab's own action, file and message box.
    void testAction(int actionCode, const QString &fileText, bool messageChecked);

    // --- message window
    // The window's OK button.
    void messageWindowOk();
    // A notice from language keys (refusals of the options dialog, the
    // launcher's full list).
    void showNotice(const QString &key1, const QString &key2, const QString &key3,
                    const QString &captionKey, int icon);
    void showCountdownNotInUse();
    // A launcher entry that could not be opened, named in a notice.
    void showOpenNotice(const QString &target);
    bool infoShown() const { return infoShown_; }
    void setInfoShown(bool shown) { infoShown_ = shown; }
    const MessageTexts &messageTexts() const { return texts_; }

    // --- state, for the window and for tests
    ActionState actionState() const { return actionState_; }
    int actionLimit() const { return actionLimit_; }
    int actionCount() const { return actionCount_; }
    const QStringList &jobQueue() const { return jobQueue_; }
    const QString &currentJob() const { return currentJob_; }
    // How many jobs have been queued since start (each repeat counts).
    qint64 jobsQueued() const { return jobsQueued_; }
    ActionState savedActionState() const { return savedActionState_; }
    qint64 savedPosition() const { return savedPosition_; }

private:
    void onMediaEnded();
    void onMediaError();
    // The lists change: when the next line is due must be worked out anew,
    // and seconds slept through since the last evaluation count as seconds
    // in which nothing was due (the clock woke for everything the old lists
    // held; the new ones apply from now on).
    void forgetNextDue()
    {
        nextDueKnown_ = false;
        listsChanged_ = true;
    }
    void evaluateNewSeconds();
    // The seconds after `known` up to the current one, `known` being the
    // last second evaluated or known to hold nothing due.
    void evaluateForward(qint64 known);
    // One second's evaluation; `newSecond` false looks only for a new minute.
    void evaluateSecond(const ClockTime &t, bool newSecond);
    // Drops the jobs queued from `from` on whose timer already waits.
    void dropJobsAlreadyWaiting(qsizetype from);
    QString takeFirstJob();
    void passSecond(const ClockTime &t);
    ClockTime timeAtSecond(qint64 epochSecond) const;
    void markEvaluated(qint64 epochSecond);
    void noteReading();
    // Counted countdown time up to the boot counter `bootMs`.
    qint64 countdownElapsedAt(qint64 bootMs) const;
    void countCountdownTime(qint64 bootMs);
    void startCounting();
    void countdownTick(bool allowed);
    void advanceCountdown(qint64 steps);
    void fireCountdown();
    void showMissedTimers();
    void serveQueue();
    void superviseAction();
    void resumeInterruptedAction();
    void showResumedMessage(int icon);
    bool opened(bool ok, const QString &target);
    // Carries out one action; returns false when the message step must not
    // follow (a media failure, a refused session end).
    bool performAction(int code, QChar messageFlag, const QString &fileText);
    // Shows texts_ and sets its icon back to 0, as the window has taken it.
    void show();
    QString text(const QString &key) const;

    ClockTime &time_;
    const ClockSettings &settings_;
    const LanguageTexts &lang_;
    TimerServices services_;
    TimerHost &host_;

    // The lists, read on first use when loadListsWhenNeeded deferred them.
    TimerLists &loaded() const
    {
        if (listsPending_) {
            listsPending_ = false;
            loadTimerLists(listsFolder_, lists_);
        }
        return lists_;
    }

    mutable TimerLists lists_;
    QString listsFolder_;
    mutable bool listsPending_ = false;
    TimerEvaluator evaluator_;
    int lastTickSecond_ = 0; // for a time given without its absolute second
    bool evaluatedOnce_ = false;
    // The last absolute second evaluated (or passed knowing nothing was due
    // in it), with what the reading that evaluated it said.
    qint64 lastEvaluatedSecond_ = 0;
    qint64 lastEvaluatedBootMs_ = 0;
    int lastEvaluatedUtcOffset_ = 0;
    DueClock lastEvaluatedClock_;
    // The previous tick's reading: a wall clock that moved unlike the boot
    // counter was set.
    qint64 lastSeenSecond_ = 0;
    qint64 lastSeenWallMs_ = 0;
    qint64 lastSeenBootMs_ = 0;
    bool nextDueKnown_ = false;
    bool listsChanged_ = false; // since the last evaluation
    qint64 nextDueSecond_ = -1;
    int nextDueOffset_ = 0; // the user's offset the next due second was reckoned with
    QList<MissedTimer> missed_;
    QStringList jobQueue_;
    QHash<QString, int> waitingJobs_; // each job in jobQueue_, how many times
    QString currentJob_;
    ActionState actionState_ = ActionState::Idle;
    int actionLimit_ = 0;
    int actionCount_ = 0;
    bool mediaEnded_ = false;

    QString currentCountdown_;
    CountdownState countdownState_ = CountdownState::Idle;
    int countdownRemaining_ = 0;
    // Boot-counter time counted while Started or Running, up to
    // countdownBaseMs_, and the steps taken for it.
    qint64 countdownCountedMs_ = 0;
    qint64 countdownBaseMs_ = 0;
    qint64 countdownSteps_ = 0;

    ActionState savedActionState_ = ActionState::Idle;
    qint64 savedPosition_ = 0;
    int savedLimit_ = 0;
    QString savedMediaFile_;
    MessageTexts savedMessageTexts_;
    bool savedHadMessage_ = false; // the interrupted action's window was open

    MessageTexts texts_;
    bool infoShown_ = false;
    int busy_ = 0; // > 0 while an action is being started
    // The player reported an error while a test was being started (it may
    // do so from inside open()): the test cannot play.
    bool failedWhileStarting_ = false;
    qint64 jobsQueued_ = 0;
};

} // namespace vp
