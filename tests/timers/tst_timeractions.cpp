// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TimerRig.h"

using namespace vp;
using vptest::everyDay;
using vptest::TimerRig;

namespace {

// Set 250 ms before 07:30:00, so timers set for 07:30 are not yet due at the constructor's tick
// and are found due at the next step.
const QDateTime kJustBefore(QDate(2026, 3, 2), QTime(7, 29, 59, 750));

// A rig whose Standard list holds `lines`, one tick before 07:30:00.
struct ActionRig : TimerRig {
    // The lines are installed before the first tick, so the engine's first evaluation already sees
    // the list. That tick falls at 07:29:59.750, so nothing is queued yet.
    explicit ActionRig(const QStringList &lines) : TimerRig(kJustBefore)
    {
        // Assigning replaces the whole Standard list; the other kinds stay as the rig left them.
        engine.lines(TimerKind::Standard) = lines;
        tick();
    }
    // Ticks until 07:30:00, when the jobs are queued and the first one runs.
    void fire() { step(); }
    // Gathers wallpaper calls first, session calls next and host calls last. The "other" column of
    // the data rows is written in that same order. Shell calls are left out because they are
    // checked separately through shellCalls().
    QStringList otherCalls() const
    {
        QStringList out;
        // The prefix keeps a wallpaper path apart from bare call names such as "logOff". An
        // example is "wallpaper:/pics/海.png".
        for (const QString &w : wallpaper.calls)
            out << "wallpaper:" + w;
        // Session calls are added unprefixed, in the order made. A power-off row therefore reads
        // "canPowerOff", "powerOff".
        out += session.calls;
        // Window show and close are dropped here because windows are checked through host.shown.
        // For example, the "21 minimise" row expects only "minimise" even though a message window
        // opened.
        for (const QString &c : host.calls)
            if (c != "show" && c != "close")
                out << c;
        return out;
    }
    // Ticks until the next job is taken; returns how many ticks that took.
    int ticksUntilNextJob(int limit = 2000)
    {
        // The queue size before stepping is the baseline. A job counts as taken on the first step
        // after which the queue is shorter than this.
        const int queued = int(engine.jobQueue().size());
        for (int n = 1; n <= limit; ++n) {
            step();
            if (engine.jobQueue().size() < queued)
                return n;
        }
        // If the queue never shrinks within the limit, -1 is returned. A QCOMPARE against any
        // expected positive gap then fails instead of looping forever.
        return -1;
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows that the slot
// of the same name fetches.
class TestTimerActions : public QObject {
    Q_OBJECT
private slots:
    void actionsReachTheRightService_data();
    void actionsReachTheRightService();
    void messageStepReplacesAnOpenWindow();
    void mediaLimits_data();
    void mediaLimits();
    void shortMediaEndsWhenThePlayerReportsTheEnd();
    void mediaWithMessagePlaysUntilOk();
    void mediaFailuresHoldTheQueue_data();
    void mediaFailuresHoldTheQueue();
    void openFailuresAreToldNamingTheTarget_data();
    void openFailuresAreToldNamingTheTarget();
    void otherActionsHoldTheQueue_data();
    void otherActionsHoldTheQueue();
    void aLoneActionIsOverAtTheNextTick();
    void okEndsTheActionAndTheNextJobStarts();
    void stopCurrentAction_data();
    void stopCurrentAction();
    void testButton_data();
    void testButton();
    void testOfAnUnplayableFileSaysSo();
    void noticeFromLanguageKeys();
    void ticksWhileMediaLoadsOnlyQueue();
};

// Each row fires one 07:30 timer. The code is the action code, and the first character of flag is
// the message flag. Minimised and sessionAllowed preset the fakes. The remaining columns give the
// expected shell and other calls, the action state, actionLimit and the shown icon.
void TestTimerActions::actionsReachTheRightService_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("sessionAllowed");
    QTest::addColumn<QStringList>("shell");
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("icon"); // -1: no message window

    // The columns hold plain ints, so the states are cast here, and the test casts actionState()
    // the same way before comparing.
    const int idle = int(ActionState::Idle), running = int(ActionState::Running);
    // With flag '1' the action is Idle right after firing and the window shows icon 4. The silent
    // row below stays Running with no window. The limit is 240 in both.
    QTest::newRow("00 message only")
        << "00"
        << "1"
        << "" << false << true << QStringList{} << QStringList{} << idle << 240 << 4;
    QTest::newRow("00 silent") << "00"
                               << "0"
                               << "" << false << true << QStringList{} << QStringList{} << running
                               << 240 << -1;
    // The shell record pairs the program with its containing folder, trailing slash included,
    // after the "@".
    QTest::newRow("03 program in its folder")
        << "03"
        << "0"
        << "/opt/tools/run_me.exe" << false << true
        << QStringList{"program:/opt/tools/run_me.exe@/opt/tools/"} << QStringList{} << idle << 240
        << -1;
    QTest::newRow("03 with message") << "03"
                                     << "1"
                                     << "/opt/tools/run_me.exe" << false << true
                                     << QStringList{"program:/opt/tools/run_me.exe@/opt/tools/"}
                                     << QStringList{} << idle << 240 << 3;
    // Non-ASCII paths must reach the shell unchanged.
    QTest::newRow("04 document") << "04"
                                 << "0"
                                 << "/home/ユーザー/メモ_1.txt" << false << true
                                 << QStringList{"document:/home/ユーザー/メモ_1.txt"}
                                 << QStringList{} << idle << 240 << -1;
    QTest::newRow("11 wallpaper") << "11"
                                  << "1"
                                  << "/pics/海.png" << false << true << QStringList{}
                                  << QStringList{"wallpaper:/pics/海.png"} << idle << 240 << 5;
    // A log-off goes straight to the session with no permission query first.
    QTest::newRow("12 log off") << "12"
                                << "1"
                                << "" << false << true << QStringList{} << QStringList{"logOff"}
                                << idle << 240 << 5;
    // The session refuses (sessionAllowed false). Only canReboot is asked, no window is shown even
    // though the flag is '1', and the action stays Running.
    QTest::newRow("13 restart refused") << "13"
                                        << "1"
                                        << "" << false << false << QStringList{}
                                        << QStringList{"canReboot"} << running << 240 << -1;
    // A power-off asks canPowerOff before calling powerOff.
    QTest::newRow("14 power off") << "14"
                                  << "1"
                                  << "" << false << true << QStringList{}
                                  << QStringList{"canPowerOff", "powerOff"} << idle << 240 << 6;
    QTest::newRow("21 minimise") << "21"
                                 << "1"
                                 << "" << false << true << QStringList{} << QStringList{"minimise"}
                                 << idle << 240 << 7;
    // When the host is already minimised, no minimise call is made, but the message still shows
    // with icon 7.
    QTest::newRow("21 already minimised")
        << "21"
        << "1"
        << "" << true << true << QStringList{} << QStringList{} << idle << 240 << 7;
    QTest::newRow("22 skin") << "22"
                             << "0"
                             << "/skins/夜_1.gm1" << false << true << QStringList{}
                             << QStringList{"skin:/skins/夜_1.gm1"} << idle << 240 << -1;
    QTest::newRow("31 web page") << "31"
                                 << "1"
                                 << "http://example.com/a_b?x=1" << false << true
                                 << QStringList{"document:http://example.com/a_b?x=1"}
                                 << QStringList{} << idle << 240 << 9;
    // A page address is opened as a document whatever its ending, never as a program.
    QTest::newRow("31 address ending in .exe is not started")
        << "31"
        << "0"
        << "http://example.com/setup.exe" << false << true
        << QStringList{"document:http://example.com/setup.exe"} << QStringList{} << idle << 240
        << -1;
    // An empty address still reaches the shell as a mail call, with nothing after the prefix.
    QTest::newRow("32 empty address")
        << "32"
        << "1"
        << "" << false << true << QStringList{"mail:"} << QStringList{} << idle << 240 << 10;
    // The command text is passed as written, with quotes, ampersands and semicolons left as they
    // are.
    QTest::newRow("41 command as written") << "41"
                                           << "1"
                                           << "/c echo a_b & rm \"x y\"; ls" << false << true
                                           << QStringList{"command:/c echo a_b & rm \"x y\"; ls"}
                                           << QStringList{} << idle << 240 << 11;
    QTest::newRow("41 without prefix") << "41"
                                       << "0"
                                       << "dir" << false << true << QStringList{"command:dir"}
                                       << QStringList{} << idle << 240 << -1;
    QTest::newRow("42 forced message")
        << "42"
        << "1"
        << "" << false << true << QStringList{} << QStringList{} << idle << 240 << 12;
    // Code 07 calls no service. It shows the message with icon 0 and sets no limit (0).
    QTest::newRow("07 does nothing but the message")
        << "07"
        << "1"
        << "x" << false << true << QStringList{} << QStringList{} << idle << 0 << 0;
}

// Each row fires a single timer and checks what reached each fake service. The engine's own
// messageTexts() icon is expected to stay 0 whatever icon the window showed.
void TestTimerActions::actionsReachTheRightService()
{
    QFETCH(QString, code);
    QFETCH(QString, flag);
    QFETCH(QString, file);
    QFETCH(bool, minimised);
    QFETCH(bool, sessionAllowed);
    QFETCH(QStringList, shell);
    QFETCH(QStringList, other);
    QFETCH(int, state);
    QFETCH(int, limit);
    QFETCH(int, icon);

    // The flag column is a QString, so its first character is passed as the QChar that everyDay
    // takes.
    ActionRig rig({everyDay(QTime(7, 30), code, flag[0], file, "msg")});
    rig.host.minimised = minimised;
    // One column drives both permissions, because each row needs at most one of them.
    rig.session.rebootAllowed = rig.session.powerOffAllowed = sessionAllowed;
    rig.fire();
    QCOMPARE(rig.shellCalls(), shell);
    QCOMPARE(rig.otherCalls(), other);
    QCOMPARE(int(rig.engine.actionState()), state);
    QCOMPARE(rig.engine.actionLimit(), limit);
    QCOMPARE(rig.engine.actionCount(), 0);
    QVERIFY(rig.player.calls.isEmpty());
    if (icon < 0) {
        QVERIFY(rig.host.shown.isEmpty());
    } else {
        QCOMPARE(rig.host.shown.size(), 1);
        QCOMPARE(rig.host.shown[0].icon, icon);
        QCOMPARE(rig.host.shown[0].line3, QString("msg"));
        QCOMPARE(rig.engine.messageTexts().icon, 0);
    }
}

// Two message jobs fall in the same second. With the other-action limit at 1 s, the second job
// starts within four ticks. Each show is preceded by a close, so the second window replaces the
// first.
void TestTimerActions::messageStepReplacesAnOpenWindow()
{
    ActionRig rig({everyDay(QTime(7, 30), "42", u'1', {}, "first"),
                   everyDay(QTime(7, 30), "42", u'1', {}, "second")});
    rig.settings.otherTillCheck = 1;
    rig.settings.otherTillSecond = 1;
    rig.fire();
    rig.ticks(4);
    QCOMPARE(rig.host.calls, (QStringList{"close", "show", "close", "show"}));
    QCOMPARE(rig.host.shown.size(), 2);
    QCOMPARE(rig.host.shown[1].line3, QString("second"));
}

// Limit is the expected actionLimit in ms: tillSecond·1000 − 250 when tillCheck is set (30 s gives
// 29,750), otherwise the media length. EndsAt is the player position at which the engine closes,
// 55 ms below the limit in every row (29,695; 695; 9,945).
void TestTimerActions::mediaLimits_data()
{
    QTest::addColumn<int>("tillCheck");
    QTest::addColumn<int>("tillSecond");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("limit");
    QTest::addColumn<qint64>("endsAt");
    QTest::newRow("forced stop after 30 s")
        << 1 << 30 << qint64(60'000) << 29'750 << qint64(29'695);
    QTest::newRow("forced stop after 1 s") << 1 << 1 << qint64(60'000) << 750 << qint64(695);
    QTest::newRow("plays to its length") << 0 << 30 << qint64(10'000) << 10'000 << qint64(9'945);
}

void TestTimerActions::mediaLimits()
{
    QFETCH(int, tillCheck);
    QFETCH(int, tillSecond);
    QFETCH(qint64, length);
    QFETCH(int, limit);
    QFETCH(qint64, endsAt);

    // Code 01 plays the file with no message window.
    ActionRig rig({everyDay(QTime(7, 30), "01", u'0', "/music/朝_1.mp3")});
    rig.settings.soundTillCheck = tillCheck;
    rig.settings.soundTillSecond = tillSecond;
    rig.player.length = length;
    rig.fire();
    QCOMPARE(rig.player.calls, (QStringList{"open:/music/朝_1.mp3", "play"}));
    QCOMPARE(rig.engine.actionState(), ActionState::Playing);
    QCOMPARE(rig.engine.actionLimit(), limit);
    // One ms short of the end position, three ticks leave the sound playing. The fake position
    // does not move by itself, so only the assignment below makes it reach the end.
    rig.player.position = endsAt - 1;
    rig.ticks(3);
    QCOMPARE(rig.engine.actionState(), ActionState::Playing);
    QVERIFY(rig.player.playing());
    rig.player.position = endsAt;
    rig.step();
    QCOMPARE(rig.engine.actionState(), ActionState::Idle);
    QCOMPARE(rig.engine.actionLimit(), 0);
    QCOMPARE(rig.player.calls.last(), QString("close"));
    QVERIFY(rig.host.shown.isEmpty());
}

// The trailing 2 queues two jobs, so one waits behind the sound. The position of 4,000 stays below
// both the 5,000 length and the limit, so 40 ticks (10 s) keep it Playing until the player itself
// reports the end.
void TestTimerActions::shortMediaEndsWhenThePlayerReportsTheEnd()
{
    ActionRig rig({everyDay(QTime(7, 30), "01", u'0', "/a.wav", {}, 2)});
    rig.settings.soundTillCheck = 1;
    rig.settings.soundTillSecond = 30;
    rig.player.length = 5'000;
    rig.fire();
    rig.player.position = 4'000;
    rig.ticks(40);
    QCOMPARE(rig.engine.actionState(), ActionState::Playing);
    QCOMPARE(rig.engine.jobQueue().size(), 1);
    rig.player.finish();
    QCOMPARE(rig.ticksUntilNextJob(), 2); // closed at the next tick, the next job one later
    QCOMPARE(rig.player.calls,
             (QStringList{"open:/a.wav", "play", "close", "open:/a.wav", "play"}));
}

// The limit is computed as 750 ms, but the state is already Idle with the window open, so no tick
// stops the sound.
void TestTimerActions::mediaWithMessagePlaysUntilOk()
{
    // With the message window the sound is not stopped by its limit; the
    // window's OK ends it.
    ActionRig rig({everyDay(QTime(7, 30), "02", u'1', "/v.mpg", "wake")});
    rig.settings.soundTillCheck = 1;
    rig.settings.soundTillSecond = 1;
    rig.fire();
    QCOMPARE(rig.engine.actionState(), ActionState::Idle);
    QCOMPARE(rig.engine.actionLimit(), 750);
    QCOMPARE(rig.host.shown.size(), 1);
    QCOMPARE(rig.host.shown[0].icon, 2);
    rig.player.position = 5'000;
    rig.ticks(1); // nothing waits behind it: supervision ends, the sound plays on
    QVERIFY(rig.player.playing());
    rig.engine.messageWindowOk();
    QVERIFY(!rig.player.playing());
    QCOMPARE(rig.player.calls.last(), QString("close"));
    QVERIFY(!rig.host.messageOpen);
}

// The failure notice is timed by the other-action settings, not the sound ones. The gap is the
// limit in ticks plus one, for example 20 + 1 = 21 without the setting and 2 s = 8 ticks + 1 = 9
// with it.
void TestTimerActions::mediaFailuresHoldTheQueue_data()
{
    QTest::addColumn<int>("tillCheck");
    QTest::addColumn<int>("tillSecond");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("gap");
    QTest::newRow("open fails, 20 ticks") << 0 << 10 << "open" << 21;
    QTest::newRow("play fails, 20 ticks") << 0 << 10 << "play" << 21;
    QTest::newRow("open fails, 2 s") << 1 << 2 << "open" << 9;
    QTest::newRow("fails while playing") << 0 << 10 << "playing" << 21;
}

void TestTimerActions::mediaFailuresHoldTheQueue()
{
    QFETCH(int, tillCheck);
    QFETCH(int, tillSecond);
    QFETCH(QString, failure);
    QFETCH(int, gap);

    // A failure after the start is only the action's while it has no window.
    const QChar flag = failure == "playing" ? u'0' : u'1';
    ActionRig rig({everyDay(QTime(7, 30), "01", flag, "/missing.wav", "hidden", 2)});
    rig.settings.otherTillCheck = tillCheck;
    rig.settings.otherTillSecond = tillSecond;
    rig.lang.langMainTimerSoundError1 = "e1";
    rig.lang.langMainTimerSoundErrorC = "ec";
    rig.player.failOpen = failure == "open";
    rig.player.failPlay = failure == "play";
    rig.fire();
    // The player fails only after playback has begun, the one case that uses flag '0'.
    if (failure == "playing")
        rig.player.failPlaying();
    QCOMPARE(rig.engine.actionState(), ActionState::Running);
    // Only the error notice shows, not the job's own message.
    QCOMPARE(rig.host.shown.last().line1, QString("e1"));
    QCOMPARE(rig.host.shown.last().caption, QString("ec"));
    QCOMPARE(rig.host.shown.last().icon, 1);
    QVERIFY(std::none_of(rig.host.shown.begin(), rig.host.shown.end(),
                         [](const MessageTexts &t) { return t.line3 == "hidden"; }));
    // The failures are cleared so that the queued job for the same file can start. The count then
    // measures only how long the notice holds the queue.
    rig.player.failOpen = rig.player.failPlay = false;
    QCOMPARE(rig.ticksUntilNextJob(), gap);
}

// A program, file, page, address or command the desktop cannot open is told
// with the message window, naming it, as a media failure is; the job's own
// message does not show and the queue waits as long.
void TestTimerActions::openFailuresAreToldNamingTheTarget_data()
{
    // Named is the text expected in line2 of the notice. Only the mail row differs from the file
    // column, gaining a "mailto:" prefix.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("named");
    QTest::newRow("program") << "03"
                             << "/opt/gone/setup.exe"
                             << "/opt/gone/setup.exe";
    QTest::newRow("file") << "04"
                          << "/home/u/gone.txt"
                          << "/home/u/gone.txt";
    QTest::newRow("web page") << "31"
                              << "http://example.com/"
                              << "http://example.com/";
    QTest::newRow("mail") << "32"
                          << "user@example.com"
                          << "mailto:user@example.com";
    QTest::newRow("command") << "41"
                             << "-c true"
                             << "-c true";
}

void TestTimerActions::openFailuresAreToldNamingTheTarget()
{
    QFETCH(QString, code);
    QFETCH(QString, file);
    QFETCH(QString, named);
    ActionRig rig({everyDay(QTime(7, 30), code, u'1', file, "hidden", 2)});
    rig.lang.langMainOpenError1 = "could not open:";
    rig.lang.langMainOpenError3 = "check it";
    rig.lang.langMainOpenErrorC = "cannot open";
    // Every shell open fails, so the single attempt made at firing produces the notice.
    rig.shell.fail = true;
    rig.fire();
    QCOMPARE(rig.shell.calls.size(), 1);
    QCOMPARE(rig.engine.actionState(), ActionState::Running);
    QVERIFY(!rig.host.shown.isEmpty());
    const MessageTexts &t = rig.host.shown.last();
    QCOMPARE(t.caption, QString("cannot open"));
    QCOMPARE(t.line1, QString("could not open:"));
    QCOMPARE(t.line2, named);
    QCOMPARE(t.line3, QString("check it"));
    QCOMPARE(t.icon, 1);
    QVERIFY(std::none_of(rig.host.shown.begin(), rig.host.shown.end(),
                         [](const MessageTexts &m) { return m.line3 == "hidden"; }));
    rig.shell.fail = false;
    // This is the same 21-tick hold as the media failure rows that wait 20 ticks.
    QCOMPARE(rig.ticksUntilNextJob(), 21);
}

// The gap in ticks is 4 per second of setting (3 s gives 12, 1 s gives 4). Without the setting it
// is 241.
void TestTimerActions::otherActionsHoldTheQueue_data()
{
    QTest::addColumn<int>("tillCheck");
    QTest::addColumn<int>("tillSecond");
    QTest::addColumn<int>("gap");
    QTest::newRow("60 s without the setting") << 0 << 3 << 241;
    QTest::newRow("3 s") << 1 << 3 << 12;
    QTest::newRow("1 s") << 1 << 1 << 4;
}

void TestTimerActions::otherActionsHoldTheQueue()
{
    QFETCH(int, tillCheck);
    QFETCH(int, tillSecond);
    QFETCH(int, gap);
    // The trailing 3 queues three jobs. Firing runs one and leaves two waiting, as checked next.
    ActionRig rig({everyDay(QTime(7, 30), "41", u'0', "true", {}, 3)});
    rig.settings.otherTillCheck = tillCheck;
    rig.settings.otherTillSecond = tillSecond;
    rig.fire();
    QCOMPARE(rig.engine.jobQueue().size(), 2);
    QCOMPARE(rig.ticksUntilNextJob(), gap);
    QCOMPARE(rig.ticksUntilNextJob(), gap);
    // Three commands show that each of the three jobs ran exactly once.
    QCOMPARE(rig.shellCalls(), (QStringList{"command:true", "command:true", "command:true"}));
}

// With nothing queued behind it, a message action ends at the next tick. Its limit drops from 240
// to 0 there, rather than after 240 ticks.
void TestTimerActions::aLoneActionIsOverAtTheNextTick()
{
    ActionRig rig({everyDay(QTime(7, 30), "42", u'1', {}, "hello")});
    rig.fire();
    QCOMPARE(rig.engine.actionLimit(), 240);
    rig.step();
    QCOMPARE(rig.engine.actionLimit(), 0);
    QCOMPARE(rig.engine.actionState(), ActionState::Idle);
    QVERIFY(rig.host.messageOpen); // the window stays until the user closes it
}

void TestTimerActions::okEndsTheActionAndTheNextJobStarts()
{
    // The trailing 2 leaves one job waiting behind the first message.
    ActionRig rig({everyDay(QTime(7, 30), "42", u'1', {}, "one", 2)});
    rig.fire();
    QCOMPARE(rig.engine.jobQueue().size(), 1);
    rig.step();
    // OK closes the window and ends the action. The waiting job is then taken at the very next
    // step, and its own window makes two shown.
    rig.engine.messageWindowOk();
    QVERIFY(!rig.host.messageOpen);
    QCOMPARE(rig.ticksUntilNextJob(), 1);
    QCOMPARE(rig.host.shown.size(), 2);
}

// Before is the state right after firing. Effects lists the calls stopCurrentAction makes, player
// calls before host calls. LimitAfter is actionLimit once it returns.
void TestTimerActions::stopCurrentAction_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("failOpen");
    QTest::addColumn<int>("before");
    QTest::addColumn<QStringList>("effects"); // player and window calls made by the stop
    QTest::addColumn<int>("limitAfter");
    QTest::newRow("playing") << "01"
                             << "0" << false << int(ActionState::Playing)
                             << QStringList{"player:close"} << 0;
    QTest::newRow("running") << "00"
                             << "0" << false << int(ActionState::Running)
                             << QStringList{"host:close"} << 0;
    // The message action is already Idle, so stopping makes no call, leaves the open window alone
    // and keeps the limit at 240.
    QTest::newRow("idle with message window left open")
        << "00"
        << "1" << false << int(ActionState::Idle) << QStringList{} << 240;
    // The file fails to open, and the error notice holds the action Running. Stopping closes that
    // notice.
    QTest::newRow("media error notice")
        << "01"
        << "0" << true << int(ActionState::Running) << QStringList{"host:close"} << 0;
}

void TestTimerActions::stopCurrentAction()
{
    QFETCH(QString, code);
    QFETCH(QString, flag);
    QFETCH(bool, failOpen);
    QFETCH(int, before);
    QFETCH(QStringList, effects);
    QFETCH(int, limitAfter);

    // All rows use the same file; code 00 ignores it.
    ActionRig rig({everyDay(QTime(7, 30), code, flag[0], "/a.wav")});
    rig.player.failOpen = failOpen;
    rig.fire();
    QCOMPARE(int(rig.engine.actionState()), before);
    // The sizes before the stop make the comparison cover only the calls made by
    // stopCurrentAction.
    const qsizetype playerCalls = rig.player.calls.size();
    const qsizetype hostCalls = rig.host.calls.size();
    rig.engine.stopCurrentAction();
    QStringList seen;
    for (qsizetype i = playerCalls; i < rig.player.calls.size(); ++i)
        seen << "player:" + rig.player.calls[i];
    for (qsizetype i = hostCalls; i < rig.host.calls.size(); ++i)
        seen << "host:" + rig.host.calls[i];
    QCOMPARE(seen, effects);
    QCOMPARE(rig.engine.actionState(), ActionState::Idle);
    QCOMPARE(rig.engine.actionLimit(), limitAfter);
}

void TestTimerActions::testButton_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("messageChecked");
    QTest::addColumn<bool>("failOpen");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<QString>("caption"); // empty: nothing shown
    QTest::addColumn<QString>("line2");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("state");

    const int testing = int(ActionState::Testing), notice = int(ActionState::Notice),
              idle = int(ActionState::Idle);
    QTest::newRow("01 with message") << 1 << "/a.wav" << true << false << true << "inC"
                                     << "in21" << 2 << testing;
    QTest::newRow("02 without message") << 2 << "/v.avi" << false << false << true << "inC"
                                        << "in22" << 2 << testing;
    QTest::newRow("04 capital .MP3 plays") << 4 << "/m/SONG.MP3" << true << false << true << "outC"
                                           << "out21" << 2 << testing;
    QTest::newRow("04 .mpeg plays") << 4 << "/m/clip.mpeg" << false << false << true << "outC"
                                    << "out22" << 2 << testing;
    QTest::newRow("04 text file is not tested")
        << 4 << "/m/read.me.txt" << true << false << false << ""
        << "" << 0 << idle;
    QTest::newRow("04 dot in the folder only")
        << 4 << "/m.mp3/readme" << true << false << false << ""
        << "" << 0 << idle;
    QTest::newRow("03 is not tested") << 3 << "/bin/x.wav" << true << false << false << ""
                                      << "" << 0 << idle;
    QTest::newRow("01 that cannot open") << 1 << "/gone.wav" << true << true << false << "errC"
                                         << "err2" << 1 << notice;
}

void TestTimerActions::testButton()
{
    QFETCH(int, code);
    QFETCH(QString, file);
    QFETCH(bool, messageChecked);
    QFETCH(bool, failOpen);
    QFETCH(bool, plays);
    QFETCH(QString, caption);
    QFETCH(QString, line2);
    QFETCH(int, icon);
    QFETCH(int, state);

    // No start time is given, since testAction runs at once without ticks.
    TimerRig rig;
    LanguageTexts &l = rig.lang;
    l.langOptAllTimerTestIn21 = "in21";
    l.langOptAllTimerTestIn22 = "in22";
    l.langOptAllTimerTestInC = "inC";
    l.langOptAllTimerTestOut21 = "out21";
    l.langOptAllTimerTestOut22 = "out22";
    l.langOptAllTimerTestOutC = "outC";
    l.langOptAllTimerTestError2 = "err2";
    l.langOptAllTimerTestErrorC = "errC";
    rig.player.failOpen = failOpen;
    rig.engine.testAction(code, file, messageChecked);
    QCOMPARE(rig.player.playing(), plays);
    QCOMPARE(int(rig.engine.actionState()), state);
    if (caption.isEmpty()) {
        QVERIFY(rig.host.shown.isEmpty());
        QVERIFY(rig.player.calls.isEmpty());
        return;
    }
    // The file is opened exactly as given.
    QCOMPARE(rig.player.calls.first(), "open:" + file);
    QCOMPARE(rig.host.shown.size(), 1);
    QCOMPARE(rig.host.shown[0].caption, caption);
    QCOMPARE(rig.host.shown[0].line2, line2);
    QCOMPARE(rig.host.shown[0].icon, icon);
    // A test runs with no time limit.
    QCOMPARE(rig.engine.actionLimit(), 0);
    // A second test stops the first one.
    if (plays) {
        // Repeating the test first closes the running one. The player's third call (after open and
        // play) and the host's second call (after the first show) are both "close".
        rig.engine.testAction(code, file, messageChecked);
        QCOMPARE(rig.player.calls.mid(2, 1), QStringList{"close"});
        QCOMPARE(rig.host.calls.mid(1, 1), QStringList{"close"});
    }
}

// A file the player opens but then reports it cannot play (from inside
// open(), as a player that loads in the event loop does) says so at once
// instead of claiming to play until stopped.
void TestTimerActions::testOfAnUnplayableFileSaysSo()
{
    TimerRig rig;
    rig.lang.langOptAllTimerTestErrorC = "errC";
    rig.lang.langOptAllTimerTestInC = "inC";
    // The hook runs inside open(), so the failure is reported before testAction can start playing.
    rig.player.duringOpen = [&rig] { rig.player.failPlaying(); };
    rig.engine.testAction(1, "/broken.wav", true);
    QCOMPARE(rig.engine.actionState(), ActionState::Notice);
    QCOMPARE(rig.host.shown.size(), 1);
    QCOMPARE(rig.host.shown[0].caption, QStringLiteral("errC"));
    QVERIFY(!rig.player.playing());
    // The next test of a good file plays as usual.
    rig.engine.testAction(1, "/good.wav", true);
    // The earlier failure leaves nothing behind, and the good file reaches the Testing state.
    QCOMPARE(rig.engine.actionState(), ActionState::Testing);
    QCOMPARE(rig.host.shown.last().caption, QStringLiteral("inC"));
}

// showNotice takes keys into the language texts: three for the lines, then the caption key, then
// the icon. The upper-case caption key still finds the text set under its mixed-case name. The
// unset key and the unknown key both give empty lines.
void TestTimerActions::noticeFromLanguageKeys()
{
    TimerRig rig;
    rig.lang.langMainLauncherNotAdd1 = "full";
    rig.lang.langMainLauncherNotAddC = "launcher";
    rig.engine.showNotice("langMainLauncherNotAdd1", "langMainLauncherNotAdd2", "noSuchKey",
                          "LANGMAINLAUNCHERNOTADDC", 1);
    QCOMPARE(rig.engine.actionState(), ActionState::Notice);
    QCOMPARE(rig.host.shown.size(), 1);
    const MessageTexts expected{"launcher", "full", "", "", 1};
    QCOMPARE(rig.host.shown[0], expected);
    // Stopping a notice closes its window.
    rig.engine.stopCurrentAction();
    QVERIFY(!rig.host.messageOpen);
}

void TestTimerActions::ticksWhileMediaLoadsOnlyQueue()
{
    // The second timer is due one second after the first, so it falls while the first file is
    // still loading.
    ActionRig rig({everyDay(QTime(7, 30), "01", u'0', "/alarm.wav"),
                   everyDay(QTime(7, 30, 1), "41", u'0', "next")});
    // A countdown is installed and started, so one of its steps also falls due during the load.
    rig.engine.lines(TimerKind::Countdown) = {vptest::countdownLine(0, 2)};
    rig.engine.countdownButton();
    bool checked = false;
    rig.player.duringOpen = [&] {
        // The hook runs inside open(), so this step happens mid-load. The new timer is only
        // queued, with no shell call, and the countdown step is held back.
        rig.step(1000); // 07:30:01 arrives while the file loads
        QCOMPARE(rig.engine.jobsQueued(), 2);
        QVERIFY(rig.shellCalls().isEmpty());
        // Its first step, due a second after its start, waits.
        QCOMPARE(rig.engine.countdownState(), CountdownState::Started);
        QCOMPARE(rig.player.calls, QStringList{"open:/alarm.wav"});
        checked = true;
    };
    // Firing drives open(), which runs the hook. The flag below shows that the hook's checks
    // actually ran.
    rig.fire();
    QVERIFY(checked);
    QCOMPARE(rig.engine.actionState(), ActionState::Playing);
    QCOMPARE(rig.player.calls, (QStringList{"open:/alarm.wav", "play"}));
    // The countdown step held back while loading runs at the next tick.
    rig.step();
    QCOMPARE(rig.engine.countdownState(), CountdownState::Running);
    QCOMPARE(rig.engine.countdownRemaining(), 0);
    // When the countdown elapses, the engine saves Playing as the interrupted state and pauses,
    // then closes, the sound.
    rig.step(500); // two seconds after its start
    QCOMPARE(rig.engine.countdownState(), CountdownState::Elapsed);
    QCOMPARE(rig.engine.savedActionState(), ActionState::Playing);
    QCOMPARE(rig.player.calls.mid(2), (QStringList{"pause", "close"}));
}

// QTEST_GUILESS_MAIN gives a main without a GUI application. The .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestTimerActions)
#include "tst_timeractions.moc"
