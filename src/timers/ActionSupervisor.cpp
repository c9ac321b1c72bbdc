// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/ActionSupervisor.h"

#include "platform/MediaPlayer.h"
#include "timers/ActionCode.h"
#include "timers/DesktopActions.h"
#include "timers/MessageBuilder.h"
#include "timers/TimerEntry.h"
#include "timers/TimerJob.h"

#include <algorithm>
#include <climits>

namespace vp {

namespace {

// States in which a message step or an interruption finds the message
// window open for the running action.
bool ownsMessageWindow(ActionState s)
{
    // Playing is left out because plain playback shows no window, and Idle because nothing runs.
    return s == ActionState::Notice || s == ActionState::PlayingWithMessage ||
           s == ActionState::Running || s == ActionState::Testing;
}

bool isPlaying(ActionState s)
{
    return s == ActionState::Playing || s == ActionState::PlayingWithMessage;
}

// A reentrancy count held while an action is being started: the real player
// runs the event loop while it opens a file, so ticks arrive meanwhile.
struct BusyScope {
    // The count rises on entry and falls on every exit from the scope, early returns included, so
    // starting() sees it only while open or play is under way.
    explicit BusyScope(int &n) : n_(n) { ++n_; }
    ~BusyScope() { --n_; }
    int &n_;
};

} // namespace

ActionSupervisor::ActionSupervisor(const ClockSettings &settings, const LanguageTexts &lang,
                                   TimerServices services, TimerHost &host)
    : settings_(settings), lang_(lang), services_(services), host_(host)
{
}

bool ActionSupervisor::starting() const
{
    // True while an action is being opened, by this class's own count or while the player still
    // reports loading.
    return busy_ > 0 || services_.player.isLoading();
}

// --- supervision ----------------------------------------------------------

void ActionSupervisor::supervise(bool jobsWaiting)
{
    // Media states are timed by the player's position in milliseconds; every other state counts
    // calls against limit_.
    switch (state_) {
    case ActionState::Playing:
    case ActionState::PlayingWithMessage:
        checkMediaEnd();
        break;
    case ActionState::Idle:
    case ActionState::Notice:
    case ActionState::Running:
    case ActionState::Testing:
        // A call counts only while jobsWaiting is true; a call without it ends the action at once.
        // With limit_ 0, as after finish(), the second test ends it again on each call, which
        // keeps Idle reset.
        if (count_ < limit_) {
            if (jobsWaiting)
                ++count_;
            else
                finish();
        }
        if (count_ >= limit_)
            finish();
        break;
    }
}

void ActionSupervisor::checkMediaEnd()
{
    // Ends when the player has signalled the end or its position is within 55 ms of limit_.
    // Example: soundTillSecond 30 gives limit_ 29750, so playback ends once the position reaches
    // 29695 ms.
    if (!mediaEnded_ && services_.player.positionMs() < qint64(limit_) - 55)
        return;
    mediaEnded_ = false;
    services_.player.close();
    finish();
}

void ActionSupervisor::finish()
{
    // limit_ 0 marks that nothing is supervised; superviseCountdownAction waits for exactly this.
    count_ = 0;
    limit_ = 0;
    state_ = ActionState::Idle;
}

void ActionSupervisor::mediaEnded()
{
    // An end signal outside the two playing states, such as from a test playback, is dropped, so
    // it cannot end a later action.
    if (isPlaying(state_))
        mediaEnded_ = true;
}

void ActionSupervisor::mediaError()
{
    // While a start is under way the error is only recorded; the caller sees the failure through
    // open or play, and test() also reads the flag.
    if (busy_ > 0)
        failedWhileStarting_ = true;
    if (busy_ > 0 || !isPlaying(state_))
        return;
    services_.player.close();
    reportMediaError();
}

void ActionSupervisor::setMediaLimit()
{
    // limit_ holds milliseconds here: a fixed time 250 ms short of the setting (10 s gives 9750),
    // or the file's length clamped to fit an int.
    if (settings_.soundTillCheck == 1)
        limit_ = settings_.soundTillSecond * 1000 - 250;
    else
        limit_ = int(std::min<qint64>(services_.player.lengthMs(), INT_MAX));
    count_ = 0;
}

void ActionSupervisor::setOtherLimit()
{
    // limit_ holds call counts here: otherTillSecond 5 gives 19; without that setting it is 240.
    limit_ = settings_.otherTillCheck == 1 ? settings_.otherTillSecond * 4 - 1 : 240;
    count_ = 0;
}

void ActionSupervisor::stop()
{
    MediaPlayer &player = services_.player;
    switch (state_) {
    case ActionState::Notice:
        host_.closeMessageWindow();
        break;
    case ActionState::Playing:
    case ActionState::PlayingWithMessage:
        player.close();
        if (state_ == ActionState::PlayingWithMessage)
            host_.closeMessageWindow();
        finish();
        break;
    case ActionState::Running:
        host_.closeMessageWindow();
        finish();
        break;
    case ActionState::Testing:
        player.close();
        host_.closeMessageWindow();
        state_ = ActionState::Idle;
        break;
    case ActionState::Idle:
        break;
    }
}

// --- the countdown's interruption -------------------------------------------

void ActionSupervisor::interruptForCountdown(const QString &countdownLine)
{
    // Texts, and whether a window was open, are saved before the cases below close it, so
    // showResumedMessage can bring the same message back.
    savedMessageTexts_ = texts_;
    savedHadMessage_ = host_.messageWindowShown();
    MediaPlayer &player = services_.player;
    switch (state_) {
    // Playback keeps its file, position and limit so that resumeInterrupted can reopen and seek;
    // the player is closed, not only paused, leaving it free for the countdown's own action.
    case ActionState::Playing:
    case ActionState::PlayingWithMessage:
        player.pause();
        savedPosition_ = player.positionMs();
        savedLimit_ = limit_;
        savedMediaFile_ = player.fileName();
        savedState_ = state_;
        player.close();
        if (state_ == ActionState::PlayingWithMessage)
            host_.closeMessageWindow();
        break;
    case ActionState::Testing:
        player.close();
        host_.closeMessageWindow();
        break;
    case ActionState::Running:
        savedState_ = ActionState::Running;
        // For a non-media action savedPosition_ holds the count already reached, not milliseconds.
        savedPosition_ = count_;
        savedLimit_ = limit_;
        savedMediaFile_.clear();
        host_.closeMessageWindow();
        break;
    // Notices and tests are closed and nothing of them is saved.
    case ActionState::Notice:
        host_.closeMessageWindow();
        break;
    case ActionState::Idle:
        break;
    }
    runCountdownAction(countdownLine);
}

bool ActionSupervisor::superviseCountdownAction(bool jobsWaiting)
{
    supervise(jobsWaiting);
    // limit_ is 0 only after finish() has run, that is once the countdown's action is over; until
    // then the caller keeps supervising through this method.
    if (limit_ != 0)
        return false;
    resumeInterrupted();
    // The saved fields are cleared after resuming, so a later countdown that interrupts nothing
    // does not resume this action again.
    savedState_ = ActionState::Idle;
    savedHadMessage_ = false;
    savedPosition_ = 0;
    savedLimit_ = 0;
    return true;
}

void ActionSupervisor::resumeInterrupted()
{
    state_ = savedState_;
    limit_ = savedLimit_;
    switch (savedState_) {
    case ActionState::Playing:
    case ActionState::PlayingWithMessage: {
        bool ok = false;
        {
            BusyScope busy(busy_);
            mediaEnded_ = false;
            MediaPlayer &player = services_.player;
            // Open, seek to the saved millisecond, then play; any failing step turns the resume
            // into the media error notice, which replaces the restored state and limit.
            if (player.open(savedMediaFile_)) {
                player.seek(savedPosition_);
                ok = player.play();
            }
        }
        if (!ok) {
            reportMediaError();
            return;
        }
        if (savedState_ == ActionState::PlayingWithMessage)
            showResumedMessage(IconMedia);
        break;
    }
    case ActionState::Running:
        // The ticks it had already waited still count.
        count_ = int(savedPosition_);
        showResumedMessage(IconProgram);
        break;
    default:
        break;
    }
}

// The interrupted action's message comes back only if it had one open, and
// never over a message the user has not closed yet (the countdown's own,
// whose action may end before the user has read it).
void ActionSupervisor::showResumedMessage(int icon)
{
    if (!savedHadMessage_ || host_.messageWindowShown())
        return;
    texts_ = savedMessageTexts_;
    texts_.icon = icon;
    show();
}

// --- actions ------------------------------------------------------------------

void ActionSupervisor::reportMediaError()
{
    // Error notices are counted like other actions, but with a default of 20 instead of 240 and
    // without the -1: otherTillSecond 5 gives 20.
    limit_ = settings_.otherTillCheck == 1 ? settings_.otherTillSecond * 4 : 20;
    count_ = 0;
    state_ = ActionState::Running;
    texts_.set(lang_.langMainTimerSoundError1, lang_.langMainTimerSoundError2,
               lang_.langMainTimerSoundError3, lang_.langMainTimerSoundErrorC, IconNotice);
    show();
}

void ActionSupervisor::reportOpenError(const QString &target)
{
    limit_ = settings_.otherTillCheck == 1 ? settings_.otherTillSecond * 4 : 20;
    count_ = 0;
    state_ = ActionState::Running;
    texts_.set(lang_.langMainOpenError1, target, lang_.langMainOpenError3, lang_.langMainOpenErrorC,
               IconNotice);
    show();
}

bool ActionSupervisor::playMedia(const QString &file, bool withMessage)
{
    // The state is set before open, so a tick or signal that arrives while the player opens
    // already treats the action as playback.
    state_ = withMessage ? ActionState::PlayingWithMessage : ActionState::Playing;
    MediaPlayer &player = services_.player;
    bool ok;
    {
        BusyScope busy(busy_);
        mediaEnded_ = false;
        ok = player.open(file);
        if (ok) {
            // The limit is set only after a successful open, since without a fixed time it comes
            // from the file's length.
            setMediaLimit();
            ok = player.play();
        }
    }
    if (!ok)
        reportMediaError();
    return ok;
}

bool ActionSupervisor::perform(int code, QChar messageFlag, const QString &fileText)
{
    // Only the character '1' asks for a message; any other flag means none.
    const bool withMessage = messageFlag == u'1';
    switch (code) {
    case int(ActionCode::Nothing):
    // Neither code carries out anything; both are only counted with the non-media limit.
    case int(ActionCode::ForceMessage):
        state_ = ActionState::Running;
        setOtherLimit();
        return true;
    case int(ActionCode::PlayAudio):
    case int(ActionCode::PlayVideo):
        return playMedia(fileText, withMessage);
    default:
        break;
    }
    // A code missing from the table does nothing and counts as done, leaving the state as it was.
    if (!actionCodeInfo(code))
        return true;
    // Everything that is not media or a forced message is supervised alike.
    state_ = withMessage ? ActionState::Running : ActionState::Idle;
    setOtherLimit();
    const DesktopOutcome outcome = carryOutDesktopAction(code, fileText, services_, host_);
    // What the desktop could not open is told, naming it, as a media failure
    // is: the job's own message is not shown and the supervisor waits as long.
    if (outcome.notOpened)
        reportOpenError(*outcome.notOpened);
    // runJob and runCountdownAction use this result to decide whether the job's message is shown
    // at all.
    return outcome.done;
}

void ActionSupervisor::showActionMessage(int code)
{
    // A window still open in one of the owning states is closed, and the state dropped to Idle,
    // before show() opens it again with the new texts.
    if (ownsMessageWindow(state_)) {
        state_ = ActionState::Idle;
        host_.closeMessageWindow();
    }
    // An unknown code keeps whatever icon texts_ already holds.
    if (const ActionCodeInfo *info = actionCodeInfo(code))
        texts_.icon = info->icon;
    show();
}

bool ActionSupervisor::showSnoozed(const MessageTexts &texts)
{
    const QString &media = texts.snooze.media;
    // A snooze with a media file replays it as audio with a message; without one it is counted
    // like a plain message.
    const int code = int(media.isEmpty() ? ActionCode::Nothing : ActionCode::PlayAudio);
    // When the audio cannot be played, playMedia has already shown the media error, so the snoozed
    // message is not shown; true is returned either way.
    if (!perform(code, u'1', media))
        return true;
    if (ownsMessageWindow(state_)) {
        state_ = ActionState::Idle;
        host_.closeMessageWindow();
    }
    texts_ = texts;
    texts_.snooze.offered = true;
    show();
    return true;
}

void ActionSupervisor::startJob(const QString &job, const ClockTime &now)
{
    // The texts are built before the action runs, so a message shown by runJob carries this job's
    // lines; a failed action replaces them with its error texts.
    buildMessageTexts(texts_, job, lang_, now);
    runJob(job);
}

void ActionSupervisor::runJob(const QString &jobLine)
{
    const TimerJob job(jobLine);
    const int code = job.actionNumber();
    // A line without a readable action number runs nothing and leaves the current state alone.
    if (code < 0)
        return;
    const QChar flag = job.messageFlag();
    // No message follows when the action failed or the flag is not '1'.
    if (!perform(code, flag, job.fileText().toString()) || flag != u'1')
        return;
    showActionMessage(code);
}

void ActionSupervisor::runCountdownAction(const QString &line)
{
    const TimerEntry entry(TimerKind::Countdown, line);
    // The interrupted action is saved or closed by now; an unknown code must
    // not leave its supervision behind.
    finish();
    const int code = entry.actionNumber();
    // With a bad code or texts out of range nothing is left running, so the next
    // superviseCountdownAction call resumes the interrupted action.
    if (code < 0 || !entry.textsInRange())
        return;
    const QChar flag = entry.messageFlag();
    if (!perform(code, flag, entry.fileText().toString()) || flag != u'1')
        return;
    if (ownsMessageWindow(state_)) {
        state_ = ActionState::Idle;
        host_.closeMessageWindow();
    }
    buildCountdownTexts(texts_, line, lang_);
    if (const ActionCodeInfo *info = actionCodeInfo(code))
        texts_.icon = info->icon;
    show();
}

void ActionSupervisor::test(int actionCode, const QString &fileText, bool messageChecked)
{
    // Only media, or opening a file the player can play, can be tested; other codes return before
    // anything is stopped.
    const bool media =
        actionCode == int(ActionCode::PlayAudio) || actionCode == int(ActionCode::PlayVideo);
    const bool associated =
        actionCode == int(ActionCode::OpenFile) && hasPlayableExtension(fileText);
    if (!media && !associated)
        return;
    stop();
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
    state_ = ActionState::Testing;
    bool ok;
    {
        BusyScope busy(busy_);
        mediaEnded_ = false;
        failedWhileStarting_ = false;
        // failedWhileStarting_ catches a mediaError that arrives during open or play, which
        // mediaError only records while busy_; such a test ends as the error notice.
        ok = services_.player.open(fileText) && services_.player.play() && !failedWhileStarting_;
    }
    if (failedWhileStarting_)
        services_.player.close();
    if (ok) {
        texts_.caption = media ? lang_.langOptAllTimerTestInC : lang_.langOptAllTimerTestOutC;
        texts_.icon = IconMedia;
    } else {
        // A failed test becomes a notice with the error texts instead of the test texts.
        state_ = ActionState::Notice;
        texts_.set(lang_.langOptAllTimerTestError1, lang_.langOptAllTimerTestError2,
                   lang_.langOptAllTimerTestError3, lang_.langOptAllTimerTestErrorC, IconNotice);
    }
    show();
}

// --- message window -------------------------------------------------------------

void ActionSupervisor::show()
{
    host_.showMessageWindow(texts_);
    // The icon is reset after every show, so a later message that sets none does not inherit this
    // one.
    texts_.icon = IconNone;
}

QString ActionSupervisor::text(const QString &key) const
{
    const QString *t = lang_.textByKey(key);
    // A key the language does not hold gives empty text.
    return t ? *t : QString();
}

void ActionSupervisor::messageWindowOk()
{
    // OK ends any action, playing or not: the player is closed and supervision reset before the
    // window goes.
    infoShown_ = false;
    services_.player.close();
    finish();
    host_.closeMessageWindow();
}

void ActionSupervisor::showNotice(const QString &key1, const QString &key2, const QString &key3,
                                  const QString &captionKey, int icon)
{
    // Unlike showMissedNotice, this leaves limit_ and count_ as they are.
    state_ = ActionState::Notice;
    texts_.set(text(key1), text(key2), text(key3), text(captionKey), icon);
    show();
}

void ActionSupervisor::showMissedNotice(const QString &list)
{
    state_ = ActionState::Notice;
    // A missed-timer notice is counted with the non-media limit.
    setOtherLimit();
    texts_.set(lang_.langMainTimerMissed1, list, QString(), lang_.langMainTimerMissedC, IconNotice);
    show();
}

void ActionSupervisor::showOpenNotice(const QString &target)
{
    state_ = ActionState::Notice;
    texts_.set(lang_.langMainOpenError1, target, lang_.langMainOpenError3, lang_.langMainOpenErrorC,
               IconNotice);
    show();
}

void ActionSupervisor::showCountdownNotInUse()
{
    // This notice sets a flag instead of changing state_; messageWindowOk clears it.
    infoShown_ = true;
    texts_.set(lang_.langMainCountdownNotUse1, lang_.langMainCountdownNotUse2,
               lang_.langMainCountdownNotUse3, lang_.langMainCountdownNotUseC, IconNotice);
    show();
}

} // namespace vp
