// SPDX-License-Identifier: GPL-3.0-or-later
// Which alarm comes next and how the clock says it: every kind of line, week
// masks, the allowed time windows, and the text of the tooltips.
#include <QtTest>

#include "lang/LanguageTexts.h"
#include "settings/ClockSettings.h"
#include "timers/NextAlarm.h"
#include "timers/TimerEntry.h"

using namespace vp;

namespace {

// Monday 9 November 2026, 07:00:00, the clock running for ten minutes.
DueClock monday7()
{
    // Going by the row "run-time line", the run of 600 s is the third value: a 01:00:00 run-time
    // line comes 3000 s later, at 07:50.
    return DueClock{QDate(2026, 11, 9), 7 * 3600, 600, 7200};
}

// In this file a mask uses '1' for a chosen day and '2' for a day left out.
QString standard(int h, int m, int s, const QString &message,
                 const QString &mask = QStringLiteral("1111111"), QChar mode = u'0')
{
    StandardTimer t;
    t.weekMask = mask;
    t.messageFlag = u'1';
    t.hour = h;
    t.minute = m;
    t.second = s;
    t.mode = mode;
    t.messageText = message;
    return t.toLine();
}

QString periodical(int sh, int sm, int eh, int em, int interval, const QString &message)
{
    PeriodicalTimer p;
    p.weekMask = QStringLiteral("1111111");
    p.messageFlag = u'1';
    p.startHour = sh;
    p.startMinute = sm;
    p.endHour = eh;
    p.endMinute = em;
    p.interval = interval;
    p.messageText = message;
    return p.toLine();
}

QString schedule(const QDateTime &at, const QString &message, QChar inUse = u'1')
{
    ScheduleTimer s;
    s.inUse = inUse;
    s.messageFlag = u'1';
    s.year = at.date().year();
    s.month = at.date().month();
    s.day = at.date().day();
    s.hour = at.time().hour();
    s.minute = at.time().minute();
    s.second = at.time().second();
    s.messageText = message;
    return s.toLine();
}

using Lists = std::array<QStringList, 4>;

// The fourth list, for countdowns, is always empty.
Lists L(const QStringList &standards, const QStringList &periodicals = {},
        const QStringList &schedules = {})
{
    return Lists{standards, periodicals, schedules, QStringList()};
}

} // namespace

class TestNextAlarm : public QObject {
    Q_OBJECT

    LanguageTexts lang;

private slots:
    void initTestCase()
    {
        // A fixed English locale makes the day names and the date format in the expected texts
        // predictable.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // With an empty message a line is named by this caption and its 1-based position, as in
        // "Standard timer (2)".
        lang.langMainSetStandardCap1 = QStringLiteral("Standard timer (");
        lang.langMainSetStandardCap2 = QStringLiteral(")");
    }

    // `window`: the first allowed time window as "HH:MM-HH:MM" (empty: none).
    void nextAlarmOfEveryKind_data()
    {
        QTest::addColumn<Lists>("lists");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text"); // empty: no alarm comes

        const QDateTime christmas(QDate(2026, 12, 25), QTime(8, 0));
        QTest::newRow("daily standard")
            << L({standard(7, 30, 0, QStringLiteral("Stand up"))}) << QString()
            << QStringLiteral("Next: Mon 07:30 — Stand up");
        QTest::newRow("seconds are said when not 0")
            << L({standard(7, 30, 15, QStringLiteral("Tea"))}) << QString()
            << QStringLiteral("Next: Mon 07:30:15 — Tea");
        // 07:00:00 is the starting second itself, so the alarm comes the next day.
        QTest::newRow("this very second is past")
            << L({standard(7, 0, 0, QStringLiteral("Now"))}) << QString()
            << QStringLiteral("Next: Tue 07:00 — Now");
        QTest::newRow("week mask: Wednesdays only")
            << L({standard(7, 30, 0, QStringLiteral("Bins"), QStringLiteral("2221222"))})
            << QString() << QStringLiteral("Next: Wed 07:30 — Bins");
        QTest::newRow("week mask: Sunday, six days on")
            << L({standard(6, 0, 0, QStringLiteral("Run"), QStringLiteral("1222222"))}) << QString()
            << QStringLiteral("Next: Sun 06:00 — Run");
        // Today's 06:00 is past, so the next is a week on, which is said by date rather than by
        // weekday.
        QTest::newRow("week mask: today, but already past: a week on, by date")
            << L({standard(6, 0, 0, QStringLiteral("Gym"), QStringLiteral("2122222"))}) << QString()
            << QStringLiteral("Next: 2026-11-16 06:00 — Gym");
        QTest::newRow("no day in the mask")
            << L({standard(7, 30, 0, QStringLiteral("Never"), QStringLiteral("2222222"))})
            << QString() << QString();
        QTest::newRow("no message: named by kind and number")
            << L({standard(9, 0, 0, QString()), standard(8, 0, 0, QString())}) << QString()
            << QStringLiteral("Next: Mon 08:00 — Standard timer (2)");
        QTest::newRow("run-time line: an hour after the start")
            << L({standard(1, 0, 0, QStringLiteral("Stretch"), QStringLiteral("1111111"), u'2')})
            << QString() << QStringLiteral("Next: Mon 07:50 — Stretch");
        // From 06:10 every 20 minutes gives 06:50, then 07:10; 07:00 is not a multiple.
        QTest::newRow("periodical, every 20 minutes from 06:10")
            << L({}, {periodical(6, 10, 12, 0, 20, QStringLiteral("Water"))}) << QString()
            << QStringLiteral("Next: Mon 07:10 — Water");
        QTest::newRow("periodical after its window: tomorrow")
            << L({}, {periodical(5, 0, 6, 0, 15, QStringLiteral("Early"))}) << QString()
            << QStringLiteral("Next: Tue 05:00 — Early");
        QTest::newRow("schedule far ahead, by date")
            << L({}, {}, {schedule(christmas, QStringLiteral("Presents"))}) << QString()
            << QStringLiteral("Next: 2026-12-25 08:00 — Presents");
        QTest::newRow("schedule not in use")
            << L({}, {}, {schedule(christmas, QStringLiteral("Off"), u'0')}) << QString()
            << QString();
        QTest::newRow("schedule past")
            << L({}, {},
                 {schedule(QDateTime(QDate(2026, 1, 1), QTime(8, 0)), QStringLiteral("Gone"))})
            << QString() << QString();
        // The periodical's next firing is 08:00, since it fires every two hours from 06:00, and
        // the standard line is at 09:00, so the schedule at 07:45 wins.
        QTest::newRow("earliest of every kind")
            << L({standard(9, 0, 0, QStringLiteral("A"))},
                 {periodical(6, 0, 23, 0, 120, QStringLiteral("B"))},
                 {schedule(QDateTime(QDate(2026, 11, 9), QTime(7, 45)), QStringLiteral("C"))})
            << QString() << QStringLiteral("Next: Mon 07:45 — C");
        QTest::newRow("time window holds back the first")
            << L({standard(7, 30, 0, QStringLiteral("Held")),
                  standard(9, 0, 0, QStringLiteral("Allowed"))})
            << QStringLiteral("08:00-18:00") << QStringLiteral("Next: Mon 09:00 — Allowed");
        // A line held back on every day gives no alarm at all, not one on a later day.
        QTest::newRow("time window never lets it run")
            << L({standard(7, 30, 0, QStringLiteral("Held"))}) << QStringLiteral("08:00-18:00")
            << QString();
        // 07:00 is the starting second, and 07:30 to 21:30 lie outside the window, so 22:00 is the
        // first allowed firing.
        QTest::newRow("time window over midnight lets a periodical in at its end")
            << L({}, {periodical(0, 0, 23, 59, 30, QStringLiteral("Tick"))})
            << QStringLiteral("22:00-07:00") << QStringLiteral("Next: Mon 22:00 — Tick");
    }
    void nextAlarmOfEveryKind()
    {
        QFETCH(Lists, lists);
        QFETCH(QString, window);
        QFETCH(QString, text);
        ClockSettings s;
        if (!window.isEmpty()) {
            s.tmrLimitCheck1 = 1;
            // Fixed positions in "HH:MM-HH:MM": hours at 0 and 6, minutes at 3 and 9.
            s.tmrLimitOpenHr1 = window.mid(0, 2).toInt();
            s.tmrLimitOpenMn1 = window.mid(3, 2).toInt();
            s.tmrLimitEndHr1 = window.mid(6, 2).toInt();
            s.tmrLimitEndMn1 = window.mid(9, 2).toInt();
        }
        std::array<CompactLines, 4> lines;
        for (std::size_t i = 0; i < 4; ++i)
            lines[i] = CompactLines(lists[i]);
        const DueClock from = monday7();
        const NextAlarm next = nextAlarm(lines, from, s);
        // The text is judged from the starting moment, so the weekday and date wording is relative
        // to Monday 07:00.
        QCOMPARE(nextAlarmText(next, from.shownAfter(0), lang), text);
        QCOMPARE(next.valid(), !text.isEmpty());
        if (next.valid())
            QCOMPARE(next.shownTime, from.shownAfter(next.inSeconds));
    }
};

QTEST_MAIN(TestNextAlarm)
#include "tst_nextalarm.moc"
