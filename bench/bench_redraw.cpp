// SPDX-License-Identifier: GPL-3.0-or-later
// One face redraw of the built-in skin and of the round analog sample skin
// (seconds hand), as the face tick does each time the face changes.
#include "settings/ClockSettings.h"
#include "skin/DefaultSkin.h"
#include "skin/FaceRenderer.h"
#include "skin/FrameDiff.h"
#include "skin/Skin.h"
#include "skin/SkinFileReader.h"
#include "timers/ClockTime.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace vp;

namespace {

ClockTime benchTime(int tick)
{
    ClockTime t;
    computeCalendarFields(t, QDateTime(QDate(2026, 12, 24), QTime(23, 58, 47)), ClockSettings{});
    t.tickInSecond = tick;
    return t;
}

void BM_RedrawDefaultFace(benchmark::State &state)
{
    Skin skin;
    buildDefaultSkin(skin);
    FaceState face;
    face.pointer = QPoint(155, 35); // hovering the lock button
    const ClockTime t = benchTime(6);
    for (auto _ : state) {
        QImage frame = redrawFace(skin, t, face);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_RedrawDefaultFace);

void BM_RedrawDefaultFaceWithCountdown(benchmark::State &state)
{
    Skin skin;
    buildDefaultSkin(skin);
    FaceState face;
    face.countdown = CountdownState::Running;
    face.countdownRemaining = 754;
    const ClockTime t = benchTime(2);
    for (auto _ : state) {
        QImage frame = redrawFace(skin, t, face);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_RedrawDefaultFaceWithCountdown);

// The benchmarks live in build/bench, the sample skins in build/bin/skins.
Skin roundAnalogSkin()
{
    Skin skin;
    loadSkinFile(skin, QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../bin/skins/round-analog.gm1"));
    return skin;
}

void BM_RedrawRoundAnalogFace(benchmark::State &state)
{
    const Skin skin = roundAnalogSkin();
    FaceState face;
    int tick = 0;
    for (auto _ : state) {
        // A new second each time, as the clock draws it.
        ClockTime t = benchTime(0);
        t.second = tick++ % 60;
        QImage frame = redrawFace(skin, t, face);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_RedrawRoundAnalogFace);

// What the window finds changed after each face: nothing looked at, the
// whole face compared with the one before (which the window still holds), or
// only where the composer says it may have drawn.
enum class Compare { Nothing, Whole, DrawnPart };

// The round analog face through the composer, which keeps all but the
// seconds hand and what is drawn over it while the minute lasts.
void composeRoundAnalog(benchmark::State &state, Compare compare)
{
    const Skin skin = roundAnalogSkin();
    FaceState face;
    FaceComposer composer;
    QImage shown;
    int tick = 0;
    for (auto _ : state) {
        ClockTime t = benchTime(0);
        t.second = tick++ % 60;
        QImage frame = composer.compose(skin, t, face);
        benchmark::DoNotOptimize(frame.constBits());
        if (compare == Compare::Nothing)
            continue;
        const QRect changed = compare == Compare::Whole
                                  ? changedRect(shown, frame)
                                  : changedRect(shown, frame, composer.changedArea());
        benchmark::DoNotOptimize(changed);
        shown = std::move(frame);
    }
}

void BM_ComposeRoundAnalogFace(benchmark::State &state)
{
    composeRoundAnalog(state, Compare::Nothing);
}
BENCHMARK(BM_ComposeRoundAnalogFace);

void BM_ComposeAndCompareWholeRoundAnalogFace(benchmark::State &state)
{
    composeRoundAnalog(state, Compare::Whole);
}
BENCHMARK(BM_ComposeAndCompareWholeRoundAnalogFace);

void BM_ComposeAndCompareChangedRoundAnalogFace(benchmark::State &state)
{
    composeRoundAnalog(state, Compare::DrawnPart);
}
BENCHMARK(BM_ComposeAndCompareChangedRoundAnalogFace);

// The built-in face with its flashing colon, half a second at a time, through
// the composer and compared as the window does.
void BM_ComposeDefaultFaceFlashingColon(benchmark::State &state)
{
    Skin skin;
    buildDefaultSkin(skin);
    FaceState face;
    FaceComposer composer;
    QImage shown;
    int half = 0;
    for (auto _ : state) {
        const ClockTime t = benchTime(half++ % 2 == 0 ? 0 : 5);
        QImage frame = composer.compose(skin, t, face);
        const QRect changed = changedRect(shown, frame, composer.changedArea());
        benchmark::DoNotOptimize(changed);
        shown = std::move(frame);
    }
}
BENCHMARK(BM_ComposeDefaultFaceFlashingColon);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
