// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a timer's action and watches it until it is over: how long the
// message step or the media may last, the media's end and errors, the
// action the quick countdown interrupts and its resumption, and the message
// window's notices. The timer engine decides what runs and when.
#include "lang/LanguageTexts.h"
#include "settings/ClockSettings.h"
#include "timers/ActionState.h"
#include "timers/ClockTime.h"
#include "timers/MessageTexts.h"
#include "timers/TimerHost.h"

#include <QString>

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
    // asked about between ticks; the ticks themselves go by the ClockTime.
    const SystemClock &clock;
};

class ActionSupervisor {
public:
    // Everything is borrowed and must outlive the supervisor.
    ActionSupervisor(const ClockSettings &settings, const LanguageTexts &lang,
                     TimerServices services, TimerHost &host);

    ActionState state() const { return state_; }
    // The limit the running action is held to (quarter-second ticks, or the
    // media's milliseconds), 0 when nothing is supervised.
    int limit() const { return limit_; }
    int count() const { return count_; }
    bool supervising() const { return limit_ != 0; }
    // An action is being started: the real player runs the event loop while
    // it opens a file, so ticks arrive meanwhile.
    bool starting() const;
    ActionState savedState() const { return savedState_; }
    qint64 savedPosition() const { return savedPosition_; }

    // A queued job: its message texts as of `now`, then its action.
    void startJob(const QString &job, const ClockTime &now);
    // The countdown has fired: the running action is saved (media, or a
    // program's message step) or closed, then the countdown's line runs.
    void interruptForCountdown(const QString &countdownLine);
    // One quarter-second of the countdown's action; once it is over the
    // interrupted action comes back. True when all of it is over.
    bool superviseCountdownAction(bool jobsWaiting);
    // One quarter-second of the running action: media is watched for its
    // end; anything else holds waiting jobs back until its limit, and with
    // none waiting its supervision ends (an open message stays open).
    void supervise(bool jobsWaiting);
    // Ends whatever runs (options dialog OK/Cancel, before a test, at exit).
    void stop();
    // A timer tab's test button with the tab's own action, file and message box.
    void test(int actionCode, const QString &fileText, bool messageChecked);
    // A snoozed message comes back with its media; always true (a media
    // error's notice stands in for the message, as for a job).
    bool showSnoozed(const MessageTexts &texts);

    void mediaEnded();
    void mediaError();

    // --- message window
    void messageWindowOk();
    // A notice from language keys.
    void showNotice(const QString &key1, const QString &key2, const QString &key3,
                    const QString &captionKey, int icon);
    // The firings a long gap skipped, one line each, supervised as a notice.
    void showMissedNotice(const QString &list);
    void showCountdownNotInUse();
    // A launcher entry that could not be opened, named in a notice.
    void showOpenNotice(const QString &target);
    bool infoShown() const { return infoShown_; }
    void setInfoShown(bool shown) { infoShown_ = shown; }
    const MessageTexts &texts() const { return texts_; }

private:
    void runJob(const QString &job);
    void runCountdownAction(const QString &line);
    // After an action with its message flag set: the message window shows
    // the action's texts with the icon of `code`.
    void showActionMessage(int code);
    void checkMediaEnd();
    void finish();
    void resumeInterrupted();
    void showResumedMessage(int icon);
    void setMediaLimit();
    void setOtherLimit();
    void reportMediaError();
    void reportOpenError(const QString &target);
    bool playMedia(const QString &file, bool withMessage);
    // Carries out one action; returns false when the message step must not
    // follow (a media failure, a target not opened, a refused session end).
    bool perform(int code, QChar messageFlag, const QString &fileText);
    // Shows texts_ and sets its icon back to 0, as the window has taken it.
    void show();
    QString text(const QString &key) const;

    const ClockSettings &settings_;
    const LanguageTexts &lang_;
    TimerServices services_;
    TimerHost &host_;

    ActionState state_ = ActionState::Idle;
    int limit_ = 0;
    int count_ = 0;
    bool mediaEnded_ = false;

    // The action the countdown interrupted.
    ActionState savedState_ = ActionState::Idle;
    qint64 savedPosition_ = 0;
    int savedLimit_ = 0;
    QString savedMediaFile_;
    MessageTexts savedMessageTexts_;
    bool savedHadMessage_ = false; // its message window was open

    MessageTexts texts_;
    bool infoShown_ = false;
    int busy_ = 0; // > 0 while an action is being started
    // The player reported an error while a test was being started (it may
    // do so from inside open()): the test cannot play.
    bool failedWhileStarting_ = false;
};

} // namespace vp
