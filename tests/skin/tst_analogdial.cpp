// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "skin/AnalogDial.h"
#include "skin/DialGeometry.h"
#include "skin/DialSprites.h"
#include "skin/FrameDiff.h"
#include "skin/Skin.h"
#include "timers/ClockTime.h"

using namespace vp;

namespace {

// Off: "0" first, every number field valid.
const QString offHand = QStringLiteral("01101010101_");
// Six off slots of 12 characters each. Tests splice a live spec into a slot by character offset:
// the hour hand at 0, the minute hand at 24, the seconds hand at 48, and the seconds hand's tail
// at 60.
const QString offHands = offHand.repeated(6);

// Builds a ClockTime; the seconds and milliseconds default to 0.
ClockTime at(int h, int m, int s = 0, int ms = 0)
{
    ClockTime t;
    t.hour = h;
    t.minute = m;
    t.second = s;
    t.millisecond = ms;
    return t;
}

// A skin whose dial 0 fills (10, 5, 100 x 50) of a 120 x 60 frame, nothing on.
Skin dialSkin()
{
    // All three dials share the same position and size and are enabled with drawMode 1. Every
    // element spec starts with "0", so a test switches on only the parts it checks. No colours are
    // set.
    Skin s;
    for (int d = 0; d < 3; ++d) {
        s.dials[d].drawMode = 1;
        s.dials[d].pos = QPoint(10, 5);
        s.dialWidth[d] = 100;
        s.dialHeight[d] = 50;
        s.dials[d].handSpec = offHands;
        s.dials[d].capSpec = QStringLiteral("0101_0101_0101");
        s.dials[d].markSpec = QStringLiteral("0110010101_").repeated(3);
        s.dials[d].pictureSpec = QStringLiteral("0100101_").repeated(3);
    }
    return s;
}

// Writes the red, green and blue channels into the flat dialColours array, at the index
// dialColourIndex gives for channels 0, 1 and 2.
void setColour(Skin &s, int dial, int block, int element, QColor c)
{
    s.dialColours[Skin::dialColourIndex(dial, block, element, 0)] = c.red();
    s.dialColours[Skin::dialColourIndex(dial, block, element, 1)] = c.green();
    s.dialColours[Skin::dialColourIndex(dial, block, element, 2)] = c.blue();
}

QImage frame(QColor bg = Qt::white)
{
    // The frame is 120 x 60, so dial 0 at (10, 5), sized 100 x 50, has its centre at (60, 30) and
    // its right edge at x = 110.
    QImage f(120, 60, QImage::Format_RGB32);
    f.fill(bg);
    return f;
}

QColor px(const QImage &f, int x, int y)
{
    return QColor(f.pixel(x, y));
}

// Anti-aliased outlines of 1 pixel rarely cover a pixel completely.
bool near(QColor c, QColor want, int tolerance = 80)
{
    // Each channel must lie within the tolerance on its own; the default of 80 absorbs partial
    // anti-aliased coverage.
    return std::abs(c.red() - want.red()) <= tolerance &&
           std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
}

// Only checks that the pixel is neither pure colour, which shows partial coverage without testing
// that it lies between them.
bool isBlend(QColor c, QColor a, QColor b)
{
    return c != a && c != b;
}

} // namespace

class TestAnalogDial : public QObject {
    Q_OBJECT

private slots:
    // hand casts to DialHand, with 0 hour, 1 minute and 2 second. quarterTurn says whether
    // handAngle marked the angle as an exact quarter turn.
    void handTipOnTheEllipse_data()
    {
        QTest::addColumn<int>("hand");
        QTest::addColumn<ClockTime>("time");
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<QPointF>("tip");
        QTest::addColumn<bool>("quarterTurn");
        // a 100 x 50 dial at (0, 0): centre (50, 25), length ratio 10/10
        QTest::newRow("hour 3:00") << 0 << at(3, 0) << false << QPointF(100, 25) << true;
        // 0 degrees points straight up, to the top middle of the ellipse.
        QTest::newRow("hour 0:00") << 0 << at(0, 0) << false << QPointF(50, 0) << true;
        QTest::newRow("hour 6:00") << 0 << at(6, 0) << false << QPointF(50, 50) << true;
        QTest::newRow("hour 9:00") << 0 << at(9, 0) << false << QPointF(0, 25) << true;
        // 15:00 gives 450 degrees. That is not marked as a quarter turn, yet the tip computed with
        // sine and cosine still lands on (100, 25) within 1e-9.
        QTest::newRow("hour 15:00 (no shortcut)")
            << 0 << at(15, 0) << false << QPointF(100, 25) << false;
        // The hour hand moves half a degree per minute even when not smooth: 3:01 gives 90.5
        // degrees. The tip is centre + (50 sin a, -25 cos a) on the 100 x 50 ellipse.
        QTest::newRow("hour 3:01 is off the axis")
            << 0 << at(3, 1) << false
            << QPointF(50 + 50 * std::sin(90.5 * M_PI / 180), 25 - 25 * std::cos(90.5 * M_PI / 180))
            << false;
        // 45 minutes times 6 degrees is 270, which points left, to (0, 25).
        QTest::newRow("minute 45") << 1 << at(7, 45) << false << QPointF(0, 25) << true;
        QTest::newRow("second 30") << 2 << at(7, 1, 30) << false << QPointF(50, 50) << true;
        // At 7:15:00 a smooth minute is exactly 90 degrees, but smooth angles are never marked as
        // quarter turns.
        QTest::newRow("smooth minute is never a shortcut")
            << 1 << at(7, 15) << true << QPointF(100, 25) << false;
    }
    void handTipOnTheEllipse()
    {
        QFETCH(int, hand);
        QFETCH(ClockTime, time);
        QFETCH(bool, smooth);
        QFETCH(QPointF, tip);
        QFETCH(bool, quarterTurn);
        const HandAngle a = handAngle(static_cast<DialHand>(hand), time, smooth);
        QCOMPARE(a.quarterTurn, quarterTurn);
        // A ratio of 10/10 = 1 puts the tip on the ellipse itself.
        const QPointF got = handTip(QRectF(0, 0, 100, 50), 10.0 / 10.0, a);
        // Prints 17 significant digits, so a near miss shows its full value.
        QVERIFY2(std::abs(got.x() - tip.x()) < 1e-9 && std::abs(got.y() - tip.y()) < 1e-9,
                 qPrintable(
                     QStringLiteral("(%1, %2)").arg(got.x(), 0, 'g', 17).arg(got.y(), 0, 'g', 17)));
    }

    void smoothHands()
    {
        // Worked at 4:20:10.500. The plain minute hand is 20 * 6 = 120. The smooth minute adds 0.1
        // degree per whole second: 121, so the 500 ms are ignored. The plain second hand is 10 * 6
        // = 60. The smooth second adds 500 ms * 0.006 = 3, giving 63. The smooth hour is 4 * 30 +
        // 20 * 0.5 = 130.
        const ClockTime t = at(4, 20, 10, 500);
        QCOMPARE(handAngle(DialHand::Minute, t, false).degrees, 120.0);
        QCOMPARE(handAngle(DialHand::Minute, t, true).degrees, 121.0);
        QCOMPARE(handAngle(DialHand::Second, t, false).degrees, 60.0);
        QCOMPARE(handAngle(DialHand::Second, t, true).degrees, 63.0);
        QCOMPARE(handAngle(DialHand::Hour, t, true).degrees, 130.0);
    }

    // Polygon corners are truncated to whole pixels, so a corner on an axis
    // must not come out a hair below a whole number.
    void sideOffsetsOnAnAxisAreExact_data()
    {
        // sideOffset moves a point by the half width (8) at right angles to the hand, toward the
        // side that sign picks. On an axis, sine and cosine leave tiny remainders, and truncating
        // 0.99999… would give 0 instead of 1.
        QTest::addColumn<double>("degrees");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("9:00, +90") << 270.0 << +1 << QPoint(1, -7);
        QTest::newRow("9:00, -90") << 270.0 << -1 << QPoint(1, 9);
        QTest::newRow("3:00, +90") << 90.0 << +1 << QPoint(1, 9);
        QTest::newRow("0:00, -90") << 0.0 << -1 << QPoint(-7, 1);
        QTest::newRow("6:00, +90") << 180.0 << +1 << QPoint(-7, 1);
        // 630 is 270 + 360, so it must land on the same corner as the 9:00 row.
        QTest::newRow("15:00 tail, +90") << 630.0 << +1 << QPoint(1, -7);
    }
    void sideOffsetsOnAnAxisAreExact()
    {
        QFETCH(double, degrees);
        QFETCH(int, sign);
        QFETCH(QPoint, corner);
        const QPointF p = sideOffset(QPointF(1, 1), 8, degrees, sign);
        QCOMPARE(QPoint(int(std::trunc(p.x())), int(std::trunc(p.y()))), corner);
    }

    // parseDialNumber returns an optional. Surrounding blanks, a leading decimal point and a minus
    // sign are accepted. A trailing letter, blanks only, an empty field and a bare sign give no
    // value.
    void numberFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("10") << "10" << true << 10.0;
        QTest::newRow("05") << "05" << true << 5.0;
        QTest::newRow("leading blank") << " 5" << true << 5.0;
        QTest::newRow("trailing blank") << "5 " << true << 5.0;
        QTest::newRow("decimal point") << ".5" << true << 0.5;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("letters") << "ab" << false << 0.0;
        QTest::newRow("digit and letter") << "1a" << false << 0.0;
        QTest::newRow("blanks") << "  " << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
    }
    void numberFields()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto v = parseDialNumber(text);
        QCOMPARE(bool(v), ok);
        if (ok)
            QCOMPARE(*v, value);
    }

    // A shape "1" hand of width "01" is a 1.5-pixel line with round ends.
    void lineHandIsRoundCapped()
    {
        Skin s = dialSkin();
        s.dials[0].handSpec = QStringLiteral("11101010101_") + offHands.mid(12);
        setColour(s, 0, 0, 0, Qt::red);
        QImage f = frame();
        // At 3:00 the hour hand runs from the centre (60, 30) to the tip (110, 30).
        // drawAnalogDials returns true when every dial's fields parse.
        QVERIFY(drawAnalogDials(f, s, at(3, 0), CountdownState::Idle, false));
        // centre (60, 30), tip (110, 30)
        QCOMPARE(px(f, 80, 30), QColor(Qt::red));
        // Row 30 is fully covered, rows 29 and 31 only partly, and rows 28 and 32 not at all.
        QVERIFY(isBlend(px(f, 80, 29), Qt::red, Qt::white));
        QVERIFY(isBlend(px(f, 80, 31), Qt::red, Qt::white));
        QCOMPARE(px(f, 80, 28), QColor(Qt::white));
        QCOMPARE(px(f, 80, 32), QColor(Qt::white));
        // the round end reaches 0.75 px beyond the tip and the centre
        QCOMPARE(px(f, 110, 30), QColor(Qt::red));
        QVERIFY(isBlend(px(f, 111, 30), Qt::red, Qt::white));
        QCOMPARE(px(f, 112, 30), QColor(Qt::white));
        QVERIFY(isBlend(px(f, 59, 30), Qt::red, Qt::white));
        QCOMPARE(px(f, 58, 30), QColor(Qt::white));
    }

    void polygonHandFillAndOutline_data()
    {
        // The character at index 1 of the spec picks the outline mode. '1' fills the inside with
        // block 1's colour; '2' leaves the inside as the background.
        QTest::addColumn<QChar>("outlineFlag");
        QTest::addColumn<QColor>("inside");
        QTest::newRow("filled") << QChar(u'1') << QColor(Qt::blue);
        QTest::newRow("outline only") << QChar(u'2') << QColor(Qt::white);
    }
    void polygonHandFillAndOutline()
    {
        QFETCH(QChar, outlineFlag);
        QFETCH(QColor, inside);
        Skin s = dialSkin();
        // hour hand: diamond, outline width 02, half width 08, length 10/10
        QString spec = QStringLiteral("1x4020810101_");
        spec[1] = outlineFlag;
        s.dials[0].handSpec = spec.left(12) + offHands.mid(12);
        setColour(s, 0, 0, 0, Qt::red);
        setColour(s, 0, 1, 0, Qt::blue);
        QImage f = frame();
        QVERIFY(drawAnalogDials(f, s, at(3, 0), CountdownState::Idle, false));
        // diamond C (60,30), (85,22), T (110,30), (85,38): symmetric about row 30
        QCOMPARE(px(f, 85, 30), inside);
        QCOMPARE(px(f, 85, 22), QColor(Qt::red));
        QCOMPARE(px(f, 85, 38), QColor(Qt::red));
        // Rows the same distance above and below 30 must match within 3 per channel.
        for (int k = 1; k <= 9; ++k)
            QVERIFY(near(px(f, 80, 30 - k), px(f, 80, 30 + k), 3));
        QCOMPARE(px(f, 85, 20), QColor(Qt::white));
        // at 9:00 the same hand is the mirror image about the centre column
        QImage g = frame();
        QVERIFY(drawAnalogDials(g, s, at(9, 0), CountdownState::Idle, false));
        // Column x at 3:00 must match column 120 - x at 9:00, the mirror about the dial centre at
        // 60.
        for (int y = 18; y < 43; ++y)
            for (int x = 55; x < 115; ++x)
                QVERIFY2(near(px(f, x, y), px(g, 120 - x, y), 3),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    // Shapes 3 and 4 are drawn in fixed white and black, whatever colours the skin gives the mark.
    void rasterMarksIgnoreTheirColours_data()
    {
        QTest::addColumn<QChar>("shape");
        QTest::newRow("inward triangle") << QChar(u'3');
        QTest::newRow("square") << QChar(u'4');
    }
    void rasterMarksIgnoreTheirColours()
    {
        QFETCH(QChar, shape);
        Skin s = dialSkin();
        // minute mark, outline-only flag set, size 16, on the hand at 6/10
        QString mark = QStringLiteral("12x016061000_");
        mark[2] = shape;
        // The mark takes the minute slot, the middle of three 11-character mark fields.
        s.dials[0].markSpec =
            QStringLiteral("0110010101_") + mark.left(11) + QStringLiteral("0110010101_");
        setColour(s, 0, 4, 1, Qt::red);
        setColour(s, 0, 5, 1, Qt::blue);
        const QColor bg(100, 100, 100);
        QImage f = frame(bg);
        // At 0:15 the minute hand points right, so the mark at 6/10 of the 50-pixel radius sits at
        // 60 + 30 = 90.
        QVERIFY(drawAnalogDials(f, s, at(0, 15), CountdownState::Idle, false));
        // mark centre (90, 30)
        QCOMPARE(px(f, 90, 30), QColor(Qt::white));
        QSet<QRgb> colours;
        for (int y = 18; y < 43; ++y)
            for (int x = 78; x < 103; ++x)
                colours.insert(f.pixel(x, y) & 0xffffff);
        // Only white, black and untouched grey appear around the mark: no red or blue, and no
        // blended colours.
        QCOMPARE(colours, (QSet<QRgb>{0xffffffu, 0x000000u, bg.rgb() & 0xffffffu}));
    }

    void capsAndSmoothMarks()
    {
        Skin s = dialSkin();
        // The first cap field is enabled. Colour blocks 2 and 3 give the cap's edge and fill, and
        // blocks 4 and 5 give the mark's edge and fill.
        s.dials[0].capSpec = QStringLiteral("1110_0101_0101");
        s.dials[0].markSpec = QStringLiteral("1111060505_0110010101_0110010101_");
        setColour(s, 0, 2, 0, Qt::red);
        setColour(s, 0, 3, 0, Qt::green);
        setColour(s, 0, 4, 0, Qt::black);
        setColour(s, 0, 5, 0, Qt::blue);
        QImage f = frame();
        // hour hand at 3:00; its circle mark sits on the tail at 5/5: (10, 30)
        QVERIFY(drawAnalogDials(f, s, at(3, 0), CountdownState::Idle, false));
        // The cap's fill covers the centre, and 5 pixels above it the pixel is close to the red
        // edge.
        QCOMPARE(px(f, 60, 30), QColor(Qt::green));
        QVERIFY(near(px(f, 60, 25), Qt::red));
        // The mark is blue at its centre, near black 3 pixels down, and clear 5 pixels down, so
        // its edge lies between 3 and 5 pixels out.
        QCOMPARE(px(f, 10, 30), QColor(Qt::blue));
        QVERIFY(near(px(f, 10, 33), Qt::black));
        QCOMPARE(px(f, 10, 35), QColor(Qt::white));
    }

    void handPictureUsesItsKeyColour()
    {
        Skin s = dialSkin();
        QImage pic(5, 5, QImage::Format_RGB32);
        // The bottom-left pixel's colour is the key; picture pixels of that colour leave the frame
        // unchanged.
        pic.fill(Qt::green); // bottom-left pixel: the key
        pic.setPixel(2, 2, qRgb(255, 0, 0));
        s.handPictures[1] = pic;
        // second hand, picture 2, on the hand at 10/10
        s.dials[0].pictureSpec = QStringLiteral("0100101_0100101_1201010_");
        QImage f = frame();
        // At 0:00:15 the seconds hand points right, so its tip is at (110, 30).
        QVERIFY(drawAnalogDials(f, s, at(0, 0, 15), CountdownState::Idle, false));
        // K = (110, 30); corner (107, 27); the red pixel at (109, 29)
        QCOMPARE(px(f, 109, 29), QColor(Qt::red));
        // Only the one non-key pixel changes the 5 x 5 area; every green pixel is left white.
        for (int y = 27; y < 32; ++y)
            for (int x = 107; x < 112; ++x)
                if (x != 109 || y != 29)
                    QCOMPARE(px(f, x, y), QColor(Qt::white));
    }

    // A bad field ends that dial and the later ones; earlier dials stay.
    void failureStopsLaterDials_data()
    {
        QTest::addColumn<int>("badDial");
        QTest::addColumn<QString>("badHand");
        QTest::addColumn<QList<bool>>("drawn");
        QTest::newRow("dial 0, letters")
            << 0 << QStringLiteral("11101ab10101_") << QList<bool>{false, false, false};
        QTest::newRow("dial 0, denominator 00")
            << 0 << QStringLiteral("11101011000_") << QList<bool>{false, false, false};
        QTest::newRow("dial 1, denominator 00")
            << 1 << QStringLiteral("11101011000_") << QList<bool>{true, false, false};
        // A 7-character field list ends before the fields the hand needs, so reading it fails.
        QTest::newRow("dial 2, field past the end")
            << 2 << QStringLiteral("1110101") << QList<bool>{true, true, false};
    }
    void failureStopsLaterDials()
    {
        QFETCH(int, badDial);
        QFETCH(QString, badHand);
        QFETCH(QList<bool>, drawn);
        Skin s = dialSkin();
        // three small dials side by side, each with a second hand pointing up
        for (int d = 0; d < 3; ++d) {
            // Each dial is 40 x 60 at x = 40d, so its centre is (40d + 20, 30), and a seconds hand
            // at 0 seconds points up through (40d + 20, 10).
            s.dials[d].pos = QPoint(40 * d, 0);
            s.dialWidth[d] = 40;
            s.dialHeight[d] = 60;
            // Only the seconds hand (offset 48) is on, coloured black through block 0, element 2.
            s.dials[d].handSpec = offHands.left(48) + QStringLiteral("11101010101_") + offHand;
            setColour(s, d, 0, 2, Qt::black);
        }
        // the bad element is that dial's hour hand, before its second hand
        s.dials[badDial].handSpec =
            badHand.size() < 12 ? badHand : badHand + s.dials[badDial].handSpec.mid(12);
        QImage f = frame();
        // A bad field makes drawAnalogDials return false, and from that dial on nothing is drawn.
        QCOMPARE(drawAnalogDials(f, s, at(0, 0, 0), CountdownState::Idle, false), false);
        for (int d = 0; d < 3; ++d)
            QCOMPARE(px(f, 40 * d + 20, 10) == QColor(Qt::black), drawn[d]);
    }

    // The quick layer's word on where it drew lets the face put back just
    // that part: a pixel outside it would stay on the face for good.
    void quickLayerTellsWhereItDrew_data()
    {
        QTest::addColumn<QString>("hands");    // dial 0's hand string
        QTest::addColumn<QString>("caps");     // dial 0's cap string
        QTest::addColumn<QString>("marks");    // dial 0's mark string
        QTest::addColumn<QString>("pictures"); // dial 0's picture string
        QTest::addColumn<QString>("secondDialHands");
        QTest::addColumn<bool>("small"); // a small part of the frame
        const QString noCaps = QStringLiteral("0101_0101_0101");
        const QString offMark = QStringLiteral("0110010101_");
        const QString noMarks = offMark.repeated(3);
        const QString offPicture = QStringLiteral("0100101_");
        const QString noPictures = offPicture.repeated(3);
        const QString second = offHands.left(48);
        // The rows cover the parts most likely to spill past a naive bounding box: wide pens,
        // mitred outline tips, tails, caps, smooth and plain marks, pictures, and a second dial.
        QTest::newRow("line second hand, wide pen")
            << second + QStringLiteral("11109010808_") + offHand << noCaps << noMarks << noPictures
            << offHands << true;
        QTest::newRow("pointed second hand, wide outline (mitred tip)")
            << second + QStringLiteral("11209081010_") + offHand << noCaps << noMarks << noPictures
            << offHands << true;
        QTest::newRow("second hand's tail, outline only")
            << offHands.left(60) + QStringLiteral("12309080810_") << noCaps << noMarks << noPictures
            << offHands << true;
        QTest::newRow("diamond and arrow second hands")
            << second + QStringLiteral("11409061010_11505060510_") << noCaps << noMarks
            << noPictures << offHands << false;
        QTest::newRow("caps") << offHands << QStringLiteral("1120_1210_0101") << noMarks
                              << noPictures << offHands << true;
        QTest::newRow("smooth marks")
            << offHands << noCaps << QStringLiteral("1110160810_1121140910_1151120510_")
            << noPictures << offHands << false;
        QTest::newRow("plain marks")
            << offHands << noCaps << offMark + QStringLiteral("1130160810_1141141010_")
            << noPictures << offHands << false;
        QTest::newRow("picture on the second hand")
            << offHands << noCaps << noMarks << offPicture + offPicture + QStringLiteral("1101010_")
            << offHands << true;
        QTest::newRow("a later dial's hour hand")
            << offHands << noCaps << noMarks << noPictures
            << QStringLiteral("11209081010_") + offHands.mid(12) << true;
        // Dial 1's hour field has denominator 00 and fails, but the area reported must still cover
        // what dial 0 already drew.
        QTest::newRow("a later dial fails after dial 0 drew")
            << second + QStringLiteral("11109010808_") + offHand << noCaps << noMarks << noPictures
            << QStringLiteral("11101011000_") + offHands.mid(12) << true;
        // A length ratio of 99/01 reaches far outside the frame; the reported area must still lie
        // within the frame.
        QTest::newRow("hand far longer than the dial")
            << second + QStringLiteral("11109019901_") + offHand << noCaps << noMarks << noPictures
            << offHands << false;
    }
    void quickLayerTellsWhereItDrew()
    {
        QFETCH(QString, hands);
        QFETCH(QString, caps);
        QFETCH(QString, marks);
        QFETCH(QString, pictures);
        QFETCH(QString, secondDialHands);
        QFETCH(bool, small);
        Skin s = dialSkin();
        s.dials[0].handSpec = hands;
        s.dials[0].capSpec = caps;
        s.dials[0].markSpec = marks;
        s.dials[0].pictureSpec = pictures;
        s.dials[1].handSpec = secondDialHands;
        // Dial 2 is off, so at most dials 0 and 1 draw.
        s.dials[2].drawMode = 0;
        QImage pic(9, 7, QImage::Format_RGB32);
        pic.fill(Qt::green);
        pic.setPixel(4, 3, qRgb(255, 0, 0));
        s.handPictures[0] = pic;
        for (int block = 0; block < 6; ++block)
            for (int element = 0; element < 3; ++element) {
                setColour(s, 0, block, element, QColor(20 * block, 60 * element, 200));
                setColour(s, 1, block, element, Qt::darkMagenta);
            }
        // The dial in the top left quarter of a larger frame.
        QImage blank(240, 120, QImage::Format_RGB32);
        blank.fill(Qt::white);
        DialSprites kept;
        // Diagonal hands, where anti-aliasing and mitres reach furthest.
        for (const ClockTime &t : {at(1, 38, 7), at(10, 8, 52, 500), at(4, 45, 23)}) {
            QImage f = blank.copy();
            QRect touched;
            drawQuickDialLayer(f, s, t, CountdownState::Idle, false, &touched);
            // changedRect compares the drawn frame with the blank one; every changed pixel must
            // lie inside the reported area.
            const QRect changed = changedRect(blank, f);
            QVERIFY(!changed.isEmpty());
            QVERIFY2(touched.contains(changed),
                     qPrintable(QStringLiteral("drawn %1,%2 %3x%4 outside %5,%6 %7x%8")
                                    .arg(changed.x())
                                    .arg(changed.y())
                                    .arg(changed.width())
                                    .arg(changed.height())
                                    .arg(touched.x())
                                    .arg(touched.y())
                                    .arg(touched.width())
                                    .arg(touched.height())));
            QVERIFY(blank.rect().contains(touched));
            if (small)
                QVERIFY(touched.width() * touched.height() < blank.width() * blank.height() / 4);
            // Kept sprites, drawn and then laid again, give the same frame and area.
            for (int pass = 0; pass < 2; ++pass) {
                QImage again = blank.copy();
                QRect againTouched;
                drawQuickDialLayer(again, s, t, CountdownState::Idle, false, &againTouched, &kept);
                QVERIFY(again == f);
                QCOMPARE(againTouched, touched);
            }
        }
    }

    // Smoothly moving minute and seconds hands hardly come back to an angle:
    // their parts are laid but not held, while caps and the hour hand's are.
    void onlyPartsThatComeBackAreHeld_data()
    {
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<int>("stepMs");
        QTest::newRow("whole seconds") << false << 1000;
        QTest::newRow("smooth hands") << true << 100;
    }
    void onlyPartsThatComeBackAreHeld()
    {
        QFETCH(bool, smooth);
        QFETCH(int, stepMs);
        Skin s = dialSkin();
        // Hour, minute and seconds hands, a cap, a mark on the seconds hand.
        s.dials[0].handSpec = QStringLiteral("11201050220_") + offHand +
                              QStringLiteral("11401051620_") + offHand +
                              QStringLiteral("11101002225_") + offHand;
        s.dials[0].capSpec = QStringLiteral("1114_0101_0101");
        s.dials[0].markSpec = QStringLiteral("0110010101_0110010101_1110060710_");
        s.dials[1].drawMode = 0;
        s.dials[2].drawMode = 0;
        DialSprites kept;
        int heldAtFirst = -1;
        // 30 frames from 14:03:00, stepMs apart: 30 whole seconds, or 3 seconds in 100 ms steps.
        for (int i = 0; i < 30; ++i) {
            const int ms = i * stepMs;
            const ClockTime t = at(14, 3, ms / 1000, ms % 1000);
            QImage f = frame();
            drawQuickDialLayer(f, s, t, CountdownState::Idle, smooth, nullptr, &kept);
            QImage fresh = frame();
            // Each frame drawn with kept must equal one drawn with no sprite store at all.
            drawQuickDialLayer(fresh, s, t, CountdownState::Idle, smooth);
            QVERIFY(f == fresh);
            if (heldAtFirst < 0)
                heldAtFirst = kept.heldCount();
        }
        QVERIFY(heldAtFirst > 0);
        // With smooth hands, nothing new is held after the first frame. With whole seconds, each
        // of the 29 later seconds holds the seconds hand's sprite and its mark's: 29 * 2 more.
        if (smooth)
            QCOMPARE(kept.heldCount(), heldAtFirst);
        else
            QCOMPARE(kept.heldCount(), heldAtFirst + 29 * 2); // the hand and its mark
    }

    void drawModeAndCountdown_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("countdown");
        QTest::addColumn<bool>("drawn");
        // countdown is the CountdownState's number. Mode 1 draws even while running, mode 3 draws
        // at 0 and 3 but not at 1, and modes 0 and 5 never draw in these rows.
        QTest::newRow("1, running") << 1 << 2 << true;
        QTest::newRow("2, idle") << 2 << 0 << true;
        QTest::newRow("3, idle") << 3 << 0 << true;
        QTest::newRow("3, elapsed") << 3 << 3 << true;
        QTest::newRow("3, started") << 3 << 1 << false;
        QTest::newRow("4, running") << 4 << 2 << false;
        QTest::newRow("4, paused") << 4 << 4 << false;
        QTest::newRow("0") << 0 << 0 << false;
        QTest::newRow("5") << 5 << 0 << false;
    }
    void drawModeAndCountdown()
    {
        QFETCH(int, mode);
        QFETCH(int, countdown);
        QFETCH(bool, drawn);
        Skin s = dialSkin();
        s.dials[0].drawMode = mode;
        s.dials[1].drawMode = s.dials[2].drawMode = 0;
        // No colour is set for this hand, and a drawn hand is detected as black at (80, 30) on its
        // way to (110, 30).
        s.dials[0].handSpec = QStringLiteral("11101010101_") + offHands.mid(12);
        QImage f = frame();
        // A dial hidden by its mode is not a failure: drawAnalogDials still returns true.
        QVERIFY(drawAnalogDials(f, s, at(3, 0), static_cast<CountdownState>(countdown), false));
        QCOMPARE(px(f, 80, 30) == QColor(Qt::black), drawn);
    }
};

QTEST_GUILESS_MAIN(TestAnalogDial)
#include "tst_analogdial.moc"
