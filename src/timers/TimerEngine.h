// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock's timer engine: the four timer lists, the evaluation of every
// second lived through (with the catch-up after a gap) and the job queue of
// due timers. The quick countdown (QuickCountdown) and the running action
// (ActionSupervisor) are its parts; it serves them from the tick. The clock
// session owns one and calls tick(); the window forwards the message
// window's OK and the countdown buttons and implements TimerHost for what
// only the window can do.
#include "lang/LanguageTexts.h"
#include "settings/ClockSettings.h"
#include "timers/ActionState.h"
#include "timers/ActionSupervisor.h"
#include "timers/ClockTime.h"
#include "timers/CountdownState.h"
#include "timers/DueTimes.h"
#include "timers/MessageTexts.h"
#include "timers/QuickCountdown.h"
#include "timers/TimerEvaluator.h"
#include "timers/TimerFiles.h"
#include "timers/TimerHost.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <concepts>

namespace vp {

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
    bool countdownCounting() const { return countdown_.counting(); }
    // Milliseconds of the boot counter until the countdown's next step (0
    // when one is due now), -1 while it does not count. Its seconds are
    // counted from the moment it started, on the boot counter, which runs
    // through a suspend and ignores a setting of the clock.
    qint64 msUntilCountdownStep() const { return countdown_.msUntilStep(); }
    // The same for a reading of the boot counter the caller made.
    qint64 msUntilCountdownStep(qint64 bootMs) const { return countdown_.msUntilStep(bootMs); }
    // Firings skipped by the last long gap, until their notice is shown.
    const QList<MissedTimer> &missedTimers() const { return missed_; }
    // More of them, found elsewhere (snoozed messages that fell due while
    // the clock was not running): listed in the same notice.
    void addMissed(const QList<MissedTimer> &missed) { missed_ += missed; }

    // --- the quick countdown
    // Idle: start; Started or Running: pause; Paused: resume.
    void countdownButton();
    void countdownPause() { countdown_.pause(); }
    void countdownStop() { countdown_.stop(); }
    // From Idle: loads the first Countdown line (or the built-in one). Shows
    // the not-in-use notice and returns false when it cannot run.
    bool startCountdown();
    // The same with a line the user picked (the pop-up menu lists them all).
    bool startCountdown(const QString &record);
    void countdownResume() { countdown_.resume(); } // Paused -> Running
    CountdownState countdownState() const { return countdown_.state(); }
    int countdownRemaining() const { return countdown_.remaining(); }
    const QString &currentCountdown() const { return countdown_.line(); }

    // --- actions
    // Ends whatever runs (options dialog OK/Cancel, before a test, at exit).
    void stopCurrentAction() { actions_.stop(); }
    // A timer tab's test button with the tab's own action, file and message box.
    void testAction(int actionCode, const QString &fileText, bool messageChecked)
    {
        actions_.test(actionCode, fileText, messageChecked);
    }
    // A snoozed message comes back: its media (texts.snooze.media) plays
    // again as the audio action does and the message shows, offering the
    // snooze again. False, and nothing done, while an action is supervised,
    // jobs wait or a notice is pending: the caller tries again later.
    bool showSnoozed(const MessageTexts &texts)
    {
        return !needsQuarterTicks() && actions_.showSnoozed(texts);
    }

    // --- message window
    // The window's OK button.
    void messageWindowOk() { actions_.messageWindowOk(); }
    // A notice from language keys (refusals of the options dialog, the
    // launcher's full list).
    void showNotice(const QString &key1, const QString &key2, const QString &key3,
                    const QString &captionKey, int icon)
    {
        actions_.showNotice(key1, key2, key3, captionKey, icon);
    }
    // A launcher entry that could not be opened, named in a notice.
    void showOpenNotice(const QString &target) { actions_.showOpenNotice(target); }
    bool infoShown() const { return actions_.infoShown(); }
    void setInfoShown(bool shown) { actions_.setInfoShown(shown); }
    const MessageTexts &messageTexts() const { return actions_.texts(); }

    // --- state, for the window and for tests
    ActionState actionState() const { return actions_.state(); }
    int actionLimit() const { return actions_.limit(); }
    int actionCount() const { return actions_.count(); }
    const QStringList &jobQueue() const { return jobQueue_; }
    const QString &currentJob() const { return currentJob_; }
    // How many jobs have been queued since start (each repeat counts).
    qint64 jobsQueued() const { return jobsQueued_; }
    ActionState savedActionState() const { return actions_.savedState(); }
    qint64 savedPosition() const { return actions_.savedPosition(); }

private:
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
    // A time whose fields were filled by hand, without an instant: each
    // change of the second is one second.
    void evaluateHandFilledTime();
    void evaluateFirstReading();
    // The wall clock moved unlike the boot counter since the last reading.
    bool clockWasSet() const;
    // The reading lies `back` seconds before the last evaluated one.
    void evaluateSetBack(qint64 back, bool zoneMoved);
    // The last second evaluated or known to hold nothing due, from which the
    // seconds up to the current one are evaluated.
    qint64 lastKnownSecond(bool zoneMoved);
    void evaluateForward(qint64 known);
    // Seconds up to `known` held nothing due: passed without reading a line.
    void skipQuietSeconds(qint64 known);
    void catchUp(qint64 known);
    void listMissed(qint64 known);
    // One second's evaluation; `newSecond` false looks only for a new minute.
    void evaluateSecond(const ClockTime &t, bool newSecond);
    // Drops the jobs queued from `from` on whose timer already waits.
    void dropJobsAlreadyWaiting(qsizetype from);
    QString takeFirstJob();
    void passSecond(const ClockTime &t);
    ClockTime timeAtSecond(qint64 epochSecond) const;
    void markEvaluated(qint64 epochSecond);
    void noteReading();
    void serveQueue();
    void startNextJob();
    void showMissedTimers();

    ClockTime &time_;
    const ClockSettings &settings_;
    const LanguageTexts &lang_;
    ActionSupervisor actions_;
    QuickCountdown countdown_;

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
    qint64 jobsQueued_ = 0;
};

} // namespace vp
