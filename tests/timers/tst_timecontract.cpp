// SPDX-License-Identifier: GPL-3.0-or-later
// How the engine keeps its word when real time misbehaves: stalls, clocks
// set forward and back, zone changes, suspends across daylight-saving
// changes. Each row drives the fake clock through a script the way the
// running clock meets it: woken when the engine says something is due (or
// at the next minute turn), on time or late, and at once when the system
// clock or zone is changed.
#include <QtTest>

#include "TimerRig.h"
#include "timers/TimerJob.h"

#include <QRegularExpression>
#include <QTimeZone>

using namespace vp;
using vptest::TimerRig;

namespace {

// "S A 07:30:00": Standard, every day, labelled A (its message text).
// "P P 07:00 08:00 1": Periodical from 07:00 to 08:00 every minute.
// "C C 2026-03-02 07:30:00": Schedule.
struct Lines {
    QStringList standard, periodical, schedule;
};

Lines parseLines(const QStringList &specs)
{
    Lines out;
    for (const QString &spec : specs) {
        const QStringList f = spec.split(u' ');
        if (f[0] == "S") {
            out.standard << vptest::everyDay(QTime::fromString(f[2], "HH:mm:ss"), "00", u'0', {},
                                             f[1]);
        } else if (f[0] == "P") {
            const QTime from = QTime::fromString(f[2], "HH:mm");
            const QTime to = QTime::fromString(f[3], "HH:mm");
            PeriodicalTimer p;
            p.weekMask = QStringLiteral("1111111");
            p.startHour = from.hour();
            p.startMinute = from.minute();
            p.endHour = to.hour();
            p.endMinute = to.minute();
            p.interval = f[4].toInt();
            p.messageText = f[1];
            out.periodical << p.toLine();
        } else {
            const QDateTime at = QDateTime::fromString(f[2] + " " + f[3], "yyyy-MM-dd HH:mm:ss");
            ScheduleTimer s;
            s.inUse = u'1';
            s.year = at.date().year();
            s.month = at.date().month();
            s.day = at.date().day();
            s.hour = at.time().hour();
            s.minute = at.time().minute();
            s.second = at.time().second();
            s.messageText = f[1];
            out.schedule << s.toLine();
        }
    }
    return out;
}

// Drives one row's script and records, in order, "A@HH:mm:ss" for each job
// queued (the time of the tick that queued it) and "missed HH:mm:ss A" for
// each line of a missed-timers notice.
class Script {
public:
    explicit Script(TimerRig &rig) : rig_(rig)
    {
        rig_.lang.langMainTimerMissedItem = QStringLiteral("missed");
        rig_.lang.langMainTimerMissedC = QStringLiteral("Missed");
    }

    void run(const QString &op)
    {
        const QStringList f = op.split(u' ');
        const QString &what = f[0];
        if (what == "tick") {
            tick();
        } else if (what == "ticks") {
            // Quarter-second ticks for so many seconds.
            for (int i = 0; i < f[1].toInt() * 4; ++i) {
                rig_.clock.advanceMs(250);
                tick();
            }
        } else if (what == "wakes") {
            for (int i = 0; i < f[1].toInt(); ++i)
                wake();
        } else if (what == "sleep") {
            // Both clocks move on while the clock sleeps.
            rig_.clock.advanceMs(f[1].toLongLong());
        } else if (what == "stall") {
            // A late wake, or a suspend: both clocks move on.
            rig_.clock.advanceMs(f[1].toLongLong());
            tick();
        } else if (what == "set") {
            // The wall clock alone, as a setting of the system clock; the
            // wall-clock alarm reports it at once.
            rig_.clock.set(rig_.clock.localNow().addMSecs(f[1].toLongLong()));
            rig_.engine.clockChanged();
            tick();
        } else if (what == "zone" || what == "zone-unnoticed") {
            const QTimeZone zone(f[1].toLatin1());
            QVERIFY(zone.isValid());
            rig_.clock.set(rig_.clock.localNow().toTimeZone(zone));
            if (what == "zone") {
                rig_.engine.clockChanged();
                tick();
            }
        } else {
            QFAIL(qPrintable("unknown step " + op));
        }
    }

    const QStringList &seen() const { return seen_; }

private:
    // When the clock would wake next: the next due second, the countdown's
    // next step or the next turn of the shown minute, 20 ms past it.
    void wake()
    {
        const QDateTime now = rig_.clock.localNow();
        const qint64 nowMs = now.toMSecsSinceEpoch();
        qint64 at = nowMs + (60 - now.time().second()) * 1000 - now.time().msec();
        const qint64 due = rig_.engine.nextDueSecond();
        if (due >= 0)
            at = std::min(at, due * 1000);
        const qint64 step = rig_.engine.msUntilCountdownStep();
        if (step >= 0)
            at = std::min(at, nowMs + step);
        rig_.clock.advanceMs(std::max<qint64>(1, at + 20 - nowMs));
        tick();
    }

    void tick()
    {
        const qint64 before = rig_.engine.jobsQueued();
        const qsizetype shownBefore = rig_.host.shown.size();
        rig_.tick();
        // At most one job is taken from the queue a tick: the new ones are
        // at its end, or the first of them became the current job.
        const qint64 added = rig_.engine.jobsQueued() - before;
        QStringList jobs = rig_.engine.jobQueue();
        if (jobs.size() < added)
            jobs.prepend(rig_.engine.currentJob());
        const QString at = rig_.clock.localNow().toString("HH:mm:ss");
        for (const QString &job : jobs.mid(jobs.size() - added))
            seen_ << TimerJob(job).messageText().toString() + "@" + at;
        static const QRegularExpression date(QStringLiteral("\\d{4}-\\d\\d-\\d\\d "));
        for (qsizetype i = shownBefore; i < rig_.host.shown.size(); ++i) {
            if (rig_.host.shown[i].caption != "Missed")
                continue;
            for (QString line : rig_.host.shown[i].line2.split(u'\n'))
                seen_ << line.remove(date).replace("  ", " ");
        }
        // Each message is read and closed at once: a timer whose job still
        // waits would not be queued again.
        rig_.engine.messageWindowOk();
    }

    TimerRig &rig_;
    QStringList seen_;
};

const QDate kMonday(2026, 3, 2);

} // namespace

class TestTimeContract : public QObject {
    Q_OBJECT
private slots:
    void realTimeCases_data();
    void realTimeCases();
    void missedListNamesRealInstants_data();
    void missedListNamesRealInstants();
};

void TestTimeContract::realTimeCases_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("expected");

    const QTimeZone utc = QTimeZone::utc();
    const QTimeZone berlin("Europe/Berlin");

    QTest::newRow("every shown second, woken only when due")
        << QDateTime(kMonday, QTime(7, 29, 0, 20), utc)
        << QStringList{"S A 07:29:30", "S B 07:29:31", "P P 07:00 08:00 1"}
        << QStringList{"tick", "wakes 3"}
        << QStringList{"P@07:29:00", "A@07:29:30", "B@07:29:31", "P@07:30:00"};

    // A stall of 2.4 s over second 59, the last wake a minute before.
    QTest::newRow("a wake 2.4 s late catches up, even late in the minute")
        << QDateTime(kMonday, QTime(7, 30, 0, 20), utc) << QStringList{"S A 07:30:59"}
        << QStringList{"tick", "stall 61400", "wakes 1"} << QStringList{"A@07:31:01"};

    QTest::newRow("the clock set 30 s forward late in the minute catches up")
        << QDateTime(kMonday, QTime(7, 30, 0, 20), utc) << QStringList{"S A 07:31:00"}
        << QStringList{"tick", "sleep 45000", "set 30000", "wakes 1"} << QStringList{"A@07:31:15"};

    QTest::newRow("a gap past a minute beyond the known seconds is listed")
        << QDateTime(kMonday, QTime(7, 30, 0, 20), utc) << QStringList{"S A 07:30:30"}
        << QStringList{"tick", "stall 91000", "wakes 1"} << QStringList{"missed 07:30:30 A"};

    // Time sync stepping back a clock that ran an hour ahead: what it passes
    // again fires again, at the right time, and so does what never ran.
    QTest::newRow("set back 1 h 3 min: evaluated again")
        << QDateTime(kMonday, QTime(10, 5, 20, 20), utc)
        << QStringList{"S A 10:05:30", "S B 09:03:10", "P P 09:00 11:00 1"}
        << QStringList{"tick", "wakes 1", "set -3780000", "wakes 3"}
        << QStringList{"P@10:05:20", "A@10:05:30", "P@09:02:30",
                       "P@09:03:00", "B@09:03:10", "P@09:04:00"};

    QTest::newRow("set back 3 s: the alarm's second comes round again")
        << QDateTime(kMonday, QTime(7, 29, 59, 500), utc) << QStringList{"S A 07:30:00"}
        << QStringList{"tick", "ticks 2", "set -3000", "ticks 2"}
        << QStringList{"A@07:30:00", "A@07:30:00"};

    QTest::newRow("a step back of up to 2 s is not evaluated twice")
        << QDateTime(kMonday, QTime(7, 29, 59, 500), utc) << QStringList{"S A 07:30:00"}
        << QStringList{"tick", "ticks 1", "set -2000", "ticks 4"} << QStringList{"A@07:30:00"};

    // UTC to Tokyo at 12:00:10 UTC, 21:00:10 in Tokyo.
    QTest::newRow("zone change reported: an alarm 50 s after it fires on time")
        << QDateTime(kMonday, QTime(12, 0, 0, 20), utc) << QStringList{"S A 21:00:50"}
        << QStringList{"tick", "stall 10000", "zone Asia/Tokyo", "wakes 1"}
        << QStringList{"A@21:00:50"};

    QTest::newRow("zone change seen only by a reading: caught up at the next wake")
        << QDateTime(kMonday, QTime(12, 0, 0, 20), utc) << QStringList{"S A 21:00:50"}
        << QStringList{"tick", "stall 10000", "zone-unnoticed Asia/Tokyo", "wakes 1"}
        << QStringList{"A@21:01:00"};

    // 25 October 2026, Berlin: 03:00 CEST becomes 02:00 CET. Suspended from
    // 02:50 CEST to 02:20 CET, half an hour.
    QTest::newRow("suspend across the autumn change lists what fell in it")
        << QDateTime(QDate(2026, 10, 25), QTime(0, 29, 59, 500), utc).toTimeZone(berlin)
        << QStringList{"S A 02:30:00", "S B 02:10:00"}
        << QStringList{"tick", "ticks 1", "stall 1199000", "stall 1800000", "wakes 12"}
        << QStringList{"A@02:30:00", "missed 02:10:00 B", "A@02:30:00"};

    // 29 March 2026, Berlin: 02:00 CET becomes 03:00 CEST. Suspended from
    // 01:50 CET to 03:20 CEST; 02:30 never happened.
    QTest::newRow("suspend across the spring change names only real times")
        << QDateTime(QDate(2026, 3, 29), QTime(1, 50), berlin)
        << QStringList{"S A 02:30:00", "S B 01:55:00", "S C 03:10:00"}
        << QStringList{"tick", "stall 1800000"}
        << QStringList{"missed 01:55:00 B", "missed 03:10:00 C"};
}

void TestTimeContract::realTimeCases()
{
    QFETCH(QDateTime, start);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, script);
    QFETCH(QStringList, expected);
    QVERIFY(start.isValid());
    TimerRig rig(start);
    const Lines parsed = parseLines(lines);
    rig.engine.lines(TimerKind::Standard) = parsed.standard;
    rig.engine.lines(TimerKind::Periodical) = parsed.periodical;
    rig.engine.lines(TimerKind::Schedule) = parsed.schedule;
    Script s(rig);
    for (const QString &op : script) {
        s.run(op);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(s.seen(), expected);
}

void TestTimeContract::missedListNamesRealInstants_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected"); // label, shown time, real instant in UTC

    const QTimeZone berlin("Europe/Berlin");
    const QDate spring(2026, 3, 29), autumn(2026, 10, 25);
    QTest::newRow("spring: the skipped hour names nothing")
        << QDateTime(spring, QTime(1, 0), berlin) << QDateTime(spring, QTime(4, 0), berlin)
        << QStringList{"S A 02:30:00", "S B 01:30:00", "S C 03:30:00"}
        << QStringList{"B 01:30:00 00:30:00", "C 03:30:00 01:30:00"};
    QTest::newRow("autumn: the repeated hour names its first pass")
        << QDateTime(autumn, QTime(1, 0), berlin) << QDateTime(autumn, QTime(3, 30), berlin)
        << QStringList{"S A 02:30:00", "S B 03:10:00"}
        << QStringList{"A 02:30:00 00:30:00", "B 03:10:00 02:10:00"};
    QTest::newRow("autumn: the second pass when the gap starts in it")
        << QDateTime(autumn, QTime(0, 50), QTimeZone::utc())
        << QDateTime(autumn, QTime(3, 0), berlin) << QStringList{"S A 02:30:00"}
        << QStringList{"A 02:30:00 01:30:00"};
}

void TestTimeContract::missedListNamesRealInstants()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    const QTimeZone berlin("Europe/Berlin");
    QVERIFY(berlin.isValid());
    std::array<CompactLines, 4> lists;
    lists[0] = parseLines(lines).standard;
    ClockSettings settings;
    auto clockOf = [&](const QDateTime &at) {
        ClockTime t;
        computeCalendarFields(t, at.toTimeZone(berlin), settings);
        return DueClock::of(t);
    };
    const QList<MissedTimer> missed =
        missedBetweenInstants(lists, from.toSecsSinceEpoch(), to.toSecsSinceEpoch(), berlin,
                              clockOf(from), clockOf(to), settings);
    QStringList seen;
    for (const MissedTimer &m : missed) {
        seen << m.messageText + " " + m.shownTime.time().toString("HH:mm:ss") + " " +
                    QDateTime::fromSecsSinceEpoch(m.epochSecond, QTimeZone::utc())
                        .time()
                        .toString("HH:mm:ss");
    }
    QCOMPARE(seen, expected);
}

QTEST_GUILESS_MAIN(TestTimeContract)
#include "tst_timecontract.moc"
