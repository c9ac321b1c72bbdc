// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A timer engine on fake services and a fake clock, for the timer tests.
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
#include "platform/SystemClock.h"
#include "platform/WallpaperService.h"
#include "settings/ClockSettings.h"
#include "timers/ClockTime.h"
#include "timers/TimerEngine.h"
#include "timers/TimerEntry.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <utility>

namespace vptest {

// The fake player, with a hook that runs inside open() the way the real
// player runs the event loop while it loads.
class HookedMediaPlayer : public vp::FakeMediaPlayer {
public:
    bool open(const QString &fileName) override
    {
        const bool ok = FakeMediaPlayer::open(fileName);
        if (duringOpen) {
            const auto hook = std::exchange(duringOpen, nullptr);
            loading_ = true;
            hook();
            loading_ = false;
        }
        return ok;
    }
    bool isLoading() const override { return loading_; }
    std::function<void()> duringOpen;

private:
    bool loading_ = false;
};

struct TimerRig {
    vp::FakeClock clock;
    vp::ClockTime time;
    vp::ClockSettings settings;
    vp::LanguageTexts lang;
    HookedMediaPlayer player;
    vp::FakeShellService shell;
    vp::FakeWallpaperService wallpaper;
    vp::FakeSessionService session;
    vp::RecordingTimerHost host;
    vp::TimerEngine engine{time, settings, lang, {player, shell, wallpaper, session, clock}, host};

    // Boot counter and program start both at `bootMs`, so run time starts at 0.
    explicit TimerRig(const QDateTime &start = QDateTime(QDate(2026, 3, 2), QTime(7, 0)),
                      qint64 bootMs = 3'600'000)
    {
        clock.set(start);
        clock.setBootMs(bootMs);
        time.startSeconds = bootMs / 1000;
        refresh();
    }

    // What the fast tick does before the clock tick reads the time.
    void refresh()
    {
        vp::computeCalendarFields(time, clock.localNow(), settings);
        vp::advanceTick(time);
        vp::updateRunTimes(time, clock.millisecondsSinceBoot());
    }
    void tick()
    {
        refresh();
        engine.tick();
    }
    void step(qint64 ms = 250)
    {
        clock.advanceMs(ms);
        tick();
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            step();
    }

    // Every request the fakes saw, in one list per kind of fake.
    QStringList shellCalls() const
    {
        QStringList out;
        for (const auto &c : shell.calls) {
            switch (c.kind) {
            case vp::FakeShellService::Kind::OpenDocument:
                out << "document:" + c.target;
                break;
            case vp::FakeShellService::Kind::StartProgram:
                out << "program:" + c.target + "@" + c.workingFolder;
                break;
            case vp::FakeShellService::Kind::RunCommand:
                out << "command:" + c.target;
                break;
            case vp::FakeShellService::Kind::OpenMail:
                out << "mail:" + c.target;
                break;
            }
        }
        return out;
    }
};

// A Standard line for every day in 24-hour mode.
inline QString everyDay(const QTime &at, const QString &code = QStringLiteral("00"),
                        QChar flag = u'0', const QString &file = {}, const QString &message = {},
                        int repeat = 1, QChar mode = u'0')
{
    vp::StandardTimer t;
    t.weekMask = QStringLiteral("1111111");
    t.messageFlag = flag;
    t.hour = at.hour();
    t.minute = at.minute();
    t.second = at.second();
    t.mode = mode;
    t.actionCode = code;
    t.repeat = repeat;
    t.fileText = file;
    t.messageText = message;
    return t.toLine();
}

inline QString countdownLine(int minutes, int seconds, const QString &code = QStringLiteral("00"),
                             QChar flag = u'0', const QString &file = {},
                             const QString &message = {}, QChar inUse = u'1')
{
    vp::CountdownTimer c;
    c.inUse = inUse;
    c.messageFlag = flag;
    c.minutes = minutes;
    c.seconds = seconds;
    c.actionCode = code;
    c.fileText = file;
    c.messageText = message;
    return c.toLine();
}

// A Periodical line every `interval` minutes from sh:sm to eh:em.
inline QString periodical(int sh, int sm, int eh, int em, int interval,
                          const QString &mask = QStringLiteral("1111111"))
{
    vp::PeriodicalTimer p;
    p.weekMask = mask;
    p.startHour = sh;
    p.startMinute = sm;
    p.endHour = eh;
    p.endMinute = em;
    p.interval = interval;
    return p.toLine();
}

// A Schedule line for the local instant `at`.
inline QString schedule(const QDateTime &at, QChar inUse = u'1')
{
    vp::ScheduleTimer s;
    s.inUse = inUse;
    s.year = at.date().year();
    s.month = at.date().month();
    s.day = at.date().day();
    s.hour = at.time().hour();
    s.minute = at.time().minute();
    s.second = at.time().second();
    return s.toLine();
}

} // namespace vptest
