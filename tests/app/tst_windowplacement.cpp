// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TestSupport.h"
#include "app/WindowPlacement.h"

using vp::ScreenLayout;

Q_DECLARE_METATYPE(ScreenLayout)

using vptest::oneScreen;

namespace {
// The clock window's size: every flush edge below is an extent minus 170 or 85. For example, 1750
// is 1920 - 170 and 995 is 1080 - 85.
const QSize kClock(170, 85);

// This layout has two monitors over a virtual desktop that starts at x = -1280. Every row using it
// expects the position unchanged, even far outside that desktop.
ScreenLayout twoScreens()
{
    ScreenLayout l;
    l.monitorCount = 2;
    l.virtualDesktop = QRect(-1280, 0, 3200, 1080);
    l.primarySize = {1920, 1080};
    l.workArea = {0, 0, 1920, 1040};
    return l;
}

// A panel on the left and at the top: the work area does not start at 0.
ScreenLayout panelsLeftTop()
{
    // This work area spans x 64..1920 and y 32..1080, so clamping to it moves the left and top
    // limits while the right and bottom match the screen.
    return oneScreen({1920, 1080}, QRect(64, 32, 1856, 1048));
}
} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void startPlacement_data()
    {
        QTest::addColumn<ScreenLayout>("screens");
        QTest::addColumn<int>("taskbarPos");
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("placed");
        // The stored point is clamped into the screen, or into the work area when taskbarPos is 1.
        QTest::newRow("fresh start") << oneScreen() << 0 << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("inside stays") << oneScreen() << 0 << QPoint(300, 200) << QPoint(300, 200);
        QTest::newRow("far right snaps to screen edge")
            << oneScreen() << 0 << QPoint(5000, 10) << QPoint(1750, 10);
        // The right limit is 1920 - 170 = 1750, and the top is pulled down from 10 to the work
        // area's 32.
        QTest::newRow("far right with taskbarPos snaps to work area edge")
            << panelsLeftTop() << 1 << QPoint(5000, 10) << QPoint(1750, 32);
        QTest::newRow("below the screen")
            << oneScreen() << 0 << QPoint(10, 1070) << QPoint(10, 995);
        // The expected 955 is 1040 - 85, a work-area bottom of 1040 less the clock's height;
        // without taskbarPos the same point stops at 995.
        QTest::newRow("below the work area")
            << oneScreen() << 1 << QPoint(10, 1070) << QPoint(10, 955);
        QTest::newRow("negative snaps to 0") << oneScreen() << 0 << QPoint(-40, -3) << QPoint(0, 0);
        QTest::newRow("under a left panel snaps to the work area")
            << panelsLeftTop() << 1 << QPoint(10, 10) << QPoint(64, 32);
        QTest::newRow("exactly flush right is kept")
            << oneScreen() << 0 << QPoint(1750, 995) << QPoint(1750, 995);
        QTest::newRow("several monitors keep even an off-screen place")
            << twoScreens() << 1 << QPoint(-5000, 9000) << QPoint(-5000, 9000);
        // On a 100 by 60 screen, a positive stored place goes flush right and bottom: 100 - 170 =
        // -70 and 60 - 85 = -25. A negative stored place goes flush left and top at (0, 0).
        QTest::newRow("screen smaller than the clock: right/bottom edges flush")
            << oneScreen({100, 60}, {0, 0, 100, 60}) << 0 << QPoint(30, 30) << QPoint(-70, -25);
        QTest::newRow("screen smaller than the clock, stored negative: left/top edges flush")
            << oneScreen({100, 60}, {0, 0, 100, 60}) << 0 << QPoint(-30, -30) << QPoint(0, 0);
    }
    void startPlacement()
    {
        QFETCH(ScreenLayout, screens);
        QFETCH(int, taskbarPos);
        QFETCH(QPoint, stored);
        QFETCH(QPoint, placed);
        // The integer setting becomes a bool, and only the value 1 selects the work area.
        QCOMPARE(vp::placeAtStart(stored, kClock, screens, taskbarPos == 1), placed);
    }

    void dragging_data()
    {
        QTest::addColumn<ScreenLayout>("screens");
        QTest::addColumn<int>("taskbarPos");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QPoint>("to");
        // The target is from + delta, then clamped: (100 + 25, 100 - 7) = (125, 93) stays. A left
        // drag from 10 by 50 would reach -40 and stops at 0, and a right drag to 1900 stops at
        // 1750.
        QTest::newRow("free move inside")
            << oneScreen() << 0 << QPoint(100, 100) << QPoint(25, -7) << QPoint(125, 93);
        QTest::newRow("stops at the left screen edge")
            << oneScreen() << 0 << QPoint(10, 100) << QPoint(-50, 0) << QPoint(0, 100);
        QTest::newRow("stops at the right screen edge")
            << oneScreen() << 0 << QPoint(1700, 100) << QPoint(200, 0) << QPoint(1750, 100);
        QTest::newRow("screen bottom without taskbarPos")
            << oneScreen() << 0 << QPoint(100, 980) << QPoint(0, 50) << QPoint(100, 995);
        // 940 + 50 = 990 passes the work-area limit of 955. The left-panel row goes to (20, -10)
        // and is pulled back to the work area corner (64, 32).
        QTest::newRow("work area bottom with taskbarPos")
            << oneScreen() << 1 << QPoint(100, 940) << QPoint(0, 50) << QPoint(100, 955);
        QTest::newRow("work area left with taskbarPos")
            << panelsLeftTop() << 1 << QPoint(70, 40) << QPoint(-50, -50) << QPoint(64, 32);
        QTest::newRow("several monitors: anywhere")
            << twoScreens() << 1 << QPoint(10, 10) << QPoint(-900, 2000) << QPoint(-890, 2010);
    }
    void dragging()
    {
        QFETCH(ScreenLayout, screens);
        QFETCH(int, taskbarPos);
        QFETCH(QPoint, from);
        QFETCH(QPoint, delta);
        QFETCH(QPoint, to);
        QCOMPARE(vp::dragTo(from, delta, kClock, screens, taskbarPos == 1), to);
    }

    void afterSystemMove_data()
    {
        QTest::addColumn<ScreenLayout>("screens");
        QTest::addColumn<int>("taskbarPos");
        QTest::addColumn<QPoint>("where");
        QTest::addColumn<QPoint>("clamped");
        QTest::newRow("inside untouched")
            << oneScreen() << 0 << QPoint(500, 500) << QPoint(500, 500);
        // The clock dropped at x 1850 would reach 2020, so it is pulled back to 1750. Over the
        // taskbar, y 1000 goes up to 955.
        QTest::newRow("dropped half off the right")
            << oneScreen() << 0 << QPoint(1850, 500) << QPoint(1750, 500);
        QTest::newRow("dropped over the taskbar")
            << oneScreen() << 1 << QPoint(500, 1000) << QPoint(500, 955);
        QTest::newRow("several monitors untouched")
            << twoScreens() << 0 << QPoint(-1000, 500) << QPoint(-1000, 500);
    }
    void afterSystemMove()
    {
        QFETCH(ScreenLayout, screens);
        QFETCH(int, taskbarPos);
        QFETCH(QPoint, where);
        QFETCH(QPoint, clamped);
        QCOMPARE(vp::clampAfterSystemMove(where, kClock, screens, taskbarPos == 1), clamped);
    }

    // The new skin size is checked against the screen's edges, with no taskbarPos input.
    void afterSkinDrop_data()
    {
        QTest::addColumn<ScreenLayout>("screens");
        QTest::addColumn<QPoint>("where");
        QTest::addColumn<QSize>("newSize");
        QTest::addColumn<QPoint>("result");
        QTest::newRow("fits") << oneScreen() << QPoint(100, 100) << QSize(300, 200)
                              << QPoint(100, 100);
        // 1750 + 400 overruns 1920, so x becomes 1920 - 400 = 1520. 995 + 300 overruns 1080, so y
        // becomes 1080 - 300 = 780.
        QTest::newRow("larger skin pushed back left and up")
            << oneScreen() << QPoint(1750, 995) << QSize(400, 300) << QPoint(1520, 780);
        // Only the right and bottom edges are checked here, so a place already at negative
        // coordinates is kept.
        QTest::newRow("never pulled right from a negative place")
            << oneScreen() << QPoint(-20, -20) << QSize(100, 100) << QPoint(-20, -20);
        QTest::newRow("several monitors untouched")
            << twoScreens() << QPoint(1750, 995) << QSize(400, 300) << QPoint(1750, 995);
    }
    void afterSkinDrop()
    {
        QFETCH(ScreenLayout, screens);
        QFETCH(QPoint, where);
        QFETCH(QSize, newSize);
        QFETCH(QPoint, result);
        QCOMPARE(vp::keepOnScreenAfterResize(where, newSize, screens), result);
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
