// One full face redraw of the built-in skin, as the fast tick does ten times
// a second.
#include "settings/ClockSettings.h"
#include "skin/DefaultSkin.h"
#include "skin/FaceRenderer.h"
#include "skin/Skin.h"
#include "timers/ClockTime.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
