// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TimerRig.h"
#include "settings/ClockSettings.h"
#include "timers/DueTimes.h"
#include "timers/TimerEvaluator.h"

using namespace vp;
using vptest::everyDay;
using vptest::periodical;
using vptest::schedule;

namespace {

// A fixed Monday, 2 March 2026, so the week-mask rows have a known weekday; every expected offset
// below is counted from it.
const QDate kMonday(2026, 3, 2);

// Overwrites the first seven characters with `mask`, so the rows rely on a built line starting
// with its week mask; going by the row names, the first character is Sunday and the second is
// Monday.
QString withMask(QString line, const QString &mask)
{
    line.replace(0, 7, mask);
    return line;
}

// Milliseconds are dropped by the integer division. Run time and uptime default to 0 and 3600 s,
// so an uptime line at 01:01:00 is due in 3660 - 3600 = 60 s.
DueClock clockAt(const QDateTime &shown, qint64 run = 0, qint64 uptime = 3600)
{
    DueClock c;
    c.date = shown.date();
    c.secondOfDay = shown.time().msecsSinceStartOfDay() / 1000;
    c.runSeconds = run;
    c.uptimeSeconds = uptime;
    return c;
}

// The first second after `from` at which the evaluator queues the line,
// found by evaluating second after second: the reference dueIn must match.
QDateTime firstFiringByEvaluation(TimerKind kind, const QString &line, const QDateTime &from,
                                  int days)
{
    TimerEvaluator evaluator;
    ClockSettings settings;
    ClockTime t;
    QStringList queue;
    const QStringList lines{line};
    // The bound is inclusive, so two days means 172801 evaluated seconds, one second apart.
    for (qint64 s = 0; s <= days * 86400LL; ++s) {
        const QDateTime at = from.addSecs(s);
        computeCalendarFields(t, at, settings);
        const qsizetype before = queue.size();
        if (kind == TimerKind::Periodical) {
            // Periodical lines are fed only at whole minutes, plus the starting second, so that a
            // line already due at `from` is evaluated there too.
            if (s == 0 || at.time().second() == 0)
                evaluator.evaluatePeriodical(lines, t, queue);
        } else if (kind == TimerKind::Standard) {
            evaluator.evaluateStandard(lines, t, queue);
        } else {
            evaluator.evaluateSchedule(lines, t, queue);
        }
        // A queueing at s == 0 is not reported, because dueIn counts only seconds after `from`;
        // evaluating that second still guards the line, so it cannot be reported one second later.
        if (s > 0 && queue.size() > before)
            return at;
    }
    // An invalid QDateTime means nothing was queued within `days` days.
    return {};
}

} // namespace

class TestDueTimes : public QObject {
    Q_OBJECT
private slots:
    void nextFiring_data();
    void nextFiring();
    void agreesWithTheEvaluator_data();
    void agreesWithTheEvaluator();
    void firstDueOverAllLists();
    void missedInAGap();
    void missedSkipsFiringsOutsideTheWindows();
    void forgettingClearsEveryGuardSet_data();
    void forgettingClearsEveryGuardSet();
};

// A line that fired is guarded until it is no longer due, unless the guards
// are forgotten, as after skipped quiet seconds: then it fires again, also
// when a shorter list was evaluated in between.
void TestDueTimes::forgettingClearsEveryGuardSet_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("due");
    // 09:15 on the Monday is a firing second for each of the three rows.
    const QDateTime at(kMonday, QTime(9, 15));
    QTest::newRow("standard") << int(TimerKind::Standard) << everyDay(at.time());
    QTest::newRow("schedule") << int(TimerKind::Schedule) << schedule(at);
    // 09:00 to 10:00 every 15 minutes, so 09:15 is one of its multiples.
    QTest::newRow("periodical") << int(TimerKind::Periodical) << periodical(9, 0, 10, 0, 15);
}

void TestDueTimes::forgettingClearsEveryGuardSet()
{
    QFETCH(int, kind);
    QFETCH(QString, due);
    TimerEvaluator evaluator;
    ClockSettings settings;
    ClockTime t;
    // The time never moves between the calls below, so only the guards decide whether the line
    // queues again.
    computeCalendarFields(t, QDateTime(kMonday, QTime(9, 15)), settings);
    // 03:03:03 is never due at 09:15, so these lines only pad the lists.
    const QString never = everyDay(QTime(3, 3, 3));
    // The due line last in a list of three, so it lies past the shorter list.
    const QStringList longer{never, never, due};
    const QStringList shorter{never};
    QStringList queue;
    // Returns whether this call added anything to the queue.
    const auto evaluate = [&](const QStringList &lines) {
        const qsizetype before = queue.size();
        switch (static_cast<TimerKind>(kind)) {
        case TimerKind::Standard:
            evaluator.evaluateStandard(lines, t, queue);
            break;
        case TimerKind::Schedule:
            evaluator.evaluateSchedule(lines, t, queue);
            break;
        // The remaining kind, periodical, falls here.
        default:
            evaluator.evaluatePeriodical(lines, t, queue);
            break;
        }
        return queue.size() > before;
    };
    QVERIFY(evaluate(longer));
    QVERIFY(!evaluate(longer)); // guarded
    evaluator.forgetDue();
    QVERIFY(evaluate(longer));
    // The result is ignored. What matters is that forgetDue afterwards must still clear the guard
    // on the third line, which the one-line list never reached.
    evaluate(shorter);
    evaluator.forgetDue();
    QVERIFY(evaluate(longer));
    // Having fired again, the line is guarded again.
    QVERIFY(!evaluate(longer));
}

void TestDueTimes::nextFiring_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<qint64>("expected"); // seconds, -1 never
    QTest::addColumn<int>("base");

    // The kind and base columns hold ints, so the enums are cast once here.
    const int S = int(TimerKind::Standard), P = int(TimerKind::Periodical),
              C = int(TimerKind::Schedule);
    const int shown = int(DueBase::Shown), run = int(DueBase::RunTime), up = int(DueBase::Uptime);
    const QDateTime mon7(kMonday, QTime(7, 0));

    // 07:00 to 07:30 is 1800 s.
    QTest::newRow("24-hour later today")
        << S << everyDay(QTime(7, 30)) << mon7 << qint64(1800) << shown;
    // The line's own second equals `from`, which is not counted, so the next firing is 24 h later.
    QTest::newRow("24-hour, its own second is past")
        << S << everyDay(QTime(7, 0)) << mon7 << qint64(86400) << shown;
    QTest::newRow("24-hour tomorrow")
        << S << everyDay(QTime(6, 0)) << mon7 << qint64(23 * 3600) << shown;
    // From Monday 07:00 to Sunday 06:00 is six days less one hour.
    QTest::newRow("week mask: only Sunday, from Monday")
        << S << withMask(everyDay(QTime(6, 0)), "1000000") << mon7 << qint64(6 * 86400 - 3600)
        << shown;
    QTest::newRow("week mask: nothing chosen")
        << S << withMask(everyDay(QTime(6, 0)), "0000000") << mon7 << qint64(-1) << shown;
    // Mode '1' reads the hour on a 12-hour clock, so hour 6 also matches 18:00, which is 11 h
    // after 07:00 and comes before 06:00 tomorrow.
    QTest::newRow("12-hour: the evening firing comes first")
        << S << everyDay(QTime(6, 0), "00", u'0', {}, {}, 1, u'1') << mon7 << qint64(11 * 3600)
        << shown;
    // The evaluator's hour12 is hour % 12 and so runs 0 to 11; a stored 12 can never equal it.
    QTest::newRow("12-hour hour 12 never matches")
        << S << everyDay(QTime(12, 0), "00", u'0', {}, {}, 1, u'1') << mon7 << qint64(-1) << shown;
    // Mode '2' counts run time from clockAt's run of 0, so 00:00:40 is 40 s ahead, with base
    // RunTime.
    QTest::newRow("run time ahead")
        << S << everyDay(QTime(0, 0, 40), "00", u'0', {}, {}, 1, u'2') << mon7 << qint64(40) << run;
    QTest::newRow("uptime ahead") << S << everyDay(QTime(1, 1, 0), "00", u'0', {}, {}, 1, u'3')
                                  << mon7 << qint64(60) << up;
    // 00:59:00 is 3540 s, already below the uptime of 3600, so it never comes.
    QTest::newRow("uptime passed: never again")
        << S << everyDay(QTime(0, 59, 0), "00", u'0', {}, {}, 1, u'3') << mon7 << qint64(-1) << up;
    // The uptime firing would fall in 60 s, on Monday, which this mask leaves out; it is not moved
    // to another day.
    QTest::newRow("uptime on a day the mask leaves out")
        << S << withMask(everyDay(QTime(1, 1, 0), "00", u'0', {}, {}, 1, u'3'), "1011111") << mon7
        << qint64(-1) << up;
    QTest::newRow("unknown mode") << S << everyDay(QTime(7, 30), "00", u'0', {}, {}, 1, u'9')
                                  << mon7 << qint64(-1) << shown;
    QTest::newRow("action not a number")
        << S << everyDay(QTime(7, 30), "**") << mon7 << qint64(-1) << shown;
    QTest::newRow("repeat 0 queues nothing")
        << S << everyDay(QTime(7, 30), "00", u'0', {}, {}, 0) << mon7 << qint64(-1) << shown;

    // From 06:00 every 25 minutes gives 06:00, 06:25, 06:50, 07:15, which is 15 minutes after
    // 07:00.
    QTest::newRow("periodical next multiple")
        << P << periodical(6, 0, 17, 0, 25) << mon7 << qint64(15 * 60) << shown;
    QTest::newRow("periodical before its window")
        << P << periodical(8, 0, 17, 0, 30) << mon7 << qint64(3600) << shown;
    // The 01:00 to 02:00 window is over for today, so the next firing is 01:00 tomorrow, 18 h on.
    QTest::newRow("periodical after its window: tomorrow")
        << P << periodical(1, 0, 2, 0, 30) << mon7 << qint64(18 * 3600) << shown;
    // The window runs from 22:00 past midnight to 02:00; from 23:00:01 the next hourly firing is
    // 00:00, 3599 s away.
    QTest::newRow("periodical across midnight, evening")
        << P << periodical(22, 0, 2, 0, 60) << QDateTime(kMonday, QTime(23, 0, 1))
        << qint64(3600 - 1) << shown;
    // 02:00, the window's end, still fires.
    QTest::newRow("periodical across midnight, morning end inclusive")
        << P << periodical(22, 0, 2, 0, 60) << QDateTime(kMonday, QTime(1, 30)) << qint64(1800)
        << shown;
    // Start equals end, which covers the whole day. Multiples of 7 minutes end at 23:55, because
    // 1440 is not divisible by 7, so the count restarts at midnight: 00:00 is 90 s after 23:58:30.
    QTest::newRow("periodical interval not dividing the day")
        << P << periodical(0, 0, 0, 0, 7) << QDateTime(kMonday, QTime(23, 58, 30)) << qint64(90)
        << shown;
    // Only Wednesday is chosen: two days plus the two hours from 07:00 to 09:00.
    QTest::newRow("periodical mask skips to Wednesday")
        << P << periodical(9, 0, 10, 0, 30, "0001000") << mon7 << qint64(2 * 86400 + 7200) << shown;
    QTest::newRow("periodical interval 0")
        << P << periodical(0, 0, 23, 59, 0) << mon7 << qint64(-1) << shown;

    // 40 days ahead at 08:00, one hour past 07:00 on the clock.
    QTest::newRow("schedule ahead") << C << schedule(QDateTime(kMonday.addDays(40), QTime(8, 0)))
                                    << mon7 << qint64(40 * 86400 + 3600) << shown;
    QTest::newRow("schedule past")
        << C << schedule(QDateTime(kMonday, QTime(6, 0))) << mon7 << qint64(-1) << shown;
    QTest::newRow("schedule not in use")
        << C << schedule(QDateTime(kMonday, QTime(8, 0)), u'0') << mon7 << qint64(-1) << shown;
    // SchedulePos positions are used 1-based here, hence the -1 before each replace.
    QString feb30 = schedule(QDateTime(kMonday, QTime(8, 0)));
    feb30.replace(SchedulePos::month - 1, 2, "02");
    feb30.replace(SchedulePos::day - 1, 2, "30");
    QTest::newRow("schedule on a day that does not exist")
        << C << feb30 << mon7 << qint64(-1) << shown;
}

void TestDueTimes::nextFiring()
{
    QFETCH(int, kind);
    QFETCH(QString, line);
    QFETCH(QDateTime, from);
    QFETCH(qint64, expected);
    QFETCH(int, base);
    // clockAt also supplies a run of 0 and an uptime of 3600, which the run and uptime rows depend
    // on.
    const DueIn due = dueIn(TimerKind(kind), line, clockAt(from));
    QCOMPARE(due.seconds, expected);
    // The base is checked only for rows that come due; for a never case it carries no meaning.
    if (expected > 0)
        QCOMPARE(int(due.base), base);
}

void TestDueTimes::agreesWithTheEvaluator_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QDateTime>("from");
    const int S = int(TimerKind::Standard), P = int(TimerKind::Periodical);
    // Sunday 21:37:12: an odd second, so neither side can lean on a start on a minute or an hour.
    const QDateTime sunEvening(kMonday.addDays(-1), QTime(21, 37, 12));
    // Weekdays only, from Sunday evening, so the first firing is Monday 00:00:05.
    QTest::newRow("24-hour, weekdays")
        << S << withMask(everyDay(QTime(0, 0, 5)), "0111110") << sunEvening;
    QTest::newRow("12-hour") << S << everyDay(QTime(11, 59, 59), "00", u'0', {}, {}, 1, u'1')
                             << sunEvening;
    // A window across midnight that is allowed only on Monday, so only the part from midnight to
    // 00:20 on Monday fires within the two days.
    QTest::newRow("periodical across midnight")
        << P << periodical(23, 50, 0, 20, 7, "0100000") << sunEvening;
    // Start equals end, so the window is the whole day, stepped by 97 minutes.
    QTest::newRow("periodical full day odd interval")
        << P << periodical(13, 13, 13, 13, 97) << sunEvening;
    // Hour 25 is out of range; only the agreement of the two computations is checked, whatever
    // that is.
    QTest::newRow("periodical with hours a dialog never writes")
        << P << periodical(25, 0, 3, 0, 30) << sunEvening;
}

void TestDueTimes::agreesWithTheEvaluator()
{
    QFETCH(int, kind);
    QFETCH(QString, line);
    QFETCH(QDateTime, from);
    // Brute force over two days from `from`, one second at a time.
    const QDateTime expected = firstFiringByEvaluation(TimerKind(kind), line, from, 2);
    const DueIn due = dueIn(TimerKind(kind), line, clockAt(from));
    if (!expected.isValid()) {
        // If the evaluator finds nothing within two days, dueIn must say never or name a later
        // second.
        QVERIFY(!due.due() || due.seconds > 2 * 86400);
        return;
    }
    QCOMPARE(from.addSecs(due.seconds), expected);
}

void TestDueTimes::firstDueOverAllLists()
{
    // Four lists, in the order standard, periodical, schedule and countdown, matching the rows
    // below.
    std::array<CompactLines, 4> lists;
    const QDateTime mon7(kMonday, QTime(7, 0));
    // All lists empty gives -1.
    QCOMPARE(secondsUntilFirstDue(lists, clockAt(mon7)), qint64(-1));
    // The second line would be the earliest, at 07:00:30, but its action is not a number, so it
    // never comes due.
    lists[0] = {everyDay(QTime(9, 0)), everyDay(QTime(7, 0, 30), "**")};
    lists[1] = {periodical(8, 0, 9, 0, 15)};
    lists[2] = {schedule(QDateTime(kMonday, QTime(7, 45)))};
    // Countdown lines never come due by the clock.
    lists[3] = {vptest::countdownLine(0, 5)};
    // The schedule at 07:45 is 45 minutes away, ahead of the periodical at 08:00 and the standard
    // line at 09:00.
    QCOMPARE(secondsUntilFirstDue(lists, clockAt(mon7)), qint64(45 * 60));
}

void TestDueTimes::missedInAGap()
{
    std::array<CompactLines, 4> lists;
    lists[0] = {everyDay(QTime(8, 0), "14", u'1', {}, QStringLiteral("power off")),
                everyDay(QTime(10, 0), "00", u'1', {}, QStringLiteral("after the gap"))};
    // Every 20 minutes over the whole day, so its first firing after 07:00 is 07:20; 07:00 itself
    // is the starting second and is not counted.
    lists[1] = {periodical(0, 0, 0, 0, 20)};
    lists[2] = {schedule(QDateTime(kMonday, QTime(7, 30)))};
    const DueClock from = clockAt(QDateTime(kMonday, QTime(7, 0)));
    const DueClock to = clockAt(QDateTime(kMonday, QTime(9, 0)));
    const QList<MissedTimer> missed = missedBetween(lists, from, to, ClockSettings{});
    QStringList seen;
    // Lines without a message text give an entry ending in a bare space.
    for (const MissedTimer &m : missed)
        seen << m.shownTime.time().toString("HH:mm:ss") + " " + m.messageText;
    // One entry per line, its first firing in the gap, in time order; the
    // gap's last second (09:00:00) is evaluated as usual, not listed.
    QCOMPARE(seen, (QStringList{"07:20:00 ", "07:30:00 ", "08:00:00 power off"}));
}

void TestDueTimes::missedSkipsFiringsOutsideTheWindows()
{
    std::array<CompactLines, 4> lists;
    lists[1] = {periodical(0, 0, 0, 0, 60)};
    ClockSettings s;
    // Turns on the first allowed window, 09:00 to 10:00.
    s.tmrLimitCheck1 = 1;
    s.tmrLimitOpenHr1 = 9;
    s.tmrLimitEndHr1 = 10;
    const QList<MissedTimer> missed = missedBetween(lists, clockAt(QDateTime(kMonday, QTime(1, 0))),
                                                    clockAt(QDateTime(kMonday, QTime(12, 0))), s);
    // Of the hourly firings from 02:00 to 11:00, only 09:00 falls in the window; 12:00 is the
    // gap's last second and is not listed.
    QCOMPARE(missed.size(), 1);
    QCOMPARE(missed[0].shownTime.time(), QTime(9, 0));
}

QTEST_GUILESS_MAIN(TestDueTimes)
#include "tst_duetimes.moc"
