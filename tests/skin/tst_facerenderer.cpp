// SPDX-License-Identifier: GPL-3.0-or-later
// Face composition: every glyph must land where the token rules put it, cut
// from the right cell of the right strip, and nothing else may change.
#include "TestSupport.h"
#include "settings/ClockSettings.h"
#include "skin/DefaultSkin.h"
#include "skin/FaceRenderer.h"
#include "skin/FrameDiff.h"
#include "skin/Skin.h"
#include "skin/SkinButtons.h"
#include "skin/SkinFileReader.h"
#include "timers/ClockTime.h"

#include <QtTest>

#include <functional>
#include <tuple>
#include <vector>

using namespace vp;
using vptest::solid;
using vptest::timeAt;

namespace {

// This is the background colour of quietSkin. Any pixel a test does not draw on must still have
// this value.
const QRgb kGrey = qRgb(128, 128, 128);

// The built-in skin's strips and buttons on a plain grey background, with
// every element group and button switched off: each test turns on only what
// it looks at, so the whole rest of the face must stay grey.
Skin quietSkin()
{
    Skin skin;
    buildDefaultSkin(skin);
    // Replaces base image 0 with a 170 × 85 grey picture.
    skin.baseImages[0].source = solid(170, 85, kGrey);
    // Sources changed above, so the display copies are rebuilt. Both the renderer and the expected
    // images read displayCopy, not source.
    skin.resetDisplayCopies();
    // Draw mode 0 is never drawn, as the drawModes rows show. This keeps every element group off
    // the face.
    for (auto &g : skin.numberGroups)
        g.drawMode = 0;
    for (auto &g : skin.stringGroups)
        g.drawMode = 0;
    skin.countdownDisplay.drawMode = 0;
    // Enable flag 0 turns every button off. Only the value 1 enables a button, as buttonFrames
    // shows for flag 2.
    for (auto &b : skin.buttons)
        b.enabled = 0;
    return skin;
}

// Reference drawing of one cell, pixel by pixel, independent of the renderer.
void paintCell(QImage &img, QPoint at, const QImage &strip, const QRect &cell, bool transparent)
{
    // The key colour is the bottom-left pixel of this cell, not of the whole strip.
    // transparentKeyIsEachCellsBottomLeft depends on that.
    const QRgb key = strip.pixel(cell.left(), cell.bottom());
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb p = strip.pixel(cell.left() + x, cell.top() + y);
            if (transparent && p == key)
                continue;
            // Pixels that fall off the face are dropped rather than written, so glyphs placed near
            // or past an edge are cut.
            if (img.rect().contains(at + QPoint(x, y)))
                img.setPixel(at + QPoint(x, y), p);
        }
}

// Glyph of a digit strip by its character: 0-9, '/', ':' colon, ';' dimmed colon.
QRect digitCell(const Skin &s, int set, QChar c)
{
    // The strip layout is ten digit cells of width w, then the slash, then the colon and the
    // dimmed colon, both colonWidth wide. For example, with w = 30, '7' is cut from x 210 to 239
    // and the slash starts at x 300.
    const int w = s.digitWidth[set], h = s.digitHeight[set];
    if (c.isDigit())
        return QRect(c.digitValue() * w, 0, w, h);
    const int slashX = 10 * w;
    if (c == QLatin1Char('/'))
        return QRect(slashX, 0, s.slashWidth[set], h);
    const int colonX = slashX + s.slashWidth[set];
    if (c == QLatin1Char(':'))
        return QRect(colonX, 0, s.colonWidth[set], h);
    // Any other character, in practice ';', selects the dimmed colon that follows the bright one.
    return QRect(colonX + s.colonWidth[set], 0, s.colonWidth[set], h);
}

// "15=9 45=:" : glyph '9' at x offset 15, colon at 45, relative to `origin`.
QImage expectedDigits(const Skin &s, int set, QPoint origin, const QString &glyphs,
                      bool transparent = false)
{
    // copy() gives a separate image, so painting the expectation leaves the skin's display copy
    // untouched.
    QImage img = s.baseImages[0].displayCopy.copy();
    for (const QString &item : glyphs.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Each item has the form "dx=c": the text before '=' is the x offset from origin, and the
        // single character after it picks the cell.
        const int eq = item.indexOf(QLatin1Char('='));
        const int dx = item.left(eq).toInt();
        paintCell(img, origin + QPoint(dx, 0), s.digitStrips[set].displayCopy,
                  digitCell(s, set, item.at(eq + 1)), transparent);
    }
    return img;
}

// Returns an empty string when the images match. Otherwise it names the first differing pixel in
// row-major order, for the failure message.
QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first difference at (%1,%2)").arg(x).arg(y);
    return {};
}

// Compares the whole image. On failure the message names the first differing pixel instead of only
// saying the images differ.
#define COMPARE_FACE(actual, expected)                                                             \
    QVERIFY2((actual) == (expected), qPrintable(firstDifference(actual, expected)))

} // namespace

class TestFaceRenderer : public QObject {
    Q_OBJECT
private slots:
    void numberTokens_data();
    void numberTokens();
    void countdownTokens_data();
    void countdownTokens();
    void stringTokens_data();
    void stringTokens();
    void drawModes_data();
    void drawModes();
    void transparentKeyIsEachCellsBottomLeft();
    void badSetNumberSkipsOnlyThatGroup_data();
    void badSetNumberSkipsOnlyThatGroup();
    void animation_data();
    void animation();
    void buttonFrames_data();
    void buttonFrames();
    void buttonPictureByState_data();
    void buttonPictureByState();
    void drawnPictureOfOtherWidth();
    void hoverEndsOnNextRedraw();
    void damagedSkinDoesNotCrash();
    void keptLayerGivesTheFullRedraw_data();
    void keptLayerGivesTheFullRedraw();
};

void TestFaceRenderer::numberTokens_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("countDrawPos");
    QTest::addColumn<int>("hourHalf");
    QTest::addColumn<int>("colonFrash");
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("tick");
    QTest::addColumn<QString>("glyphs");

    // In numberTokens, digit set 1 has 30-pixel digits and a 12-pixel colon. The offsets below
    // follow from those widths.
    const QString at0905 = QStringLiteral("2026-03-05 09:05:00");
    // 9:05, centre: the hour sits half a digit in, the colon follows it directly
    QTest::newRow("Hs centre") << "Hs::Mi" << 1 << 0 << 1 << at0905 << 0 << "15=9 45=: 57=0 87=5";
    // Hr keeps the space of two digits even when centring one, so the colon lands at 60.
    QTest::newRow("Hr centre keeps trailing half")
        << "Hr::Mi" << 1 << 0 << 1 << at0905 << 0 << "15=9 60=: 72=0 102=5";
    QTest::newRow("Hs left") << "Hs::Mi" << 0 << 0 << 1 << at0905 << 0 << "0=9 30=: 42=0 72=5";
    QTest::newRow("Hr left") << "Hr::Mi" << 0 << 0 << 1 << at0905 << 0 << "0=9 60=: 72=0 102=5";
    QTest::newRow("Hs right") << "Hs::Mi" << 2 << 0 << 1 << at0905 << 0 << "30=9 60=: 72=0 102=5";
    // countDrawPos 3 fills with a leading zero instead of shifting the digit.
    QTest::newRow("Hs zero fill") << "Hs::Mi" << 3 << 0 << 1 << at0905 << 0
                                  << "0=0 30=9 60=: 72=0 102=5";
    // A two-digit hour fills both places, so placement has no effect.
    QTest::newRow("two-digit hour ignores alignment")
        << "Hs::Mi" << 1 << 0 << 1 << "2026-03-05 21:05:00" << 0 << "0=2 30=1 60=: 72=0 102=5";
    const QString at0007 = QStringLiteral("2026-03-05 00:07:00");
    QTest::newRow("Mn zero fill") << "Mn" << 3 << 0 << 1 << at0007 << 0 << "0=0 30=7";
    // Mi always shows two digits, so centre and right placement give the same result as zero fill.
    QTest::newRow("Mi centre") << "Mi" << 1 << 0 << 1 << at0007 << 0 << "0=0 30=7";
    QTest::newRow("Mi right") << "Mi" << 2 << 0 << 1 << at0007 << 0 << "0=0 30=7";
    // Even a centred one-digit Mn advances the cursor by two digits, so the slash still starts at
    // 60.
    QTest::newRow("Mn centre then glyph") << "Mn//" << 1 << 0 << 1 << at0007 << 0 << "15=7 60=/";
    // In 12-hour mode both 12:30 and 0:30 show the hour as 0, padded to "00" here.
    QTest::newRow("12h at 12:30 shows 0")
        << "Ho::Mi" << 1 << 1 << 1 << "2026-03-05 12:30:00" << 0 << "0=0 30=0 60=: 72=3 102=0";
    QTest::newRow("12h at 0:30 shows 0")
        << "Hr::Mi" << 3 << 1 << 1 << "2026-03-05 00:30:00" << 0 << "0=0 30=0 60=: 72=3 102=0";
    QTest::newRow("12h at 23:05") << "Hr" << 1 << 1 << 1 << "2026-03-05 23:05:00" << 0
                                  << "0=1 30=1";
    QTest::newRow("24h at 23:05") << "Ho" << 1 << 0 << 1 << "2026-03-05 23:05:00" << 0
                                  << "0=2 30=3";
    QTest::newRow("year four digits") << "Y4" << 1 << 0 << 1 << at0905 << 0 << "0=2 30=0 60=2 90=6";
    // Digit set 1 is 30 wide, so "26" ends at 60. The blank moves the cursor one pixel, and the
    // month starts at 61.
    QTest::newRow("blank advances by digitSpace")
        << "Y2__Mo" << 1 << 0 << 1 << at0905 << 0 << "0=2 30=6 61=0 91=3";
    QTest::newRow("era year zero-padded") << "Jc" << 1 << 0 << 1 << at0905 << 0 << "0=0 30=8";
    // The slash cell of set 1 is 27 wide: Dy's single digit starts at 60 + 27 = 87.
    QTest::newRow("day padded and aligned")
        << "Da//Dy" << 1 << 0 << 1 << at0905 << 0 << "0=0 30=5 60=/ 87=5";
    // Sd shows the seconds as one digit yet advances two digit widths, so Se starts at 60.
    QTest::newRow("seconds") << "SdSe" << 0 << 0 << 1 << "2026-03-05 09:05:04" << 0
                             << "0=4 60=0 90=4";
    // The tick is in tenths: ticks 0–4 show the bright colon and ticks 5–9 the dimmed one, unless
    // colonFrash is 0.
    QTest::newRow("colon bright in first half") << "::" << 1 << 0 << 1 << at0905 << 4 << "0=:";
    QTest::newRow("colon dimmed in second half") << "::" << 1 << 0 << 1 << at0905 << 5 << "0=;";
    QTest::newRow("colon dimmed late in second") << "::" << 1 << 0 << 1 << at0905 << 9 << "0=;";
    QTest::newRow("no flashing when off") << "::" << 1 << 0 << 0 << at0905 << 7 << "0=:";
    // An unknown token neither draws nor moves the cursor, so Mi starts at 0.
    QTest::newRow("unknown token draws nothing, cursor stays")
        << "XXMi" << 1 << 0 << 1 << at0905 << 0 << "0=0 30=5";
    QTest::newRow("lower-case token is not a token") << "mi" << 1 << 0 << 1 << at0905 << 0 << "";
    // Ten underscores are five blank tokens. Mi would be the sixth token and is not drawn at all.
    QTest::newRow("only five tokens count") << "__________Mi" << 1 << 0 << 1 << at0905 << 0 << "";
    // A single character left over at the end of the format is not a token and is skipped.
    QTest::newRow("odd-length tail ignored") << "MiM" << 1 << 0 << 1 << at0905 << 0 << "0=0 30=5";
}

void TestFaceRenderer::numberTokens()
{
    QFETCH(QString, format);
    QFETCH(int, countDrawPos);
    QFETCH(int, hourHalf);
    QFETCH(int, colonFrash);
    QFETCH(QString, when);
    QFETCH(int, tick);
    QFETCH(QString, glyphs);

    Skin skin = quietSkin();
    // Group sets count from 1: set 1 here is digitStrips[0], which is why the expectation uses
    // index 0.
    skin.numberGroups[3] = TextGroup{format, DrawMode::Opaque, 1, QPoint(9, 9)};
    ClockSettings s;
    s.countDrawPos = countDrawPos;
    s.hourHalf = hourHalf;
    s.colonFrash = colonFrash;
    FaceState st;
    // The clock settings reach the renderer only through the face state that takeSettings fills.
    st.takeSettings(s);
    const QImage face = redrawFace(skin, timeAt(when, tick), st);
    COMPARE_FACE(face, expectedDigits(skin, 0, QPoint(9, 9), glyphs));
}

void TestFaceRenderer::countdownTokens_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("countDrawPos");
    QTest::addColumn<QString>("glyphs");

    // Set 2 has 8-pixel digits and an 8-pixel colon. 754 seconds is 12 minutes 34 seconds, giving
    // "12:34" at 0, 8, 16, 24 and 32.
    QTest::newRow("Mn::Se running") << "Mn::Se" << 2 << 754 << 1 << "0=1 8=2 16=: 24=3 32=4";
    // 65 seconds gives minute 1, centred half a digit in at 4. The seconds "05" follow after the
    // colon.
    QTest::newRow("one-digit minutes centred") << "Mn::Se" << 2 << 65 << 1 << "4=1 16=: 24=0 32=5";
    QTest::newRow("one-digit minutes zero fill")
        << "Mn::Se" << 1 << 65 << 3 << "0=0 8=1 16=: 24=0 32=5";
    // Paused (state 4) still draws. Sd with right placement puts its single digit one cell in, at
    // 24 + 8 = 32.
    QTest::newRow("Mi padded when paused") << "Mi::Sd" << 4 << 61 << 2 << "0=0 8=1 16=: 32=1";
    QTest::newRow("S4 padded") << "S4" << 2 << 75 << 1 << "0=0 8=0 16=7 24=5";
    // 6005 seconds is 100 minutes and 5 seconds. Mi keeps all three minute digits, so the colon
    // moves to 24.
    QTest::newRow("100 minutes keep all digits")
        << "Mi::Se" << 2 << 6005 << 1 << "0=1 8=0 16=0 24=: 32=0 40=5";
    // The slash of set 2 is 8 wide and the blank adds one pixel, so the second "09" starts at 25.
    QTest::newRow("slash and blank") << "Se//__Se" << 2 << 9 << 1 << "0=0 8=9 16=/ 25=0 33=9";
    QTest::newRow("idle shows nothing") << "Mn::Se" << 0 << 754 << 1 << "";
    QTest::newRow("elapsed shows nothing") << "Mn::Se" << 3 << 0 << 1 << "";
}

void TestFaceRenderer::countdownTokens()
{
    QFETCH(QString, format);
    QFETCH(int, state);
    QFETCH(int, remaining);
    QFETCH(int, countDrawPos);
    QFETCH(QString, glyphs);

    Skin skin = quietSkin();
    // This group draws in the started, running and paused states. It draws nothing when idle or
    // elapsed, as the rows show.
    skin.countdownDisplay = TextGroup{format, DrawMode::OpaqueUntilCountdown, 2, QPoint(37, 61)};
    ClockSettings s;
    s.countDrawPos = countDrawPos;
    FaceState st;
    st.takeSettings(s);
    st.countdown = static_cast<CountdownState>(state);
    st.countdownRemaining = remaining;
    // second half of a second with flashing on: the countdown colon never dims
    const QImage face = redrawFace(skin, timeAt(QStringLiteral("2026-03-05 09:05:00"), 7), st);
    COMPARE_FACE(face, expectedDigits(skin, 1, QPoint(37, 61), glyphs));
}

void TestFaceRenderer::stringTokens_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("hourHalf");
    QTest::addColumn<QString>("when");
    // String strip 0 holds the weekday cells, 28 wide from Sunday at 0. The 16-wide marks follow
    // them: the 24-hour mark at 196 (7 × 28), AM at 212 and PM at 228.
    QTest::addColumn<QList<int>>("cellsX"); // left edges in STRING1, drawn one after another
    QTest::addColumn<QList<int>>("offsets");

    // 2026-03-05 is a Thursday (weekday 5), 2026-03-08 a Sunday, 2026-03-07 a Saturday
    QTest::newRow("24-hour mark") << "2h" << 0 << "2026-03-05 13:00:00" << QList<int>{196}
                                  << QList<int>{0};
    QTest::newRow("AM before noon")
        << "2h" << 1 << "2026-03-05 11:59:59" << QList<int>{212} << QList<int>{0};
    QTest::newRow("AM at 0:30") << "2h" << 1 << "2026-03-05 00:30:00" << QList<int>{212}
                                << QList<int>{0};
    QTest::newRow("PM from noon") << "2h" << 1 << "2026-03-05 12:00:00" << QList<int>{228}
                                  << QList<int>{0};
    QTest::newRow("thursday") << "Wk" << 0 << "2026-03-05 12:00:00" << QList<int>{4 * 28}
                              << QList<int>{0};
    QTest::newRow("sunday") << "Wk" << 0 << "2026-03-08 12:00:00" << QList<int>{0} << QList<int>{0};
    QTest::newRow("saturday") << "Wk" << 0 << "2026-03-07 12:00:00" << QList<int>{6 * 28}
                              << QList<int>{0};
    // PM is at offset 0. The blank advances 16 + 1, so the weekday starts at 17.
    QTest::newRow("mark, blank, weekday")
        << "2h__Wk" << 1 << "2026-03-08 18:00:00" << QList<int>{228, 0} << QList<int>{0, 17};
    // Mi draws nothing here and does not move the cursor, so the weekday still starts at offset 0.
    QTest::newRow("digit tokens are not string tokens")
        << "MiWk" << 0 << "2026-03-08 18:00:00" << QList<int>{0} << QList<int>{0};
}

void TestFaceRenderer::stringTokens()
{
    QFETCH(QString, format);
    QFETCH(int, hourHalf);
    QFETCH(QString, when);
    QFETCH(QList<int>, cellsX);
    QFETCH(QList<int>, offsets);

    Skin skin = quietSkin();
    skin.stringGroups[2] = TextGroup{format, DrawMode::Opaque, 1, QPoint(11, 62)};
    ClockSettings s;
    s.hourHalf = hourHalf;
    FaceState st;
    st.takeSettings(s);
    const QImage face = redrawFace(skin, timeAt(when), st);

    QImage expected = skin.baseImages[0].displayCopy.copy();
    for (int i = 0; i < cellsX.size(); ++i) {
        // Cells from 196 onward are the 16-wide marks; cells before that are the 28-wide weekdays.
        // All of them are 12 high.
        const int w = cellsX[i] >= 196 ? 16 : 28;
        paintCell(expected, QPoint(11 + offsets[i], 62), skin.stringStrips[0].displayCopy,
                  QRect(cellsX[i], 0, w, 12), false);
    }
    COMPARE_FACE(face, expected);
}

void TestFaceRenderer::drawModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("countdown");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("transparent");

    // Countdown states by number: 0 idle, 1 started, 2 running, 3 elapsed, 4 paused. Modes 1 and 2
    // always draw, opaque and keyed. Modes 3 and 4 do the same, but only when idle or elapsed. Any
    // other mode value is never drawn.
    QTest::newRow("1 opaque") << 1 << 0 << true << false;
    QTest::newRow("2 transparent") << 2 << 0 << true << true;
    QTest::newRow("3 idle") << 3 << 0 << true << false;
    QTest::newRow("3 started") << 3 << 1 << false << false;
    QTest::newRow("3 running") << 3 << 2 << false << false;
    QTest::newRow("3 elapsed comes back") << 3 << 3 << true << false;
    QTest::newRow("3 paused") << 3 << 4 << false << false;
    QTest::newRow("4 idle transparent") << 4 << 0 << true << true;
    QTest::newRow("4 running") << 4 << 2 << false << true;
    QTest::newRow("1 running stays") << 1 << 2 << true << false;
    QTest::newRow("0 never") << 0 << 0 << false << false;
    QTest::newRow("5 never") << 5 << 0 << false << false;
    QTest::newRow("-1 never") << -1 << 0 << false << false;
}

void TestFaceRenderer::drawModes()
{
    QFETCH(int, mode);
    QFETCH(int, countdown);
    QFETCH(bool, drawn);
    QFETCH(bool, transparent);

    Skin skin = quietSkin();
    // Both groups get the same mode, so one row checks digit and string groups together. Set 2 is
    // digitStrips[1], and the face shows 1, 2, slash, 2, 5.
    skin.numberGroups[1] = TextGroup{QStringLiteral("Mh//Dy"), mode, 2, QPoint(37, 61)};
    skin.stringGroups[1] = TextGroup{QStringLiteral("Wk"), mode, 1, QPoint(88, 62)};
    FaceState st;
    st.countdown = static_cast<CountdownState>(countdown);
    const QImage face = redrawFace(skin, timeAt(QStringLiteral("2026-12-25 10:00:00")), st);

    QImage expected = skin.baseImages[0].displayCopy.copy();
    if (drawn) {
        expected = expectedDigits(skin, 1, QPoint(37, 61), QStringLiteral("0=1 8=2 16=/ 24=2 32=5"),
                                  transparent);
        paintCell(expected, QPoint(88, 62), skin.stringStrips[0].displayCopy,
                  QRect(5 * 28, 0, 28, 12), transparent);
    }
    COMPARE_FACE(face, expected);
    if (drawn && transparent) // the strips are drawn on black: the grey must show through
        QCOMPARE(face.pixel(37, 61), kGrey);
}

void TestFaceRenderer::transparentKeyIsEachCellsBottomLeft()
{
    // digit set 3: cells 4 x 3 in a mix of colours, each cell with its own key
    Skin skin = quietSkin();
    const QRgb palette[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};
    // The strip is 52 wide: thirteen cells of 4 pixels (ten digits, slash, colon, dimmed colon),
    // as the widths set below require.
    QImage strip(52, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 52; ++x)
            strip.setPixel(x, y, palette[(x * 7 + y * 3 + x / 4) % 4]);
    skin.digitStrips[2].source = strip;
    skin.resetDisplayCopies();
    skin.digitWidth[2] = skin.slashWidth[2] = skin.colonWidth[2] = 4;
    skin.digitHeight[2] = 3;
    skin.numberGroups[4] =
        TextGroup{QStringLiteral("Y4"), DrawMode::Transparent, 3, QPoint(20, 30)};
    FaceState st;
    const QImage face = redrawFace(skin, timeAt(QStringLiteral("2019-01-01 00:00:00")), st);
    // This precondition makes the test meaningful: one key for the whole strip would give a
    // different picture.
    QVERIFY(strip.pixel(0, 2) != strip.pixel(4, 2)); // the keys differ between cells
    COMPARE_FACE(face,
                 expectedDigits(skin, 2, QPoint(20, 30), QStringLiteral("0=2 4=0 8=1 12=9"), true));
    // The opaque drawing must differ, which proves some pixels were actually keyed out.
    QVERIFY(face !=
            expectedDigits(skin, 2, QPoint(20, 30), QStringLiteral("0=2 4=0 8=1 12=9"), false));
}

void TestFaceRenderer::badSetNumberSkipsOnlyThatGroup_data()
{
    // Valid digit sets are 1 to 3, so each row picks a set outside that range.
    QTest::addColumn<int>("badSet");
    QTest::newRow("0") << 0;
    QTest::newRow("4") << 4;
    QTest::newRow("-1") << -1;
}

void TestFaceRenderer::badSetNumberSkipsOnlyThatGroup()
{
    QFETCH(int, badSet);
    Skin skin = quietSkin();
    skin.numberGroups[0] = TextGroup{QStringLiteral("Mi"), 1, badSet, QPoint(9, 9)};
    skin.numberGroups[1] = TextGroup{QStringLiteral("Mi"), 1, 2, QPoint(37, 61)};
    skin.stringGroups[0] = TextGroup{QStringLiteral("Wk"), 1, badSet, QPoint(88, 62)};
    skin.countdownDisplay = TextGroup{QStringLiteral("Se"), 1, badSet, QPoint(100, 20)};
    FaceState st;
    st.countdown = CountdownState::Running;
    st.countdownRemaining = 5;
    const QImage face = redrawFace(skin, timeAt(QStringLiteral("2026-12-25 10:42:00")), st);
    // Only group 1 draws, showing minute 42 in set 2. The bad-set number, string and countdown
    // groups are each skipped without stopping the others.
    COMPARE_FACE(face, expectedDigits(skin, 1, QPoint(37, 61), QStringLiteral("0=4 8=2")));
}

void TestFaceRenderer::animation_data()
{
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<QList<int>>("images");
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("tick");
    QTest::addColumn<int>("shown");

    // Durations count half-seconds. With 2, 0, 2 the cycle is two seconds: image 0 during an even
    // second, image 2 during an odd one, and step 1 is skipped because its duration is 0.
    const QList<int> d202{2, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    const QList<int> ident{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("2,0,2 at even second") << d202 << ident << "2026-01-01 00:00:00" << 0 << 0;
    QTest::newRow("2,0,2 same second, second half")
        << d202 << ident << "2026-01-01 00:00:00" << 7 << 0;
    QTest::newRow("2,0,2 at odd second skips step 1")
        << d202 << ident << "2026-01-01 00:00:01" << 0 << 2;
    QTest::newRow("2,0,2 odd second second half")
        << d202 << ident << "2026-01-01 00:00:01" << 5 << 2;
    QTest::newRow("2,0,2 wraps") << d202 << ident << "2026-01-01 13:37:42" << 0 << 0;
    // With 1, 1 the cycle is one second: 3.5 s falls in its second half, so image 1 shows.
    QTest::newRow("half-second steps")
        << QList<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0} << ident << "2026-01-01 00:00:03" << 5 << 1;
    QTest::newRow("no animation") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << ident
                                  << "2026-01-01 00:00:01" << 0 << 0;
    // Image 12 does not exist, so its step is dropped and only the step showing image 3 remains.
    QTest::newRow("image out of range is skipped")
        << QList<int>{2, 2, 0, 0, 0, 0, 0, 0, 0, 0} << QList<int>{12, 3, 0, 0, 0, 0, 0, 0, 0, 0}
        << "2026-01-01 00:00:00" << 0 << 3;
    // The negative step is left out of the cycle. Images 6 and 7 then alternate by second, and at
    // 1 s image 7 shows.
    QTest::newRow("negative duration is never shown")
        << QList<int>{-2, 2, 2, 0, 0, 0, 0, 0, 0, 0} << QList<int>{5, 6, 7, 0, 0, 0, 0, 0, 0, 0}
        << "2026-01-01 00:00:01" << 0 << 7;
}

void TestFaceRenderer::animation()
{
    QFETCH(QList<int>, durations);
    QFETCH(QList<int>, images);
    QFETCH(QString, when);
    QFETCH(int, tick);
    QFETCH(int, shown);

    Skin skin = quietSkin();
    // Base image 0 stays grey. Every other base image gets its own colour, so the face alone shows
    // which image was chosen.
    for (int i = 0; i < Skin::BaseImageCount; ++i) {
        if (i > 0)
            skin.baseImages[i].source = solid(170, 85, qRgb(10 * i, 200 - 10 * i, 3 * i));
        skin.animation[i] = {images[i], durations[i]};
    }
    skin.resetDisplayCopies();
    FaceState st;
    const QImage face = redrawFace(skin, timeAt(when, tick), st);
    // The chosen base image index is reported back through the state.
    QCOMPARE(st.shownBaseImage, shown);
    COMPARE_FACE(face, skin.baseImages[shown].displayCopy);
}

void TestFaceRenderer::buttonFrames_data()
{
    QTest::addColumn<QPoint>("pointer"); // (-1,-1): no pointer
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("look");

    // Option button of the built-in skin: (149, 42), 16 x 12
    QTest::newRow("no pointer") << QPoint(-1, -1) << 0 << 0 << 0;
    QTest::newRow("top-left corner is inside") << QPoint(149, 42) << 0 << 1 << 1;
    QTest::newRow("bottom-right pixel inside") << QPoint(164, 53) << 0 << 1 << 1;
    QTest::newRow("pressed and inside") << QPoint(155, 47) << 1 << 2 << 1;
    // A press with the pointer outside shows the plain frame and a plain look.
    QTest::newRow("pressed but outside") << QPoint(165, 47) << 1 << 0 << 0;
    QTest::newRow("right edge is outside") << QPoint(165, 42) << 0 << 0 << 0;
    QTest::newRow("bottom edge is outside") << QPoint(149, 54) << 0 << 0 << 0;
}

void TestFaceRenderer::buttonFrames()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, pressed);
    QFETCH(int, frame);
    QFETCH(int, look);

    Skin skin = quietSkin();
    const int option = static_cast<int>(SkinButtonId::Option);
    skin.buttons[option] = {1, QPoint(149, 42)};
    // Button 0 gets enable flag 2 and is pressed below. It must still draw nothing and have no hit
    // rectangle.
    skin.buttons[0] = {2, QPoint(0, 0)}; // enable flag 2: not a button
    FaceState st;
    if (pointer.x() >= 0)
        st.pointer = pointer;
    st.pressed[option] = pressed;
    st.pressed[0] = 1;
    const QImage face = redrawFace(skin, timeAt(QStringLiteral("2026-01-01 00:00:00")), st);

    QImage expected = skin.baseImages[0].displayCopy.copy();
    // Option's picture is button image 11. Its frames sit side by side, each 16 wide.
    paintCell(expected, QPoint(149, 42), skin.buttonImages[11].displayCopy,
              QRect(16 * frame, 0, 16, 12), false);
    COMPARE_FACE(face, expected);
    QCOMPARE(st.look[option], look == 1 ? ButtonLook::Lit : ButtonLook::Plain);
    QCOMPARE(st.look[0], ButtonLook::Unknown); // a missing button is never drawn
    QCOMPARE(buttonHitRect(skin, 0), QRect());
}

void TestFaceRenderer::buttonPictureByState_data()
{
    QTest::addColumn<int>("countdown");
    QTest::addColumn<int>("frmTopCheck");
    QTest::addColumn<int>("frmMoveCheck");
    QTest::addColumn<QList<int>>("drawn"); // picture shown by buttons 0..8

    // Pictures that depend on state: button 3 shows 4 once the countdown has started until it
    // elapses. Button 4 shows 5 while counting, otherwise 6. Button 5 shows 7 on top, otherwise 8.
    // Button 6 shows 9 when not movable, otherwise 10.
    QTest::newRow("idle, not on top, movable")
        << 0 << 0 << 1 << QList<int>{0, 1, 2, 3, 6, 8, 10, 11, 12};
    QTest::newRow("started") << 1 << 0 << 1 << QList<int>{0, 1, 2, 4, 5, 8, 10, 11, 12};
    QTest::newRow("running, on top") << 2 << 1 << 1 << QList<int>{0, 1, 2, 4, 5, 7, 10, 11, 12};
    QTest::newRow("paused, locked") << 4 << 0 << 0 << QList<int>{0, 1, 2, 3, 5, 8, 9, 11, 12};
    // Top flag 2 does not count as on top, while move flag 2 counts as movable.
    QTest::newRow("elapsed, top flag 2") << 3 << 2 << 2 << QList<int>{0, 1, 2, 3, 6, 8, 10, 11, 12};
}

void TestFaceRenderer::buttonPictureByState()
{
    QFETCH(int, countdown);
    QFETCH(int, frmTopCheck);
    QFETCH(int, frmMoveCheck);
    QFETCH(QList<int>, drawn);

    // thirteen pictures told apart by colour, 30 x 10 (frames of 10 x 10);
    // the hit picture of each button sets its size
    Skin skin = quietSkin();
    for (int i = 0; i < Skin::ButtonImageCount; ++i)
        skin.buttonImages[i].source = solid(30, 10, qRgb(20 * i, 255 - 15 * i, 100));
    skin.resetDisplayCopies();
    // Buttons are placed 12 pixels apart, leaving a 2-pixel grey gap after each 10-pixel frame.
    for (int b = 0; b < Skin::ButtonCount; ++b)
        skin.buttons[b] = {1, QPoint(2 + 12 * b, 70)};
    ClockSettings s;
    s.frmTopCheck = frmTopCheck;
    s.frmMoveCheck = frmMoveCheck;
    FaceState st;
    st.takeSettings(s);
    st.countdown = static_cast<CountdownState>(countdown);
    const QImage face = redrawFace(skin, timeAt(QStringLiteral("2026-01-01 00:00:00")), st);
    for (int b = 0; b < Skin::ButtonCount; ++b) {
        // Each drawn[b] names the picture used for button b. Its first pixel is the whole
        // picture's colour.
        QCOMPARE(face.pixel(2 + 12 * b, 70), skin.buttonImages[drawn[b]].source.pixel(0, 0));
        QCOMPARE(face.pixel(2 + 12 * b + 10, 70), kGrey); // a frame is a third wide
        QCOMPARE(st.look[b], ButtonLook::Plain);
    }
}

void TestFaceRenderer::drawnPictureOfOtherWidth()
{
    // StartPause is hit-tested with picture 3 and drawn with picture 4 while
    // the countdown runs; the frames of picture 4 are thirds of its own width
    Skin skin = quietSkin();
    // Picture 3 is 48 wide, so its 16-wide thirds set the hit rectangle to 16 × 12.
    skin.buttonImages[3].source = solid(48, 12, qRgb(1, 2, 3));
    // Picture 4 is 60 wide in three 20-wide colour bands, so each frame is a band.
    QImage wide = solid(60, 12, qRgb(200, 0, 0));
    for (int y = 0; y < 12; ++y)
        for (int x = 20; x < 60; ++x)
            wide.setPixel(x, y, x < 40 ? qRgb(0, 200, 0) : qRgb(0, 0, 200));
    skin.buttonImages[4].source = wide;
    skin.resetDisplayCopies();
    skin.buttons[3] = {1, QPoint(100, 40)};
    FaceState st;
    st.countdown = CountdownState::Running;
    // (115, 51) is (100 + 15, 40 + 11), which is inside.
    st.pointer = QPoint(115, 51); // last pixel of the 16 x 12 hit rectangle
    st.pressed[3] = 1;
    const QImage face = redrawFace(skin, timeAt(QStringLiteral("2026-01-01 00:00:00")), st);
    QImage expected = skin.baseImages[0].displayCopy.copy();
    // The pressed frame is picture 4's third band, starting at x 40. It is cut to the 16 × 12 hit
    // size.
    paintCell(expected, QPoint(100, 40), wide, QRect(40, 0, 16, 12), false);
    COMPARE_FACE(face, expected);
}

void TestFaceRenderer::hoverEndsOnNextRedraw()
{
    Skin skin = quietSkin();
    skin.buttons[8] = {1, QPoint(149, 6)};
    FaceState st;
    st.pointer = QPoint(150, 7);
    const ClockTime t = timeAt(QStringLiteral("2026-01-01 00:00:00"));
    const QImage hovered = redrawFace(skin, t, st);
    QCOMPARE(st.look[8], ButtonLook::Lit);
    st.pointer.reset();
    const QImage after = redrawFace(skin, t, st);
    QCOMPARE(st.look[8], ButtonLook::Plain);
    // The hovered face differs only by frame, so the comparison shows the lit frame really goes
    // away.
    QVERIFY(hovered != after);
    QImage expected = skin.baseImages[0].displayCopy.copy();
    paintCell(expected, QPoint(149, 6), skin.buttonImages[12].displayCopy, QRect(0, 0, 16, 12),
              false);
    COMPARE_FACE(after, expected);
}

void TestFaceRenderer::damagedSkinDoesNotCrash()
{
    const ClockTime t = timeAt(QStringLiteral("2026-01-01 10:10:10"), 6);
    FaceState st;
    st.countdown = CountdownState::Running;
    st.countdownRemaining = 99;
    st.pointer = QPoint(150, 20);

    Skin skin;
    buildDefaultSkin(skin);
    // glyph cells far outside their strips, negative sizes, empty strips
    skin.digitWidth = {500, -8, 2};
    skin.digitHeight = {-42, 14, 9999};
    skin.stringStrips[0] = SkinImage{};
    skin.buttonImages[2] = SkinImage{};
    // Set 3 holds five four-digit year tokens, placed far outside the face.
    skin.numberGroups[2] = TextGroup{QStringLiteral("Y4Y4Y4Y4Y4"), 2, 3, QPoint(-5000, 99999)};
    const QImage face = redrawFace(skin, t, st);
    // Even damaged, the face keeps the built-in background's 170 × 85 size.
    QCOMPARE(face.size(), QSize(170, 85));

    Skin noBackground;
    // A skin with no base image draws a null image.
    QVERIFY(redrawFace(noBackground, t, st).isNull());
}

void TestFaceRenderer::keptLayerGivesTheFullRedraw_data()
{
    QTest::addColumn<QString>("skinFile"); // empty: the built-in skin
    QTest::addColumn<bool>("smoothHands");
    QTest::addColumn<bool>("crowded");
    QTest::newRow("built-in") << QString() << false << false;
    // Groups over groups, keyed and opaque, a button over changing digits,
    // an odd digit width that moves a centred digit by a pixel.
    QTest::newRow("built-in, crowded") << QString() << false << true;
    for (const char *name : {"round-analog", "night-sky", "wide-digital"}) {
        // The sample skins are read from the build directory that VP_BIN_DIR names.
        const QString file = QStringLiteral(VP_BIN_DIR "/skins/%1.gm1").arg(QLatin1String(name));
        QTest::newRow(name) << file << false << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, smooth hands").arg(QLatin1String(name))))
            << file << true << false;
    }
}

// One composer through a run of instants and changes of what the face
// shows: every frame, and what it tells of buttons and background, must be
// the full redraw's.
void TestFaceRenderer::keptLayerGivesTheFullRedraw()
{
    QFETCH(QString, skinFile);
    QFETCH(bool, smoothHands);
    QFETCH(bool, crowded);
    Skin skin;
    if (skinFile.isEmpty())
        buildDefaultSkin(skin);
    else
        QCOMPARE(loadSkinFile(skin, skinFile).status, SkinLoadStatus::Loaded);
    if (crowded) {
        skin.digitWidth[1] = 7;
        skin.numberGroups[2] = TextGroup{QStringLiteral("Mi"), DrawMode::Transparent, 1, {60, 20}};
        skin.numberGroups[3] = TextGroup{QStringLiteral("HrMnDy"), DrawMode::Opaque, 2, {70, 5}};
        skin.stringGroups[2] = TextGroup{QStringLiteral("Wk"), DrawMode::Transparent, 1, {75, 15}};
        skin.buttons[2].pos = {100, 12};
    }
    QPoint onButton(-1, -1);
    // Walking down means onButton ends at the centre of the lowest-numbered enabled button. If no
    // button is enabled it stays at (−1, −1), outside the face.
    for (int b = Skin::ButtonCount - 1; b >= 0; --b) {
        if (buttonEnabled(skin, b))
            onButton = buttonHitRect(skin, b).center();
    }

    // A step is an instant, its tenth of a second, and a change applied to all three states before
    // drawing.
    struct Step {
        const char *when;
        int tick;
        std::function<void(FaceState &)> change;
    };
    const auto same = [](FaceState &) {};
    const std::vector<Step> steps{
        {"2026-12-31 23:59:58", 0, same},
        {"2026-12-31 23:59:58", 5, same},
        {"2026-12-31 23:59:59", 0, same},
        {"2026-12-31 23:59:59", 0, [&](FaceState &st) { st.pointer = onButton; }},
        {"2026-12-31 23:59:59", 5, [](FaceState &st) { st.pressed[0] = st.pressed[1] = 1; }},
        {"2027-01-01 00:00:00", 0, [](FaceState &st) { st.pressed = {}; }},
        {"2027-01-01 00:00:00", 5, [](FaceState &st) { st.pointer.reset(); }},
        {"2027-01-01 00:00:01", 0, [](FaceState &st) { st.colonFlashes = false; }},
        {"2027-01-01 00:00:02", 0,
         [](FaceState &st) {
             st.countdown = CountdownState::Running;
             st.countdownRemaining = 90;
         }},
        {"2027-01-01 00:00:03", 0, [](FaceState &st) { st.countdownRemaining = 89; }},
        {"2027-01-01 00:00:03", 0, [](FaceState &st) { st.countdown = CountdownState::Idle; }},
        {"2027-01-01 13:30:15", 0, [](FaceState &st) { st.twelveHour = true; }},
        {"2027-01-01 13:30:15", 5, [](FaceState &st) { st.colonFlashes = true; }},
        {"2027-01-01 13:31:00", 0, same},
        {"2027-01-01 13:31:00", 0, [](FaceState &st) { st.digitPlacement = DigitPlacement::Left; }},
        // Seconds of one minute far apart: the hand drawn before must go.
        {"2027-01-01 13:31:17", 0, same},
        {"2027-01-01 13:31:45", 0, same},
        {"2027-01-01 13:31:46", 5, same},
        {"2027-01-01 13:31:46", 5, same},
        {"2027-01-01 13:31:08", 0, same},
        // Back and forth between two kept layers, and a third between them:
        // the one kept before must come back only for its own face.
        {"2027-01-01 13:31:09", 5, same},
        {"2027-01-01 13:31:10", 0, same},
        {"2027-01-01 13:31:10", 5, [&](FaceState &st) { st.pointer = onButton; }},
        {"2027-01-01 13:31:11", 0, [](FaceState &st) { st.pointer.reset(); }},
        {"2027-01-01 13:31:11", 5, same},
        {"2027-01-01 13:31:12", 0, [](FaceState &st) { st.colonFlashes = false; }},
        {"2027-01-01 13:31:12", 5, [](FaceState &st) { st.colonFlashes = true; }},
        {"2027-01-01 13:32:00", 0, same},
        {"2027-01-01 13:32:00", 5, same},
        {"2027-01-01 13:32:01", 0, same},
        // A steady colon, minute after minute, across an hour whose number
        // grows by a digit, then the pointer over a button and away.
        {"2027-01-02 09:58:00", 0,
         [](FaceState &st) {
             st.colonFlashes = false;
             st.twelveHour = false;
             st.digitPlacement = DigitPlacement::Centre;
         }},
        {"2027-01-02 09:59:00", 0, same},
        {"2027-01-02 10:00:00", 0, same},
        {"2027-01-02 10:01:00", 0, same},
        {"2027-01-02 10:02:00", 0, [&](FaceState &st) { st.pointer = onButton; }},
        {"2027-01-02 10:03:00", 0, same},
        {"2027-01-02 10:04:00", 0, [](FaceState &st) { st.pointer.reset(); }},
        {"2027-01-02 10:05:00", 0, same},
        {"2027-01-02 10:06:00", 0,
         [](FaceState &st) {
             st.countdown = CountdownState::Running;
             st.countdownRemaining = 600;
         }},
        {"2027-01-02 10:06:01", 0, [](FaceState &st) { st.countdownRemaining = 599; }},
        {"2027-01-02 10:06:02", 0, [](FaceState &st) { st.countdownRemaining = 598; }},
        {"2027-01-02 10:06:03", 0, [](FaceState &st) { st.countdownRemaining = 540; }},
    };

    // One composer whose faces are all still held, and one of which only the
    // face before is held, as the clock window holds them: it draws on the
    // buffer it drew on two faces before.
    FaceComposer composer;
    FaceComposer windowComposer;
    FaceState kept;
    kept.smoothHands = smoothHands;
    // The three states start equal and receive the same changes. Each is passed to only one
    // drawing path, so look and shownBaseImage can be compared between them.
    FaceState full = kept;
    FaceState windowState = kept;
    std::vector<std::pair<QImage, QImage>> shown;
    QImage lastShown;
    QImage windowLastShown;
    for (const Step &step : steps) {
        ClockTime t = timeAt(QString::fromLatin1(step.when), step.tick);
        // Pins the millisecond to tick × 100, so tick 5 gives 500 ms.
        t.millisecond = step.tick * 100;
        step.change(kept);
        step.change(full);
        step.change(windowState);
        // A full redraw from its own state is the reference for both composers.
        const QImage expected = redrawFace(skin, t, full);
        const QImage actual = composer.compose(skin, t, kept);
        QVERIFY2(!expected.isNull(), step.when);
        COMPARE_FACE(actual, expected);
        QVERIFY2(kept.look == full.look, step.when);
        QCOMPARE(kept.shownBaseImage, full.shownBaseImage);
        QImage windowFace = windowComposer.compose(skin, t, windowState);
        COMPARE_FACE(windowFace, expected);
        QVERIFY2(windowState.look == full.look, step.when);
        // What each composer says may have changed holds every changed pixel.
        for (const auto &[c, before, now] :
             {std::tuple{&composer, lastShown, actual},
              std::tuple{&windowComposer, windowLastShown, windowFace}}) {
            // An empty changed rectangle needs no check. Otherwise the composer's reported changed
            // area must enclose every pixel that changed since its last frame.
            const QRect changed = changedRect(before, now);
            QVERIFY2(changed.isEmpty() || c->changedArea().contains(changed), step.when);
        }
        // The frames are kept so that, after the run, reused buffers are shown not to have
        // overwritten frames handed out earlier.
        shown.push_back({actual, expected});
        lastShown = actual;
        windowLastShown = std::move(windowFace);
    }
    // Frames handed out earlier stay as they were while later ones are drawn.
    for (const auto &[actual, expected] : shown)
        COMPARE_FACE(actual, expected);

    // A changed skin is drawn anew once the composer forgets the old one.
    skin.baseImages[0].source.fill(qRgb(1, 2, 3));
    skin.resetDisplayCopies();
    composer.forget();
    // This instant was composed before with the old background, and the composer must now draw it
    // with the new one.
    const ClockTime t = timeAt(QStringLiteral("2027-01-01 13:31:00"));
    COMPARE_FACE(composer.compose(skin, t, kept), redrawFace(skin, t, full));
}

QTEST_GUILESS_MAIN(TestFaceRenderer)
#include "tst_facerenderer.moc"
