// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "settings/ClockSettings.h"
#include "timers/ClockTime.h"

using vp::ClockSettings;
using vp::ClockTime;

namespace {
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

class TestClockTime : public QObject {
    Q_OBJECT
private slots:
    // Rows add the offset to the local time only when check is nonzero. From the rows, weekday
    // runs from 1 for Sunday to 7 for Saturday, hour12 is hour modulo 12 (so noon and midnight
    // give 0), and year2 is year modulo 100.
    void calendarWithOffset_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("hr");
        QTest::addColumn<int>("mn");
        QTest::addColumn<int>("sd");
        // expected: year, year2, month, day, weekday, hour, hour12, minute, second, eraYear
        QTest::addColumn<QList<int>>("want");

        QTest::newRow("no offset, plain afternoon")
            << at("2026-11-05 14:03:09") << 0 << 0 << 0 << 0
            << QList<int>{2026, 26, 11, 5, 5, 14, 2, 3, 9, 8};
        // A nonzero offset with check 0 must give exactly the fields of the first row.
        QTest::newRow("offset set but switched off is ignored")
            << at("2026-11-05 14:03:09") << 0 << -5 << 30 << 30
            << QList<int>{2026, 26, 11, 5, 5, 14, 2, 3, 9, 8};
        // Taking an hour from 00:00:30 borrows a day across the month end, so the date lands on
        // the last day of February: the 29th in a leap year.
        QTest::newRow("back over midnight into leap February")
            << at("2024-03-01 00:00:30") << 1 << -1 << 0 << 0
            << QList<int>{2024, 24, 2, 29, 5, 23, 11, 0, 30, 6};
        QTest::newRow("back over midnight into common February")
            << at("2023-03-01 00:10:00") << 1 << -1 << 0 << 0
            << QList<int>{2023, 23, 2, 28, 3, 23, 11, 10, 0, 5};
        // 2100 is divisible by 100 but not by 400, so its February ends on the 28th; 2000 is
        // divisible by 400 and keeps the 29th.
        QTest::newRow("century year 2100 has no 29 February")
            << at("2100-03-01 00:10:00") << 1 << -1 << 0 << 0
            << QList<int>{2100, 0, 2, 28, 1, 23, 11, 10, 0, 82};
        QTest::newRow("year 2000 has a 29 February")
            << at("2000-03-01 00:10:00") << 1 << -1 << 0 << 0
            << QList<int>{2000, 0, 2, 29, 3, 23, 11, 10, 0, 12};
        // Borrowing across New Year also takes a year off, so year2 wraps from 0 to 99. eraYear
        // stays 12, the value the row for local year 2000 gives.
        QTest::newRow("New Year backwards, year2 0 becomes 99")
            << at("2000-01-01 00:00:30") << 1 << -1 << 0 << 0
            << QList<int>{1999, 99, 12, 31, 6, 23, 11, 0, 30, 12};
        // One added second carries through minute, hour, day, month and year in a single call.
        QTest::newRow("New Year forwards through the seconds")
            << at("2026-12-31 23:59:59") << 1 << 0 << 0 << 1
            << QList<int>{2027, 27, 1, 1, 6, 0, 0, 0, 0, 8};
        QTest::newRow("year2 99 becomes 0 forwards")
            << at("2099-12-31 23:00:00") << 1 << 1 << 0 << 0
            << QList<int>{2100, 0, 1, 1, 6, 0, 0, 0, 0, 81};
        QTest::newRow("month end forwards") << at("2024-01-31 23:30:00") << 1 << 1 << 0 << 0
                                            << QList<int>{2024, 24, 2, 1, 5, 0, 0, 30, 0, 6};
        QTest::newRow("30-day month end forwards") << at("2026-04-30 22:00:00") << 1 << 2 << 0 << 0
                                                   << QList<int>{2026, 26, 5, 1, 6, 0, 0, 0, 0, 8};
        // Trace: seconds 0 − 1 = −1 become 59 with a borrow; minutes 0 − 1 − 1 = −2 become 58 with
        // a borrow; the hour is 10 − 1 = 9.
        QTest::newRow("seconds and minutes borrow")
            << at("2026-06-10 10:00:00") << 1 << 0 << -1 << -1
            << QList<int>{2026, 26, 6, 10, 4, 9, 9, 58, 59, 8};
        // Trace: seconds 59 + 59 = 118 give 58 and carry 1; minutes 59 + 59 + 1 = 119 give 59 and
        // carry 1; hours 0 + 23 + 1 = 24 give 0 and carry a day. So each unit carries at most
        // once.
        QTest::newRow("largest offsets carry once per unit")
            << at("2026-06-10 00:59:59") << 1 << 23 << 59 << 59
            << QList<int>{2026, 26, 6, 11, 5, 0, 0, 59, 58, 8};
        QTest::newRow("Saturday forwards wraps to Sunday")
            << at("2026-12-12 23:00:00") << 1 << 1 << 0 << 0
            << QList<int>{2026, 26, 12, 13, 1, 0, 0, 0, 0, 8};
        QTest::newRow("Sunday backwards wraps to Saturday")
            << at("2026-12-13 00:30:00") << 1 << -1 << 0 << 0
            << QList<int>{2026, 26, 12, 12, 7, 23, 11, 30, 0, 8};
        QTest::newRow("noon is hour12 0") << at("2026-06-10 12:00:00") << 0 << 0 << 0 << 0
                                          << QList<int>{2026, 26, 6, 10, 4, 12, 0, 0, 0, 8};
        // The shifted date is 30 April 2019, yet eraYear is 1, the value eraYear_data gives for
        // May 2019. It therefore follows the local date before the offset.
        QTest::newRow("era year is not corrected by the offset")
            << at("2019-05-01 00:30:00") << 1 << -1 << 0 << 0
            << QList<int>{2019, 19, 4, 30, 3, 23, 11, 30, 0, 1};
    }
    // Copies the row's offset into a fresh ClockSettings, fills one ClockTime and compares all ten
    // fields as one list, so a failure prints every field of both sides at once.
    void calendarWithOffset()
    {
        QFETCH(QDateTime, local);
        QFETCH(int, check);
        QFETCH(int, hr);
        QFETCH(int, mn);
        QFETCH(int, sd);
        QFETCH(QList<int>, want);
        QVERIFY(local.isValid());
        ClockSettings s;
        s.timeDiffeCheck = check;
        s.timeDiffeHr = hr;
        s.timeDiffeMn = mn;
        s.timeDiffeSd = sd;
        ClockTime t;
        vp::computeCalendarFields(t, local, s);
        const QList<int> got{t.year, t.year2,  t.month,  t.day,    t.weekday,
                             t.hour, t.hour12, t.minute, t.second, t.eraYear};
        QCOMPARE(got, want);
    }

    // eraYearFor gets only a year and a month, so an era boundary falls on a whole month: April
    // 2019 still counts on to 31, May 2019 restarts at 1, and January 1989 already gives 1.
    void eraYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("era");
        QTest::newRow("1988") << 1988 << 12 << 63;
        QTest::newRow("1989 starts Heisei") << 1989 << 1 << 1;
        QTest::newRow("2018") << 2018 << 12 << 30;
        QTest::newRow("April 2019") << 2019 << 4 << 31;
        QTest::newRow("May 2019 starts Reiwa") << 2019 << 5 << 1;
        QTest::newRow("2026") << 2026 << 1 << 8;
    }
    void eraYear()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, era);
        QCOMPARE(vp::eraYearFor(year, month), era);
    }

    // The tenth of the second comes from the time, however often the tick
    // runs; uptime and run time are due at the first tick of a second and
    // at the first one in its second half.
    void tickInSecond_data()
    {
        QTest::addColumn<QList<int>>("seconds");
        QTest::addColumn<QList<int>>("milliseconds");
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<QList<bool>>("due");
        // A fresh ClockTime has seen no second yet, so even second 0 counts as new.
        QTest::newRow("first tick is always a change")
            << QList<int>{0} << QList<int>{0} << QList<int>{0} << QList<bool>{true};
        // tickInSecond is the millisecond divided by 100. The result is due at 7.000 (a new
        // second), at 7.500 (the first tick in the second half) and at 8.000, but not at 7.600.
        QTest::newRow("ten ticks in a second, then the next second")
            << QList<int>{7, 7, 7, 7, 7, 7, 7, 8} << QList<int>{0, 100, 200, 300, 400, 500, 600, 0}
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 0}
            << QList<bool>{true, false, false, false, false, true, false, true};
        QTest::newRow("woken twice a second")
            << QList<int>{7, 7, 8, 8} << QList<int>{1, 501, 2, 500} << QList<int>{0, 5, 0, 5}
            << QList<bool>{true, true, true, true};
        // No tick fell between 500 and 729 ms, so the tick at 730 is the first of the second half
        // and is still due.
        QTest::newRow("a late tick lands in the second half")
            << QList<int>{7, 7, 8} << QList<int>{1, 730, 1} << QList<int>{0, 7, 0}
            << QList<bool>{true, true, true};
        // Any change of second counts, including a jump from 59 to 1 that skips seconds.
        QTest::newRow("a skipped second still counts as a change")
            << QList<int>{59, 1} << QList<int>{0, 0} << QList<int>{0, 0} << QList<bool>{true, true};
    }
    // All of a row's ticks run on one ClockTime, so the lastSecond left by one call decides
    // whether the next call is due. After each call, lastSecond must equal the second just fed in.
    void tickInSecond()
    {
        QFETCH(QList<int>, seconds);
        QFETCH(QList<int>, milliseconds);
        QFETCH(QList<int>, ticks);
        QFETCH(QList<bool>, due);
        ClockTime t;
        for (int i = 0; i < seconds.size(); ++i) {
            t.second = seconds[i];
            t.millisecond = milliseconds[i];
            QCOMPARE(vp::advanceTick(t), due[i]);
            QCOMPARE(t.tickInSecond, ticks[i]);
            QCOMPARE(t.lastSecond, seconds[i]);
        }
    }

    // uptime splits bootMs / 1000 into hours, minutes and seconds; run time does the same with
    // that count minus startSeconds. Hours do not wrap at 24.
    void runTimes_data()
    {
        QTest::addColumn<qint64>("startSeconds");
        QTest::addColumn<qint64>("bootMs");
        QTest::addColumn<QList<int>>("uptime");
        QTest::addColumn<QList<int>>("run");
        // Trace: 100,999 ms truncates to 100 s, which is 0 h 1 min 40 s of uptime, and 100 − 100
        // leaves no run time.
        QTest::newRow("just started")
            << qint64(100) << qint64(100'999) << QList<int>{0, 1, 40} << QList<int>{0, 0, 0};
        // 90,061 s is 25 × 3600 + 60 + 1.
        QTest::newRow("hours past a day")
            << qint64(0) << qint64(90'061'000) << QList<int>{25, 1, 1} << QList<int>{25, 1, 1};
        // 60 days: a 32-bit millisecond counter would have wrapped.
        QTest::newRow("beyond 49.7 days") << qint64(3600) << qint64(5'184'000'000)
                                          << QList<int>{1440, 0, 0} << QList<int>{1439, 0, 0};
    }
    void runTimes()
    {
        QFETCH(qint64, startSeconds);
        QFETCH(qint64, bootMs);
        QFETCH(QList<int>, uptime);
        QFETCH(QList<int>, run);
        ClockTime t;
        t.startSeconds = startSeconds;
        vp::updateRunTimes(t, bootMs);
        QCOMPARE((QList<int>{t.uptime.hours, t.uptime.minutes, t.uptime.seconds}), uptime);
        QCOMPARE((QList<int>{t.runTime.hours, t.runTime.minutes, t.runTime.seconds}), run);
    }
};

// Builds a main that runs the slots under a QCoreApplication, with no GUI. The moc include below
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestClockTime)
#include "tst_clocktime.moc"
