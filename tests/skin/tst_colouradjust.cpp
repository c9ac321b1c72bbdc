// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "settings/ClockSettings.h"
#include "skin/ColourAdjust.h"
#include "skin/DefaultSkin.h"
#include "skin/Skin.h"

using namespace vp;

// Checks the HLS colour shift at three levels: one pixel, a whole image, and the two skin passes
// that choose which pictures to recolour. Expected values rest on lightness being (max + min) / 2
// of the channels.
class TestColourAdjust : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the input colour, the hue shift in degrees, the saturation change (-100 to
    // 100), the keepGrey flag and the expected output; alpha is ignored on compare only through
    // QColor, so expected colours are opaque.
    void pixel_data()
    {
        QTest::addColumn<QRgb>("in");
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<bool>("keepGrey");
        QTest::addColumn<QRgb>("out");

        QTest::newRow("hue 120: red to green")
            << qRgb(255, 0, 0) << 120 << 0 << false << qRgb(0, 255, 0);
        QTest::newRow("hue 120: green to blue")
            << qRgb(0, 255, 0) << 120 << 0 << false << qRgb(0, 0, 255);
        QTest::newRow("hue 240: red to blue")
            << qRgb(255, 0, 0) << 240 << 0 << false << qRgb(0, 0, 255);
        // Blue sits at hue 240, and 240 + 240 = 480 wraps to 120, which is pure green.
        QTest::newRow("hue wraps past 360")
            << qRgb(0, 0, 255) << 240 << 0 << false << qRgb(0, 255, 0);
        // Lightness (128 + 0) / 2 = 64 is kept, so the cyan at hue 0 + 180 keeps max + min = 128.
        QTest::newRow("hue 180: dark red to dark cyan")
            << qRgb(128, 0, 0) << 180 << 0 << false << qRgb(0, 128, 128);
        // Lightness (200 + 50) / 2 = 125, so full desaturation lands on grey 125.
        QTest::newRow("saturation -100: grey, lightness kept")
            << qRgb(200, 100, 50) << 0 << -100 << false << qRgb(125, 125, 125);
        // Lightness (250 + 200) / 2 = 225.
        QTest::newRow("saturation -100 on light colour")
            << qRgb(250, 240, 200) << 0 << -100 << false << qRgb(225, 225, 225);
        // Lightness (150 + 100) / 2 = 125 at full saturation gives max 250 and min 0, so 250,0,0.
        QTest::newRow("saturation +100: full colour")
            << qRgb(150, 100, 100) << 0 << 100 << false << qRgb(250, 0, 0);
        // The spread of 191 - 64 = 127 halves to 64 around the same lightness, giving 159 and 95.
        QTest::newRow("saturation -50 halves")
            << qRgb(191, 64, 64) << 0 << -50 << false << qRgb(159, 95, 95);
        // A positive saturation gives a grey the shift's hue, here 0 (red), with lightness kept:
        // 191 + 64 matches 128 * 2 within rounding.
        QTest::newRow("grey +50 tinted red")
            << qRgb(128, 128, 128) << 0 << 50 << false << qRgb(191, 64, 64);
        QTest::newRow("grey +50 tinted at the hue shift")
            << qRgb(128, 128, 128) << 120 << 50 << false << qRgb(64, 191, 64);
        // With keepGrey the same +50 leaves the grey untouched, unlike the row above.
        QTest::newRow("grey +50 kept grey")
            << qRgb(128, 128, 128) << 120 << 50 << true << qRgb(128, 128, 128);
        // A grey has no saturation to remove, so keepGrey makes no difference for negative
        // changes.
        QTest::newRow("grey -50 stays grey")
            << qRgb(77, 77, 77) << 0 << -50 << false << qRgb(77, 77, 77);
        QTest::newRow("grey -50 stays grey, kept")
            << qRgb(77, 77, 77) << 0 << -50 << true << qRgb(77, 77, 77);
        // Lightness 0 and 255 leave no room for any hue or saturation.
        QTest::newRow("black, any shift") << qRgb(0, 0, 0) << 200 << 100 << false << qRgb(0, 0, 0);
        QTest::newRow("white, any shift")
            << qRgb(255, 255, 255) << 200 << 100 << false << qRgb(255, 255, 255);
        QTest::newRow("white, saturation -100")
            << qRgb(255, 255, 255) << 320 << -100 << false << qRgb(255, 255, 255);
        QTest::newRow("grey hue only keeps value")
            << qRgb(128, 128, 128) << 90 << 0 << false << qRgb(128, 128, 128);
        // A zero shift on a dark colour must round-trip exactly, so conversion rounding must not
        // lose one level.
        QTest::newRow("odd colour hue only keeps lightness")
            << qRgb(0, 0, 15) << 0 << 0 << false << qRgb(0, 0, 15);
        // Input alpha 10 still yields fully opaque green, which QColor comparison checks.
        QTest::newRow("alpha is dropped")
            << qRgba(255, 0, 0, 10) << 120 << 0 << false << qRgb(0, 255, 0);
    }
    void pixel()
    {
        QFETCH(QRgb, in);
        QFETCH(int, hue);
        QFETCH(int, saturation);
        QFETCH(bool, keepGrey);
        QFETCH(QRgb, out);
        // The braced HlsShift fields follow the column order: hue, saturation, keepGrey.
        const QRgb got = hlsAdjustPixel(in, HlsShift{hue, saturation, keepGrey});
        QCOMPARE(QColor(got), QColor(out));
        // the whole-image path (with its colour cache) gives the same
        QImage img(3, 2, QImage::Format_ARGB32);
        img.fill(in);
        const QImage adjusted = hlsAdjustedImage(img, HlsShift{hue, saturation, keepGrey});
        QCOMPARE(adjusted.format(), QImage::Format_RGB32);
        // Pixel (2,1) is the last pixel of the 3x2 image, so the whole image must be processed,
        // not just the first colour.
        QCOMPARE(QColor(adjusted.pixel(2, 1)), QColor(out));
    }

    // No shift changes any colour's lightness (the mean of the largest and
    // smallest channel) by more than rounding.
    void lightnessIsKept()
    {
        // Stepping by 997 samples about 16,800 of the 16.7 million colours.
        for (int v = 0; v < 256 * 256 * 256; v += 997) {
            // The alpha byte is set so that `in` can equal the opaque output exactly when the
            // shift is zero.
            const QRgb in = 0xff000000u | v;
            // This holds max + min, twice the lightness, so the tolerance of 1 below is half a
            // level.
            const int before = std::max({qRed(in), qGreen(in), qBlue(in)}) +
                               std::min({qRed(in), qGreen(in), qBlue(in)});
            for (const HlsShift s : {HlsShift{0, 0, false}, HlsShift{137, 0, false},
                                     HlsShift{0, -100, false}, HlsShift{300, 60, false}}) {
                const QRgb out = hlsAdjustPixel(in, s);
                const int after = std::max({qRed(out), qGreen(out), qBlue(out)}) +
                                  std::min({qRed(out), qGreen(out), qBlue(out)});
                // Only the zero shift must be an exact identity; the others may round.
                if (s.hue == 0 && s.saturation == 0)
                    QCOMPARE(out, in);
                QVERIFY2(std::abs(after - before) <= 1,
                         qPrintable(QStringLiteral("%1 -> %2").arg(in, 0, 16).arg(out, 0, 16)));
            }
        }
    }

    // The check column treats only 1 as on; the row with 2 expects no change.
    void settingsChooseTheImages_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<bool>("characters"); // which adjustment runs
        QTest::addColumn<bool>("changed");
        QTest::newRow("base: off") << 0 << 120 << 0 << false << false;
        QTest::newRow("base: on, no shift") << 1 << 0 << 0 << false << false;
        QTest::newRow("base: check 2 is not on") << 2 << 120 << 0 << false << false;
        QTest::newRow("base: hue") << 1 << 120 << 0 << false << true;
        QTest::newRow("base: saturation") << 1 << 0 << -30 << false << true;
        QTest::newRow("characters: off") << 0 << 120 << 0 << true << false;
        QTest::newRow("characters: on, no shift") << 1 << 0 << 0 << true << false;
        QTest::newRow("characters: hue") << 1 << 120 << 0 << true << true;
    }
    // Red is placed in two base-side pictures (base image 1, button 0), two character-side strips
    // (digit 2, string 1) and hand picture 0. The base pass must recolour only the first pair and
    // the character pass only the second, and only in the display copies.
    void settingsChooseTheImages()
    {
        QFETCH(int, check);
        QFETCH(int, hue);
        QFETCH(int, saturation);
        QFETCH(bool, characters);
        QFETCH(bool, changed);
        Skin skin;
        buildDefaultSkin(skin);
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        skin.baseImages[1].source = red;
        skin.buttonImages[0].source = red;
        skin.digitStrips[2].source = red;
        skin.stringStrips[1].source = red;
        skin.handPictures[0] = red;
        // This refreshes the display copies from the red sources just set, so the checks below
        // start from red.
        skin.resetDisplayCopies();
        ClockSettings s;
        if (characters) {
            s.cstrColorCheck = check;
            s.cstrColorHLS_H = hue;
            s.cstrColorHLS_S = saturation;
            adjustCharacterColours(skin, s);
        } else {
            s.baseColorCheck = check;
            s.baseColorHLS_H = hue;
            s.baseColorHLS_S = saturation;
            adjustBaseColours(skin, s);
        }
        // The colour is sampled at pixel (1,1) with the alpha byte masked off.
        auto isRed = [](const QImage &i) { return (i.pixel(1, 1) & 0xffffff) == 0xff0000u; };
        QCOMPARE(!isRed(skin.baseImages[1].displayCopy), changed && !characters);
        QCOMPARE(!isRed(skin.buttonImages[0].displayCopy), changed && !characters);
        QCOMPARE(!isRed(skin.digitStrips[2].displayCopy), changed && characters);
        QCOMPARE(!isRed(skin.stringStrips[1].displayCopy), changed && characters);
        // sources and hand pictures are never recoloured
        QVERIFY(isRed(skin.baseImages[1].source));
        QVERIFY(isRed(skin.digitStrips[2].source));
        QVERIFY(isRed(skin.handPictures[0]));
    }

    // baseColorGray = 1 keeps greys in the base pass, but the character pass has no such flag. The
    // same grey therefore stays 128 in the base image and turns to 191,64,64 in the digit strip,
    // as in the "grey +50 tinted red" row.
    void characterAdjustmentHasNoGreyException()
    {
        Skin skin;
        buildDefaultSkin(skin);
        QImage grey(2, 2, QImage::Format_RGB32);
        grey.fill(qRgb(128, 128, 128));
        skin.digitStrips[0].source = grey;
        skin.baseImages[0].source = grey;
        skin.resetDisplayCopies();
        ClockSettings s;
        s.baseColorCheck = s.cstrColorCheck = 1;
        s.baseColorHLS_S = s.cstrColorHLS_S = 50;
        s.baseColorGray = 1;
        adjustBaseColours(skin, s);
        adjustCharacterColours(skin, s);
        QCOMPARE(QColor(skin.baseImages[0].displayCopy.pixel(0, 0)), QColor(128, 128, 128));
        QCOMPARE(QColor(skin.digitStrips[0].displayCopy.pixel(0, 0)), QColor(191, 64, 64));
    }
};

QTEST_GUILESS_MAIN(TestColourAdjust)
#include "tst_colouradjust.moc"
