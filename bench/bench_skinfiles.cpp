// SPDX-License-Identifier: GPL-3.0-or-later
// Loading skin files (with both colour adjustments, as every skin change
// does) and redrawing a face with three analog dials.
#include <benchmark/benchmark.h>

#include "settings/ClockSettings.h"
#include "skin/AnalogDial.h"
#include "skin/ColourAdjust.h"
#include "skin/DefaultSkin.h"
#include "skin/FaceRenderer.h"
#include "skin/Skin.h"
#include "skin/SkinFileReader.h"
#include "timers/ClockTime.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

using namespace vp;

namespace {

// The benchmarks live in build/bench, the sample skins in build/bin/skins.
QString sampleSkin(const char *name)
{
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../bin/skins/%1.gm1").arg(QLatin1String(name));
}

// A 400 x 400 skin whose background uses a different colour almost every
// pixel, the worst case for the colour adjustment.
QString write400Skin(const QTemporaryDir &dir)
{
    // Starting from the built-in skin means everything except the background comes from it and is
    // written into the file unchanged.
    Skin s;
    buildDefaultSkin(s);
    s.shapeMode = 2;
    s.sectionMark = 1;
    QImage bg(400, 400, QImage::Format_RGB32);
    // Red runs from 0 to 255 across x (x * 255 / 399 gives 255 at x = 399), green across y, and
    // blue is the low byte of x ^ y, so neighbouring pixels almost never share a colour across the
    // 160,000 pixels.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            bg.setPixel(x, y, qRgb(x * 255 / 399, y * 255 / 399, (x ^ y) & 0xff));
    s.baseImages[0].source = bg;
    const QString path = dir.filePath(QStringLiteral("big.gm1"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The skin is converted to file content and serialised, so the benchmark then reads it back
    // through the same loader the sample skins use.
    f.write(serialiseSkinFile(contentFromSkin(s)));
    return path;
}

// Both adjustments are switched on with shifts that are not zero, one saturation shift negative,
// so both adjustment passes do real work.
ClockSettings adjusting()
{
    ClockSettings s;
    s.baseColorCheck = s.cstrColorCheck = 1;
    s.baseColorHLS_H = 120;
    s.baseColorHLS_S = 30;
    s.cstrColorHLS_H = 200;
    s.cstrColorHLS_S = -40;
    return s;
}

void loadAndAdjust(benchmark::State &state, const QString &path)
{
    const ClockSettings settings = adjusting();
    Skin skin;
    for (auto _ : state) {
        // The same Skin is reloaded on each iteration; a refused file ends the benchmark with an
        // error instead of timing a half-loaded skin.
        if (loadSkinFile(skin, path).status != SkinLoadStatus::Loaded) {
            state.SkipWithError("skin refused");
            return;
        }
        adjustBaseColours(skin, settings);
        adjustCharacterColours(skin, settings);
        // Reading the adjusted display copy keeps the adjustment work from being optimised away.
        benchmark::DoNotOptimize(skin.baseImages[0].displayCopy.constBits());
    }
}

void BM_Load400SkinWithColourAdjustment(benchmark::State &state)
{
    // The directory lives for the whole benchmark, so the written file stays there while every
    // iteration reads it.
    QTemporaryDir dir;
    loadAndAdjust(state, write400Skin(dir));
}
BENCHMARK(BM_Load400SkinWithColourAdjustment)->Unit(benchmark::kMillisecond);

void BM_LoadSampleSkinWithColourAdjustment(benchmark::State &state, const char *name)
{
    loadAndAdjust(state, sampleSkin(name));
}
// Each capture registers its own benchmark, named after the label, which passes the sample skin's
// file name on to the shared function.
BENCHMARK_CAPTURE(BM_LoadSampleSkinWithColourAdjustment, wide_digital, "wide-digital")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSampleSkinWithColourAdjustment, round_analog, "round-analog")
    ->Unit(benchmark::kMillisecond);

// The round sample skin with its dial copied into all three places.
Skin threeDialSkin()
{
    Skin skin;
    loadSkinFile(skin, sampleSkin("round-analog"));
    // Dials 1 and 2 copy dial 0 at half and a third of its size, with integer division: a
    // 200-pixel dial gives 100 and 66.
    for (int d = 1; d < 3; ++d) {
        skin.dials[d] = skin.dials[0];
        skin.dialWidth[d] = skin.dialWidth[0] / (d + 1);
        skin.dialHeight[d] = skin.dialHeight[0] / (d + 1);
        // Each dial's colour table is 6 × 3 × 3 = 54 entries, all copied from dial 0 through the
        // index helper.
        for (int b = 0; b < 6; ++b)
            for (int e = 0; e < 3; ++e)
                for (int c = 0; c < 3; ++c)
                    skin.dialColours[Skin::dialColourIndex(d, b, e, c)] =
                        skin.dialColours[Skin::dialColourIndex(0, b, e, c)];
    }
    return skin;
}

void BM_RedrawFaceWithThreeDials(benchmark::State &state)
{
    const Skin skin = threeDialSkin();
    ClockTime t;
    t.hour = 10;
    t.minute = 8;
    FaceState face;
    face.smoothHands = true;
    // ms goes up 100 per iteration, so the second hand moves on each frame with smooth hands set,
    // and second wraps back to 0 after 600 iterations.
    int ms = 0;
    for (auto _ : state) {
        t.second = (ms / 1000) % 60;
        t.millisecond = ms % 1000;
        ms += 100;
        QImage frame = redrawFace(skin, t, face);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_RedrawFaceWithThreeDials)->Unit(benchmark::kMicrosecond);

void BM_DialsOnly(benchmark::State &state)
{
    const Skin skin = threeDialSkin();
    // copy() gives the benchmark its own frame, so drawing the dials leaves the skin's display
    // copy untouched.
    QImage frame = skin.baseImages[0].displayCopy.copy();
    ClockTime t;
    t.hour = 10;
    t.minute = 8;
    t.second = 37;
    for (auto _ : state)
        benchmark::DoNotOptimize(drawAnalogDials(frame, skin, t, CountdownState::Idle, false));
}
BENCHMARK(BM_DialsOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the benchmarks run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
