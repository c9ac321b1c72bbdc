// SPDX-License-Identifier: GPL-3.0-or-later
// What a history full of pictures at the size limit costs: peak memory while
// a hundred 4096 x 4096 pictures are copied, the time one copy takes, and the
// time and bytes of the save that follows (the exit's share).
#include "fakes/FakeClipboardService.h"
#include "platform/ClipboardService.h"
#include "settings/ClockSettings.h"
#include "tools/ClipboardHistory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace vp;

namespace {

// Screenshot-like: flat areas, a gradient band and fine detail.
QImage screenshotLike(int seed)
{
    // Each picture is 4096 × 4096 at 4 bytes a pixel, 64 MiB before encoding, and the seed shifts
    // the hue of the flat fill so no two pictures are alike.
    QImage image(4096, 4096, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 37 % 360, 60, 230));
    for (int y = 0; y < 4096; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // In every 24 rows, the first 14 get every third pixel from x 256 to 3799 set from x, y
        // and the seed, which gives the fine detail.
        if (y % 24 < 14)
            for (int x = 256; x < 3800; x += 3)
                row[x] = qRgb((x * seed) & 0xff, y & 0xff, (x ^ y) & 0xff);
        // The top 512 rows are overwritten with a gradient: red climbs with x >> 4 (0 to 255
        // across 4096) and green with y >> 1 (0 to 255 across 512).
        if (y < 512)
            for (int x = 0; x < 4096; ++x)
                row[x] = qRgb(x >> 4, y >> 1, seed & 0xff);
    }
    return image;
}

// getrusage reports ru_maxrss in kilobytes on Linux, and it is the peak so far, so it can only
// stay the same or rise.
qint64 peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

static void BM_HundredLargePictures(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        ClockSettings settings;
        settings.clipRecCount = 100;
        FakeClipboardService clipboard;
        ClipboardHistory history(settings, clipboard);
        history.setFolder(dir.path());
        history.startWatching();
        // Taken after the history is set up, so the later peak shows what the hundred copies added
        // on top of it.
        const qint64 before = peakResidentKb();
        QElapsedTimer copying;
        copying.start();
        for (int i = 0; i < 100; ++i)
            clipboard.copyImageFromOutside(screenshotLike(i));
        // The average time of one copy, since the timer spans all 100.
        const double copyMs = copying.elapsed() / 100.0;
        qint64 held = 0;
        // Sums the encoded bytes the history keeps in memory, not the decoded pixels.
        for (const ClipPicture &slot : history.pictureSlots())
            held += slot.encoded.size();
        QElapsedTimer saving;
        saving.start();
        history.saveHistory();
        const qint64 saveMs = saving.elapsed();
        qint64 written = 0;
        for (const QFileInfo &f : QDir(dir.path()).entryInfoList(QDir::Files))
            written += f.size();
        state.counters["kept"] = double(history.pictureMenuEntries().size());
        state.counters["heldMB"] = double(held) / (1 << 20);
        state.counters["peakRssMB_before"] = double(before) / 1024;
        state.counters["peakRssMB"] = double(peakResidentKb()) / 1024;
        state.counters["copyMs"] = copyMs;
        state.counters["saveMs"] = double(saveMs);
        state.counters["writtenMB"] = double(written) / (1 << 20);
    }
}
// One iteration only, because the peak resident size cannot be reset between runs and each run
// already copies a hundred pictures.
BENCHMARK(BM_HundredLargePictures)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
