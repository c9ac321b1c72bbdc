// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClockSession.h"

#include "app/WindowModes.h"
#include "lang/LanguageFile.h"
#include "platform/ClipboardService.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemClock.h"
#include "platform/WallClockAlarm.h"
#include "settings/SettingsFile.h"
#include "settings/UserNotes.h"
#include "timers/TimeWindows.h"
#include "timers/TimerEngine.h"
#include "timers/WakeSchedule.h"
#include "tools/ClipboardHistory.h"
#include "tools/LauncherEntry.h"
#include "tools/LauncherIcons.h"

#include <QDir>

#include <limits>

namespace vp {

namespace {

// The user's offset of the face from the local time, in seconds.
int offsetSeconds(const ClockSettings &s)
{
    // The offset applies only when timeDiffeCheck is exactly 1; any other value gives 0. Example:
    // 1 h 30 min 0 s gives 5400.
    return s.timeDiffeCheck == 1 ? s.timeDiffeHr * 3600 + s.timeDiffeMn * 60 + s.timeDiffeSd : 0;
}

} // namespace

ClockSession::ClockSession(ClockEnvironment env, std::unique_ptr<ClockFace> face,
                           TimerHost &timerHost, ClockWindowSide &window)
    : env_(std::move(env)), face_(std::move(face)), window_(window)
{
    // Built in the body, after every member has been constructed. The engine keeps references to
    // time_, settings_ and lang_, and its services are taken from env_, the moved-in member, not
    // from the parameter.
    engine_ = std::make_unique<TimerEngine>(
        time_, settings_, lang_,
        TimerServices{env_.player, env_.shell, env_.wallpaper, env_.session, env_.clock},
        timerHost);
    // The history shares settings_ and the environment's clipboard service, and it keeps its file
    // in the data folder.
    clipboardHistory_ = std::make_unique<ClipboardHistory>(settings_, env_.clipboard);
    clipboardHistory_->setFolder(env_.paths.dataDir());
    // Before anyone asks the engine when it is due again (the ticks hear
    // the alarm after the session, which is made first).
    if (env_.wallAlarm)
        connect(env_.wallAlarm, &WallClockAlarm::clockChanged, this,
                [this] { engine_->clockChanged(); });
    // Every clipboard change is recorded in the history as it happens.
    connect(&env_.clipboard, &ClipboardService::changed, this,
            [this] { clipboardHistory_->recordChange(); });
    // Trial records are kept in the data folder, so they survive a run that ends abruptly.
    trials_.setFolder(env_.paths.dataDir());
    // Long enough for the window system to answer what the frame asked of
    // it (a window shape it cannot take ends the connection a little later).
    trialPass_.setSingleShot(true);
    trialPass_.setInterval(500);
    // When the single-shot wait ends, everything still on trial passes.
    connect(&trialPass_, &QTimer::timeout, this, [this] { trials_.pass(); });
}

// A run that ends in order ended with whatever was on trial.
ClockSession::~ClockSession()
{
    trials_.pass();
}

QString ClockSession::languageText(const QString &key) const
{
    // A key the language lacks gives a null pointer, which becomes an empty string.
    const QString *text = lang_.textByKey(key);
    return text ? *text : QString();
}

// ---------------------------------------------------------------- start-up

void ClockSession::loadAll()
{
    const QString folder = env_.paths.dataDir();
    // Files whose trial failed in an earlier run are set aside now, and the user is told about
    // each one.
    for (const FileTrials::SetAside &file : trials_.setAsideFailedTrials())
        tellUserOnce(setAsideNote(file.kind, file.path));
    engine_->loadListsWhenNeeded(folder);
    launcher_.load(folder);
    // The settings are replaced as a whole, read against the current screen layout. The language
    // and snooze steps below must come after this, since they use settings_.
    settings_ = SettingsFile(env_.paths.filePath(QString::fromLatin1(kSettingsFileName)))
                    .load(env_.screens.layout());
    clipboardHistory_->loadHistory();
    applyLanguage();
    // The snooze list is made again for its file before it is read.
    snoozes_ = SnoozeList(env_.paths.filePath(SnoozeList::fileName()));
    QString error;
    // A list that could not be read is reported once and the start-up goes on.
    if (!snoozes_.load(&error))
        tellUserOnce(error);
    // The clock was not running when these came due.
    listOverdueSnoozes(readClock(), 0);
}

void ClockSession::listOverdueSnoozes(const ClockReading &reading, qint64 lateSeconds)
{
    // Snoozes due more than lateSeconds ago become missed. With 0, as at start-up, every one
    // already due becomes missed.
    const QList<MissedTimer> missed = snoozes_.takeOverdue(
        reading.epochSecond, lateSeconds, reading.local.timeZone(), offsetSeconds(settings_));
    if (missed.isEmpty())
        return;
    engine_->addMissed(missed);
    // The list is saved only when snoozes were actually moved out of it.
    saveSnoozes();
}

void ClockSession::saveSnoozes()
{
    QString error;
    if (!snoozes_.save(&error))
        window_.reportError(error);
}

void ClockSession::snoozeMessage(const MessageTexts &texts, int minutes)
{
    // The chosen minutes are kept in the settings and saved with them.
    settings_.snoozeMinutes = minutes;
    const ClockReading now = readClock();
    // When add fails, the cutoff one second past the earliest due time takes that snooze, plus any
    // due at the same second, out of the list. Example: snoozes due at 100 and 200 give a cutoff
    // of 101, so only the one due at 100 is listed as missed.
    if (!snoozes_.add(texts, now.epochSecond, minutes)) {
        // Full: the one due first makes room and is listed as missed, so
        // nothing goes without the user seeing it.
        const QList<MissedTimer> made = snoozes_.takeOverdue(
            snoozes_.nextDueSecond() + 1, 0, now.local.timeZone(), offsetSeconds(settings_));
        engine_->addMissed(made);
        snoozes_.add(texts, now.epochSecond, minutes);
    }
    saveSnoozes();
}

QString ClockSession::nextAlarmText()
{
    const ClockReading now = readClock();
    // The calendar fields are computed on a copy, so the tick's own time is left untouched.
    ClockTime t = time_;
    computeCalendarFields(t, now.local, now.epochSecond, settings_);
    updateRunTimes(t, now.msSinceBoot);
    const TimerEngine &engine = *engine_;
    const std::array<CompactLines, 4> &lines = engine.lists().lines;
    NextAlarmCache &c = nextAlarm_;
    // The cached alarm is worked out again when there is none yet, when the clock went back before
    // the reading it was made from, when its due second has been reached, or when the lists or
    // settings differ. Example: computed at second 1000 with an alarm 600 s away gives dueSecond
    // 1600, so every call from 1000 to 1599 reuses it.
    if (!c.known || now.epochSecond < c.fromSecond || now.epochSecond >= c.dueSecond ||
        !(c.lines == lines) || !(c.settings == settings_)) {
        c.known = true;
        c.lines = lines;
        c.settings = settings_;
        c.fromSecond = now.epochSecond;
        c.alarm = nextAlarm(lines, DueClock::of(t), settings_);
        // With no alarm, dueSecond is the largest qint64. The cache then holds until the clock
        // goes back or the inputs change.
        c.dueSecond = c.alarm.valid() ? now.epochSecond + c.alarm.inSeconds
                                      : std::numeric_limits<qint64>::max();
    }
    const QDateTime shownNow = DueClock::of(t).shownAfter(0);
    NextAlarm next = c.alarm;
    // The shown time is taken from the current instant on every call. In the example above, a call
    // at second 1200 shows the alarm 400 s from now.
    if (next.valid())
        next.shownTime = shownNow.addSecs(c.dueSecond - now.epochSecond);
    // A snoozed message that comes back sooner is next.
    const qint64 snoozeDue = snoozes_.nextDueSecond();
    // A negative due second means no snooze is waiting. On a tie with the timer alarm, the timer
    // alarm is kept.
    if (snoozeDue >= 0 && snoozeDue < c.dueSecond) {
        const MessageTexts &texts = snoozes_.alarms().first().texts;
        next = NextAlarm{};
        next.index = 0;
        // A snooze that is already overdue is shown as due now, not in the past.
        next.shownTime = shownNow.addSecs(std::max<qint64>(0, snoozeDue - now.epochSecond));
        // The third text line names the message; when it is empty, the caption is used instead.
        next.messageText = texts.line3.isEmpty() ? texts.caption : texts.line3;
    }
    return vp::nextAlarmText(next, shownNow, lang_);
}

QString ClockSession::nextDueText(TimerKind kind, const QString &line) const
{
    // Each call reads the clock and works on a copy of the time, so asking for the next due time
    // changes nothing in the session.
    const ClockReading now = readClock();
    ClockTime t = time_;
    computeCalendarFields(t, now.local, now.epochSecond, settings_);
    updateRunTimes(t, now.msSinceBoot);
    const DueClock from = DueClock::of(t);
    const NextAlarm next = nextFiring(kind, line, 0, from, settings_);
    return QString(lang_.langMainNextDue)
        .arg(next.valid() ? dueText(next.shownTime, from.shownAfter(0)) : QStringLiteral("—"));
}

void ClockSession::serveSnoozes()
{
    const ClockReading now = readClock();
    // Snoozes late by more than the engine's catch-up become missed first. After that, at most one
    // due snooze is taken per call.
    listOverdueSnoozes(now, TimerEngine::kCatchUpSeconds);
    const std::optional<SnoozedAlarm> due = snoozes_.takeFirstDue(now.epochSecond);
    if (!due)
        return;
    if (!engine_->showSnoozed(due->texts)) {
        // Taking the snooze and putting it back leaves the list as it was, so nothing is saved
        // here.
        snoozes_.add(*due); // the engine is busy: at the next wake
        return;
    }
    // The list is saved only after a snooze has actually been shown.
    saveSnoozes();
}

void ClockSession::loadSkinAtStart()
{
    try {
        if (!settings_.skinFileMain.isEmpty())
            loadSkinOnTrial(settings_.skinFileMain);
        else
            face_->buildDefault();
    } catch (...) {
        // A skin whose load throws gives the built-in skin, and its name is dropped so the next
        // save does not name it again.
        face_->buildDefault();
        settings_.skinFileMain.clear();
    }
}

void ClockSession::startRun()
{
    // 100 is no real minute or second, so the first tick after this sees both as changed.
    time_.lastMinute = 100;
    time_.lastSecond = 100;
    // The run start is kept in whole seconds since boot.
    time_.startSeconds = env_.clock.millisecondsSinceBoot() / 1000;
}

void ClockSession::applyLanguage()
{
    // For a set-aside file the fallback is loaded through a scratch string, so langFileName keeps
    // naming that file.
    if (trials_.isSetAside(FileTrials::Kind::Language, settings_.langFileName)) {
        tellUserOnce(setAsideNote(FileTrials::Kind::Language, settings_.langFileName));
        QString fallback;
        lang_ = loadLanguage(&fallback, env_.paths);
        return;
    }
    // Texts are shown as plain text, so a language file that was read
    // whole can do no more harm.
    trials_.begin(FileTrials::Kind::Language, settings_.langFileName);
    // The load receives a pointer to langFileName and may change it, for example to the fallback
    // file.
    lang_ = loadLanguage(&settings_.langFileName, env_.paths);
    trials_.pass(FileTrials::Kind::Language);
}

bool ClockSession::loadSkinOnTrial(const QString &path)
{
    if (trials_.isSetAside(FileTrials::Kind::Skin, path)) {
        tellUserOnce(setAsideNote(FileTrials::Kind::Skin, path));
        face_->buildDefault();
        return false;
    }
    // A pass that is already pending must not count for the new skin. The skin passes only after
    // frameDrawn, on a frame drawn with it, starts the wait again.
    trialPass_.stop();
    trials_.begin(FileTrials::Kind::Skin, path);
    return face_->loadFile(path);
}

bool ClockSession::isSkinSetAside(const QString &path) const
{
    return trials_.isSetAside(FileTrials::Kind::Skin, path);
}

void ClockSession::frameDrawn()
{
    // A wait that is already running is not restarted, so frames drawn on every tick cannot keep
    // pushing the pass back.
    if (trials_.anyOnTrial() && !trialPass_.isActive())
        trialPass_.start();
}

void ClockSession::rebuildLauncherIcons()
{
    // The icon list is rebuilt as a whole from the current entries.
    launcherIcons_ = buildLauncherIcons(launcher_.entries(), env_.fileIcons, env_.shell);
}

// ---------------------------------------------------------------- saving and ending

bool ClockSession::saveAll()
{
    QString error;
    if (saveAllSilently(&error))
        return true;
    window_.reportError(error);
    return false;
}

bool ClockSession::saveAllSilently(QString *error)
{
    // The place is asked for first, since the window may bring a stepped-aside clock home at this
    // point.
    const QPoint at = window_.placeForSaving();
    const QString folder = env_.paths.dataDir();
    SaveAllSteps steps;
    // The timer lists are saved first, then the launcher.
    steps.lists.push_back(
        [this, folder](QString *stepError) { return engine_->saveLists(folder, stepError); });
    steps.lists.push_back(
        [this, folder](QString *stepError) { return launcher_.save(folder, stepError); });
    steps.clipboard = [this](QString *stepError) {
        if (clipboardHistory_->saveHistory())
            return true;
        // saveHistory gives only a bool, so the message naming the folder is built here.
        if (stepError)
            *stepError = tr("The clipboard history could not be saved in %1.")
                             .arg(QDir::toNativeSeparators(clipboardHistory_->folder()));
        return false;
    };
    const SaveAllResult result =
        runSaveAll(SettingsFile(env_.paths.filePath(QString::fromLatin1(kSettingsFileName))),
                   &settings_, env_.screens.layout(), at, steps);
    // The error text is written only on failure, and only when the caller passed a place for it.
    if (!result.ok() && error)
        *error = result.message();
    return result.ok();
}

bool ClockSession::savePosition()
{
    QString error;
    // Only the position is written into the settings file; other settings in memory are not
    // written.
    const bool ok =
        SettingsFile(env_.paths.filePath(QString::fromLatin1(kSettingsFileName)))
            .savePosition(&settings_, env_.screens.layout(), window_.clockPosition(), &error);
    if (!ok)
        window_.reportError(error);
    return ok;
}

void ClockSession::exitClock()
{
    // A second call while the run is already ending does nothing.
    if (ending_)
        return;
    QString error;
    // Unless the user chooses to end unsaved, nothing is lost: the clock
    // keeps running with its state.
    if (!saveAllSilently(&error) && !window_.exitWithoutSaving(error))
        return;
    // Set before terminating, so a close during termination sees isEnding and does not save again.
    ending_ = true;
    window_.terminateNow();
}

// ---------------------------------------------------------------- skins, settings, drops

void ClockSession::installSkin(const QString &path, bool keepOnScreen)
{
    try {
        if (path.isEmpty())
            face_->buildDefault();
        else
            loadSkinOnTrial(path);
    } catch (...) {
        face_->buildDefault();
        settings_.skinFileMain.clear();
    }
    window_.skinLoaded(keepOnScreen);
    face_->adjustColours(settings_);
    window_.faceChanged();
}

void ClockSession::applySkinFile(const QString &path)
{
    // The name is stored before the install, so a throwing install clears it again through
    // installSkin.
    settings_.skinFileMain = path;
    // A bigger skin must not leave the clock hanging off a single screen.
    installSkin(path, true);
}

void ClockSession::openLauncherEntry(const QString &entry)
{
    // When the entry cannot be run, the user gets a notice naming it.
    if (!runLauncherEntry(entry, env_.shell))
        engine_->showOpenNotice(entry);
}

void ClockSession::acceptDrop(const QStringList &paths)
{
    const DropResult drop = launcher_.acceptDrop(paths);
    // A full launcher and the LineBreak outcome each show a notice and apply no dropped file.
    if (drop.outcome == DropResult::Outcome::LauncherFull) {
        engine_->showNotice(QStringLiteral("langMainLauncherNotAdd1"),
                            QStringLiteral("langMainLauncherNotAdd2"),
                            QStringLiteral("langMainLauncherNotAdd3"),
                            QStringLiteral("langMainLauncherNotAddC"), 1);
        return;
    }
    if (drop.outcome == DropResult::Outcome::LineBreak) {
        engine_->showNotice(QStringLiteral("langOptAllTimerNotFile1"),
                            QStringLiteral("langOptAllTimerNotFile2"),
                            QStringLiteral("langOptAllTimerNotFile3"),
                            QStringLiteral("langOptAllTimerNotFileC"), 1);
        return;
    }
    // Each file is handled on its own, so one that throws does not stop the files after it.
    for (const DroppedFile &file : drop.files) {
        try {
            if (file.use == DroppedFile::Use::Skin) {
                settings_.skinFileMain = file.path;
                installSkin(file.path, true);
            } else if (file.use == DroppedFile::Use::Language) {
                settings_.langFileName = file.path;
                applyLanguage();
            }
        } catch (...) {
            // A file that cannot be applied leaves the clock as it was.
        }
    }
    // The icons are rebuilt after every drop that reaches this point, whether or not any entry
    // joined the launcher.
    rebuildLauncherIcons();
}

// ---------------------------------------------------------------- ticks

ClockSession::ClockReading ClockSession::readClock() const
{
    // While sharing, every read after the first returns that first instant.
    if (shared_)
        return *shared_;
    const SystemClock::LocalReading local = env_.clock.readLocal();
    // The milliseconds come from the local reading. Example: epochSecond 1000 and msec 250 give
    // epochMs 1 000 250.
    const ClockReading now{local.local, local.epochSecond,
                           local.epochSecond * 1000 + local.local.time().msec(),
                           env_.clock.millisecondsSinceBoot()};
    // Only the first read made while sharing is stored.
    if (sharing_)
        shared_ = now;
    return now;
}

bool ClockSession::advanceClock()
{
    const ClockReading now = readClock();
    // The calendar fields are updated on every tick, but the run times only when advanceTick
    // reports that a new second began.
    computeCalendarFields(time_, now.local, now.epochSecond, settings_);
    if (!advanceTick(time_))
        return false;
    updateRunTimes(time_, now.msSinceBoot);
    return true;
}

void ClockSession::refreshTime()
{
    const ClockReading now = readClock();
    computeCalendarFields(time_, now.local, now.epochSecond, settings_);
    updateRunTimes(time_, now.msSinceBoot);
}

namespace {

// Woken a little after a step rather than just before it, which would only
// find nothing changed and wake again.
constexpr int kPastTheStepMs = 2;
constexpr int kEscapeCheckMs = 100;
constexpr int kQuarterTickMs = 250;

int msUntilNextSecond(int millisecond)
{
    // Example: at millisecond 750 this gives 1000 - 750 + 2 = 252 ms, which lands 2 ms into the
    // next second.
    return 1000 - millisecond + kPastTheStepMs;
}

} // namespace

TickWork::Reading ClockSession::readTickClock() const
{
    const ClockReading now = readClock();
    return {now.epochMs, now.msSinceBoot};
}

qint64 ClockSession::nextTickDue(TickJob job, qint64 nowMs, const TickConditions &c)
{
    // The plan is computed on a copy, so working out wake-ups never changes the tick's time.
    ClockTime now = time_;
    const ClockReading reading = readClock();
    computeCalendarFields(now, reading.local, reading.epochSecond, settings_);
    switch (job) {
    case TickJob::Face:
        // The face wakes kPastTheStepMs after its next cadence step.
        return nowMs + msUntilNextStep(c.cadence, now.second, now.millisecond) + kPastTheStepMs;
    case TickJob::TitleClock:
        return c.titleClock ? nowMs + msUntilNextSecond(now.millisecond) : -1;
    case TickJob::EscapeCheck:
        return c.escaped ? nowMs + kEscapeCheckMs : -1;
    case TickJob::SleepDeadline: {
        updateRunTimes(now, reading.msSinceBoot);
        const qint64 ms = msUntilSleepDue(settings_, now);
        // A negative value means no sleep time is set to come.
        return ms < 0 ? -1 : nowMs + ms;
    }
    case TickJob::Countdown: {
        // Its seconds are its own, counted on the boot counter from its start.
        const qint64 ms = engine_->msUntilCountdownStep(reading.msSinceBoot);
        // A countdown step is planned only while timers are allowed at the current hour and
        // minute.
        return ms >= 0 && timersAllowedAt(settings_, now.hour, now.minute)
                   ? nowMs + ms + kPastTheStepMs
                   : -1;
    }
    case TickJob::Snooze: {
        const qint64 due = snoozes_.nextDueSecond();
        if (due < 0)
            return -1;
        // One that is due waits only while the engine is busy, which it
        // supervises on quarter-second ticks anyway.
        return due * 1000 > nowMs ? due * 1000 + kPastTheStepMs : nowMs + kQuarterTickMs;
    }
    case TickJob::Timers: {
        // An engine that has never evaluated its lists is due at once.
        if (!engine_->hasEvaluated())
            return nowMs;
        TimerWakeInputs in;
        in.nowSecond = now.epochSecond;
        in.millisecond = now.millisecond;
        in.secondOfMinute = now.second;
        in.nextDueSecond = engine_->nextDueSecond();
        in.quarterTicks = engine_->needsQuarterTicks();
        in.timersAllowed = timersAllowedAt(settings_, now.hour, now.minute);
        const int ms = msUntilTimerWake(in);
        // The quarter-second supervision counts ticks: keep its exact pace.
        return nowMs + (in.quarterTicks && in.timersAllowed ? ms : ms + kPastTheStepMs);
    }
    }
    // Reached only by a job value the switch does not list.
    return -1;
}

void ClockSession::sleepCheck()
{
    // The ending_ guard keeps repeated checks from starting a second exit.
    if (ending_ || !sleepDue(settings_, time_))
        return;
    // The current action is stopped before the exit saves.
    engine_->stopCurrentAction();
    exitClock();
}

} // namespace vp
