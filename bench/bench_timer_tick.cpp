// SPDX-License-Identifier: GPL-3.0-or-later
// One clock tick that evaluates a new second and a new minute with full
// Standard, Schedule and Periodical lists (10,000 lines each).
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
#include "timers/TimerEngine.h"
#include "timers/TimerEntry.h"

using namespace vp;

namespace {

// Fields are initialised in declaration order, so every object the engine's initialiser uses is
// already built when engine is constructed.
struct Engine {
    ClockTime time;
    ClockSettings settings;
    LanguageTexts lang;
    FakeMediaPlayer player;
    FakeShellService shell;
    FakeWallpaperService wallpaper;
    FakeSessionService session;
    RecordingTimerHost host;
    FakeClock clock;
    TimerEngine engine{time, settings, lang, {player, shell, wallpaper, session, clock}, host};

    Engine()
    {
        // kMaxTimerLines lines of each kind: standard lines at 03:mm:ss with the mode cycling
        // through 0 to 3, schedule lines in 2027, and periodical lines between hours 1 and 2.
        QStringList standard, schedule, periodical;
        for (int i = 0; i < kMaxTimerLines; ++i) {
            StandardTimer s;
            s.weekMask = "1111111";
            s.hour = 3;
            s.minute = i % 60;
            s.second = (i * 7) % 60;
            s.mode = QChar(u'0' + i % 4);
            s.actionCode = "01";
            s.fileText = QStringLiteral("/home/user/Music/alarm_%1.mp3").arg(i);
            s.messageText = QStringLiteral("起きて %1").arg(i);
            standard << s.toLine();
            ScheduleTimer c;
            c.year = 2027;
            c.month = 1 + i % 12;
            c.day = 1 + i % 28;
            c.hour = 3;
            c.fileText = s.fileText;
            schedule << c.toLine();
            PeriodicalTimer p;
            p.weekMask = "1111111";
            p.startHour = 1;
            p.endHour = 2;
            p.interval = 7 + i % 50;
            p.fileText = s.fileText;
            periodical << p.toLine();
        }
        // The lists go in as standard, periodical, schedule, then an empty fourth list, which is a
        // different order from the one the loop builds them in.
        engine.replaceLines({standard, periodical, schedule, {}});
        // The time is set to noon on the date after the lines are in, away from the 3 o'clock and
        // 1-to-2 o'clock lines, which the queued-job check after the run relies on.
        time.year = 2026;
        time.month = 3;
        time.day = 2;
        time.weekday = 2;
        time.hour = 12;
    }
};

void BM_TickEvaluatingEverything(benchmark::State &state)
{
    Engine e;
    int n = 0;
    for (auto _ : state) {
        ++n;
        // Both fields change on every iteration: n = 1 gives 00:01:01 style values, n = 2 gives
        // second 2 and minute 2, and n = 60 gives second 0 and minute (1 + 60) % 60 = 1.
        e.time.second = n % 60;
        e.time.minute = (n / 60 + n) % 60; // a new minute every time as well
        e.engine.tick();
    }
    // Any queued job means some line fired, so the timing would include actions instead of
    // evaluation alone.
    if (e.engine.jobsQueued() != 0)
        state.SkipWithError("lines fired");
}
BENCHMARK(BM_TickEvaluatingEverything)->Unit(benchmark::kMicrosecond);

void BM_TickWithinTheSameSecond(benchmark::State &state)
{
    Engine e;
    // The first tick outside the loop takes in the unchanged second, so the timed ticks measure
    // the path where nothing new is evaluated.
    e.engine.tick();
    for (auto _ : state)
        e.engine.tick();
}
BENCHMARK(BM_TickWithinTheSameSecond)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
