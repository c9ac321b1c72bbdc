// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/DialSprites.h"

#include <QtTest>

#include <stdexcept>

using namespace vp;

Q_DECLARE_METATYPE(vp::DialPartKey)

namespace {

const QSize kFrame(60, 40);

QImage blankFrame()
{
    QImage f(kFrame, QImage::Format_RGB32);
    f.fill(qRgb(200, 210, 220));
    return f;
}

// A smoothed disc around `centre`, as a dial part draws one.
struct Disc {
    QPointF centre;
    double radius = 5;
    int *drawn = nullptr;

    void operator()(QPainter &p, TouchedArea &area) const
    {
        if (drawn)
            ++*drawn;
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        area.add(box, 0.5);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 30, 30), 1.0));
        p.setBrush(QColor(20, 40, 90));
        p.drawEllipse(box);
    }
};

} // namespace

class TestDialSprites : public QObject {
    Q_OBJECT
private slots:
    // A part is drawn once; later frames get the same pixels and the same
    // touched area without drawing it again.
    void heldPartIsLaidAgainUnchanged_data()
    {
        QTest::addColumn<QPointF>("centre");
        QTest::newRow("inside") << QPointF(20.3, 15.7);
        QTest::newRow("over the left edge") << QPointF(1.5, 20);
        QTest::newRow("over the bottom right corner") << QPointF(58.2, 39.4);
        QTest::newRow("outside the frame") << QPointF(90, 90);
    }
    void heldPartIsLaidAgainUnchanged()
    {
        QFETCH(QPointF, centre);
        DialSprites sprites;
        int drawn = 0;
        const DialPartKey key{0, 4, 90.0};
        QImage first = blankFrame();
        TouchedArea firstArea;
        {
            QPainter p(&first);
            sprites.lay(p, kFrame, key, true, firstArea, Disc{centre, 5, &drawn});
        }
        for (int i = 0; i < 3; ++i) {
            QImage again = blankFrame();
            TouchedArea area;
            {
                QPainter p(&again);
                sprites.lay(p, kFrame, key, true, area, Disc{centre, 5, &drawn});
            }
            QCOMPARE(again, first);
            QCOMPARE(area.within(kFrame), firstArea.within(kFrame));
        }
        QCOMPARE(drawn, 1);
        // Every pixel the part coloured lies in the area it reports.
        const QRect area = firstArea.within(kFrame);
        const QImage blank = blankFrame();
        for (int y = 0; y < kFrame.height(); ++y) {
            for (int x = 0; x < kFrame.width(); ++x) {
                if (first.pixel(x, y) != blank.pixel(x, y))
                    QVERIFY(area.contains(x, y));
            }
        }
    }

    // Parts with another dial, slot or angle are parts of their own, and a
    // cleared store draws everything anew.
    void keysTellPartsApart_data()
    {
        QTest::addColumn<DialPartKey>("other");
        QTest::addColumn<bool>("drawnAgain");
        QTest::newRow("same part") << DialPartKey{1, 8, 6.0} << false;
        QTest::newRow("another dial") << DialPartKey{2, 8, 6.0} << true;
        QTest::newRow("another slot") << DialPartKey{1, 9, 6.0} << true;
        QTest::newRow("another angle") << DialPartKey{1, 8, 12.0} << true;
        QTest::newRow("a hair's breadth on") << DialPartKey{1, 8, std::nextafter(6.0, 7.0)} << true;
    }
    void keysTellPartsApart()
    {
        QFETCH(DialPartKey, other);
        QFETCH(bool, drawnAgain);
        DialSprites sprites;
        int drawn = 0;
        QImage f = blankFrame();
        QPainter p(&f);
        TouchedArea area;
        sprites.lay(p, kFrame, DialPartKey{1, 8, 6.0}, true, area, Disc{{10, 10}, 3, &drawn});
        sprites.lay(p, kFrame, other, true, area, Disc{{10, 10}, 3, &drawn});
        QCOMPARE(drawn, drawnAgain ? 2 : 1);
        sprites.clear();
        QCOMPARE(sprites.heldCount(), 0);
        sprites.lay(p, kFrame, DialPartKey{1, 8, 6.0}, true, area, Disc{{10, 10}, 3, &drawn});
        QCOMPARE(drawn, drawnAgain ? 3 : 2);
    }

    // A part that fails while drawing is neither laid nor kept, and leaves
    // nothing behind for the parts drawn after it.
    void failingPartLeavesNoTrace()
    {
        DialSprites sprites;
        QImage f = blankFrame();
        QPainter p(&f);
        TouchedArea area;
        const DialPartKey failing{0, 1, 0.0};
        const auto fail = [](QPainter &canvas, TouchedArea &a) {
            Disc{{30, 20}, 8}(canvas, a);
            throw std::runtime_error("field");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 sprites.lay(p, kFrame, failing, true, area, fail));
        QCOMPARE(sprites.heldCount(), 0);
        QVERIFY(area.within(kFrame).isEmpty());
        // A part that touches the same place but draws nothing.
        sprites.lay(p, kFrame, DialPartKey{0, 2, 0.0}, true, area,
                    [](QPainter &, TouchedArea &a) { a.add(QRectF(20, 10, 20, 20), 0); });
        p.end();
        QCOMPARE(f, blankFrame());
        QVERIFY(!area.within(kFrame).isEmpty());
    }

    // A part larger than the whole share is laid each time, never held.
    void partTooLargeIsLaidNotHeld()
    {
        DialSprites sprites;
        const QSize huge(1100, 1100);
        const Disc disc{{550, 550}, 540};
        QImage first;
        for (int i = 0; i < 2; ++i) {
            QImage f(huge, QImage::Format_RGB32);
            f.fill(Qt::white);
            TouchedArea area;
            {
                QPainter p(&f);
                sprites.lay(p, huge, DialPartKey{0, 4, 0.0}, true, area, disc);
            }
            QCOMPARE(sprites.heldCount(), 0);
            QCOMPARE(area.within(huge).isEmpty(), false);
            if (i == 0)
                first = f;
            else
                QVERIFY(f == first);
        }
        QVERIFY(first.pixel(550, 550) != qRgb(255, 255, 255));
    }

    // Smoothly moving hands never come back to an angle: the store stays
    // within its share of memory and keeps giving the right pixels.
    void heldMemoryStaysBounded()
    {
        DialSprites sprites;
        const QSize big(400, 400);
        QImage fresh(big, QImage::Format_RGB32);
        qsizetype most = 0;
        for (int i = 0; i < 200; ++i) {
            const Disc disc{{200, 200}, 150.0 + (i % 7)};
            const DialPartKey key{0, 4, i * 0.1};
            QImage f(big, QImage::Format_RGB32);
            f.fill(Qt::white);
            TouchedArea area;
            {
                QPainter p(&f);
                sprites.lay(p, big, key, true, area, disc);
            }
            most = std::max(most, sprites.heldBytes());
            if (i % 50 == 49) {
                // The same part through a store of its own.
                DialSprites own;
                fresh.fill(Qt::white);
                QPainter p(&fresh);
                TouchedArea a;
                own.lay(p, big, key, true, a, disc);
                p.end();
                QCOMPARE(f, fresh);
            }
        }
        QVERIFY(most > 0);
        QVERIFY2(most <= 4 * 1024 * 1024, qPrintable(QString::number(most)));
    }
};

QTEST_GUILESS_MAIN(TestDialSprites)
#include "tst_dialsprites.moc"
