// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/FrameDiff.h"

#include <QtTest>

using namespace vp;

namespace {

// A uniform mid-grey frame, 40 x 30 by default; every data row assumes that size, so its corners
// are (0, 0) and (39, 29).
QImage grey(int w = 40, int h = 30)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(128, 128, 128));
    return img;
}

// `before` with the pixels at `changed` turned black.
QImage withChanges(const QImage &before, const QList<QPoint> &changed)
{
    // copy() gives `after` its own pixels, so blackening them leaves `before` untouched and the
    // two frames differ exactly at `changed`.
    QImage after = before.copy();
    for (const QPoint &p : changed)
        after.setPixel(p, qRgb(0, 0, 0));
    return after;
}

} // namespace

class TestFrameDiff : public QObject {
    Q_OBJECT
private slots:
    void changedRect_data();
    void changedRect();
    void changedRectWithin_data();
    void changedRectWithin();
    void changedRegion_data();
    void changedRegion();
    void framesOfAnotherShapeChangeWhole();
};

void TestFrameDiff::changedRect_data()
{
    QTest::addColumn<QList<QPoint>>("changed");
    QTest::addColumn<QRect>("expected");
    // An empty QRect is the expected answer when no pixel differs.
    QTest::newRow("equal frames") << QList<QPoint>{} << QRect();
    QTest::newRow("one pixel") << QList<QPoint>{{7, 5}} << QRect(7, 5, 1, 1);
    QTest::newRow("corners") << QList<QPoint>{{0, 0}, {39, 29}} << QRect(0, 0, 40, 30);
    // The left edge comes from one row and the right edge from another.
    QTest::newRow("spread over rows")
        << QList<QPoint>{{30, 2}, {3, 9}, {12, 20}} << QRect(QPoint(3, 2), QPoint(30, 20));
    // The rightmost column, x = 39, must be scanned too, so a change there alone still shows.
    QTest::newRow("last column") << QList<QPoint>{{39, 10}} << QRect(39, 10, 1, 1);
}

void TestFrameDiff::changedRect()
{
    QFETCH(QList<QPoint>, changed);
    QFETCH(QRect, expected);
    const QImage before = grey();
    const QImage after = withChanges(before, changed);
    QCOMPARE(vp::changedRect(before, after), expected);
}

void TestFrameDiff::changedRectWithin_data()
{
    QTest::addColumn<QList<QPoint>>("changed");
    QTest::addColumn<QRect>("within");
    QTest::addColumn<QRect>("expected");
    // Changes at (7, 5) and (12, 9) span width 12 - 7 + 1 = 6 and height 9 - 5 + 1 = 5.
    QTest::newRow("change inside")
        << QList<QPoint>{{7, 5}, {12, 9}} << QRect(5, 5, 10, 10) << QRect(7, 5, 6, 5);
    QTest::newRow("changes outside are not looked at")
        << QList<QPoint>{{2, 2}, {30, 25}} << QRect(5, 5, 10, 10) << QRect();
    // The area covers 5 to 14 on each axis, so (15, 15) lies just outside and the result is the
    // whole area.
    QTest::newRow("edges of the area")
        << QList<QPoint>{{5, 5}, {14, 14}, {15, 15}} << QRect(5, 5, 10, 10) << QRect(5, 5, 10, 10);
    // The area is clipped to the frame: (39, 29) counts, while (0, 0) lies outside the area.
    QTest::newRow("area past the frame")
        << QList<QPoint>{{39, 29}, {0, 0}} << QRect(20, 20, 100, 100) << QRect(39, 29, 1, 1);
    QTest::newRow("empty area") << QList<QPoint>{{7, 5}} << QRect() << QRect();
}

void TestFrameDiff::changedRectWithin()
{
    QFETCH(QList<QPoint>, changed);
    QFETCH(QRect, within);
    QFETCH(QRect, expected);
    const QImage before = grey();
    const QImage after = withChanges(before, changed);
    QCOMPARE(vp::changedRect(before, after, within), expected);
}

namespace {

// Sums the rectangles' areas; QRegion keeps its rectangles disjoint, so this is the number of
// covered pixels.
int area(const QRegion &r)
{
    int n = 0;
    for (const QRect &rect : r)
        n += rect.width() * rect.height();
    return n;
}

// One point per row: the i-th point lies i rows down and i * dx columns across from `from`.
QList<QPoint> slantedLine(QPoint from, int length, int dx)
{
    QList<QPoint> points;
    for (int i = 0; i < length; ++i)
        points << from + QPoint(i * dx, i);
    return points;
}

} // namespace

void TestFrameDiff::changedRegion_data()
{
    QTest::addColumn<QList<QPoint>>("changed");
    QTest::addColumn<QRect>("within");
    QTest::addColumn<int>("expectedArea");
    // The expected areas assume bands of eight rows: in "one band", rows 8 to 15 and columns 3 to
    // 20 give 18 * 8; in "slanted line", rows 0 to 23 make three 8 x 8 squares and rows 24 to 29 a
    // 6 x 6 one.
    QTest::newRow("equal frames") << QList<QPoint>{} << QRect(0, 0, 40, 30) << 0;
    QTest::newRow("one pixel") << QList<QPoint>{{7, 5}} << QRect(0, 0, 40, 30) << 1;
    // Two changes in one band make one rectangle between them.
    QTest::newRow("one band") << QList<QPoint>{{3, 8}, {20, 15}} << QRect(0, 0, 40, 30) << 18 * 8;
    // The same two a row apart fall into two bands of one row each.
    QTest::newRow("two bands") << QList<QPoint>{{3, 7}, {20, 8}} << QRect(0, 0, 40, 30) << 2;
    // A slanted hand: each band is as wide as its own part of the line.
    QTest::newRow("slanted line") << slantedLine({1, 0}, 30, 1) << QRect(0, 0, 40, 30)
                                  << 3 * 8 * 8 + 6 * 6;
    // From (0, 0) with dx 2 over rows 0 to 14: rows 0 to 7 span x 0 to 14, 15 wide; rows 8 to 14
    // span x 16 to 28, 13 wide, giving 15 * 8 + 13 * 7.
    QTest::newRow("steeper line, a short last band")
        << slantedLine({0, 0}, 15, 2) << QRect(0, 0, 40, 30) << 15 * 8 + 13 * 7;
    QTest::newRow("changes outside are not looked at")
        << QList<QPoint>{{2, 2}, {30, 25}} << QRect(5, 5, 10, 10) << 0;
    // Bands count from the frame's top, not the area's.
    QTest::newRow("area starting inside a band")
        << QList<QPoint>{{6, 6}, {9, 9}} << QRect(5, 5, 10, 10) << 2;
    // Clipped to the frame, the area holds only (39, 29), so the region covers one pixel.
    QTest::newRow("area past the frame")
        << QList<QPoint>{{39, 29}, {0, 0}} << QRect(20, 20, 100, 100) << 1;
    QTest::newRow("empty area") << QList<QPoint>{{7, 5}} << QRect() << 0;
}

void TestFrameDiff::changedRegion()
{
    QFETCH(QList<QPoint>, changed);
    QFETCH(QRect, within);
    QFETCH(int, expectedArea);
    const QImage before = grey();
    const QImage after = withChanges(before, changed);
    const QRegion region = vp::changedRegion(before, after, within);
    QCOMPARE(area(region), expectedArea);
    // As tight overall as the single rectangle.
    QCOMPARE(region.boundingRect(), vp::changedRect(before, after, within));
    for (const QRect &r : region) {
        // A rectangle stays inside one band when its top and bottom rows give the same band index.
        QCOMPARE(r.top() / kChangedBandRows, r.bottom() / kChangedBandRows);
        QVERIFY(within.contains(r));
    }
    // Every changed pixel inside the area must be covered; the message names the pixel that was
    // missed.
    for (const QPoint &p : changed) {
        if (within.contains(p))
            QVERIFY2(region.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
}

// When the frames differ in size or format, or `before` is null, the whole of `after`'s rect is
// reported and any given area is ignored.
void TestFrameDiff::framesOfAnotherShapeChangeWhole()
{
    QCOMPARE(vp::changedRect(grey(40, 30), grey(50, 30)), QRect(0, 0, 50, 30));
    // whatever the caller thought had changed
    QCOMPARE(vp::changedRect(grey(40, 30), grey(50, 30), QRect(1, 1, 2, 2)), QRect(0, 0, 50, 30));
    QCOMPARE(vp::changedRect(QImage(), grey()), QRect(0, 0, 40, 30));
    QCOMPARE(vp::changedRect(grey().convertToFormat(QImage::Format_ARGB32), grey()),
             QRect(0, 0, 40, 30));
    QCOMPARE(vp::changedRegion(grey(40, 30), grey(50, 30), QRect(1, 1, 2, 2)),
             QRegion(0, 0, 50, 30));
}

QTEST_GUILESS_MAIN(TestFrameDiff)
#include "tst_framediff.moc"
