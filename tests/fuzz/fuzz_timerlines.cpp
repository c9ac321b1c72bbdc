// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary text as the four timer lists: reading every line by position,
// building jobs and message texts, and a minute of ticks must never crash;
// the lines read into the lists' compact form are exactly the decoded ones.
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
#include "timers/MessageBuilder.h"
#include "timers/TimerEngine.h"
#include "timers/TimerEntry.h"
#include "timers/TimerJob.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vp;

namespace {

// Fake services that never reach the desktop, even for a line that names a
// real program.
class InertShell : public FakeShellService {
public:
    bool isProgram(const QString &) const override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QStringList lines = splitLines(decodeText(bytes).text);
    // The lists as the clock reads them, held as UTF-8, are the same lines.
    const DecodedCompactLines held = decodeCompactLines(bytes);
    if (!(held.lines == lines) || !(CompactLines(lines) == held.lines))
        abort();
    ClockTime time;
    time.year = 2026;
    time.month = 3;
    time.day = 2;
    time.weekday = 2;
    time.hour = 7;
    time.minute = 29;
    const LanguageTexts lang;
    for (const QString &line : lines) {
        for (TimerKind kind : kAllTimerKinds) {
            const TimerEntry e(kind, line);
            (void)e.fileText();
            (void)e.messageText();
            if (kind != TimerKind::Countdown && e.runnable()) {
                const QString job = TimerJob::build(e, 0);
                MessageTexts texts;
                buildMessageTexts(texts, job, lang, time);
            }
        }
        MessageTexts texts;
        buildCountdownTexts(texts, line, lang);
        (void)StandardTimer::fromLine(line);
        (void)PeriodicalTimer::fromLine(line);
        (void)ScheduleTimer::fromLine(line);
        (void)CountdownTimer::fromLine(line);
    }

    ClockSettings settings;
    FakeMediaPlayer player;
    InertShell shell;
    FakeWallpaperService wallpaper;
    FakeSessionService session;
    RecordingTimerHost host;
    FakeClock clock;
    TimerEngine engine(time, settings, lang, {player, shell, wallpaper, session, clock}, host);
    engine.replaceLines({lines, lines, lines, lines});
    engine.countdownButton();
    for (int i = 0; i < 4 * 90; ++i) {
        time.second = (i / 4) % 60;
        time.minute = 29 + (i / 4) / 60;
        engine.tick();
    }
    return 0;
}
