// SPDX-License-Identifier: GPL-3.0-or-later
// The face's cadence decides when the clock wakes to redraw: too coarse and
// the face shows a stale picture, so every row checks against real frames.
#include "TestSupport.h"
#include "settings/ClockSettings.h"
#include "skin/DefaultSkin.h"
#include "skin/FaceCadence.h"
#include "skin/FaceRenderer.h"
#include "skin/Skin.h"
#include "timers/ClockTime.h"

#include <QtTest>

using namespace vp;

namespace {

// Hour, minute and second hands drawn as lines (from a sample skin).
const QString kAllHands =
    QStringLiteral("11501071120_11201050220_11401051620_11201040320_11101002225_11101000525_");
const QString kNoSecondHand =
    QStringLiteral("11501071120_11201050220_11401051620_11201040320_01101002225_01101000525_");

} // namespace

// Qt Test drives each data-driven slot pair: the `_data` slot fills a table, and QtTest then runs
// the slot of the same name once for each row, fetching the columns by name.
class TestFaceCadence : public QObject {
    Q_OBJECT
private slots:
    void cadence_data();
    void cadence();
    void nextStep_data();
    void nextStep();
};

// Each variant is a space-separated list of words that cadence() turns into skin and state
// changes. The expected cadence is stored as an int so that it fits a plain int column.
void TestFaceCadence::cadence_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("expected");
    // An empty variant has no "steady", so the colon keeps flashing and the face must wake every
    // half second.
    QTest::newRow("built-in, flashing colon") << "" << int(FaceCadence::HalfSecond);
    QTest::newRow("built-in, steady colon") << "steady" << int(FaceCadence::Minute);
    QTest::newRow("seconds in digits") << "steady seconds" << int(FaceCadence::Second);
    QTest::newRow("a second hand") << "steady dial" << int(FaceCadence::Second);
    QTest::newRow("a smooth second hand") << "steady dial smooth" << int(FaceCadence::Tenth);
    QTest::newRow("hands without a second hand")
        << "steady dial nosecond" << int(FaceCadence::Minute);
    // With smooth hands the minute hand moves between whole minutes, so the cadence stays at
    // seconds even though no second hand is drawn.
    QTest::newRow("smooth hands without a second hand: the minute hand creeps")
        << "steady dial nosecond smooth" << int(FaceCadence::Second);
    QTest::newRow("a background animation") << "steady animation" << int(FaceCadence::HalfSecond);
    QTest::newRow("the countdown counting") << "steady counting" << int(FaceCadence::Second);
    QTest::newRow("the countdown paused") << "steady paused" << int(FaceCadence::Minute);
}

void TestFaceCadence::cadence()
{
    QFETCH(QString, variant);
    QFETCH(int, expected);
    // SkipEmptyParts makes the empty variant an empty list, so every contains() check below is
    // false and the default skin stays as built.
    const QStringList v = variant.split(u' ', Qt::SkipEmptyParts);
    Skin skin;
    buildDefaultSkin(skin);
    FaceState state;
    state.colonFlashes = !v.contains("steady");
    state.smoothHands = v.contains("smooth");
    if (v.contains("seconds"))
        skin.numberGroups[2] = {QStringLiteral("Se"), DrawMode::Opaque, 2, {120, 61}};
    if (v.contains("dial")) {
        skin.dials[0].drawMode = DrawMode::Transparent;
        skin.dials[0].handSpec = v.contains("nosecond") ? kNoSecondHand : kAllHands;
    }
    if (v.contains("animation")) {
        skin.animation[0] = {0, 1};
        skin.animation[1] = {1, 1};
    }
    if (v.contains("counting")) {
        state.countdown = CountdownState::Running;
        // The remaining count is the same for both countdown rows; only the countdown state
        // separates counting from paused.
        state.countdownRemaining = 300;
    }
    if (v.contains("paused")) {
        state.countdown = CountdownState::Paused;
        state.countdownRemaining = 300;
    }
    const FaceCadence cadence = faceCadence(skin, state);
    QCOMPARE(int(cadence), expected);

    // Against the real frames: whenever two frames 100 ms apart differ, a
    // step of the cadence lies between them. Across a minute and an hour.
    if (v.contains("counting"))
        return; // the countdown's seconds come from the engine, not the time
    // The run starts two seconds before a full hour. Forty steps of 100 ms cover four seconds,
    // which crosses both a minute and an hour boundary.
    const QDateTime start(QDate(2026, 3, 2), QTime(12, 59, 58, 0));
    ClockTime t = vptest::timeAt(start);
    // Each redraw is compared with the frame 100 ms earlier. Only frames that differ are checked
    // against the cadence.
    QImage previous = redrawFace(skin, t, state);
    int changes = 0;
    for (int i = 1; i <= 40; ++i) {
        const ClockTime before = t;
        t = vptest::timeAt(start.addMSecs(i * 100));
        const QImage frame = redrawFace(skin, t, state);
        if (frame != previous) {
            ++changes;
            // The step that msUntilNextStep reports from the earlier frame's time must fall within
            // 100 ms, so at or before the new frame. Example for Second: from .900 the step is 100
            // ms away and the check passes. From .800 it is 200 ms away, which would mean the face
            // changed before the clock woke.
            QVERIFY2(msUntilNextStep(cadence, before.second, before.millisecond) <= 100,
                     qPrintable(start.addMSecs(i * 100).toString("HH:mm:ss.zzz")));
        }
        previous = frame;
    }
    // At least one frame must differ, or the check above would pass without testing anything. The
    // minute rollover alone changes every variant's face.
    QVERIFY(changes > 0);
}

// Worked steps. For Tenth at 5 s 430 ms, the next tenth falls at 500 ms, so the wait is 70 ms. For
// HalfSecond at 720 ms, the next step is the whole second, 280 ms away. For Minute at 58 s 500 ms,
// 60000 − 58500 leaves 1500 ms.
void TestFaceCadence::nextStep_data()
{
    QTest::addColumn<int>("cadence");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("millisecond");
    QTest::addColumn<int>("expected");
    const int tenth = int(FaceCadence::Tenth), half = int(FaceCadence::HalfSecond),
              sec = int(FaceCadence::Second), min = int(FaceCadence::Minute);
    QTest::newRow("tenth") << tenth << 5 << 430 << 70;
    // Exactly on a step the wait is a whole step, never zero: 400 ms gives 100 ms, and second 0 ms
    // 0 gives 60000 ms for Minute.
    QTest::newRow("tenth on the mark") << tenth << 5 << 400 << 100;
    QTest::newRow("half, first half") << half << 5 << 120 << 380;
    QTest::newRow("half, second half") << half << 5 << 720 << 280;
    QTest::newRow("second") << sec << 5 << 1 << 999;
    QTest::newRow("second, last millisecond") << sec << 5 << 999 << 1;
    QTest::newRow("minute") << min << 58 << 500 << 1500;
    QTest::newRow("minute, start of it") << min << 0 << 0 << 60000;
}

void TestFaceCadence::nextStep()
{
    QFETCH(int, cadence);
    QFETCH(int, second);
    QFETCH(int, millisecond);
    QFETCH(int, expected);
    // The int column is cast back to the enum before the call.
    QCOMPARE(msUntilNextStep(FaceCadence(cadence), second, millisecond), expected);
}

QTEST_MAIN(TestFaceCadence)
#include "tst_facecadence.moc"
