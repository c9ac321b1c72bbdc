// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in skin and the program's pictures: sizes the layout depends on,
// distinct glyphs and frames, the marks and the lock button on the real face,
// and the stored field order that skin files rely on.
#include "TestSupport.h"
#include "settings/ClockSettings.h"
#include "skin/DefaultSkin.h"
#include "skin/FaceRenderer.h"
#include "skin/Skin.h"
#include "skin/SkinButtons.h"
#include "timers/ClockTime.h"

#include <QtTest>

#include <set>

using namespace vp;
using vptest::timeAt;

namespace {

// Copies a cell-sized rectangle of the face at `at` and compares it with one cell of the strip,
// pixel for pixel.
bool sameRegion(const QImage &face, QPoint at, const QImage &strip, const QRect &cell)
{
    return face.copy(QRect(at, cell.size())) == strip.copy(cell);
}

// Every cell of a strip (cells of `w` from x = `from`) differs from the others.
bool cellsDistinct(const QImage &strip, int from, int w, int count)
{
    // This is a pairwise compare, O(count²). Each cell spans the strip's full height, so a
    // difference anywhere in a column counts.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (strip.copy(from + i * w, 0, w, strip.height()) ==
                strip.copy(from + j * w, 0, w, strip.height()))
                return false;
    return true;
}

} // namespace

// Checks the built-in skin's pictures and layout against fixed pixel positions, and the index
// mapping that skin files are read through.
class TestDefaultSkin : public QObject {
    Q_OBJECT
private slots:
    void resourceSizes_data();
    void resourceSizes();
    void faceIsBackgroundSizedAndRectangular();
    void glyphsAndFramesAreDistinct();
    void hourMark_data();
    void hourMark();
    void lockButtonShowsMoveLock_data();
    void lockButtonShowsMoveLock();
    void dateGivesWayToCountdown();
    void buildReplacesEveryField();
    void storedOrderReachesEveryField();
    void missingResourceIsReported();
};

// The widths are sums of cells used elsewhere. COUNT1 is 10×30 + 3×12 = 336, COUNT2 is 13×8 = 104,
// STRING1 is 7×28 + 3×16 = 244, chip_mark is 13×32 = 416, and the 48-wide buttons hold three
// 16-pixel frames.
void TestDefaultSkin::resourceSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("BASE_MAIN") << "BASE_MAIN" << QSize(170, 85);
    QTest::newRow("COUNT1") << "COUNT1" << QSize(336, 42);
    QTest::newRow("COUNT2") << "COUNT2" << QSize(104, 14);
    QTest::newRow("STRING1") << "STRING1" << QSize(244, 12);
    for (const char *b : {"SHORT_MINI", "SHORT_LOCK_ON", "SHORT_LOCK_OF", "SHORT_OPT", "SHORT_END"})
        QTest::newRow(b) << b << QSize(48, 12);
    QTest::newRow("BLANK1") << "BLANK1" << QSize(40, 40);
    QTest::newRow("BLANK2") << "BLANK2" << QSize(24, 24);
    // Both spellings are listed, and each must load at 24x24.
    QTest::newRow("blank2") << "blank2" << QSize(24, 24);
    QTest::newRow("chip_mark") << "chip_mark" << QSize(416, 32);
    QTest::newRow("chip_test_on") << "chip_test_on" << QSize(12, 10);
    QTest::newRow("chip_test_of") << "chip_test_of" << QSize(12, 10);
    for (const char *c : {"chip_icon_nl", "chip_exe_nl", "chip_Http_nl", "chip_Mail_nl"})
        QTest::newRow(c) << c << QSize(32, 32);
}

void TestDefaultSkin::resourceSizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage img = loadResourceImage(name);
    QCOMPARE(img.size(), size);
    // Every resource must come back as RGB32, whatever its stored format.
    QCOMPARE(img.format(), QImage::Format_RGB32);
    // The prefix match ignores case, so "blank2" also gets the placeholder checks.
    if (name.startsWith(QLatin1String("BLANK"), Qt::CaseInsensitive)) {
        // the placeholder: white with pure green corners
        QCOMPARE(img.pixel(0, 0), qRgb(0, 255, 0));
        QCOMPARE(img.pixel(size.width() - 1, size.height() - 1), qRgb(0, 255, 0));
        QCOMPARE(img.pixel(size.width() / 2, size.height() / 2), qRgb(255, 255, 255));
    }
}

void TestDefaultSkin::faceIsBackgroundSizedAndRectangular()
{
    Skin skin;
    buildDefaultSkin(skin);
    QCOMPARE(skin.baseImages[0].source.size(), QSize(170, 85));
    QCOMPARE(skin.shapeMode, ShapeMode::Rectangle);
    FaceState st;
    QCOMPARE(redrawFace(skin, timeAt(QStringLiteral("2026-06-01 09:05:00")), st).size(),
             QSize(170, 85));
    // the four default buttons, Exit on top, one under the other, all inside the face
    const QList<int> column{8, 2, 6, 7};
    for (int i = 0; i < column.size(); ++i) {
        const QRect r = buttonHitRect(skin, column[i]);
        QCOMPARE(r, QRect(149, 6 + 12 * i, 16, 12));
        QVERIFY(QRect(0, 0, 170, 85).contains(r));
    }
    // The remaining ids must be disabled in the default skin.
    for (int b : {0, 1, 3, 4, 5})
        QVERIFY(!buttonEnabled(skin, b));
}

void TestDefaultSkin::glyphsAndFramesAreDistinct()
{
    Skin skin;
    buildDefaultSkin(skin);
    // digits, slash, colon and dimmed colon must be told apart on screen
    QVERIFY(cellsDistinct(skin.digitStrips[0].source, 0, 30, 10));
    QVERIFY(cellsDistinct(skin.digitStrips[1].source, 0, 8, 13));
    QVERIFY(cellsDistinct(skin.digitStrips[0].source, 300, 12, 3));
    QVERIFY(cellsDistinct(skin.stringStrips[0].source, 0, 28, 7));
    QVERIFY(cellsDistinct(skin.stringStrips[0].source, 196, 16, 3));
    for (int b : {2, 9, 10, 11, 12})
        QVERIFY2(cellsDistinct(skin.buttonImages[b].source, 0, 16, 3),
                 qPrintable(QString::number(b)));
    // The whole images are compared here, not only their frames.
    QVERIFY(skin.buttonImages[9].source != skin.buttonImages[10].source);
    QVERIFY(cellsDistinct(loadResourceImage(QStringLiteral("chip_mark")), 0, 32, 13));
}

// markX picks a 16-wide cell of string strip 0 after its seven 28-wide cells (7 × 28 = 196). It is
// 196 in 24-hour mode, 212 for AM and 228 for PM. Noon counts as PM and midnight as AM.
void TestDefaultSkin::hourMark_data()
{
    QTest::addColumn<int>("hourHalf");
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("markX");
    QTest::newRow("24-hour") << 0 << "2026-06-01 15:00:00" << 196;
    QTest::newRow("AM") << 1 << "2026-06-01 11:59:59" << 212;
    QTest::newRow("PM at noon") << 1 << "2026-06-01 12:00:00" << 228;
    QTest::newRow("AM at midnight") << 1 << "2026-06-01 00:00:00" << 212;
}

void TestDefaultSkin::hourMark()
{
    QFETCH(int, hourHalf);
    QFETCH(QString, when);
    QFETCH(int, markX);
    Skin skin;
    buildDefaultSkin(skin);
    ClockSettings s;
    s.hourHalf = hourHalf;
    FaceState st;
    st.takeSettings(s);
    const QImage face = redrawFace(skin, timeAt(when), st);
    // The hour mark is drawn at (11,62) from the display copy, not the source.
    QVERIFY(sameRegion(face, QPoint(11, 62), skin.stringStrips[0].displayCopy,
                       QRect(markX, 0, 16, 12)));
}

// Any nonzero frmMoveCheck (1 or 2) shows SHORT_LOCK_OF; only 0 shows SHORT_LOCK_ON.
void TestDefaultSkin::lockButtonShowsMoveLock_data()
{
    QTest::addColumn<int>("frmMoveCheck");
    QTest::addColumn<QString>("resource");
    QTest::newRow("movable") << 1 << "SHORT_LOCK_OF";
    QTest::newRow("movable, other value") << 2 << "SHORT_LOCK_OF";
    QTest::newRow("locked") << 0 << "SHORT_LOCK_ON";
}

void TestDefaultSkin::lockButtonShowsMoveLock()
{
    QFETCH(int, frmMoveCheck);
    QFETCH(QString, resource);
    Skin skin;
    buildDefaultSkin(skin);
    ClockSettings s;
    s.frmMoveCheck = frmMoveCheck;
    FaceState st;
    st.takeSettings(s);
    const QImage face = redrawFace(skin, timeAt(QStringLiteral("2026-06-01 08:00:00")), st);
    // (149,30) is the third row of the button column, and only the first 16x12 frame is compared.
    QVERIFY(sameRegion(face, QPoint(149, 30), loadResourceImage(resource), QRect(0, 0, 16, 12)));
}

void TestDefaultSkin::dateGivesWayToCountdown()
{
    Skin skin;
    buildDefaultSkin(skin);
    const ClockTime t = timeAt(QStringLiteral("2026-06-01 08:00:00"));
    const QImage &small = skin.digitStrips[1].displayCopy;
    FaceState st;
    QImage face = redrawFace(skin, t, st);
    // June uses small-strip cell 6 at x = 6 × 8 = 48.
    QVERIFY(
        sameRegion(face, QPoint(37 + 4, 61), small, QRect(6 * 8, 0, 8, 14))); // month 6, centred
    st.countdown = CountdownState::Running;
    // 570 seconds shows as 9:30. The 9 comes from cell 72 at x 41, the colon from cell 88 at x 53,
    // and the 3 from cell 24 at x 61, all in the same row as the date.
    st.countdownRemaining = 9 * 60 + 30;
    face = redrawFace(skin, t, st);
    QVERIFY(sameRegion(face, QPoint(37 + 4, 61), small, QRect(9 * 8, 0, 8, 14)));
    QVERIFY(sameRegion(face, QPoint(37 + 16, 61), small, QRect(88, 0, 8, 14))); // colon
    QVERIFY(sameRegion(face, QPoint(37 + 24, 61), small, QRect(3 * 8, 0, 8, 14)));
}

// Rebuilding over a skin whose fields are all overwritten must give the same values as building a
// fresh one, so nothing from an earlier skin file can leak through.
void TestDefaultSkin::buildReplacesEveryField()
{
    Skin fresh;
    buildDefaultSkin(fresh);
    Skin used;
    buildDefaultSkin(used);
    // scribble over everything a skin file could have set
    used.headerText1 = used.headerText6 = QStringLiteral("x");
    used.sectionMark = used.skinKind = 7;
    used.shapeMode = 3;
    for (int i = 0; i < Skin::MetricArrayCount; ++i)
        used.metricArray(i).fill(99);
    for (int i = 0; i < Skin::ElementTextCount; ++i)
        used.elementText(i) = QStringLiteral("junk");
    for (int i = 0; i < Skin::SwitchCount; ++i)
        used.switchValue(i) = 77;
    for (int i = 0; i < Skin::PositionCount; ++i)
        used.position(i) = QPoint(5, 5);
    used.dialColours.fill(200);
    for (auto &b : used.baseImages)
        b.displayCopy = QImage(3, 3, QImage::Format_RGB32);
    used.handPictures[1] = QImage(5, 5, QImage::Format_RGB32);

    buildDefaultSkin(used);
    QCOMPARE(used.headerText1, QString());
    QCOMPARE(used.headerText6, QString());
    QCOMPARE(used.sectionMark, 0);
    QCOMPARE(used.skinKind, 0);
    QCOMPARE(used.shapeMode, 0);
    for (int i = 0; i < Skin::MetricArrayCount; ++i)
        QCOMPARE(used.metricArray(i), fresh.metricArray(i));
    for (int i = 0; i < Skin::ElementTextCount; ++i)
        QCOMPARE(used.elementText(i), fresh.elementText(i));
    for (int i = 0; i < Skin::SwitchCount; ++i)
        QCOMPARE(used.switchValue(i), fresh.switchValue(i));
    for (int i = 0; i < Skin::PositionCount; ++i)
        QCOMPARE(used.position(i), fresh.position(i));
    QVERIFY(used.dialColours == fresh.dialColours);
    for (int i = 0; i < Skin::BaseImageCount; ++i)
        QCOMPARE(used.baseImages[i].displayCopy, fresh.baseImages[i].source);
    QCOMPARE(used.handPictures[1], fresh.handPictures[1]);
}

// insert().second is false for an address already seen, so any two indices that alias one field
// fail here.
void TestDefaultSkin::storedOrderReachesEveryField()
{
    Skin s;
    // each stored value lands in its own field...
    std::set<const void *> seen;
    for (int i = 0; i < Skin::SwitchCount; ++i)
        QVERIFY(seen.insert(&s.switchValue(i)).second);
    for (int i = 0; i < Skin::ElementTextCount; ++i)
        QVERIFY(seen.insert(&s.elementText(i)).second);
    for (int i = 0; i < Skin::PositionCount; ++i)
        QVERIFY(seen.insert(&s.position(i)).second);
    for (int i = 0; i < Skin::MetricArrayCount; ++i)
        QVERIFY(seen.insert(&s.metricArray(i)).second);

    // ...and the group boundaries are where the file puts them
    for (int i = 0; i < Skin::SwitchCount; ++i)
        s.switchValue(i) = 100 + i;
    QCOMPARE(s.numberGroups[5].drawMode, 105);
    QCOMPARE(s.stringGroups[0].drawMode, 106);
    QCOMPARE(s.dials[2].drawMode, 111);
    QCOMPARE(s.countdownDisplay.drawMode, 112);
    QCOMPARE(s.buttons[0].enabled, 113);
    QCOMPARE(s.buttons[8].enabled, 121);
    QCOMPARE(s.animation[0].image, 122);
    QCOMPARE(s.numberGroups[0].set, 132);
    QCOMPARE(s.stringGroups[2].set, 140);
    QCOMPARE(s.countdownDisplay.set, 141);
    QCOMPARE(s.animation[9].duration, 151);
    for (int i = 0; i < Skin::ElementTextCount; ++i)
        s.elementText(i) = QString::number(i);
    QCOMPARE(s.stringGroups[2].format, QStringLiteral("8"));
    QCOMPARE(s.dials[0].handSpec, QStringLiteral("9"));
    QCOMPARE(s.dials[0].capSpec, QStringLiteral("12"));
    QCOMPARE(s.dials[2].pictureSpec, QStringLiteral("20"));
    QCOMPARE(s.countdownDisplay.format, QStringLiteral("21"));
    for (int i = 0; i < Skin::PositionCount; ++i)
        s.position(i) = QPoint(i, -i);
    QCOMPARE(s.dials[0].pos, QPoint(9, -9));
    QCOMPARE(s.countdownDisplay.pos, QPoint(12, -12));
    QCOMPARE(s.buttons[8].pos, QPoint(21, -21));
    // The metric arrays are checked by address, so index 7 and index 10 must be those named
    // members themselves.
    QCOMPARE(&s.metricArray(7), &s.digitSpace);
    QCOMPARE(&s.metricArray(10), &s.dialHeight);
    QCOMPARE(Skin::dialColourIndex(2, 5, 2, 2), 161);
}

void TestDefaultSkin::missingResourceIsReported()
{
    // An unknown name must throw std::runtime_error rather than return an empty image.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             loadResourceImage(QStringLiteral("NO_SUCH_PICTURE")));
}

QTEST_GUILESS_MAIN(TestDefaultSkin)
#include "tst_defaultskin.moc"
