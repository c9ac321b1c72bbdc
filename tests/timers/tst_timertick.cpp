// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TimerRig.h"
#include "timers/TimeWindows.h"
#include "timers/TimerJob.h"

using namespace vp;
using vptest::periodical;
using vptest::schedule;
using vptest::TimerRig;

namespace {

// Every rig below starts on this date, a Monday; the schedule rows compare against it and against
// the day after.
const QDate kMonday(2026, 3, 2);

// "W1=22:00-06:00 W2=12:00-18:00"
void applyWindows(ClockSettings &s, const QString &windows)
{
    // Splits on blanks into "KEY=HH:mm-HH:mm" parts and switches on the named window with its open
    // and end hour and minute. Any key other than W1 fills window 2. An empty string sets neither
    // window, so rows with "" run with no limit.
    for (const QString &part : windows.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList kv = part.split(u'=');
        const QStringList ends = kv[1].split(u'-');
        const QTime open = QTime::fromString(ends[0], "HH:mm");
        const QTime end = QTime::fromString(ends[1], "HH:mm");
        if (kv[0] == "W1") {
            s.tmrLimitCheck1 = 1;
            s.tmrLimitOpenHr1 = open.hour();
            s.tmrLimitOpenMn1 = open.minute();
            s.tmrLimitEndHr1 = end.hour();
            s.tmrLimitEndMn1 = end.minute();
        } else {
            s.tmrLimitCheck2 = 1;
            s.tmrLimitOpenHr2 = open.hour();
            s.tmrLimitOpenMn2 = open.minute();
            s.tmrLimitEndHr2 = end.hour();
            s.tmrLimitEndMn2 = end.minute();
        }
    }
}

} // namespace

// Drives the timer engine through a TimerRig whose fake clock is advanced by hand. The tests check
// which lines queue jobs at which second, how the time windows gate them, and how damaged or
// surplus lines are handled.
class TestTimerTick : public QObject {
    Q_OBJECT
private slots:
    void dueTimersAreQueued_data();
    void dueTimersAreQueued();
    void timeWindowBounds_data();
    void timeWindowBounds();
    void outsideTheWindowsNothingIsServed();
    void waitingTimerIsNotQueuedAgain_data();
    void waitingTimerIsNotQueuedAgain();
    void damagedLinesNeverFireAndStayAsRead();
    void onlyTheFirstTenThousandLinesAreEvaluated();
    void guardsFollowPositionsAcrossAReplace();
};

// Columns are the list the line goes into, the line itself, the clock at the first tick, how many
// seconds to run, the step between ticks in milliseconds, the windows for applyWindows, and the
// clock times at which jobs should be queued, one entry per job.
void TestTimerTick::dueTimersAreQueued_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QStringList>("expected");

    // The kind is carried as an int in the table and cast back to TimerKind in the test.
    const int S = int(TimerKind::Standard), P = int(TimerKind::Periodical),
              C = int(TimerKind::Schedule);
    using vptest::everyDay;

    // Starting at 07:29:58 and running 5 s in 250 ms steps gives 21 ticks up to 07:30:03; the four
    // ticks inside 07:30:00 queue the line only once.
    QTest::newRow("24-hour fires once in its second")
        << S << everyDay(QTime(7, 30)) << QTime(7, 29, 58) << 5 << 250 << ""
        << QStringList{"07:30:00"};
    // Position 1 of the line is Monday's mark and position 0 is Sunday's, as the rows here show;
    // with Monday's mark set to '0', nothing fires on kMonday.
    QString notMonday = everyDay(QTime(7, 30));
    notMonday[1] = u'0';
    QTest::newRow("weekday not selected")
        << S << notMonday << QTime(7, 29, 58) << 5 << 250 << "" << QStringList{};
    // All seven day marks are replaced by '2', which selects no day.
    QString noDay = everyDay(QTime(7, 30));
    noDay.replace(0, 7, "2222222");
    QTest::newRow("no day selected")
        << S << noDay << QTime(7, 29, 58) << 5 << 250 << "" << QStringList{};
    QTest::newRow("12-hour in the morning")
        << S << everyDay(QTime(7, 0), "00", u'0', {}, {}, 1, u'1') << QTime(6, 59, 59) << 2 << 250
        << "" << QStringList{"07:00:00"};
    // 12 hours and 2 seconds in 1 s steps run from 06:59:59 to 19:00:01, so the 12-hour line fires
    // at 07:00 and again at 19:00.
    QTest::newRow("12-hour twice a day")
        << S << everyDay(QTime(7, 0), "00", u'0', {}, {}, 1, u'1') << QTime(6, 59, 59)
        << 12 * 3600 + 2 << 1000 << "" << QStringList{"07:00:00", "19:00:00"};
    // With mode '2' the time 00:00:05 is measured as run time, so the rig that starts at 07:00
    // fires at 07:00:05.
    QTest::newRow("run time") << S << everyDay(QTime(0, 0, 5), "00", u'0', {}, {}, 1, u'2')
                              << QTime(7, 0) << 10 << 250 << "" << QStringList{"07:00:05"};
    // With mode '3' this row expects 01:00:10 to be reached at 07:00:10 on the rig's clock.
    QTest::newRow("uptime") << S << everyDay(QTime(1, 0, 10), "00", u'0', {}, {}, 1, u'3')
                            << QTime(7, 0) << 15 << 250 << "" << QStringList{"07:00:10"};
    QTest::newRow("unknown mode") << S << everyDay(QTime(7, 30), "00", u'0', {}, {}, 1, u'_')
                                  << QTime(7, 29, 58) << 5 << 250 << "" << QStringList{};
    // Characters 10 and 11 hold the hour; "0x" does not parse as a number, so the line is skipped.
    QString badHour = everyDay(QTime(7, 30));
    badHour.replace(10, 2, "0x");
    QTest::newRow("hour not a number")
        << S << badHour << QTime(7, 29, 58) << 5 << 250 << "" << QStringList{};
    QTest::newRow("action **") << S << everyDay(QTime(7, 30), "**") << QTime(7, 29, 58) << 5 << 250
                               << "" << QStringList{};
    // Character 8 is the message flag, and only '0' or '1' is accepted there.
    QString badFlag = everyDay(QTime(7, 30));
    badFlag[8] = u'x';
    QTest::newRow("message flag neither 0 nor 1")
        << S << badFlag << QTime(7, 29, 58) << 5 << 250 << "" << QStringList{};
    // Repeat 3 queues three jobs in the one due second, and each is stamped 07:30:00.
    QTest::newRow("repeat 3 queues three jobs")
        << S << everyDay(QTime(7, 30), "00", u'0', {}, {}, 3) << QTime(7, 29, 58) << 5 << 250 << ""
        << QStringList{"07:30:00", "07:30:00", "07:30:00"};
    // Fields are found by character, not by byte: a character outside ASCII
    // before them moves nothing.
    QString sundayMarked = everyDay(QTime(7, 30));
    sundayMarked[0] = u'é';
    QTest::newRow("a letter outside ASCII in another day's mark")
        << S << sundayMarked << QTime(7, 29, 58) << 5 << 250 << "" << QStringList{"07:30:00"};
    QTest::newRow("Japanese file and message texts")
        << S << everyDay(QTime(7, 30), "00", u'0', "/音楽/朝.mp3", "起きて") << QTime(7, 29, 58)
        << 5 << 250 << "" << QStringList{"07:30:00"};
    // A first tick that lands exactly on 07:00:00 does not fire a line due at 07:00:00, while a
    // line due at 07:00:01 still fires on a later tick.
    QTest::newRow("first tick at second 0 skips that second")
        << S << everyDay(QTime(7, 0)) << QTime(7, 0) << 3 << 250 << "" << QStringList{};
    QTest::newRow("first tick at second 0, second 1 fires")
        << S << everyDay(QTime(7, 0, 1)) << QTime(7, 0) << 3 << 250 << ""
        << QStringList{"07:00:01"};

    // A periodical line fires on the first tick of a minute whose offset from its start (08:00
    // here) is a multiple of the interval. 08:30:40 is 30 minutes in, so the line fires at once
    // instead of waiting for the next whole minute.
    QTest::newRow("periodical fires at once mid-minute")
        << P << periodical(8, 0, 17, 0, 30) << QTime(8, 30, 40) << 30 << 250 << ""
        << QStringList{"08:30:40"};
    // 08:29:30 plus 31 minutes ends at 09:00:30, so 08:30 and 09:00 fire.
    QTest::newRow("periodical every 30 minutes")
        << P << periodical(8, 0, 17, 0, 30) << QTime(8, 29, 30) << 31 * 60 << 1000 << ""
        << QStringList{"08:30:00", "09:00:00"};
    // 16:59:30 plus 120 s ends at 17:01:30; 17:00 fires because the end minute lies inside the
    // span.
    QTest::newRow("periodical end is inclusive")
        << P << periodical(8, 0, 17, 0, 30) << QTime(16, 59, 30) << 120 << 1000 << ""
        << QStringList{"17:00:00"};
    // 22:00 to 02:00 hourly, run from 21:59:30 for 4 h 61 min to 03:00:30, gives five firings;
    // 03:00 falls after the end.
    QTest::newRow("periodical across midnight")
        << P << periodical(22, 0, 2, 0, 60) << QTime(21, 59, 30) << 4 * 3600 + 61 * 60 << 1000 << ""
        << QStringList{"22:00:00", "23:00:00", "00:00:00", "01:00:00", "02:00:00"};
    // 23:58:30 is on an interval boundary, so it fires at once, and 00:00 fires too because the
    // span covers the whole day.
    QTest::newRow("periodical all day every minute")
        << P << periodical(0, 0, 23, 59, 1) << QTime(23, 58, 30) << 150 << 1000 << ""
        << QStringList{"23:58:30", "23:59:00", "00:00:00", "00:01:00"};
    // With equal ends the span is a full day counted from 10:00. 09:59:30 is 1439 minutes in,
    // which is not a multiple of 5, so it does not fire; 10:00 and 10:05 do.
    QTest::newRow("periodical equal start and end is a full day")
        << P << periodical(10, 0, 10, 0, 5) << QTime(9, 59, 30) << 6 * 60 << 1000 << ""
        << QStringList{"10:00:00", "10:05:00"};
    // A character outside ASCII in Sunday's mark leaves Monday's mark and all later fields where
    // they were.
    QString periodicalSunday = periodical(8, 0, 17, 0, 30);
    periodicalSunday[0] = u'日';
    QTest::newRow("periodical with Japanese in another day's mark")
        << P << periodicalSunday << QTime(8, 29, 30) << 60 << 1000 << "" << QStringList{"08:30:00"};
    // An interval of 0 matches no minute.
    QTest::newRow("periodical interval 0 never fires")
        << P << periodical(0, 0, 23, 59, 0) << QTime(9, 59, 30) << 120 << 1000 << ""
        << QStringList{};

    // A schedule line carries a full date and time, which is checked against kMonday.
    QTest::newRow("schedule fires once")
        << C << schedule(QDateTime(kMonday, QTime(7, 30))) << QTime(7, 29, 58) << 5 << 250 << ""
        << QStringList{"07:30:00"};
    QTest::newRow("schedule on another day")
        << C << schedule(QDateTime(kMonday.addDays(1), QTime(7, 30))) << QTime(7, 29, 58) << 5
        << 250 << "" << QStringList{};
    // Position 1 is a separator in a schedule line; a wide character there moves no field.
    QString scheduleSeparator = schedule(QDateTime(kMonday, QTime(7, 30)));
    scheduleSeparator[1] = u'・';
    QTest::newRow("schedule with Japanese in a separator")
        << C << scheduleSeparator << QTime(7, 29, 58) << 5 << 250 << "" << QStringList{"07:30:00"};
    // The last argument '0' marks the schedule as not in use.
    QTest::newRow("schedule not in use") << C << schedule(QDateTime(kMonday, QTime(7, 30)), u'0')
                                         << QTime(7, 29, 58) << 5 << 250 << "" << QStringList{};

    // W1 from 22:00 to 06:00 wraps past midnight, so 23:00 and 05:00 both fall inside it.
    QTest::newRow("window across midnight, late evening")
        << S << everyDay(QTime(23, 0)) << QTime(22, 59, 59) << 2 << 250 << "W1=22:00-06:00"
        << QStringList{"23:00:00"};
    QTest::newRow("window across midnight, early morning")
        << S << everyDay(QTime(5, 0)) << QTime(4, 59, 59) << 2 << 250 << "W1=22:00-06:00"
        << QStringList{"05:00:00"};
    // The end minute 06:00 is open through all of its seconds, so 06:00:30 fires and 06:01 does
    // not.
    QTest::newRow("window end is inclusive")
        << S << everyDay(QTime(6, 0, 30)) << QTime(6, 0, 29) << 2 << 250 << "W1=22:00-06:00"
        << QStringList{"06:00:30"};
    QTest::newRow("window closed a minute after its end")
        << S << everyDay(QTime(6, 1)) << QTime(6, 0, 59) << 2 << 250 << "W1=22:00-06:00"
        << QStringList{};
    // With both windows set, being inside either one is enough.
    QTest::newRow("both windows, inside the second only")
        << S << everyDay(QTime(13, 0)) << QTime(12, 59, 59) << 2 << 250
        << "W1=00:00-06:00 W2=12:00-18:00" << QStringList{"13:00:00"};
    QTest::newRow("both windows, inside neither")
        << S << everyDay(QTime(9, 0)) << QTime(8, 59, 59) << 2 << 250
        << "W1=00:00-06:00 W2=12:00-18:00" << QStringList{};
    // Window 2 set on its own gates timers just as window 1 does.
    QTest::newRow("second window alone, outside it")
        << S << everyDay(QTime(9, 0)) << QTime(8, 59, 59) << 2 << 250 << "W2=12:00-18:00"
        << QStringList{};
}

// Runs one line alone in its list and records the clock time of every job each tick queues. It
// then compares the whole list, so a missing firing and an extra firing both fail.
void TestTimerTick::dueTimersAreQueued()
{
    QFETCH(int, kind);
    QFETCH(QString, line);
    QFETCH(QTime, start);
    QFETCH(int, seconds);
    QFETCH(int, stepMs);
    QFETCH(QString, windows);
    QFETCH(QStringList, expected);

    TimerRig rig(QDateTime(kMonday, start));
    applyWindows(rig.settings, windows);
    // Only the list of this row's kind holds a line; the other lists stay empty.
    rig.engine.lines(TimerKind(kind)) = QStringList{line};
    QStringList fired;
    // jobsQueued is a running count, so its growth across one tick is the number of jobs that tick
    // queued; each job is stamped with the clock time after the tick.
    auto tickAndRecord = [&] {
        const qint64 before = rig.engine.jobsQueued();
        rig.tick();
        for (qint64 i = before; i < rig.engine.jobsQueued(); ++i)
            fired << rig.clock.localNow().time().toString("HH:mm:ss");
    };
    // The first tick runs before the clock moves, at the row's start time.
    tickAndRecord();
    // seconds * 1000 / stepMs further ticks follow; for example, 5 s at 250 ms gives 20.
    for (int elapsed = 0; elapsed < seconds * 1000; elapsed += stepMs) {
        rig.clock.advanceMs(stepMs);
        tickAndRecord();
    }
    QCOMPARE(fired, expected);
}

void TestTimerTick::timeWindowBounds_data()
{
    // Each row gives one window for W1 and a minute; open says whether timersAllowedAt lets timers
    // run at that minute.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<bool>("open");
    QTest::newRow("23:00 in 22-06") << "22:00-06:00" << QTime(23, 0) << true;
    QTest::newRow("00:00 in 22-06") << "22:00-06:00" << QTime(0, 0) << true;
    QTest::newRow("06:00 in 22-06") << "22:00-06:00" << QTime(6, 0) << true;
    QTest::newRow("06:01 not in 22-06") << "22:00-06:00" << QTime(6, 1) << false;
    QTest::newRow("21:59 not in 22-06") << "22:00-06:00" << QTime(21, 59) << false;
    QTest::newRow("22:00 in 22-06") << "22:00-06:00" << QTime(22, 0) << true;
    // Equal ends make a window of just that one minute, unlike a periodical line, where equal ends
    // mean a full day.
    QTest::newRow("equal ends hold only that minute") << "12:00-12:00" << QTime(12, 0) << true;
    QTest::newRow("equal ends, a minute later") << "12:00-12:00" << QTime(12, 1) << false;
}

void TestTimerTick::timeWindowBounds()
{
    QFETCH(QString, window);
    QFETCH(QTime, now);
    QFETCH(bool, open);
    ClockSettings s;
    applyWindows(s, "W1=" + window);
    // timersAllowedAt takes only an hour and a minute, so seconds cannot change its answer.
    QCOMPARE(timersAllowedAt(s, now.hour(), now.minute()), open);
    // With window 1 switched off and window 2 never set, every minute is allowed.
    s.tmrLimitCheck1 = 0;
    QVERIFY(timersAllowedAt(s, now.hour(), now.minute()));
}

void TestTimerTick::outsideTheWindowsNothingIsServed()
{
    // A job waiting when the window closes stays queued until it opens again.
    TimerRig rig(QDateTime(kMonday, QTime(5, 59, 59)));
    applyWindows(rig.settings, "W1=22:00-06:00");
    // These two settings make each action last 100 seconds, long enough to outlast the window.
    rig.settings.otherTillCheck = 1;
    rig.settings.otherTillSecond = 100;
    // Repeat 2 queues two jobs for the one line at 06:00.
    rig.engine.lines(TimerKind::Standard) = {vptest::everyDay(QTime(6, 0), "41", u'0', "a", {}, 2)};
    rig.tick();
    // Each tick is 250 ms, so 4 ticks from 05:59:59 reach 06:00:00.
    rig.ticks(4); // 06:00:00
    // The first job runs at once, inside the window, and the second waits behind it.
    QCOMPARE(rig.shellCalls(), QStringList{"command:a"});
    QCOMPARE(rig.engine.jobQueue().size(), 1);
    rig.ticks(4 * 60); // 06:01:00, window closed
    rig.ticks(4 * 120);
    // The second job is still waiting three minutes after the window closed at 06:01, although the
    // first job's 100 seconds ended long before.
    QCOMPARE(rig.engine.jobQueue().size(), 1);
    // The expected 4 * 60 - 1 = 239 is tied to the minute before the window closed, not to the 720
    // ticks run since 06:00.
    QCOMPARE(rig.engine.actionCount(), 4 * 60 - 1);
}

void TestTimerTick::waitingTimerIsNotQueuedAgain_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("repeat");
    // A single line whose second job overlaps the next minute's firing, and three lines whose 297
    // jobs far outlast a minute.
    QTest::newRow("one line, repeat 2") << 1 << 2;
    QTest::newRow("three lines, repeat 99") << 3 << 99;
}

// Each action runs 100 seconds, the lines come due every minute: a timer
// whose jobs still wait is not queued again, so the queue holds at most one
// firing of each line, and every line keeps running.
void TestTimerTick::waitingTimerIsNotQueuedAgain()
{
    QFETCH(int, lines);
    QFETCH(int, repeat);
    TimerRig rig(QDateTime(kMonday, QTime(5, 59, 59)));
    rig.settings.otherTillCheck = 1;
    rig.settings.otherTillSecond = 100;
    // The lines are built from PeriodicalTimer fields: each runs from 06:00 to 08:00 every minute
    // and differs from the others only by its file text.
    CompactLines list;
    for (int i = 0; i < lines; ++i) {
        PeriodicalTimer p;
        p.weekMask = QStringLiteral("1111111");
        p.startHour = 6;
        p.endHour = 8;
        p.interval = 1;
        p.actionCode = QStringLiteral("41");
        p.repeat = repeat;
        p.fileText = QStringLiteral("line%1").arg(i);
        list.append(p.toLine());
    }
    rig.engine.lines(TimerKind::Periodical) = list;
    rig.tick();
    qsizetype most = 0;
    // Twenty minutes are sampled once per minute, each minute being 240 ticks of 250 ms.
    for (int minute = 0; minute < 20; ++minute) {
        rig.ticks(4 * 60);
        most = std::max(most, rig.engine.jobQueue().size());
    }
    // Sampled after a tick, which has taken the first job of a firing.
    QCOMPARE(most, qsizetype(lines) * repeat - 1);
    // The queue never holds more than one whole firing per line; with three lines and repeat 99
    // that is 297 jobs, seen as 296 after a tick.
    QVERIFY(rig.engine.jobQueue().size() <= lines * repeat);
    // At 100 s per action, twenty minutes leave room for about twelve actions; at least ten shell
    // calls show the lines keep being served.
    QVERIFY(rig.shellCalls().size() >= 10);
}

void TestTimerTick::damagedLinesNeverFireAndStayAsRead()
{
    // The damaged variants below are made by editing fixed character positions of this good line;
    // the notes beside them name what each position holds.
    const QString good = vptest::everyDay(QTime(7, 30), "41", u'0', "ok");
    QStringList lines = {
        QString(),                            // blank
        good.left(30),                        // header cut short
        QString(good).replace(21, 2, "**"),   // action **
        QString(good).replace(27, 4, "0099"), // file length past the end
        QString(good).replace(37, 4, "9999"), // message past the end
        QString(good).replace(10, 2, "7:"),   // hour not a number
        QString(good).replace(24, 2, "00"),   // repeat 0
        QStringLiteral("garbage_with_ümlauts_and_日本語"),
        good,
    };
    // This copy shows afterwards that the engine neither rewrites nor drops lines it could not
    // read.
    const QStringList asRead = lines;
    TimerRig rig(QDateTime(kMonday, QTime(7, 29, 59)));
    // The same texts go into all four lists, yet only one job is queued overall, so the good line
    // fires only as a standard line.
    rig.engine.lines(TimerKind::Standard) = lines;
    rig.engine.lines(TimerKind::Periodical) = lines;
    rig.engine.lines(TimerKind::Schedule) = lines;
    rig.engine.lines(TimerKind::Countdown) = lines;
    rig.tick();
    // Eight ticks of 250 ms from 07:29:59 pass through 07:30:00.
    rig.ticks(8);
    QCOMPARE(rig.engine.jobsQueued(), 1);
    QCOMPARE(rig.shellCalls(), QStringList{"command:ok"});
    // A job's index is its line's position in the list: 8 for the good line, after the eight
    // damaged ones.
    QCOMPARE(TimerJob(rig.engine.currentJob()).index(), 8);
    for (TimerKind k : kAllTimerKinds)
        QCOMPARE(rig.engine.lines(k), asRead);
    // No message is shown for any of the damaged lines.
    QVERIFY(rig.host.shown.isEmpty());
}

void TestTimerTick::onlyTheFirstTenThousandLinesAreEvaluated()
{
    TimerRig rig(QDateTime(kMonday, QTime(7, 29, 59)));
    QStringList lines;
    // All lines are due at 08:00 except the three changed below, so only those three can fire
    // during the run.
    for (int i = 0; i < kMaxTimerLines + 5; ++i)
        lines << vptest::everyDay(QTime(8, 0));
    lines[17] = vptest::everyDay(QTime(7, 30), "41", u'0', "a");
    lines[kMaxTimerLines - 1] = vptest::everyDay(QTime(7, 30), "41", u'0', "last");
    // Index kMaxTimerLines is the first line past the limit and must not fire.
    lines[kMaxTimerLines] = vptest::everyDay(QTime(7, 30), "41", u'0', "beyond");
    rig.engine.lines(TimerKind::Standard) = lines;
    rig.tick();
    rig.ticks(8);
    QCOMPARE(rig.engine.jobsQueued(), 2);
    // The current job followed by the waiting queue gives every job in the order it was queued,
    // which follows list position.
    const QStringList queue = QStringList{rig.engine.currentJob()} + rig.engine.jobQueue();
    QCOMPARE(TimerJob(queue[0]).index(), 17);
    QCOMPARE(TimerJob(queue[1]).index(), kMaxTimerLines - 1);
}

void TestTimerTick::guardsFollowPositionsAcrossAReplace()
{
    // Replacing the lists in the middle of a due second does not fire the
    // same position again.
    TimerRig rig(QDateTime(kMonday, QTime(7, 29, 59, 750)));
    rig.engine.lines(TimerKind::Standard) = {vptest::everyDay(QTime(7, 30))};
    rig.tick();
    // step moves the clock 250 ms, from 07:29:59.750 to 07:30:00.000.
    rig.step(); // 07:30:00.000 fires
    QCOMPARE(rig.engine.jobsQueued(), 1);
    // The replacement puts a different line, due in the same second, at position 0 of the standard
    // list and empties the other three lists.
    rig.engine.replaceLines(
        {QStringList{vptest::everyDay(QTime(7, 30), "00", u'0', "x")}, {}, {}, {}});
    // Three more ticks stay inside 07:30:00; the count stays at 1 because the fired mark follows
    // the position, not the line's text.
    rig.ticks(3);
    QCOMPARE(rig.engine.jobsQueued(), 1);
}

// Runs without a GUI application object, which none of these tests needs.
QTEST_GUILESS_MAIN(TestTimerTick)
#include "tst_timertick.moc"
