// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TimerRig.h"

#include <QTimeZone>

using namespace vp;
using vptest::everyDay;
using vptest::periodical;
using vptest::schedule;
using vptest::TimerRig;

namespace {

const QDate kMonday(2026, 3, 2);

// The clock time of each job queued by one tick.
QStringList tickAndRecord(TimerRig &rig, const QString &format = QStringLiteral("HH:mm:ss"))
{
    const qint64 before = rig.engine.jobsQueued();
    rig.tick();
    QStringList out;
    for (qint64 i = before; i < rig.engine.jobsQueued(); ++i)
        out << rig.clock.localNow().toString(format);
    return out;
}

} // namespace

class TestCatchUp : public QObject {
    Q_OBJECT
private slots:
    void lateTickCatchesUpEverySecond_data();
    void lateTickCatchesUpEverySecond();
    void countdownStaysExactAcrossALateTick();
    void longGapListsMissedTimersAndRunsNone();
    void countdownAcrossALongGap_data();
    void countdownAcrossALongGap();
    void clockSetBackFiresWhatItPassesAgain();
    void repeatedDaylightSavingHourFiresTwice();
    void sleepingThroughQuietSecondsKeepsTheGuards();
    void wakingOnceAMinuteFiresEachLineOnce_data();
    void wakingOnceAMinuteFiresEachLineOnce();
    void nextDueSecondFollowsTheLists();
    void nextDueSecondStopsAtAZoneTransition();
};

void TestCatchUp::lateTickCatchesUpEverySecond_data()
{
    QTest::addColumn<int>("lateSeconds");
    QTest::newRow("2 s") << 2;
    QTest::newRow("59 s") << 59;
    QTest::newRow("60 s, the longest caught up") << 60;
}

void TestCatchUp::lateTickCatchesUpEverySecond()
{
    QFETCH(int, lateSeconds);
    // Ticks stop at 07:29:40.250; the late one comes lateSeconds later.
    const QTime gapStart(7, 29, 40);
    TimerRig rig(QDateTime(kMonday, QTime(7, 29, 38, 250)));
    QStringList standard;
    QStringList expected; // kind tag and index of each job, in firing order
    for (int s = 1; s <= lateSeconds; ++s) {
        const QTime at = gapStart.addSecs(s);
        standard << everyDay(at);
        expected << QStringLiteral("tr%1").arg(s - 1, 4, 10, QLatin1Char('0'));
        if (s == 2)
            expected << QStringLiteral("ts0000");
        if (at == QTime(7, 30))
            expected << QStringLiteral("tp0000");
    }
    // Past the gap: must not fire.
    standard << everyDay(gapStart.addSecs(lateSeconds + 30));
    rig.engine.lines(TimerKind::Standard) = standard;
    rig.engine.lines(TimerKind::Schedule) = {schedule(QDateTime(kMonday, gapStart.addSecs(2)))};
    rig.engine.lines(TimerKind::Periodical) = {periodical(7, 30, 7, 31, 60)};
    rig.tick();
    rig.ticks(8); // to 07:29:40.250
    QCOMPARE(rig.engine.jobsQueued(), 0);

    rig.clock.advanceMs(lateSeconds * 1000);
    rig.tick();
    rig.ticks(8);
    QStringList jobs{rig.engine.currentJob().left(6)};
    for (const QString &job : rig.engine.jobQueue())
        jobs << job.left(6);
    QCOMPARE(jobs, expected);
    QCOMPARE(rig.engine.jobsQueued(), qint64(expected.size()));
    QVERIFY(rig.host.shown.isEmpty()); // nothing reported as missed
}

void TestCatchUp::countdownStaysExactAcrossALateTick()
{
    auto firingTime = [](bool late) {
        TimerRig rig(QDateTime(kMonday, QTime(9, 0, 0, 100)));
        rig.engine.lines(TimerKind::Countdown) = {vptest::countdownLine(0, 10)};
        rig.tick();
        rig.engine.startCountdown();
        for (int i = 0; i < 80; ++i) {
            rig.clock.advanceMs(late && i == 10 ? 5000 : 250);
            rig.tick();
            if (rig.engine.countdownState() != CountdownState::Started &&
                rig.engine.countdownState() != CountdownState::Running)
                return rig.clock.localNow().time();
        }
        return QTime();
    };
    // Ten seconds after the start, late tick or not.
    QCOMPARE(firingTime(false), QTime(9, 0, 10, 100));
    QCOMPARE(firingTime(true), QTime(9, 0, 10, 100));
}

void TestCatchUp::longGapListsMissedTimersAndRunsNone()
{
    TimerRig rig(QDateTime(kMonday, QTime(7, 0, 0, 500)));
    rig.lang.langMainTimerMissed1 = QStringLiteral("Missed:");
    rig.lang.langMainTimerMissedItem = QStringLiteral("missed");
    rig.lang.langMainTimerMissedC = QStringLiteral("Missed timers");
    rig.engine.lines(TimerKind::Standard) = {
        everyDay(QTime(8, 0), "14", u'1', {}, QStringLiteral("power off")),
        everyDay(QTime(8, 30), "03", u'1', QStringLiteral("/usr/bin/true"),
                 QStringLiteral("run a program")),
        everyDay(QTime(9, 0, 5), "00", u'1', {}, QStringLiteral("after the gap"))};
    rig.tick();
    rig.ticks(4);
    // Suspended for two hours: the boot counter runs on, as CLOCK_BOOTTIME does.
    rig.clock.advanceMs(2 * 3600 * 1000);
    rig.tick();
    QCOMPARE(rig.engine.jobsQueued(), 0);
    QVERIFY(rig.session.calls.isEmpty());
    QVERIFY(rig.shell.calls.isEmpty());
    QCOMPARE(rig.host.shown.size(), 1);
    const MessageTexts &t = rig.host.shown.first();
    QCOMPARE(t.caption, QStringLiteral("Missed timers"));
    QCOMPARE(t.line1, QStringLiteral("Missed:"));
    QCOMPARE(t.line2, QStringLiteral("missed 2026-03-02 08:00:00  power off\n"
                                     "missed 2026-03-02 08:30:00  run a program"));
    QCOMPARE(t.icon, int(IconNotice));
    // Life goes on: the next alarm after the gap fires as usual, once.
    rig.ticks(5 * 4 + 2);
    QCOMPARE(rig.engine.jobsQueued(), 1);
    QCOMPARE(rig.host.shown.size(), 2);
    QCOMPARE(rig.host.shown.last().line3, QStringLiteral("after the gap"));
}

void TestCatchUp::countdownAcrossALongGap_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("fires");
    QTest::addColumn<int>("remaining");
    QTest::newRow("its time passed: fires at once") << 5 << true << 0;
    // 20 minutes = 1199 after start; 2 steps, the jump (600), 1 step
    QTest::newRow("its time still ahead: counts the gap") << 20 << false << 1199 - 2 - 600;
}

void TestCatchUp::countdownAcrossALongGap()
{
    QFETCH(int, minutes);
    QFETCH(bool, fires);
    QFETCH(int, remaining);
    TimerRig rig(QDateTime(kMonday, QTime(9, 0, 0, 100)));
    rig.engine.lines(TimerKind::Countdown) = {
        vptest::countdownLine(minutes, 0, "00", u'1', {}, QStringLiteral("tea"))};
    rig.tick();
    rig.engine.startCountdown();
    rig.ticks(4); // the first step: Started -> Running
    rig.ticks(4);
    rig.clock.advanceMs(10 * 60 * 1000);
    rig.tick();
    if (fires) {
        // Fired, its message shown, and (nothing interrupted) over.
        QCOMPARE(rig.host.shown.size(), 1);
        QCOMPARE(rig.host.shown[0].line3, QStringLiteral("tea"));
        QCOMPARE(rig.engine.countdownState(), CountdownState::Idle);
    } else {
        QCOMPARE(rig.engine.countdownState(), CountdownState::Running);
        QCOMPARE(rig.engine.countdownRemaining(), remaining);
        QVERIFY(rig.host.shown.isEmpty());
    }
}

void TestCatchUp::clockSetBackFiresWhatItPassesAgain()
{
    TimerRig rig(QDateTime(kMonday, QTime(7, 29, 55)));
    rig.engine.lines(TimerKind::Standard) = {everyDay(QTime(7, 30)), everyDay(QTime(7, 30, 40))};
    QStringList fired = tickAndRecord(rig);
    for (int i = 0; i < 40; ++i) {
        rig.clock.advanceMs(250);
        fired << tickAndRecord(rig);
    }
    QCOMPARE(fired, QStringList{"07:30:00"});
    // Set back by a minute (the boot counter does not move back).
    rig.clock.set(rig.clock.localNow().addSecs(-60));
    for (int i = 0; i < 4 * 100; ++i) {
        rig.clock.advanceMs(250);
        fired << tickAndRecord(rig);
    }
    // 07:30:00 comes round again on the clock's face and fires again, as in
    // a repeated daylight-saving hour; 07:30:40 fires once.
    QCOMPARE(fired, (QStringList{"07:30:00", "07:30:00", "07:30:40"}));
}

void TestCatchUp::repeatedDaylightSavingHourFiresTwice()
{
    // In Berlin on 25 October 2026 the clocks go from 03:00 back to 02:00.
    const QTimeZone berlin("Europe/Berlin");
    QVERIFY(berlin.isValid());
    TimerRig rig(QDateTime(QDate(2026, 10, 25), QTime(1, 50, 0), berlin));
    rig.engine.lines(TimerKind::Standard) = {everyDay(QTime(2, 30))};
    QStringList fired = tickAndRecord(rig, QStringLiteral("HH:mm:ss t"));
    for (int i = 0; i < (2 * 3600 + 1800) / 5; ++i) {
        rig.clock.advanceMs(5000); // late ticks throughout: caught up
        fired << tickAndRecord(rig, QStringLiteral("HH:mm:ss t"));
    }
    QCOMPARE(fired.size(), 2);
    QVERIFY2(fired[0] != fired[1], qPrintable(fired.join(u',')));
}

void TestCatchUp::sleepingThroughQuietSecondsKeepsTheGuards()
{
    // The clock only ticks when it has to: at the alarm, a minute later,
    // then at the alarm the next day, with nothing due in between.
    TimerRig rig(QDateTime(kMonday, QTime(6, 59, 59, 900)));
    rig.engine.lines(TimerKind::Standard) = {everyDay(QTime(7, 0))};
    QStringList fired = tickAndRecord(rig);
    rig.clock.advanceMs(150);
    fired << tickAndRecord(rig);
    rig.clock.advanceMs(58 * 1000);
    fired << tickAndRecord(rig);
    rig.clock.advanceMs(86400 * 1000 - 58 * 1000);
    fired << tickAndRecord(rig, QStringLiteral("ddd HH:mm:ss"));
    QCOMPARE(fired, (QStringList{"07:00:00", "Tue 07:00:00"}));
    QVERIFY(rig.host.shown.isEmpty()); // no missed-timers notice
    QVERIFY(rig.engine.missedTimers().isEmpty());
}

void TestCatchUp::wakingOnceAMinuteFiresEachLineOnce_data()
{
    QTest::addColumn<TimerKind>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fired");
    const QDateTime at0702(kMonday, QTime(7, 2));
    QTest::newRow("standard on a wake")
        << TimerKind::Standard << everyDay(QTime(7, 2)) << QStringList{"07:02:00"};
    QTest::newRow("standard between wakes, caught up")
        << TimerKind::Standard << everyDay(QTime(7, 1, 30)) << QStringList{"07:02:00"};
    QTest::newRow("schedule on a wake")
        << TimerKind::Schedule << schedule(at0702) << QStringList{"07:02:00"};
    QTest::newRow("schedule between wakes, caught up")
        << TimerKind::Schedule << schedule(at0702.addSecs(-1)) << QStringList{"07:02:00"};
    QTest::newRow("periodical starting on a wake")
        << TimerKind::Periodical << periodical(7, 2, 8, 0, 60) << QStringList{"07:02:00"};
    QTest::newRow("periodical every minute")
        << TimerKind::Periodical << periodical(7, 0, 7, 3, 1)
        << QStringList{"07:00:00", "07:01:00", "07:02:00", "07:03:00"};
}

void TestCatchUp::wakingOnceAMinuteFiresEachLineOnce()
{
    // A clock with nothing finer than minutes on its face wakes at each
    // minute; the seconds in which nothing is due are passed, not read.
    QFETCH(TimerKind, kind);
    QFETCH(QString, line);
    QFETCH(QStringList, fired);
    TimerRig rig(QDateTime(kMonday, QTime(6, 58, 0, 100)));
    rig.engine.lines(kind) = {line};
    QStringList seen = tickAndRecord(rig);
    for (int minute = 0; minute < 6; ++minute) {
        // The user has closed the last message: a timer whose job still
        // waits is not queued again.
        rig.engine.messageWindowOk();
        rig.clock.advanceMs(60 * 1000);
        seen << tickAndRecord(rig);
    }
    QCOMPARE(seen, fired);
    QVERIFY(rig.engine.missedTimers().isEmpty());
}

void TestCatchUp::nextDueSecondFollowsTheLists()
{
    TimerRig rig(QDateTime(kMonday, QTime(7, 0, 0, 300), QTimeZone::utc()));
    QCOMPARE(rig.engine.nextDueSecond(), qint64(-1)); // nothing evaluated yet
    rig.tick();
    const qint64 now = rig.clock.localNow().toSecsSinceEpoch();
    QCOMPARE(rig.engine.nextDueSecond(), qint64(-1));
    rig.engine.lines(TimerKind::Standard) = {everyDay(QTime(7, 10))};
    QCOMPARE(rig.engine.nextDueSecond(), now + 600);
    rig.engine.replaceLines({QStringList{everyDay(QTime(7, 10))},
                             QStringList{periodical(7, 5, 8, 0, 5)}, QStringList{}, QStringList{}});
    QCOMPARE(rig.engine.nextDueSecond(), now + 300);
    // Once it has fired, the one after it.
    rig.clock.advanceMs(300 * 1000);
    rig.tick();
    QCOMPARE(rig.engine.jobsQueued(), 1);
    QCOMPARE(rig.engine.nextDueSecond(), now + 600);
}

void TestCatchUp::nextDueSecondStopsAtAZoneTransition()
{
    // Spring forward in Berlin: 02:00 CET becomes 03:00 CEST on 29 March 2026.
    const QTimeZone berlin("Europe/Berlin");
    TimerRig rig(QDateTime(QDate(2026, 3, 29), QTime(1, 0), berlin));
    rig.engine.lines(TimerKind::Standard) = {everyDay(QTime(4, 0))};
    rig.tick();
    const QDateTime transition(QDate(2026, 3, 29), QTime(1, 0), QTimeZone::utc());
    QCOMPARE(rig.engine.nextDueSecond(), transition.toSecsSinceEpoch());
    // Past the change, 04:00 CEST is one hour of real time away.
    rig.clock.set(QDateTime(QDate(2026, 3, 29), QTime(3, 0), berlin));
    rig.tick();
    QCOMPARE(rig.engine.nextDueSecond(),
             QDateTime(QDate(2026, 3, 29), QTime(4, 0), berlin).toSecsSinceEpoch());
}

QTEST_GUILESS_MAIN(TestCatchUp)
#include "tst_catchup.moc"
