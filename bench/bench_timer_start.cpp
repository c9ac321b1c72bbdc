// SPDX-License-Identifier: GPL-3.0-or-later
// What 30,000 timer lines cost a starting clock: reading the three files
// (time and memory), the first evaluation of every line, and working out
// when the next is due.
#include <benchmark/benchmark.h>

#include "fakes/FakeClock.h"
#include "fakes/FakeMediaPlayer.h"
#include "fakes/FakeSessionService.h"
#include "fakes/FakeShellService.h"
#include "fakes/FakeWallpaperService.h"
#include "fakes/RecordingTimerHost.h"
#include "lang/LanguageTexts.h"
#include "platform/MediaPlayer.h"
#include "platform/SessionService.h"
#include "platform/ShellService.h"
#include "platform/WallpaperService.h"
#include "settings/ClockSettings.h"
#include "settings/TextFile.h"
#include "timers/DueTimes.h"
#include "timers/TimerEngine.h"
#include "timers/TimerEntry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

using namespace vp;

namespace {

// 10,000 lines of each kind, none due in the morning (as measure_idle.sh).
QString folderWith30kLines(QTemporaryDir &dir)
{
    QStringList standard, periodical, schedule;
    for (int i = 0; i < kMaxTimerLines; ++i) {
        StandardTimer s;
        s.weekMask = "1111111";
        s.hour = 3;
        s.minute = i % 60;
        s.second = (i * 7) % 60;
        s.actionCode = "01";
        s.fileText = QStringLiteral("/home/user/Music/alarm_%1.mp3").arg(i);
        s.messageText = QStringLiteral("wake up %1").arg(i);
        standard << s.toLine();
        PeriodicalTimer p;
        p.weekMask = "1111111";
        p.startHour = 1;
        p.endHour = 2;
        p.interval = 7 + i % 50;
        p.fileText = s.fileText;
        p.messageText = s.messageText;
        periodical << p.toLine();
        ScheduleTimer c;
        c.year = 2099;
        c.month = 1 + i % 12;
        c.day = 1 + i % 28;
        c.hour = 3;
        c.fileText = s.fileText;
        c.messageText = s.messageText;
        schedule << c.toLine();
    }
    const QString folder = dir.path();
    writeTextLines(QDir(folder).filePath(timerFileName(TimerKind::Standard)), standard,
                   TextEncoding::Utf8);
    writeTextLines(QDir(folder).filePath(timerFileName(TimerKind::Periodical)), periodical,
                   TextEncoding::Utf8);
    writeTextLines(QDir(folder).filePath(timerFileName(TimerKind::Schedule)), schedule,
                   TextEncoding::Utf8);
    return folder;
}

void BM_LoadTimerFiles(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = folderWith30kLines(dir);
    for (auto _ : state) {
        TimerLists lists;
        loadTimerLists(folder, lists);
        benchmark::DoNotOptimize(lists.lines[0].size());
    }
}
BENCHMARK(BM_LoadTimerFiles)->Unit(benchmark::kMillisecond);

qint64 heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

// "VmRSS:" and the like from /proc/self/status, in bytes.
qint64 statusBytes(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// What the lists cost in memory: the heap they hold once read, and how far
// reading them raises the peak resident size (the clock's VmHWM) above the
// size before. Time is not the point here; one read per run.
void BM_TimerFilesMemory(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = folderWith30kLines(dir);
    for (auto _ : state) {
        malloc_trim(0); // what writing the files freed goes back first
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5"); // the peak starts again from the present size
        clear.close();
        const qint64 heapBefore = heapInUse();
        const qint64 rssBefore = statusBytes("VmRSS:");
        TimerLists lists;
        loadTimerLists(folder, lists);
        state.counters["held_MB"] = double(heapInUse() - heapBefore) / (1024 * 1024);
        state.counters["rss_MB"] = double(statusBytes("VmRSS:") - rssBefore) / (1024 * 1024);
        state.counters["peak_MB"] = double(statusBytes("VmHWM:") - rssBefore) / (1024 * 1024);
    }
}
BENCHMARK(BM_TimerFilesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstTick(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = folderWith30kLines(dir);
    TimerLists lists;
    loadTimerLists(folder, lists);
    ClockSettings settings;
    LanguageTexts lang;
    FakeMediaPlayer player;
    FakeShellService shell;
    FakeWallpaperService wallpaper;
    FakeSessionService session;
    RecordingTimerHost host;
    FakeClock clock;
    for (auto _ : state) {
        ClockTime time;
        computeCalendarFields(time, QDateTime(QDate(2026, 3, 2), QTime(9, 0, 1)), settings);
        TimerEngine engine(time, settings, lang, {player, shell, wallpaper, session, clock}, host);
        engine.replaceLines(lists.lines);
        engine.tick();
        benchmark::DoNotOptimize(engine.jobsQueued());
    }
}
BENCHMARK(BM_FirstTick)->Unit(benchmark::kMillisecond);

void BM_NextDueOver30kLines(benchmark::State &state)
{
    QTemporaryDir dir;
    TimerLists lists;
    loadTimerLists(folderWith30kLines(dir), lists);
    ClockTime time;
    computeCalendarFields(time, QDateTime(QDate(2026, 3, 2), QTime(9, 0, 1)), ClockSettings{});
    const DueClock from = DueClock::of(time);
    for (auto _ : state)
        benchmark::DoNotOptimize(secondsUntilFirstDue(lists.lines, from));
}
BENCHMARK(BM_NextDueOver30kLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
