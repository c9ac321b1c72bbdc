// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>
#include <QtTest>

#include "skin/Skin.h"
#include "skin/WindowShape.h"

using namespace vp;

namespace {

// A face: magenta corners and a magenta hole, its bottom-left pixel cyan.
QImage face()
{
    const QStringList rows = {
        "MMwwwwMM", "MwwwwwwM", "wwwMMwww", "wwwwwwww", "Cwwwwwww",
    };
    QImage img(8, 5, QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < 8; ++x) {
            const QChar c = rows[y][x];
            img.setPixel(x, y,
                         c == u'M'   ? qRgb(255, 0, 255)
                         : c == u'C' ? qRgb(0, 255, 255)
                                     : qRgb(250, 250, 250));
        }
    return img;
}

} // namespace

class TestWindowShape : public QObject {
    Q_OBJECT
private slots:
    void region_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRgb>("cutColour");
        QTest::newRow("0: rectangle") << 0 << QRgb(0);
        QTest::newRow("1: rectangle") << 1 << QRgb(0);
        QTest::newRow("2: top-left key (magenta)") << 2 << qRgb(255, 0, 255);
        QTest::newRow("3: bottom-left key (cyan)") << 3 << qRgb(0, 255, 255);
        QTest::newRow("7: rectangle") << 7 << QRgb(0);
    }
    void region()
    {
        QFETCH(int, mode);
        QFETCH(QRgb, cutColour);
        Skin skin;
        skin.baseImages[0].source = face();
        // the recoloured copy must not matter
        skin.baseImages[0].displayCopy = QImage(8, 5, QImage::Format_RGB32);
        skin.baseImages[0].displayCopy.fill(Qt::black);
        skin.shapeMode = mode;
        const QRegion r = windowShapeRegion(skin);
        const QImage img = face();
        QRegion expected;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const bool cut = cutColour && img.pixel(x, y) == cutColour;
                QCOMPARE(r.contains(QPoint(x, y)), !cut);
                if (!cut)
                    expected += QRect(x, y, 1, 1);
            }
        QCOMPARE(r.boundingRect(), QRect(0, 0, 8, 5));
        QCOMPARE(r, expected); // same canonical form as a union of pixels
    }

    void largeKeyedBackground()
    {
        QImage img(400, 400, QImage::Format_RGB32);
        img.fill(qRgb(255, 0, 255));
        QPainter p(&img);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(0, 0, 400, 400));
        p.end();
        const QRegion r = windowShapeRegion(img, 2);
        QVERIFY(r.contains(QPoint(200, 200)));
        QVERIFY(!r.contains(QPoint(2, 2)));
        QVERIFY(!r.contains(QPoint(397, 397)));
        QVERIFY(r.contains(QPoint(200, 1)));
    }

    // A finely broken background gives more rectangles than the X server
    // takes in one request: the shape is cut on blocks instead, never
    // loses a pixel the exact shape holds, and stays under the limit.
    void tooManyRectanglesGiveACoarserShape_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("square"); // side of the checkerboard's squares
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("block"); // expected block side, 1 = exact
        QTest::newRow("2048 one-pixel checkerboard")
            << QSize(2048, 2048) << 1 << MaxShapeRectangles << 2;
        QTest::newRow("odd size, one-pixel checkerboard")
            << QSize(2047, 1001) << 1 << MaxShapeRectangles << 2;
        QTest::newRow("checkerboard of 3, tight limit") << QSize(300, 200) << 3 << 500 << 4;
        QTest::newRow("just under the limit stays exact") << QSize(40, 40) << 2 << 400 << 1;
        QTest::newRow("limit of one rectangle") << QSize(64, 64) << 32 << 1 << 64;
    }
    void tooManyRectanglesGiveACoarserShape()
    {
        QFETCH(QSize, size);
        QFETCH(int, square);
        QFETCH(int, limit);
        QFETCH(int, block);
        QImage img(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                row[x] = (x / square + y / square) % 2 ? qRgb(255, 255, 255) : qRgb(255, 0, 255);
        }
        const WindowShape shape = windowShape(img, ShapeMode::KeyTopLeft, limit);
        QCOMPARE(shape.block, block);
        QVERIFY(shape.region.rectCount() <= limit);
        QCOMPARE(shape.region.boundingRect(), QRect(QPoint(0, 0), size));
        // Every pixel that shows in the exact shape is inside; a key pixel is
        // outside only where its whole block is key.
        for (int y = 0; y < size.height(); y += 7)
            for (int x = 0; x < size.width(); x += 3) {
                const bool key = img.pixel(x, y) == qRgb(255, 0, 255);
                if (!key)
                    QVERIFY(shape.region.contains(QPoint(x, y)));
                else if (block == 1)
                    QVERIFY(!shape.region.contains(QPoint(x, y)));
            }
    }

    // Blocks are cut where the picture's keyed area is whole, so the coarse
    // shape still leaves out large keyed parts.
    void coarseShapeKeepsLargeHoles()
    {
        QImage img(1024, 1024, QImage::Format_RGB32);
        img.fill(qRgb(255, 0, 255));
        for (int y = 0; y < 512; ++y) // the top half a one-pixel checkerboard
            for (int x = 0; x < 1024; ++x)
                if ((x + y) % 2)
                    img.setPixel(x, y, qRgb(1, 2, 3));
        const WindowShape shape = windowShape(img, ShapeMode::KeyTopLeft, 1000);
        QVERIFY(shape.block > 1);
        QVERIFY(shape.region.contains(QPoint(3, 3)));
        QVERIFY(!shape.region.contains(QPoint(500, 900)));
        QCOMPARE(shape.region.boundingRect(), QRect(0, 0, 1024, 512));
    }
};

QTEST_MAIN(TestWindowShape)
#include "tst_windowshape.moc"
