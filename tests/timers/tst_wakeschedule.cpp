// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "settings/ClockSettings.h"
#include "timers/ClockTime.h"
#include "timers/WakeSchedule.h"

using namespace vp;

// Checks two wake-up sums: how many milliseconds until the timer engine should tick next, and how
// long until the sleep setting comes due.
class TestWakeSchedule : public QObject {
    Q_OBJECT
private slots:
    void timerWake_data();
    void timerWake();
    void sleepDeadline_data();
    void sleepDeadline();
};

void TestWakeSchedule::timerWake_data()
{
    // secondOfMinute and millisecond place now within its minute; dueIn is the next line's due
    // second relative to now; quarter asks for quarter-second ticks while an action is watched;
    // allowed says whether the time windows are open.
    QTest::addColumn<int>("secondOfMinute");
    QTest::addColumn<int>("millisecond");
    QTest::addColumn<qint64>("dueIn"); // seconds from now, -1 none
    QTest::addColumn<bool>("quarter");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("expected");

    // 20.400 s into a minute leaves 60000 - 20400 = 39600 ms to the next minute.
    QTest::newRow("nothing to do: at the next minute")
        << 20 << 400 << qint64(-1) << false << true << 39'600;
    // Due 5 s after the start of this second, with 400 ms of it gone: 5000 - 400 = 4600.
    QTest::newRow("a line due in 5 s") << 20 << 400 << qint64(5) << false << true << 4'600;
    // At 999 ms the next second is 1 ms away.
    QTest::newRow("a line due next second") << 20 << 999 << qint64(1) << false << true << 1;
    // A due second beyond the next minute is capped at that minute, which from second 0 ms 0 is
    // 60000.
    QTest::newRow("a line due hours ahead: still each minute")
        << 0 << 0 << qint64(7200) << false << true << 60'000;
    // Quarter ticks win over the 4600 ms of the due line.
    QTest::newRow("an action supervised: quarter seconds")
        << 20 << 400 << qint64(5) << true << true << 250;
    // With the windows closed, both quarter ticks and due lines are ignored and the wait runs to
    // the minute, 39600 as in the first row.
    QTest::newRow("outside the time windows: work waits for the minute")
        << 20 << 400 << qint64(-1) << true << false << 39'600;
    // A due second that has already been reached gives 1 ms, not 0.
    QTest::newRow("due second already reached: at once")
        << 20 << 400 << qint64(0) << false << true << 1;
}

void TestWakeSchedule::timerWake()
{
    QFETCH(int, secondOfMinute);
    QFETCH(int, millisecond);
    QFETCH(qint64, dueIn);
    QFETCH(bool, quarter);
    QFETCH(bool, allowed);
    QFETCH(int, expected);
    // An arbitrary epoch second; only differences from it matter.
    const qint64 now = 1'800'000'000;
    TimerWakeInputs in;
    in.nowSecond = now;
    in.millisecond = millisecond;
    in.secondOfMinute = secondOfMinute;
    // -1 stands for no line due.
    in.nextDueSecond = dueIn < 0 ? -1 : now + dueIn;
    in.quarterTicks = quarter;
    in.timersAllowed = allowed;
    QCOMPARE(msUntilTimerWake(in), expected);
}

void TestWakeSchedule::sleepDeadline_data()
{
    QTest::addColumn<int>("sleepCheck");
    QTest::addColumn<int>("sleepMinute");
    QTest::addColumn<qint64>("bootMs");
    QTest::addColumn<qint64>("expected");
    // The program started at boot second 1000.
    QTest::newRow("off") << 0 << 30 << qint64(1'000'000) << qint64(-1);
    // A zero or negative minute count turns sleep off just as sleepCheck 0 does, giving -1.
    QTest::newRow("0 minutes: off") << 1 << 0 << qint64(1'000'000) << qint64(-1);
    QTest::newRow("negative minutes: off") << 1 << -5 << qint64(1'000'000) << qint64(-1);
    // bootMs 1000250 is 250 ms after the start at boot second 1000, so 30 minutes (1800000 ms)
    // less 250 remain.
    QTest::newRow("30 minutes from the start")
        << 1 << 30 << qint64(1'000'250) << qint64(1'800'000 - 250);
    // 1060000 is exactly 60 s after the start, so one minute has been reached and the wait is 0.
    QTest::newRow("reached") << 1 << 1 << qint64(1'060'000) << qint64(0);
    // Past the deadline the result stays at 0 rather than going negative.
    QTest::newRow("passed") << 1 << 1 << qint64(1'090'000) << qint64(0);
}

void TestWakeSchedule::sleepDeadline()
{
    QFETCH(int, sleepCheck);
    QFETCH(int, sleepMinute);
    QFETCH(qint64, bootMs);
    QFETCH(qint64, expected);
    ClockSettings s;
    s.sleepCheck = sleepCheck;
    s.sleepMinute = sleepMinute;
    // startSeconds is the boot second at which the program started; updateRunTimes brings t up to
    // the given boot millisecond before the deadline is asked for.
    ClockTime t;
    t.startSeconds = 1000;
    updateRunTimes(t, bootMs);
    QCOMPARE(msUntilSleepDue(s, t), expected);
}

QTEST_GUILESS_MAIN(TestWakeSchedule)
#include "tst_wakeschedule.moc"
