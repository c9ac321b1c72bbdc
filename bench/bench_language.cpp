// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of what runs when the options dialog opens (captions and column
// widths from the language file) and of loading a language at start-up.
#include <benchmark/benchmark.h>

#include "lang/ColumnWidths.h"
#include "lang/DialogCaptions.h"
#include "lang/LanguageFile.h"
#include "settings/DataPaths.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The shipped files, found from this source file's place in the tree.
QString shippedDir()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                           QStringLiteral("/../data"));
}

QString japaneseFile()
{
    return shippedDir() + QStringLiteral("/lang_vp_japanese.str");
}

void BM_LoadLanguage(benchmark::State &state)
{
    const vp::DataPaths paths(shippedDir());
    for (auto _ : state) {
        QString name = japaneseFile();
        benchmark::DoNotOptimize(vp::loadLanguage(&name, paths));
    }
}
BENCHMARK(BM_LoadLanguage);

void BM_OptionsDialogCaptionsAndWidths(benchmark::State &state)
{
    const vp::DataPaths paths(shippedDir());
    for (auto _ : state) {
        QString name = japaneseFile();
        benchmark::DoNotOptimize(vp::loadCaptions(&name, paths, vp::CaptionDialog::Options));
        vp::IniFile f;
        f.load(name);
        benchmark::DoNotOptimize(vp::readColumnWidths(f, 1.25, 0, QString()));
    }
}
BENCHMARK(BM_OptionsDialogCaptionsAndWidths);

void BM_SaveSettings(benchmark::State &state)
{
    QTemporaryDir dir;
    const vp::SettingsFile file(dir.filePath(QStringLiteral("s003All.dat")));
    vp::ClockSettings s;
    const vp::ScreenLayout layout;
    for (auto _ : state)
        benchmark::DoNotOptimize(file.saveSettings(&s, layout, QPoint(10, 10), nullptr));
}
BENCHMARK(BM_SaveSettings);

} // namespace

BENCHMARK_MAIN();
