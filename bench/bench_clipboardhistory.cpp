// SPDX-License-Identifier: GPL-3.0-or-later
// How long a clipboard change takes to record when the history is full of
// large entries: the duplicate test reads every kept text, and a picture at
// the size limit gets its thumbnail.
#include "fakes/FakeClipboardService.h"
#include "platform/ClipboardService.h"
#include "settings/ClockSettings.h"
#include "tools/ClipboardHistory.h"

#include <benchmark/benchmark.h>

using namespace vp;

static void BM_RecordTextIntoFullHistory(benchmark::State &state)
{
    const qsizetype length = state.range(0);
    ClockSettings settings;
    settings.clipRecCount = 100;
    FakeClipboardService clipboard;
    ClipboardHistory history(settings, clipboard);
    history.startWatching();
    // Texts that differ only at their end, so the duplicate test reads them all.
    for (int i = 0; i < 100; ++i)
        clipboard.copyTextFromOutside(QString(length, QLatin1Char('a')) + QString::number(i));
    int n = 0;
    for (auto _ : state)
        clipboard.copyTextFromOutside(QString(length, QLatin1Char('a')) +
                                      QString::number(1000 + n++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordTextIntoFullHistory)
    ->Arg(100)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

static void BM_RecordLargestPicture(benchmark::State &state)
{
    ClockSettings settings;
    settings.clipRecSize = 200;
    FakeClipboardService clipboard;
    ClipboardHistory history(settings, clipboard);
    history.startWatching();
    QImage picture(4096, 4096, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (auto _ : state)
        clipboard.copyImageFromOutside(picture);
}
BENCHMARK(BM_RecordLargestPicture)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
