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
void BM_RedrawRoundAnalogFace(benchmark::State &state)
{
    Skin skin;
    loadSkinFile(skin, QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../bin/skins/round-analog.gm1"));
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

// The same through the composer, which keeps all but the seconds hand and
// what is drawn over it while the minute lasts.
void BM_ComposeRoundAnalogFace(benchmark::State &state)
{
    Skin skin;
    loadSkinFile(skin, QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../bin/skins/round-analog.gm1"));
    FaceState face;
    FaceComposer composer;
    int tick = 0;
    for (auto _ : state) {
        ClockTime t = benchTime(0);
        t.second = tick++ % 60;
        QImage frame = composer.compose(skin, t, face);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ComposeRoundAnalogFace);

// What the window does each second: compose, then find what changed since
// the face before (which it still holds), over the whole face or only where
// the composer says it may have drawn.
void composeAndCompare(benchmark::State &state, bool whole)
{
    Skin skin;
    loadSkinFile(skin, QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../bin/skins/round-analog.gm1"));
    FaceState face;
    FaceComposer composer;
    QImage shown;
    int tick = 0;
    for (auto _ : state) {
        ClockTime t = benchTime(0);
        t.second = tick++ % 60;
        QImage frame = composer.compose(skin, t, face);
        const QRect changed =
            whole ? changedRect(shown, frame) : changedRect(shown, frame, composer.changedArea());
        benchmark::DoNotOptimize(changed);
        shown = std::move(frame);
    }
}

void BM_ComposeAndCompareWholeRoundAnalogFace(benchmark::State &state)
{
    composeAndCompare(state, true);
}
BENCHMARK(BM_ComposeAndCompareWholeRoundAnalogFace);

void BM_ComposeAndCompareChangedRoundAnalogFace(benchmark::State &state)
{
    composeAndCompare(state, false);
}
BENCHMARK(BM_ComposeAndCompareChangedRoundAnalogFace);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
