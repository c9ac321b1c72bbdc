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
};

QTEST_MAIN(TestWindowShape)
#include "tst_windowshape.moc"
