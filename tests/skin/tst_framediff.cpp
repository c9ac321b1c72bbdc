#include "skin/FrameDiff.h"

#include <QtTest>

using namespace vp;

namespace {

QImage grey(int w = 40, int h = 30)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(128, 128, 128));
    return img;
}

} // namespace

class TestFrameDiff : public QObject {
    Q_OBJECT
private slots:
    void changedRect_data();
    void changedRect();
    void changedRectWithin_data();
    void changedRectWithin();
    void framesOfAnotherShapeChangeWhole();
};

void TestFrameDiff::changedRect_data()
{
    QTest::addColumn<QList<QPoint>>("changed");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("equal frames") << QList<QPoint>{} << QRect();
    QTest::newRow("one pixel") << QList<QPoint>{{7, 5}} << QRect(7, 5, 1, 1);
    QTest::newRow("corners") << QList<QPoint>{{0, 0}, {39, 29}} << QRect(0, 0, 40, 30);
    // The left edge comes from one row and the right edge from another.
    QTest::newRow("spread over rows")
        << QList<QPoint>{{30, 2}, {3, 9}, {12, 20}} << QRect(QPoint(3, 2), QPoint(30, 20));
    QTest::newRow("last column") << QList<QPoint>{{39, 10}} << QRect(39, 10, 1, 1);
}

void TestFrameDiff::changedRect()
{
    QFETCH(QList<QPoint>, changed);
    QFETCH(QRect, expected);
    const QImage before = grey();
    QImage after = before.copy();
    for (const QPoint &p : changed)
        after.setPixel(p, qRgb(0, 0, 0));
    QCOMPARE(vp::changedRect(before, after), expected);
}

void TestFrameDiff::changedRectWithin_data()
{
    QTest::addColumn<QList<QPoint>>("changed");
    QTest::addColumn<QRect>("within");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("change inside")
        << QList<QPoint>{{7, 5}, {12, 9}} << QRect(5, 5, 10, 10) << QRect(7, 5, 6, 5);
    QTest::newRow("changes outside are not looked at")
        << QList<QPoint>{{2, 2}, {30, 25}} << QRect(5, 5, 10, 10) << QRect();
    QTest::newRow("edges of the area")
        << QList<QPoint>{{5, 5}, {14, 14}, {15, 15}} << QRect(5, 5, 10, 10) << QRect(5, 5, 10, 10);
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
    QImage after = before.copy();
    for (const QPoint &p : changed)
        after.setPixel(p, qRgb(0, 0, 0));
    QCOMPARE(vp::changedRect(before, after, within), expected);
}

void TestFrameDiff::framesOfAnotherShapeChangeWhole()
{
    QCOMPARE(vp::changedRect(grey(40, 30), grey(50, 30)), QRect(0, 0, 50, 30));
    // whatever the caller thought had changed
    QCOMPARE(vp::changedRect(grey(40, 30), grey(50, 30), QRect(1, 1, 2, 2)), QRect(0, 0, 50, 30));
    QCOMPARE(vp::changedRect(QImage(), grey()), QRect(0, 0, 40, 30));
    QCOMPARE(vp::changedRect(grey().convertToFormat(QImage::Format_ARGB32), grey()),
             QRect(0, 0, 40, 30));
}

QTEST_GUILESS_MAIN(TestFrameDiff)
#include "tst_framediff.moc"
