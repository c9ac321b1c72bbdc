// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the options dialog as the user sees it: creating every page,
// filling it from the clock's state and the language file, and painting it
// once. A user should not wait for it (the aim is well under 150 ms).
#include <benchmark/benchmark.h>

#include "fakes/RecordingOptionsHost.h"
#include "options/OptionsDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

namespace {

QString shippedDir()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                           QStringLiteral("/../data"));
}

void openDialog(benchmark::State &state, const char *languageFile, double dpi)
{
    vptest::RecordingOptionsHost host;
    host.dataPaths = vp::DataPaths(QDir::tempPath(), {shippedDir()});
    host.s.langFileName = shippedDir() + u'/' + QLatin1String(languageFile);
    host.dpi = dpi;
    for (auto _ : state) {
        vp::Tfrm_opt dialog(host);
        dialog.show();
        benchmark::DoNotOptimize(dialog.grab());
        dialog.done(0);
    }
}

void BM_OpenOptionsEnglish(benchmark::State &state)
{
    openDialog(state, "lang_vp_english.str", 96);
}
BENCHMARK(BM_OpenOptionsEnglish)->Unit(benchmark::kMillisecond);

void BM_OpenOptionsJapanese144(benchmark::State &state)
{
    openDialog(state, "lang_vp_japanese.str", 144);
}
BENCHMARK(BM_OpenOptionsJapanese144)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
