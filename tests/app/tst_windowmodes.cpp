// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "app/WindowModes.h"
#include "settings/ClockSettings.h"
#include "timers/ClockTime.h"

using vp::ClockSettings;
using vp::ClockTime;
using vp::MinimiseState;

namespace {
// Only the date and clock fields are set, and runTotalSeconds keeps its default.
ClockTime timeOf(int month, int day, int hour, int minute, int second)
{
    ClockTime t;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}
} // namespace

class TestWindowModes : public QObject {
    Q_OBJECT
private slots:
    // The expected format leaves month, day and hour unpadded but always uses two digits for
    // minutes and seconds, so 9:05:02 keeps its zeros while midnight reads 0:00:00.
    void clockText_data()
    {
        QTest::addColumn<ClockTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("unpadded month, day, hour") << timeOf(3, 7, 9, 5, 2) << "3/7 9:05:02";
        QTest::newRow("two-digit everything") << timeOf(11, 5, 14, 3, 9) << "11/5 14:03:09";
        QTest::newRow("midnight") << timeOf(12, 31, 0, 0, 0) << "12/31 0:00:00";
    }
    void clockText()
    {
        QFETCH(ClockTime, time);
        QFETCH(QString, text);
        QCOMPARE(vp::clockText(time), text);
    }

    // An empty expected string means the call gives no text for that title or tray hint. The other
    // columns are the two settings, whether a tray exists, and the expected minimise target.
    void minimiseTitles_data()
    {
        QTest::addColumn<int>("miniTasktray");
        QTest::addColumn<int>("titleChange");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<MinimiseState>("target");
        QTest::addColumn<QString>("onMinimiseTitle");
        QTest::addColumn<QString>("onMinimiseHint");
        QTest::addColumn<QString>("onTickTitle");
        QTest::addColumn<QString>("onTickHint");
        QTest::newRow("taskbar with title clock")
            << 0 << 1 << true << MinimiseState::Taskbar << "11/5 14:03:09"
            << ""
            << "11/5 14:03:09"
            << "";
        QTest::newRow("taskbar without title clock")
            << 0 << 0 << true << MinimiseState::Taskbar << ""
            << ""
            << ""
            << "";
        // In tray mode, minimising gives the plain clock text for both title and hint, and each
        // later tick puts "Vantoro-Pendl - " in front.
        QTest::newRow("tray: plain text first, prefixed from the next update on")
            << 1 << 1 << true << MinimiseState::Tray << "11/5 14:03:09"
            << "11/5 14:03:09"
            << "Vantoro-Pendl - 11/5 14:03:09"
            << "Vantoro-Pendl - 11/5 14:03:09";
        // When a tray is asked for but none exists, the target falls back to Taskbar, and the
        // titles then match the first taskbar row.
        QTest::newRow("tray wanted but none there: taskbar")
            << 1 << 1 << false << MinimiseState::Taskbar << "11/5 14:03:09"
            << ""
            << "11/5 14:03:09"
            << "";
        QTest::newRow("tray without title clock") << 1 << 0 << true << MinimiseState::Tray << ""
                                                  << ""
                                                  << ""
                                                  << "";
    }
    void minimiseTitles()
    {
        QFETCH(int, miniTasktray);
        QFETCH(int, titleChange);
        QFETCH(bool, trayAvailable);
        QFETCH(MinimiseState, target);
        ClockSettings s;
        s.miniTasktray = miniTasktray;
        s.titleChange = titleChange;
        const ClockTime t = timeOf(11, 5, 14, 3, 9);
        // The computed target is checked first and then passed to both title functions, so a wrong
        // target fails here before it can confuse the title checks.
        QCOMPARE(vp::minimiseTarget(s, trayAvailable), target);
        const auto m = vp::titlesOnMinimise(target, s, t);
        // QTEST compares the value with the current row's column of that name.
        QTEST(m.appTitle, "onMinimiseTitle");
        QTEST(m.trayHint, "onMinimiseHint");
        const auto k = vp::titlesOnTick(target, s, t);
        QTEST(k.appTitle, "onTickTitle");
        QTEST(k.trayHint, "onTickHint");
        // Shown: the tick leaves every title alone.
        QVERIFY(vp::titlesOnTick(MinimiseState::Shown, s, t).appTitle.isEmpty());
    }

    // alpha is opacity times 255, rounded. When the check is off, the count is ignored and the
    // window stays fully opaque at 255.
    void opacity_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("alpha"); // opacity * 255
        QTest::newRow("off") << 0 << 100 << 255;
        QTest::newRow("on") << 1 << 128 << 128;
        // 300 is 0x12C and its low byte is 0x2C, which is 44, so the expected alpha is 44 rather
        // than a clamped 255.
        QTest::newRow("hand-written 300 keeps the low byte") << 1 << 300 << 44;
        QTest::newRow("on at 255") << 1 << 255 << 255;
    }
    void opacity()
    {
        QFETCH(int, check);
        QFETCH(int, count);
        QFETCH(int, alpha);
        ClockSettings s;
        s.transMainCheck = check;
        s.transMainCount = count;
        // The float opacity is rounded to a whole alpha before comparing, so 128/255 compares
        // exactly as 128.
        QCOMPARE(qRound(vp::mainOpacity(s) * 255), alpha);
    }

    // The program sleeps once its run time reaches the minutes, whatever
    // their size; a value past 59 must not make it sleep at minute 0..59 of
    // some later hour nor never.
    void sleep_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<qint64>("runSeconds");
        QTest::addColumn<bool>("due");
        // Five minutes is 300 seconds, so 299 is not yet due, 300 is due, and anything later stays
        // due. Ninety minutes is 5400 seconds, so 1800 and 5399 are not due; 1800 would be due if
        // the minutes were taken modulo 60.
        QTest::newRow("off") << 0 << 1 << qint64(3600) << false;
        QTest::newRow("zero minutes never") << 1 << 0 << qint64(3600) << false;
        QTest::newRow("one second early") << 1 << 5 << qint64(299) << false;
        QTest::newRow("on the minute") << 1 << 5 << qint64(300) << true;
        QTest::newRow("later still due") << 1 << 5 << qint64(4000) << true;
        QTest::newRow("90 minutes not at 30") << 1 << 90 << qint64(30 * 60) << false;
        QTest::newRow("90 minutes not at 1 h 30 min minus a second")
            << 1 << 90 << qint64(5399) << false;
        QTest::newRow("90 minutes at 1 h 30 min") << 1 << 90 << qint64(5400) << true;
        // 9999 minutes is 599940 seconds, which is far past an hour and still due exactly at that
        // run time.
        QTest::newRow("9999 minutes") << 1 << 9999 << qint64(9999 * 60) << true;
        QTest::newRow("negative minutes never") << 1 << -5 << qint64(100) << false;
    }
    void sleep()
    {
        QFETCH(int, check);
        QFETCH(int, minutes);
        QFETCH(qint64, runSeconds);
        QFETCH(bool, due);
        ClockSettings s;
        s.sleepCheck = check;
        s.sleepMinute = minutes;
        // Only the run time is set, so being due can depend on nothing but runTotalSeconds and the
        // two settings.
        ClockTime t;
        t.runTotalSeconds = runSeconds;
        QCOMPARE(vp::sleepDue(s, t), due);
    }
};

// No widgets are used, so no GUI application is created.
QTEST_GUILESS_MAIN(TestWindowModes)
#include "tst_windowmodes.moc"
