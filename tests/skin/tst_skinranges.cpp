// SPDX-License-Identifier: GPL-3.0-or-later
// Positions and metrics anywhere in a 32-bit number: the reader holds them
// to a sane range and says so, and the drawing survives them even when a
// skin made in memory skips the reader.
#include <QtTest>

#include "skin/DefaultSkin.h"
#include "skin/FaceRenderer.h"
#include "skin/Skin.h"
#include "skin/SkinButtons.h"
#include "skin/SkinFileFormat.h"
#include "skin/SkinFileReader.h"
#include "skin/SkinRanges.h"
#include "timers/ClockTime.h"
#include "vpskin/CommandSupport.h"
#include "vpskin/SkinTool.h"

#include "TestSupport.h"

#include <climits>
#include <functional>

using namespace vp;
using vptest::timeAt;

namespace {

// Selects the element a test row exercises. Its int value is stored in the data table and cast
// back with Kind(kind).
enum class Kind { Number, String, Countdown, Button, Dial };

// The element under test switched on with `drawMode` (buttons: enabled),
// every other group, button and dial switched off.
Skin skinWith(Kind kind, int drawMode)
{
    Skin skin;
    // The dial case loads the shipped round-analog sample from the build folder. If it does not
    // load, qFatal stops the whole run.
    if (kind == Kind::Dial) {
        const QString path = vptest::binDir() + QStringLiteral("/skins/round-analog.gm1");
        if (loadSkinFile(skin, path).status != SkinLoadStatus::Loaded)
            qFatal("the sample skin %s is missing", qPrintable(path));
    } else {
        buildDefaultSkin(skin);
    }
    // Everything is switched off first, so the only drawing difference between this skin and its
    // switchOff copy is the element under test.
    for (auto &g : skin.numberGroups)
        g.drawMode = 0;
    for (auto &g : skin.stringGroups)
        g.drawMode = 0;
    skin.countdownDisplay.drawMode = 0;
    for (auto &b : skin.buttons)
        b.enabled = 0;
    // Dial 0 keeps its loaded settings here and gets its draw mode from drawMode below.
    for (int d = 1; d < Skin::DialCount; ++d)
        skin.dials[d].drawMode = 0;
    switch (kind) {
    case Kind::Number:
        skin.numberGroups[0] = {QStringLiteral("HrMo//::__"), drawMode, 1, {4, 4}};
        break;
    case Kind::String:
        skin.stringGroups[0] = {QStringLiteral("Wk2h__Wk2h"), drawMode, 1, {4, 4}};
        break;
    case Kind::Countdown:
        skin.countdownDisplay = {QStringLiteral("Mn::Se//__"), drawMode, 1, {4, 4}};
        break;
    case Kind::Button:
        // drawMode is not used for a button; it is only enabled.
        skin.buttons[0] = {1, {4, 4}};
        break;
    case Kind::Dial:
        skin.dials[0].drawMode = drawMode;
        break;
    }
    return skin;
}

// The same skin without the element under test.
void switchOff(Skin &skin, Kind kind)
{
    // Mirrors the switch in skinWith, clearing just the flag that turned the element on. Its
    // position and metrics stay as they are.
    switch (kind) {
    case Kind::Number:
        skin.numberGroups[0].drawMode = 0;
        break;
    case Kind::String:
        skin.stringGroups[0].drawMode = 0;
        break;
    case Kind::Countdown:
        skin.countdownDisplay.drawMode = 0;
        break;
    case Kind::Button:
        skin.buttons[0].enabled = 0;
        break;
    case Kind::Dial:
        skin.dials[0].drawMode = 0;
        break;
    }
}

using Setter = std::function<void(Skin &, int)>;

// Returns a reference so the setters in fieldsOf can write x or y of whichever element is under
// test. Kind::Dial breaks out to the final return, so every path yields a reference.
QPoint &positionOf(Skin &skin, Kind kind)
{
    switch (kind) {
    case Kind::Number:
        return skin.numberGroups[0].pos;
    case Kind::String:
        return skin.stringGroups[0].pos;
    case Kind::Countdown:
        return skin.countdownDisplay.pos;
    case Kind::Button:
        return skin.buttons[0].pos;
    case Kind::Dial:
        break;
    }
    return skin.dials[0].pos;
}

// One variable field of an element. It holds the name as the reader's clamp note spells it,
// whether the field moves the element (far values must then leave the face untouched), and a
// setter that writes a value into a skin.
struct Field {
    const char *name;
    bool isPosition;
    Setter set;
};

// The list is built in a fixed order, position x and y first. An index taken in the data function
// therefore names the same field when the test calls fieldsOf again.
std::vector<Field> fieldsOf(Kind kind)
{
    std::vector<Field> f{
        {"pos x", true, [kind](Skin &s, int v) { positionOf(s, kind).setX(v); }},
        {"pos y", true, [kind](Skin &s, int v) { positionOf(s, kind).setY(v); }},
    };
    // Registers a setter for a member std::array<int, 3> through a pointer to member. Only element
    // 0 of the array is written.
    auto metric = [&](const char *name, std::array<int, 3> Skin::*array) {
        f.push_back({name, false, [array](Skin &s, int v) { (s.*array)[0] = v; }});
    };
    switch (kind) {
    case Kind::Number:
        metric("digitWidth", &Skin::digitWidth);
        metric("digitHeight", &Skin::digitHeight);
        metric("slashWidth", &Skin::slashWidth);
        metric("colonWidth", &Skin::colonWidth);
        metric("digitSpace", &Skin::digitSpace);
        break;
    case Kind::String:
        metric("weekdayWidth", &Skin::weekdayWidth);
        metric("ampmWidth", &Skin::ampmWidth);
        metric("stringHeight", &Skin::stringHeight);
        metric("stringSpace", &Skin::stringSpace);
        break;
    case Kind::Countdown:
        metric("digitWidth", &Skin::digitWidth);
        metric("digitSpace", &Skin::digitSpace);
        break;
    case Kind::Dial:
        metric("dialWidth", &Skin::dialWidth);
        metric("dialHeight", &Skin::dialHeight);
        break;
    // A button contributes only its two position fields.
    case Kind::Button:
        break;
    }
    return f;
}

// Every frame the clock would draw of `skin` over a few instants, with the
// countdown away and showing: each drawn whole, then composed.
std::vector<QImage> drawAll(const Skin &skin)
{
    // Produces eight images: two countdown states times two instants, each drawn whole (even
    // index) and then composed (odd index). Callers compare each odd image with the one before it.
    std::vector<QImage> faces;
    FaceComposer composer;
    for (CountdownState cd : {CountdownState::Idle, CountdownState::Running}) {
        for (const char *when : {"2026-03-01 09:05:00", "2026-03-01 21:59:59"}) {
            FaceState st;
            st.countdown = cd;
            st.countdownRemaining = 3599;
            // Twelve-hour display follows the countdown state, so both hour styles are drawn
            // without doubling the count.
            st.twelveHour = cd == CountdownState::Running;
            st.pointer = QPoint(8, 8);
            const ClockTime t = timeAt(QString::fromLatin1(when), 3);
            faces.push_back(redrawFace(skin, t, st));
            FaceState again = st;
            // compose receives its own copy of the state rather than `st`.
            faces.push_back(composer.compose(skin, t, again));
        }
    }
    return faces;
}

struct Run {
    int status = -1;
    QString out;
};

Run runTool(const QStringList &args)
{
    // The capture object exists before runSkinTool runs, so whatever the tool prints can be read
    // back afterwards. A Run keeps status -1 only when default-built.
    tool::CapturedToolOutput captured;
    const int status = tool::runSkinTool(args);
    return {status, captured.out()};
}

} // namespace

class TestSkinRanges : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString writeSkin(const Skin &skin)
    {
        // The static counter gives every written skin a fresh file name across all data rows, so
        // no row overwrites another's file.
        static int n = 0;
        SkinFileContent c = contentFromSkin(skin);
        c.shapeMode = ShapeMode::RectangleAlt; // 0 is refused
        const QString path = dir_.filePath(QStringLiteral("extreme%1.gm1").arg(++n));
        // On a failed write the empty path makes the following load fail, which the caller's
        // status check then reports.
        if (!vptest::writeFile(path, serialiseSkinFile(c)))
            return {};
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void extremeValuesDraw_data();
    void extremeValuesDraw();
    void valuesInRangeAreKept();
    void checkReportsWhatWasClamped();
};

void TestSkinRanges::extremeValuesDraw_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("drawMode");
    const std::pair<Kind, const char *> kinds[] = {{Kind::Number, "number group"},
                                                   {Kind::String, "string group"},
                                                   {Kind::Countdown, "countdown"},
                                                   {Kind::Button, "button"},
                                                   {Kind::Dial, "dial"}};
    // Every value lies outside plus or minus SkinNumberLimit, so the reader must clamp each one.
    // INT_MIN and INT_MAX sit at the ends, the limit plus 1 and minus 1 just beyond it, and
    // 2147483632 close below INT_MAX.
    const int values[] = {INT_MIN, -SkinNumberLimit - 1, SkinNumberLimit + 1, 2147483632, INT_MAX};
    for (const auto &[kind, kindName] : kinds) {
        const std::vector<Field> fields = fieldsOf(kind);
        for (int f = 0; f < int(fields.size()); ++f) {
            for (int value : values) {
                // A button has no draw mode, only "enabled".
                const int modes = kind == Kind::Button ? 1 : 4;
                // Modes 1 to 4 are tried for each drawn element and one row for a button. A number
                // group, for example, has 7 fields x 5 values x 4 modes = 140 rows.
                for (int mode = 1; mode <= modes; ++mode)
                    QTest::addRow("%s %s=%d mode %d", kindName, fields[f].name, value, mode)
                        << int(kind) << f << value << mode;
            }
        }
    }
}

// Drawn straight from memory, where nothing held the number, and through a
// skin file, which holds it: no fault either way, the face keeps its size,
// and an element moved past any picture draws nothing at all.
void TestSkinRanges::extremeValuesDraw()
{
    QFETCH(int, kind);
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(int, drawMode);
    const Kind k = Kind(kind);
    const Field f = fieldsOf(k)[field];

    Skin skin = skinWith(k, drawMode);
    // The copy is taken before the value is set. `without` drops the element altogether, and its
    // frames in `plain` are the reference for position rows.
    Skin without = skin;
    switchOff(without, k);
    const std::vector<QImage> plain = drawAll(without);
    f.set(skin, value);

    const std::vector<QImage> inMemory = drawAll(skin);
    for (size_t i = 0; i < inMemory.size(); ++i) {
        // Odd indices are composed faces; each must equal the whole redraw just before it.
        if (i % 2)
            QVERIFY2(inMemory[i] == inMemory[i - 1], "the composed face is not the whole one");
        // The face always keeps the size of base image 0, whatever the value.
        QCOMPARE(inMemory[i].size(), skin.baseImages[0].source.size());
        // Only a position far past the face must leave it identical to the face without the
        // element. A huge metric may still change what is drawn.
        if (f.isPosition)
            QVERIFY2(inMemory[i] == plain[i], "an element far outside the face drew on it");
    }

    Skin loaded;
    // Going through a file runs the reader, which must load the skin and report exactly one clamp,
    // naming the field.
    const SkinLoadResult r = loadSkinFile(loaded, writeSkin(skin));
    QCOMPARE(r.status, SkinLoadStatus::Loaded);
    QCOMPARE(r.clamped.size(), 1);
    QVERIFY2(r.clamped[0].contains(QLatin1String(f.name)), qPrintable(r.clamped[0]));
    // The reader holds values to plus or minus SkinNumberLimit. INT_MIN on pos y, for example,
    // gives a note ending "-2147483648 taken as -65535".
    const int held = value < 0 ? -SkinNumberLimit : SkinNumberLimit;
    QVERIFY2(r.clamped[0].endsWith(QStringLiteral("%1 taken as %2").arg(value).arg(held)),
             qPrintable(r.clamped[0]));
    // The same checks again on the skin as the reader clamped it.
    const std::vector<QImage> fromFile = drawAll(loaded);
    for (size_t i = 0; i < fromFile.size(); ++i) {
        if (i % 2)
            QVERIFY2(fromFile[i] == fromFile[i - 1], "the composed face is not the whole one");
        QCOMPARE(fromFile[i].size(), skin.baseImages[0].source.size());
        if (f.isPosition)
            QVERIFY2(fromFile[i] == plain[i], "an element far outside the face drew on it");
    }
}

void TestSkinRanges::valuesInRangeAreKept()
{
    Skin skin = skinWith(Kind::Number, DrawMode::Opaque);
    // Values exactly at the limit and 0 are in range, as is a button at (-1, 65000), so clamping
    // must change nothing and report nothing.
    skin.numberGroups[0].pos = {-SkinNumberLimit, SkinNumberLimit};
    skin.digitWidth = {SkinNumberLimit, -SkinNumberLimit, 0};
    skin.buttons[8].pos = {-1, 65000};
    const Skin before = skin;
    QVERIFY(clampSkinNumbers(skin).isEmpty());
    QCOMPARE(skin.numberGroups[0].pos, before.numberGroups[0].pos);
    QCOMPARE(skin.digitWidth, before.digitWidth);
    QCOMPARE(skin.buttons[8].pos, before.buttons[8].pos);

    // Every position and every set metric is held, named as the skin
    // source names it.
    for (int i = 0; i < Skin::PositionCount; ++i)
        skin.position(i) = {INT_MIN, INT_MAX};
    // The third value, 7, is in range and must survive. So each metric array yields two notes,
    // just as each position yields two, for x and y.
    for (int i = 0; i < Skin::MetricArrayCount; ++i)
        skin.metricArray(i) = {INT_MAX, INT_MIN, 7};
    const QStringList notes = clampSkinNumbers(skin);
    QCOMPARE(notes.size(), 2 * Skin::PositionCount + 2 * Skin::MetricArrayCount);
    for (int i = 0; i < Skin::PositionCount; ++i)
        QCOMPARE(skin.position(i), QPoint(-SkinNumberLimit, SkinNumberLimit));
    for (int i = 0; i < Skin::MetricArrayCount; ++i)
        QCOMPARE(skin.metricArray(i), (std::array<int, 3>{SkinNumberLimit, -SkinNumberLimit, 7}));
    // Notes read "[section] key: value taken as held". Metric values are counted from 1, so "value
    // 2" is element 1, the one set to INT_MIN.
    QVERIFY(notes.contains(QStringLiteral("[button8] pos y: 2147483647 taken as 65535")));
    QVERIFY(notes.contains(QStringLiteral("[metrics] dialHeight value 2: -2147483648 taken as "
                                          "-65535")));
}

void TestSkinRanges::checkReportsWhatWasClamped()
{
    Skin skin = skinWith(Kind::Number, DrawMode::Opaque);
    // A clamped y of INT_MIN still leaves a loadable skin. check must exit 0, say "accepted" and
    // list the clamp note prefixed with "clamped".
    skin.numberGroups[0].pos = {14, INT_MIN};
    const QString path = writeSkin(skin);
    const Run run = runTool({QStringLiteral("check"), path});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(QStringLiteral("clamped [number0] pos y: -2147483648 taken as "
                                             "-65535")),
             qPrintable(run.out));
    QVERIFY2(run.out.contains(QLatin1String("accepted")), qPrintable(run.out));

    // Rendering the same file must also succeed with the clamped numbers.
    const Run render = runTool({QStringLiteral("render"), path, QStringLiteral("-o"),
                                dir_.filePath(QStringLiteral("face.png"))});
    QCOMPARE(render.status, 0);
}

QTEST_GUILESS_MAIN(TestSkinRanges)
#include "tst_skinranges.moc"
