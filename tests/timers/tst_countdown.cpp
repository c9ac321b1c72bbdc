// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TimerRig.h"

using namespace vp;
using vptest::countdownLine;
using vptest::everyDay;
using vptest::TimerRig;

namespace {

// The fixed date that every rig clock in this file starts on.
const QDate kMonday(2026, 3, 2);

// Formats the countdown as state/remaining, for example Running/3. The names are indexed by the
// state's integer value, so their order has to follow CountdownState's values.
QString stateText(const TimerEngine &e)
{
    static const char *names[] = {"Idle", "Started", "Running", "Elapsed", "Paused"};
    return QStringLiteral("%1/%2").arg(names[int(e.countdownState())]).arg(e.countdownRemaining());
}

} // namespace

class TestCountdown : public QObject {
    Q_OBJECT
private slots:
    void stateMachine_data();
    void stateMachine();
    void notInUse_data();
    void notInUse();
    void onlyTheFirstLineRuns();
    void aPickedLineRuns();
    void interruptedSoundResumesAtItsPosition();
    void interruptedActionKeepsItsTicks();
    void aResumeLeavesAnOpenMessageAlone();
    void interruptedTestIsNotResumed();
    void anotherSoundEndingLeavesTheCountdownRunning();
    void countsItsOwnSeconds_data();
    void countsItsOwnSeconds();
    void nextStepIsAskedOnTheBootCounter();
    void aClockSetBackNeitherStepsBackNorJumps_data();
    void aClockSetBackNeitherStepsBackNorJumps();
};

// Each op is button, pause or stop; anything else becomes four rig ticks, one second change in
// these rows. Remaining is read after the op, so an n-second line shows n − 1 straight after the
// button.
void TestCountdown::stateMachine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("expected"); // state/remaining after each op, "!" when fired
    const QString tenSeconds = countdownLine(0, 10, "42", u'1');
    QStringList ops{"button"}, expected{"Started/9"};
    // Nine second changes count remaining down from 8 to 0 while Running. The tenth change, added
    // after the loop, fires the line and drops to Idle/0.
    for (int i = 8; i >= 0; --i) {
        ops << "second";
        expected << QStringLiteral("Running/%1").arg(i);
    }
    ops << "second";
    expected << "Idle/0!";
    QTest::newRow("10 seconds fire at the 10th change") << tenSeconds << ops << expected;
    QTest::newRow("1 second fires at the first change")
        << countdownLine(0, 1, "42", u'1') << QStringList{"button", "second"}
        << QStringList{"Started/0", "Idle/0!"};
    // A zero-second line does not fire at the button; like the one-second line, it waits for the
    // first second change.
    QTest::newRow("0 seconds fire at the first change")
        << countdownLine(0, 0, "42", u'1') << QStringList{"button", "second"}
        << QStringList{"Started/0", "Idle/0!"};
    // 2 min 5 s is 125 s, so the start shows 124 and the first change shows 123.
    QTest::newRow("minutes count")
        << countdownLine(2, 5, "42", u'1') << QStringList{"button", "second"}
        << QStringList{"Started/124", "Running/123"};
    // The second button press pauses. Seconds that pass while Paused leave remaining at 3, and the
    // third press resumes into Running, not Started, from that same 3.
    QTest::newRow("button pauses and resumes")
        << countdownLine(0, 5, "42", u'1')
        << QStringList{"button", "second", "button", "second", "second", "button", "second"}
        << QStringList{"Started/4", "Running/3", "Paused/3", "Paused/3",
                       "Paused/3",  "Running/3", "Running/2"};
    // Pausing straight after the start also resumes into Running, with the 4 kept.
    QTest::newRow("pause while started")
        << countdownLine(0, 5, "42", u'1')
        << QStringList{"button", "pause", "second", "button", "second"}
        << QStringList{"Started/4", "Paused/4", "Paused/4", "Running/4", "Running/3"};
    // Stop after remaining has reached 0 returns to Idle without a message, and later seconds do
    // not fire it.
    QTest::newRow("stop never fires")
        << countdownLine(0, 2, "42", u'1')
        << QStringList{"button", "second", "stop", "second", "second"}
        << QStringList{"Started/1", "Running/0", "Idle/0", "Idle/0", "Idle/0"};
    // Stop while Paused keeps the shown remaining of 1. The next button press starts the line
    // again, shown as Started/1.
    QTest::newRow("stop while paused")
        << countdownLine(0, 2, "42", u'1') << QStringList{"button", "pause", "stop", "button"}
        << QStringList{"Started/1", "Paused/1", "Idle/1", "Started/1"};
    // With no countdown started, pause and stop change nothing and a passing second fires nothing.
    QTest::newRow("pause and stop do nothing when idle")
        << countdownLine(0, 2, "42", u'1') << QStringList{"pause", "stop", "second"}
        << QStringList{"Idle/0", "Idle/0", "Idle/0"};
}

// Runs the ops in order on one rig and records state/remaining after each, with ! when the host's
// list of shown messages grew during that op. The whole sequence is then compared at once.
void TestCountdown::stateMachine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, ops);
    QFETCH(QStringList, expected);

    TimerRig rig(QDateTime(kMonday, QTime(7, 0, 0, 500)));
    rig.engine.lines(TimerKind::Countdown) = {line};
    rig.tick();
    QStringList seen;
    for (const QString &op : ops) {
        // Counted before the op, so ! marks only a message that this op showed.
        const qsizetype shown = rig.host.shown.size();
        if (op == "button")
            rig.engine.countdownButton();
        else if (op == "pause")
            rig.engine.countdownPause();
        else if (op == "stop")
            rig.engine.countdownStop();
        else
            rig.ticks(4);
        seen << stateText(rig.engine) + (rig.host.shown.size() > shown ? "!" : "");
    }
    QCOMPARE(seen, expected);
}

// The first line of each list cannot run. The test expects that line, or the built-in line for an
// empty list, to be reported as the current countdown.
void TestCountdown::notInUse_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("expectedCurrent");
    QTest::newRow("empty list uses the built-in line")
        << QStringList{} << QString::fromUtf16(kBuiltInCountdownLine);
    const QString off = countdownLine(0, 10, "01", u'1', "/a.wav", {}, u'0');
    // The second line is usable, but the button reports only the unusable first line.
    QTest::newRow("first line not in use") << QStringList{off, countdownLine(0, 3)} << off;
    QString damaged = countdownLine(0, 10);
    // Puts a letter into characters 4 to 7 of an otherwise valid line.
    damaged.replace(4, 4, "00x0");
    QTest::newRow("minutes not a number") << QStringList{damaged} << damaged;
    QString noAction = countdownLine(0, 10);
    // Characters 12 and 13 become **.
    noAction.replace(12, 2, "**");
    QTest::newRow("action **") << QStringList{noAction} << noAction;
}

void TestCountdown::notInUse()
{
    QFETCH(QStringList, list);
    QFETCH(QString, expectedCurrent);

    TimerRig rig;
    rig.lang.langMainCountdownNotUse1 = "not";
    rig.lang.langMainCountdownNotUse3 = "used";
    rig.lang.langMainCountdownNotUseC = "countdown";
    rig.engine.lines(TimerKind::Countdown) = list;
    rig.engine.countdownButton();
    QCOMPARE(rig.engine.countdownState(), CountdownState::Idle);
    QCOMPARE(rig.engine.currentCountdown(), expectedCurrent);
    QVERIFY(rig.engine.infoShown());
    QCOMPARE(rig.engine.actionState(), ActionState::Idle);
    QCOMPARE(rig.host.shown.size(), 1);
    QCOMPARE(rig.host.shown[0], (MessageTexts{"countdown", "not", "", "used", 1}));
    rig.ticks(20);
    QCOMPARE(rig.engine.countdownState(), CountdownState::Idle);
    rig.engine.messageWindowOk();
    QVERIFY(!rig.engine.infoShown());
}

// Two button presses, each followed by five seconds (4 × 5 ticks), both run the first line's
// command. The second line never runs, although its own time is shorter.
void TestCountdown::onlyTheFirstLineRuns()
{
    TimerRig rig;
    rig.engine.lines(TimerKind::Countdown) = {countdownLine(0, 2, "41", u'0', "first"),
                                              countdownLine(0, 1, "41", u'0', "second")};
    rig.engine.countdownButton();
    rig.ticks(4 * 5);
    rig.engine.countdownButton();
    rig.ticks(4 * 5);
    QCOMPARE(rig.shellCalls(), (QStringList{"command:first", "command:first"}));
}

void TestCountdown::aPickedLineRuns()
{
    // The pop-up menu starts any line of the list, not only the first.
    TimerRig rig;
    const QStringList list = {countdownLine(0, 2, "41", u'0', "first"),
                              countdownLine(0, 1, "41", u'0', "second")};
    rig.engine.lines(TimerKind::Countdown) = list;
    // Starting any line while another runs returns false.
    QVERIFY(rig.engine.startCountdown(list[1]));
    QVERIFY(!rig.engine.startCountdown(list[0])); // already running
    rig.engine.countdownPause();
    // Twelve ticks, three seconds, pass while paused without firing the one-second line; four
    // ticks after the resume it fires once.
    rig.ticks(12);
    rig.engine.countdownResume();
    rig.ticks(4);
    QCOMPARE(rig.shellCalls(), QStringList{"command:second"});
}

// When the countdown fires, the alarm's sound is paused and closed and its position is kept. When
// the countdown's own sound ends, the alarm file is reopened, sought to the kept position and
// played to its end. No message window is shown at either point.
void TestCountdown::interruptedSoundResumesAtItsPosition()
{
    TimerRig rig(QDateTime(kMonday, QTime(7, 29, 59, 750)));
    // Length of the fake player's sound for both files; the resumed alarm takes it as its
    // actionLimit of 60,000.
    rig.player.length = 60'000;
    rig.engine.lines(TimerKind::Standard) = {everyDay(QTime(7, 30), "01", u'0', "/alarm.wav")};
    rig.engine.lines(TimerKind::Countdown) = {countdownLine(0, 2, "01", u'0', "/cd.wav")};
    rig.tick();
    rig.step(); // 07:30:00, the alarm plays
    QCOMPARE(rig.engine.actionState(), ActionState::Playing);
    rig.engine.countdownButton();
    // Set after the button, so this is the position the player reports when the countdown fires
    // and the one that must be saved.
    rig.player.position = 12'345;
    rig.ticks(8); // 07:30:02, the countdown fires
    QCOMPARE(rig.engine.countdownState(), CountdownState::Elapsed);
    QCOMPARE(rig.player.calls,
             (QStringList{"open:/alarm.wav", "play", "pause", "close", "open:/cd.wav", "play"}));
    QCOMPARE(rig.player.fileName(), QString("/cd.wav"));
    // Ten more ticks, with the sound short of its end, keep the countdown Elapsed.
    rig.ticks(10);
    QCOMPARE(rig.engine.countdownState(), CountdownState::Elapsed);
    // 59,945 is 55 ms short of the 60,000 length; the next step treats the sound as ended.
    rig.player.position = 59'945; // the countdown's sound reaches its end
    rig.step();
    QCOMPARE(rig.engine.countdownState(), CountdownState::Idle);
    // The first six calls are the ones checked above; the rest must be exactly the resume
    // sequence.
    QCOMPARE(rig.player.calls.mid(6),
             (QStringList{"close", "open:/alarm.wav", "seek:12345", "play"}));
    QCOMPARE(rig.engine.actionState(), ActionState::Playing);
    QCOMPARE(rig.engine.actionLimit(), 60'000);
    QCOMPARE(rig.player.position, 12'345);
    QVERIFY(rig.host.shown.isEmpty());
    // The resumed alarm ends as usual.
    rig.player.position = 59'945;
    rig.step();
    QCOMPARE(rig.engine.actionState(), ActionState::Idle);
    QCOMPARE(rig.player.calls.last(), QString("close"));
}

// An action that counts ticks, interrupted by the countdown, keeps its count and resumes from it
// once the countdown's message is confirmed.
void TestCountdown::interruptedActionKeepsItsTicks()
{
    TimerRig rig(QDateTime(kMonday, QTime(7, 29, 59, 750)));
    rig.lang.langMainCountdownExeCap1 = "countdown";
    // With the last argument 2, one job is left in the queue after the first starts, and it is
    // still there at the end.
    rig.engine.lines(TimerKind::Standard) = {everyDay(QTime(7, 30), "00", u'0', {}, {}, 2)};
    rig.engine.lines(TimerKind::Countdown) = {countdownLine(0, 1, "42", u'1', {}, "tea")};
    rig.tick();
    rig.step(); // 07:30:00: the first job runs, the second waits
    rig.ticks(10);
    QCOMPARE(rig.engine.actionCount(), 10);
    rig.engine.countdownButton();
    rig.ticks(4); // a second after its start it fires, after three more counted ticks
    QCOMPARE(rig.engine.savedActionState(), ActionState::Running);
    QCOMPARE(rig.engine.savedPosition(), 13);
    QCOMPARE(rig.host.shown.last().caption, QString("countdown"));
    QCOMPARE(rig.host.shown.last().line3, QString("tea"));
    QCOMPARE(rig.host.shown.last().icon, 12);
    const qsizetype shown = rig.host.shown.size();
    // Confirming the message ends the countdown; the following step restores the saved Running
    // state with its count of 13.
    rig.engine.messageWindowOk();
    rig.step();
    QCOMPARE(rig.engine.countdownState(), CountdownState::Idle);
    QCOMPARE(rig.engine.actionState(), ActionState::Running);
    QCOMPARE(rig.engine.actionLimit(), 240);
    QCOMPARE(rig.engine.actionCount(), 13);
    // It had no message window when it was interrupted, and gets none now.
    QCOMPARE(rig.host.shown.size(), shown);
    QVERIFY(!rig.host.messageOpen);
    QCOMPARE(rig.engine.jobQueue().size(), 1);
}

// The countdown's message is still open when its action's time runs out and
// the interrupted action resumes: the message stays as it is, neither
// blanked nor replaced, until the user closes it.
void TestCountdown::aResumeLeavesAnOpenMessageAlone()
{
    TimerRig rig(QDateTime(kMonday, QTime(7, 29, 59, 750)));
    rig.settings.otherTillCheck = 1;
    rig.settings.otherTillSecond = 2; // the countdown's message action lasts 7 ticks
    rig.lang.langMainCountdownExeCap1 = "countdown";
    rig.engine.lines(TimerKind::Standard) = {everyDay(QTime(7, 30), "00", u'0', {}, {}, 2)};
    rig.engine.lines(TimerKind::Countdown) = {countdownLine(0, 1, "00", u'1', {}, "tea")};
    rig.tick();
    rig.step(); // 07:30:00: a Running action without a message, another job waits
    QCOMPARE(rig.engine.actionState(), ActionState::Running);
    rig.engine.countdownButton();
    rig.ticks(8); // the countdown fires and shows its message
    QCOMPARE(rig.engine.countdownState(), CountdownState::Elapsed);
    QCOMPARE(rig.host.shown.last().line3, QString("tea"));
    const qsizetype shown = rig.host.shown.size();
    const QStringList callsBefore = rig.host.calls;
    rig.ticks(12); // its action's time runs out; the interrupted action resumes
    QCOMPARE(rig.engine.countdownState(), CountdownState::Idle);
    QCOMPARE(rig.host.shown.size(), shown);
    // Comparing the full call log, not only shown, also catches a close or a clear of the open
    // window.
    QCOMPARE(rig.host.calls, callsBefore);
    QVERIFY(rig.host.messageOpen);
    QCOMPARE(rig.host.shown.last().caption, QString("countdown"));
    QCOMPARE(rig.host.shown.last().line3, QString("tea"));
}

// A test action interrupted by a countdown is closed and not reopened. After the countdown ends,
// the player log holds only the test's open, play and close, and no message stays open.
void TestCountdown::interruptedTestIsNotResumed()
{
    TimerRig rig(QDateTime(kMonday, QTime(7, 0, 0, 500)));
    rig.engine.lines(TimerKind::Countdown) = {countdownLine(0, 1, "00", u'0')};
    rig.tick();
    rig.engine.testAction(1, "/t.wav", true);
    QCOMPARE(rig.engine.actionState(), ActionState::Testing);
    rig.engine.countdownButton();
    rig.ticks(4);
    QCOMPARE(rig.player.calls, (QStringList{"open:/t.wav", "play", "close"}));
    rig.ticks(8);
    QCOMPARE(rig.engine.countdownState(), CountdownState::Idle);
    QCOMPARE(rig.player.calls.size(), 3);
    QVERIFY(!rig.host.messageOpen);
}

// The alarm's sound ending on its own must neither stop nor advance the countdown.
void TestCountdown::anotherSoundEndingLeavesTheCountdownRunning()
{
    TimerRig rig(QDateTime(kMonday, QTime(7, 29, 59, 750)));
    rig.engine.lines(TimerKind::Standard) = {everyDay(QTime(7, 30), "01", u'0', "/alarm.wav")};
    rig.engine.lines(TimerKind::Countdown) = {countdownLine(1, 0)};
    rig.tick();
    rig.engine.countdownButton();
    rig.step(); // 07:30:00
    QCOMPARE(rig.engine.actionState(), ActionState::Playing);
    rig.player.finish();
    rig.ticks(4);
    QCOMPARE(rig.engine.actionState(), ActionState::Idle);
    QCOMPARE(rig.engine.countdownState(), CountdownState::Running);
    // A second and a quarter since its start: one step of its own.
    QCOMPARE(rig.engine.countdownRemaining(), 58);
}

// Scripts run in order. wait n wakes the rig until n ms of boot time have passed; set n moves the
// wall clock by n ms; suspend n advances the rig clock by n ms at once; pause and resume call the
// engine.
void TestCountdown::countsItsOwnSeconds_data()
{
    QTest::addColumn<QTime>("startAt");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<qint64>("firesAfterMs"); // of the boot counter since the start

    // The clock wakes 20 ms after each of the countdown's steps.
    QTest::newRow("a minute started 50 s into the minute")
        << QTime(7, 0, 50, 300) << 1 << QStringList{} << qint64(60'020);
    // Three minutes is 180 steps, and the wake comes 20 ms after the last one, at 180,020 ms;
    // wall-clock jumps must not move it.
    QTest::newRow("the clock set 2 h forward does not count")
        << QTime(7, 0, 10) << 3 << QStringList{"wait 10000", "set 7200000"} << qint64(180'020);
    QTest::newRow("the clock set back an hour does not hold it")
        << QTime(7, 0, 10) << 3 << QStringList{"wait 10000", "set -3600000"} << qint64(180'020);
    // A suspend moves the boot counter, so its 100 s count toward the 180 s.
    QTest::newRow("a suspend counts")
        << QTime(7, 0, 10) << 3 << QStringList{"wait 10000", "suspend 100000"} << qint64(180'020);
    // Trace: the wait ends at the wake at 10,020 ms and the suspend adds 600,000. The tick at
    // 610,020 is the first after the 60 s end, so the countdown fires there.
    QTest::newRow("a suspend past its end fires at the wake")
        << QTime(7, 0, 10) << 1 << QStringList{"wait 10000", "suspend 600000"} << qint64(610'020);
    // Paused at 3.02 s for 30 s: the rest, 6.98 s, runs after the resume.
    QTest::newRow("a pause holds it, fraction and all")
        << QTime(7, 0, 10) << 0 << QStringList{"wait 3000", "pause", "suspend 30000", "resume"}
        << qint64(40'020);
}

// Starts the row's line on a fresh rig and drives it only through the script and wakes; a
// zero-minute row uses a 10-second line instead.
void TestCountdown::countsItsOwnSeconds()
{
    QFETCH(QTime, startAt);
    QFETCH(int, minutes);
    QFETCH(QStringList, script);
    QFETCH(qint64, firesAfterMs);
    TimerRig rig(QDateTime(kMonday, startAt));
    rig.engine.lines(TimerKind::Countdown) = {
        countdownLine(minutes, minutes == 0 ? 10 : 0, "00", u'1', {}, "tea")};
    rig.tick();
    const qint64 start = rig.clock.millisecondsSinceBoot();
    QVERIFY(rig.engine.startCountdown());
    qint64 firedAfter = -1;
    // Records the boot time of the first tick after which the host has shown a message.
    auto tick = [&] {
        rig.tick();
        if (firedAfter < 0 && !rig.host.shown.isEmpty())
            firedAfter = rig.clock.millisecondsSinceBoot() - start;
    };
    // Woken as the running clock is: 20 ms after the countdown's next step.
    auto wake = [&] {
        // -1 means no step is pending, as while paused; the rig then jumps a second.
        const qint64 ms = rig.engine.msUntilCountdownStep();
        rig.clock.advanceMs(ms < 0 ? 1000 : ms + 20);
        tick();
    };
    for (const QString &op : script) {
        const QStringList f = op.split(u' ');
        if (f[0] == "wait") {
            // Wakes until the target is reached; the last wake can overshoot it by up to a step
            // plus 20 ms, and the row values include this.
            const qint64 until = rig.clock.millisecondsSinceBoot() + f[1].toLongLong();
            while (rig.clock.millisecondsSinceBoot() < until)
                wake();
        } else if (f[0] == "set") {
            // Moves only the wall clock, tells the engine, then ticks once.
            rig.clock.set(rig.clock.localNow().addMSecs(f[1].toLongLong()));
            rig.engine.clockChanged();
            tick();
        } else if (f[0] == "suspend") {
            // One jump of the rig clock with a single tick after it, as at a wake from suspend.
            rig.clock.advanceMs(f[1].toLongLong());
            tick();
        } else if (f[0] == "pause") {
            rig.engine.countdownPause();
        } else {
            rig.engine.countdownResume();
        }
    }
    // At most 1000 wakes, so a countdown that never fires ends the loop with firedAfter still -1
    // and fails the comparison.
    for (int i = 0; i < 1000 && firedAfter < 0; ++i)
        wake();
    QCOMPARE(firedAfter, firesAfterMs);
    QCOMPARE(rig.host.shown.size(), 1);
    QCOMPARE(rig.host.shown.first().line3, QString("tea"));
}

// msUntilCountdownStep reads the rig clock whenever it is called, is -1 while nothing counts, and
// never goes below 0.
void TestCountdown::nextStepIsAskedOnTheBootCounter()
{
    TimerRig rig(QDateTime(kMonday, QTime(7, 0, 0, 600)));
    rig.engine.lines(TimerKind::Countdown) = {countdownLine(0, 5)};
    rig.tick();
    QCOMPARE(rig.engine.msUntilCountdownStep(), qint64(-1));
    rig.engine.countdownButton();
    // Started 600 ms past the second, the first step is a full 1000 ms away, not aligned to the
    // wall clock's second.
    QCOMPARE(rig.engine.msUntilCountdownStep(), qint64(1000));
    // Asked between ticks, it reads the clock itself.
    rig.clock.advanceMs(300);
    QCOMPARE(rig.engine.msUntilCountdownStep(), qint64(700));
    // A step the tick has not taken yet is due now.
    rig.clock.advanceMs(1200);
    // 1500 ms have passed without a tick, so the first step is 500 ms overdue and is reported as
    // 0.
    QCOMPARE(rig.engine.msUntilCountdownStep(), qint64(0));
    rig.tick();
    QCOMPARE(rig.engine.countdownState(), CountdownState::Running);
    // After the tick takes that step, the next one is at 2000 ms, 500 ms away.
    QCOMPARE(rig.engine.msUntilCountdownStep(), qint64(500));
    rig.engine.countdownPause();
    QCOMPARE(rig.engine.msUntilCountdownStep(), qint64(-1));
    // Ten paused seconds do not count. After the resume the 500 ms left is kept, and remaining is
    // still 5 − 1 − 1 = 3.
    rig.clock.advanceMs(10'000);
    rig.tick();
    rig.engine.countdownResume();
    QCOMPARE(rig.engine.msUntilCountdownStep(), qint64(500));
    QCOMPARE(rig.engine.countdownRemaining(), 3);
}

void TestCountdown::aClockSetBackNeitherStepsBackNorJumps_data()
{
    QTest::addColumn<QTime>("startAt");
    QTest::addColumn<qint64>("backMs");
    // A step back of up to 2 s is a correction the lists are not evaluated
    // again for; a longer one lives through its seconds again.
    QTest::newRow("a second") << QTime(7, 0, 10, 300) << qint64(1000);
    QTest::newRow("two seconds") << QTime(7, 0, 10, 300) << qint64(2000);
    QTest::newRow("three seconds") << QTime(7, 0, 10, 300) << qint64(3000);
    // Starting at 07:00:01.3, ten seconds back crosses into 06:59.
    QTest::newRow("into the minute before") << QTime(7, 0, 1, 300) << qint64(10'000);
    QTest::newRow("an hour") << QTime(7, 0, 10, 300) << qint64(3'600'000);
    QTest::newRow("half a second") << QTime(7, 0, 10, 300) << qint64(500);
}

// Its shown seconds follow the boot counter alone, at every wake: a clock
// set back takes none of them back and adds none.
void TestCountdown::aClockSetBackNeitherStepsBackNorJumps()
{
    QFETCH(QTime, startAt);
    QFETCH(qint64, backMs);
    TimerRig rig(QDateTime(kMonday, startAt));
    rig.engine.lines(TimerKind::Countdown) = {countdownLine(1, 0, "00", u'1', {}, "tea")};
    rig.tick();
    const qint64 start = rig.clock.millisecondsSinceBoot();
    QVERIFY(rig.engine.startCountdown());
    QStringList seen, expected;
    auto check = [&](const QString &when) {
        // The expected text comes from boot time alone: whole seconds since the start, where 0
        // gives Started/59 and n gives Running/59 − n.
        const qint64 steps = (rig.clock.millisecondsSinceBoot() - start) / 1000;
        seen << when + ": " + stateText(rig.engine);
        expected << when + ": " +
                        (steps == 0 ? QStringLiteral("Started/59")
                                    : QStringLiteral("Running/%1").arg(59 - steps));
    };
    for (int i = 0; i < 18; ++i) {
        rig.step();
        check(QStringLiteral("%1 ms").arg(rig.clock.millisecondsSinceBoot() - start));
    }
    // Read before the set back, so it can be shown unchanged afterwards.
    const qint64 untilStep = rig.engine.msUntilCountdownStep();
    rig.clock.set(rig.clock.localNow().addMSecs(-backMs));
    rig.engine.clockChanged();
    rig.tick();
    check(QStringLiteral("set back"));
    QCOMPARE(rig.engine.msUntilCountdownStep(), untilStep);
    // Twenty-four more steps after the set back, each checked against boot time.
    for (int i = 0; i < 4 * 6; ++i) {
        rig.step();
        check(QStringLiteral("%1 ms").arg(rig.clock.millisecondsSinceBoot() - start));
    }
    QCOMPARE(seen, expected);
    QVERIFY(rig.host.shown.isEmpty());
}

// Builds a main that runs the slots without a GUI; the moc include is needed for the Q_OBJECT
// class declared in this .cpp.
QTEST_GUILESS_MAIN(TestCountdown)
#include "tst_countdown.moc"
