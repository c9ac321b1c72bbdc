// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ImageBlit.h"

#include <QtTest>

using namespace vp;

namespace {

// A 6 x 4 source whose pixels all differ; its bottom-left pixel (the key of
// the whole strip as one cell) is repeated at (2, 1).
QImage source()
{
    QImage s(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.setPixel(x, y, qRgb(10 * x + 1, 20 * y + 1, 99));
    s.setPixel(2, 1, s.pixel(0, 3));
    return s;
}

QImage target()
{
    QImage t(8, 5, QImage::Format_RGB32);
    t.fill(qRgb(255, 255, 255));
    return t;
}

// The blit done pixel by pixel, with the same clipping.
QImage expected(QPoint to, const QRect &from, bool keyed, const QRect &clip)
{
    const QImage s = source();
    QImage t = target();
    const QPoint keyAt(from.left(), from.bottom());
    const bool haveKey = keyed && s.rect().contains(keyAt);
    const QRgb key = haveKey ? s.pixel(keyAt) | 0xff000000u : 0;
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            const QPoint sp = from.topLeft() + QPoint(x, y);
            const QPoint tp = to + QPoint(x, y);
            if (!s.rect().contains(sp) || !t.rect().contains(tp) || !clip.contains(tp))
                continue;
            if (haveKey && (s.pixel(sp) | 0xff000000u) == key)
                continue;
            t.setPixel(tp, s.pixel(sp));
        }
    }
    return t;
}

} // namespace

class TestImageBlit : public QObject {
    Q_OBJECT
private slots:
    void blits_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("from");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<QRect>("clip");
        const QRect all = target().rect();
        for (bool keyed : {false, true}) {
            const char *kind = keyed ? "keyed" : "opaque";
            QTest::addRow("%s, whole", kind) << QPoint(1, 1) << QRect(0, 0, 6, 4) << keyed << all;
            QTest::addRow("%s, a cell", kind) << QPoint(0, 0) << QRect(2, 1, 3, 2) << keyed << all;
            QTest::addRow("%s, past the right and bottom", kind)
                << QPoint(5, 3) << QRect(0, 0, 6, 4) << keyed << all;
            QTest::addRow("%s, past the left and top", kind)
                << QPoint(-3, -2) << QRect(0, 0, 6, 4) << keyed << all;
            QTest::addRow("%s, cell partly outside the source", kind)
                << QPoint(2, 0) << QRect(4, 2, 5, 5) << keyed << all;
            QTest::addRow("%s, nothing left", kind)
                << QPoint(8, 0) << QRect(0, 0, 6, 4) << keyed << all;
        }
        // A clip that cuts off the cell's key pixel: the key is still the
        // whole cell's, so its repeat at (2, 1) stays out.
        QTest::newRow("keyed, clipped off the key")
            << QPoint(1, 1) << QRect(0, 0, 6, 4) << true << QRect(3, 0, 5, 4);
        QTest::newRow("keyed, clipped past the cell")
            << QPoint(1, 1) << QRect(0, 0, 6, 4) << true << QRect(-4, -4, 40, 40);
        QTest::newRow("keyed, clipped to nothing")
            << QPoint(1, 1) << QRect(0, 0, 6, 4) << true << QRect(0, 0, 1, 5);
    }
    void blits()
    {
        QFETCH(QPoint, to);
        QFETCH(QRect, from);
        QFETCH(bool, keyed);
        QFETCH(QRect, clip);
        QImage t = target();
        // A copy sharing the target's pixels must keep them.
        const QImage shared = t;
        if (keyed && clip != t.rect())
            blitKeyed(t, to, source(), from, clip);
        else if (keyed)
            blitKeyed(t, to, source(), from);
        else
            blitOpaque(t, to, source(), from);
        QCOMPARE(t, expected(to, from, keyed, clip));
        QCOMPARE(shared, target());
    }

    // An opaque frame copied into a window's buffer, with or without alpha,
    // must show as opaque even where its unused top byte is not full.
    void asOpaqueIntoBuffersOfEachFormat_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("RGB32") << QImage::Format_RGB32;
        QTest::newRow("ARGB32") << QImage::Format_ARGB32;
        QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
    }
    void asOpaqueIntoBuffersOfEachFormat()
    {
        QFETCH(QImage::Format, format);
        QImage frame = source();
        // Top bytes left empty, in the first four pixels of a row and past them.
        reinterpret_cast<QRgb *>(frame.bits())[1] = 0x00123456;
        reinterpret_cast<QRgb *>(frame.bits())[5] = 0x00654321;
        QImage buffer(12, 8, format);
        buffer.fill(Qt::transparent);
        const QImage before = buffer.copy();
        blitAsOpaque(buffer, {5, 3}, frame, QRect(0, 0, 6, 4));
        for (int y = 0; y < buffer.height(); ++y) {
            for (int x = 0; x < buffer.width(); ++x) {
                const QPoint at(x, y);
                const QPoint from = at - QPoint(5, 3);
                const QRgb want = QRect(0, 0, 6, 4).contains(from)
                                      ? (frame.pixel(from) | 0xff000000u)
                                      : before.pixel(at);
                QCOMPARE(buffer.pixel(at), want);
            }
        }
        QCOMPARE(qAlpha(buffer.pixel(6, 3)), 255);
        QCOMPARE(qAlpha(buffer.pixel(10, 3)), 255);
        // Cut by the buffer's edge, too.
        blitAsOpaque(buffer, {9, 6}, frame, QRect(0, 0, 6, 4));
        QCOMPARE(buffer.pixel(10, 6), frame.pixel(1, 0) | 0xff000000u);
        QCOMPARE(buffer.pixel(11, 7), frame.pixel(2, 1) | 0xff000000u);
    }

    void otherFormatsAreLeftAlone()
    {
        QImage t = target();
        blitOpaque(t, {0, 0}, source().convertToFormat(QImage::Format_RGB16), QRect(0, 0, 6, 4));
        QCOMPARE(t, target());
        QImage t16 = target().convertToFormat(QImage::Format_RGB16);
        const QImage before = t16.copy();
        blitKeyed(t16, {0, 0}, source(), QRect(0, 0, 6, 4));
        blitAsOpaque(t16, {0, 0}, source(), QRect(0, 0, 6, 4));
        QCOMPARE(t16, before);
    }
};

QTEST_GUILESS_MAIN(TestImageBlit)
#include "tst_imageblit.moc"
