// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running clock without its window: the settings, the time, the timer
// engine, the launcher, the clipboard history, the language and the data
// folder, and what is done to them as a whole (load, save, exit, install a
// skin, apply changed settings). The window turns Qt events into calls on the
// session and paints; the options dialog applies its pages to it. Qt Core and
// Gui only, so tests drive it without a window.
#include "app/ClockEnvironment.h"
#include "app/ClockFace.h"
#include "app/TickScheduler.h"
#include "lang/LanguageTexts.h"
#include "settings/ClockSettings.h"
#include "settings/DataPaths.h"
#include "settings/FileTrials.h"
#include "skin/FaceCadence.h"
#include "timers/ClockTime.h"
#include "timers/NextAlarm.h"
#include "timers/SnoozeList.h"
#include "tools/LauncherList.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

namespace vp {

class ClipboardHistory;
class TimerEngine;
class TimerHost;

// What the session asks of the window that shows the clock.
class ClockWindowSide {
public:
    virtual ~ClockWindowSide() = default;
    // Where the clock stands now.
    virtual QPoint clockPosition() const = 0;
    // The place to keep in the settings file when everything is saved: a
    // clock that stepped aside from the pointer comes home first.
    virtual QPoint placeForSaving() = 0;
    // A new skin is in the face: take its size, buttons and shape. A dropped
    // skin also keeps the window on one screen.
    virtual void skinLoaded(bool keepOnScreen) = 0;
    // The face's picture changed as a whole: draw it afresh.
    virtual void faceChanged() = 0;
    // Tells the user about a failure, e.g. a save that could not be written.
    virtual void reportError(const QString &text) = 0;
    // The save before an exit failed (`why`): whether to end without
    // saving. By default the failure is reported and the clock stays.
    virtual bool exitWithoutSaving(const QString &why)
    {
        reportError(why);
        return false;
    }
    // Ends the program at once; whatever needed saving is saved.
    virtual void terminateNow() = 0;
};

class ClockSession : public QObject {
    Q_OBJECT
public:
    // Nothing is read until loadAll(). `timerHost` and `window` must outlive
    // the session; neither is called while it is being built.
    ClockSession(ClockEnvironment env, std::unique_ptr<ClockFace> face, TimerHost &timerHost,
                 ClockWindowSide &window);
    ~ClockSession() override;

    // --- state
    ClockSettings &settings() { return settings_; }
    const ClockSettings &settings() const { return settings_; }
    const ClockTime &clockTime() const { return time_; }
    TimerEngine &engine() { return *engine_; }
    LauncherList &launcher() { return launcher_; }
    const QList<QImage> &launcherIcons() const { return launcherIcons_; }
    ClipboardHistory &clipboardHistory() { return *clipboardHistory_; }
    const LanguageTexts &language() const { return lang_; }
    // A language text by its key; empty when the language has none.
    QString languageText(const QString &key) const;
    const DataPaths &paths() const { return env_.paths; }
    ClockFace &face() { return *face_; }
    const ClockEnvironment &environment() const { return env_; }

    // --- start-up
    // Reads the timer lists, the launcher, the settings, the clipboard
    // history and the language.
    void loadAll();
    // The skin the settings name (the built-in one when it cannot be read).
    void loadSkinAtStart();
    // Starts counting the run time and the tick's minute and second anew.
    void startRun();

    // --- the clock as a whole
    // Writes everything back. False when something could not be written (the
    // user has been told); what is in memory is kept.
    bool saveAll();
    // Writes only the clock's place.
    bool savePosition();
    // Exit button, menu Exit and the sleep function: save, then end. When
    // saving failed the window is asked whether to end all the same; if
    // not, the clock keeps running, so nothing is lost.
    void exitClock();
    // Whether the run is ending; a close then needs no second save.
    bool isEnding() const { return ending_; }
    void markEnding() { ending_ = true; }
    // Installs the skin file `path` after start-up: size, shape, colours and
    // redraw, in that order. An empty path installs the built-in skin.
    void installSkin(const QString &path, bool keepOnScreen = false);
    // The skin change of a timer action: remember the file, then install it,
    // kept on a single screen like a dropped one.
    void applySkinFile(const QString &path);
    // Reads the language file named by langFileName (or the fallback); one
    // set aside gives the fallback's texts and stays named.
    void applyLanguage();
    // Reads the skin file `path` into the face, on trial until a frame is
    // drawn with it (see FileTrials); a file set aside gives the built-in
    // skin and false, as does one the reader refuses.
    bool loadSkinOnTrial(const QString &path);
    // Whether `path` is a skin file set aside, unchanged since it ended a run.
    bool isSkinSetAside(const QString &path) const;
    // The window drew a frame: what is on trial passed, once the event loop
    // has run on a while without the clock ending.
    void frameDrawn();
    void rebuildLauncherIcons();
    // A launcher item was chosen: the entry is opened, or the user is told,
    // with the entry named, that it could not be.
    void openLauncherEntry(const QString &entry);
    // Files dropped on the clock: skins and language files are applied,
    // anything else joins the launcher.
    void acceptDrop(const QStringList &paths);

    // --- snoozed messages
    // The open message `texts` comes back after `minutes`, which the message
    // window then offers first. The list is saved at once; a failure is
    // reported and the snooze stays in memory.
    void snoozeMessage(const MessageTexts &texts, int minutes);
    const SnoozeList &snoozes() const { return snoozes_; }
    // The snooze job: those that came due more than the engine's catch-up
    // late are listed as missed; the first one due is shown when the
    // engine is free, else it waits for the next wake.
    void serveSnoozes();

    // "Next: Mon 07:30 — Stand up" for the alarm that comes next (a snoozed
    // message among them); empty when none comes. Worked out again only when
    // that alarm has passed or the lists or settings changed, so asking
    // often costs nothing.
    QString nextAlarmText();
    // "Next due: Mon 07:30" for one line of `kind` as it would run from now
    // (langMainNextDue), "—" in place of the time when it will not run.
    QString nextDueText(TimerKind kind, const QString &line) const;

    // --- ticks
    // The face tick's clock step: true when a new second began.
    bool advanceClock();
    // The timer tick's: the time read afresh, the face's bookkeeping untouched.
    void refreshTime();
    // What the window knows that decides when its jobs are due.
    struct TickConditions {
        FaceCadence cadence = FaceCadence::Minute;
        bool titleClock = false; // minimised with the title clock on
        bool escaped = false;    // away from home with the escape function on
    };
    // When `job` must run next, in the clock's wall ms, from the time now
    // (`nowMs`, read through readTickClock); -1 when it has nothing to do.
    qint64 nextTickDue(TickJob job, qint64 nowMs, const TickConditions &c);
    // The clock as the tick scheduler counts it.
    TickWork::Reading readTickClock() const;
    // The sleep function: ends the run once its time is up.
    void sleepCheck();
    // From here until endSharedReading, every use of the clock gives the
    // instant first read: the face, the timer engine and the next wake-up
    // of one tick agree, and each reading of the local time makes the C
    // library look at the zone file again. End it before events are
    // processed again (a nested event loop, the next tick).
    void beginSharedReading() { sharing_ = true; }
    void endSharedReading()
    {
        sharing_ = false;
        shared_.reset();
    }

private:
    // saveAll without telling the user; the failure's text goes to `error`.
    bool saveAllSilently(QString *error);

    struct ClockReading {
        QDateTime local;
        qint64 epochSecond = 0;
        qint64 epochMs = 0;
        qint64 msSinceBoot = 0;
    };
    ClockReading readClock() const;
    // The snoozed messages due before `reading` become missed timers.
    void listOverdueSnoozes(const ClockReading &reading, qint64 lateSeconds);
    void saveSnoozes();

    ClockEnvironment env_;
    std::unique_ptr<ClockFace> face_;
    ClockWindowSide &window_;
    ClockSettings settings_;
    ClockTime time_;
    LanguageTexts lang_;
    LauncherList launcher_;
    QList<QImage> launcherIcons_;
    std::unique_ptr<ClipboardHistory> clipboardHistory_;
    std::unique_ptr<TimerEngine> engine_;
    SnoozeList snoozes_;
    struct NextAlarmCache {
        bool known = false;
        std::array<CompactLines, 4> lines;
        ClockSettings settings;
        qint64 fromSecond = 0;
        qint64 dueSecond = 0; // LLONG_MAX: none comes
        NextAlarm alarm;
    } nextAlarm_;
    FileTrials trials_;
    QTimer trialPass_;
    bool ending_ = false;
    bool sharing_ = false;
    mutable std::optional<ClockReading> shared_;
};

} // namespace vp
