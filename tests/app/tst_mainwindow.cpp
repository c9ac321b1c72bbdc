// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TestSupport.h"
#include "app/ClockWindowSettings.h"
#include "app/MainWindow.h"
#include "app/SkinFace.h"
#include "app/TickScheduler.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDesktopServices.h"
#include "fakes/FakeScreenMetrics.h"
#include "fakes/FakeWallClockAlarm.h"
#include "fakes/FakeWindowManager.h"
#include "options/OptionsDialog.h"
#include "options/OptionsDialogLauncher.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemClock.h"
#include "settings/DataPaths.h"
#include "skin/DefaultSkin.h"
#include "skin/FaceRenderer.h"
#include "skin/Skin.h"
#include "skin/SkinFileFormat.h"
#include "skin/SkinFileReader.h"
#include "timers/TimerEngine.h"
#include "timers/TimerEntry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWindow>

using namespace vp;
using vptest::oneScreen;
using vptest::writeFile;

Q_DECLARE_METATYPE(vp::ScreenLayout)

namespace {

ScreenLayout twoScreens()
{
    ScreenLayout l = oneScreen();
    l.monitorCount = 2;
    l.virtualDesktop = {0, 0, 3840, 1080};
    return l;
}

// A settings file as saved on `layout`, with extra lines for section "data".
QByteArray settingsText(const ScreenLayout &layout, QPoint pos, const QByteArray &data = {})
{
    const QRect d = layout.virtualDesktop;
    return QStringLiteral("[pos]\r\nmonitorCount=%1\r\ndesktopLeft=%2\r\ndesktopTop=%3\r\n"
                          "desktopWidth=%4\r\ndesktopHeight=%5\r\nLeft=%6\r\nTop=%7\r\n[data]\r\n")
               .arg(layout.monitorCount)
               .arg(d.x())
               .arg(d.y())
               .arg(d.width())
               .arg(d.height())
               .arg(pos.x())
               .arg(pos.y())
               .toUtf8() +
           data;
}

// One clock on a temporary data folder, a fake clock and fake screens. The
// pointer is wherever the test puts it; ending the program only counts.
struct Rig {
    QTemporaryDir dir;
    FakeClock clock{QDateTime(QDate(2026, 11, 5), QTime(14, 3, 9, 0)), 7'200'000};
    FakeScreenMetrics screens{oneScreen()};
    FakeDesktopServices fakes;
    FakeWindowManager windowManager;
    QPoint cursor{5000, 5000};
    int terminations = 0;
    bool trayAvailable = true;
    QStringList errors;
    vptest::FakeWallClockAlarm wallAlarm;
    bool withWallAlarm = false;
    std::unique_ptr<Tfrm_main> window;

    ClockEnvironment env()
    {
        ClockEnvironment e(clock, screens, DataPaths(dir.path()), fakes.services());
        e.cursorPos = [this] { return cursor; };
        e.terminate = [this] { ++terminations; };
        e.trayAvailable = [this] { return trayAvailable; };
        e.reportError = [this](const QString &text) { errors << text; };
        e.windowManager = &windowManager;
        if (withWallAlarm)
            e.wallAlarm = &wallAlarm;
        return e;
    }
    Tfrm_main &start()
    {
        window = std::make_unique<Tfrm_main>(env(), std::make_unique<SkinFace>());
        // The test drives the ticks itself.
        window->ticks().stop();
        return *window;
    }
    QString file(const QString &name) const { return dir.filePath(name); }
    QString settingsFile() const { return file(QStringLiteral("s003All.dat")); }
};

// The built-in skin's buttons.
const QPoint kExit(150, 7);
const QPoint kMinimise(150, 19);
const QPoint kLock(150, 31);
const QPoint kOption(150, 43);
const QPoint kFace(60, 40);

// A one-minute countdown set and started.
bool startMinuteCountdown(Tfrm_main &w)
{
    CountdownTimer countdown;
    countdown.inUse = u'1';
    countdown.minutes = 1;
    w.session().engine().lines(TimerKind::Countdown) = {countdown.toLine()};
    return w.session().engine().startCountdown();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startPlacement_data()
    {
        QTest::addColumn<ScreenLayout>("screens");
        QTest::addColumn<QByteArray>("settings"); // empty: no settings file
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("no settings file") << oneScreen() << QByteArray() << QPoint(0, 0);
        QTest::newRow("stored place on the same layout")
            << oneScreen() << settingsText(oneScreen(), {300, 200}) << QPoint(300, 200);
        QTest::newRow("stored place from another layout is dropped")
            << oneScreen() << settingsText(twoScreens(), {300, 200}) << QPoint(0, 0);
        QTest::newRow("far right pulled back to the screen")
            << oneScreen() << settingsText(oneScreen(), {5000, 10}) << QPoint(1750, 10);
        QTest::newRow("below the work area with taskbarPos")
            << oneScreen() << settingsText(oneScreen(), {10, 1000}, "taskbarPos=1\r\n")
            << QPoint(10, 955);
        QTest::newRow("several monitors keep an off-screen place")
            << twoScreens() << settingsText(twoScreens(), {-900, 5000}) << QPoint(-900, 5000);
    }
    void startPlacement()
    {
        QFETCH(ScreenLayout, screens);
        QFETCH(QByteArray, settings);
        QFETCH(QPoint, placed);
        Rig rig;
        rig.screens.set(screens);
        if (!settings.isEmpty())
            writeFile(rig.settingsFile(), settings);
        Tfrm_main &w = rig.start();
        QCOMPARE(w.size(), QSize(170, 85));
        QCOMPARE(w.pos(), placed);
        QCOMPARE(w.minimiseState(), MinimiseState::Taskbar); // until the first paint
        QCOMPARE(w.windowType(), Qt::Window);
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        // The window manager keeps Qt's idea of the place true from the start.
        QVERIFY(w.windowHandle());
        QCOMPARE(rig.windowManager.watched, w.windowHandle());
    }

    void firstPaintShowsTheClock()
    {
        Rig rig;
        Tfrm_main &w = rig.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
        QCOMPARE(w.windowTitle(), QStringLiteral("Vantoro-Pendl"));
        QCOMPARE(w.lastFrame().size(), QSize(170, 85));
        // Shown, the clock has no taskbar entry.
        QCOMPARE(rig.windowManager.skipTaskbar.value(w.windowHandle()), true);
    }

    // Ten ticks a second, but an unchanged face is not sent again.
    void unchangedFrameIsNotResent()
    {
        Rig rig;
        Tfrm_main &w = rig.start();
        w.timer1_Timer();
        const int sent = w.framesSent();
        for (int i = 0; i < 3; ++i) {
            rig.clock.advanceMs(100); // still the first half of 14:03:09
            w.timer1_Timer();
        }
        QCOMPARE(w.framesSent(), sent);
        QCOMPARE(w.session().clockTime().tickInSecond, 3); // 14:03:09.300
        rig.clock.advanceMs(60'000);
        w.timer1_Timer();
        QCOMPARE(w.session().clockTime().minute, 4);
        QCOMPARE(w.framesSent(), sent + 1);
    }

    // The window compares and sends only what the face says may have
    // changed, yet each frame it keeps is the whole face drawn afresh; and
    // one tick reads the clock once, its wake-up included.
    void framesAreTheFullRedrawSecondBySecond_data()
    {
        QTest::addColumn<QString>("skinFile"); // empty: the built-in skin
        QTest::addColumn<bool>("everySecond"); // a new frame each second
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("built-in") << QString() << false << QByteArray();
        // Only the cells of the digits that changed are drawn and sent.
        QTest::newRow("built-in, steady colon")
            << QString() << false << QByteArray("colonFrash=0\r\n");
        QTest::newRow("round-analog")
            << QStringLiteral(VP_BIN_DIR "/skins/round-analog.gm1") << true << QByteArray();
    }
    void framesAreTheFullRedrawSecondBySecond()
    {
        QFETCH(QString, skinFile);
        QFETCH(bool, everySecond);
        QFETCH(QByteArray, settings);
        Rig rig;
        writeFile(rig.settingsFile(),
                  settingsText(oneScreen(), {0, 0},
                               "skinFileMain=" + skinFile.toUtf8() + "\r\n" + settings));
        Tfrm_main &w = rig.start();
        const auto *face = dynamic_cast<const SkinFace *>(&w.session().face());
        QVERIFY(face);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // What the window system was given.
        const auto onScreen = [&w] {
            QCoreApplication::sendPostedEvents();
            return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(
                QImage::Format_RGB32);
        };
        for (int step = 0; step < 70; ++step) {
            // Half-seconds, then seconds far apart, over a minute's end.
            rig.clock.advanceMs(step < 6 ? 500 : 7'000 + 10 * step);
            const int sent = w.framesSent();
            const int reads = rig.clock.localReads();
            w.timer1_Timer();
            QCOMPARE(rig.clock.localReads(), reads + 1);
            FaceState st;
            st.takeSettings(w.session().settings());
            const QImage expected = redrawFace(face->skin(), w.session().clockTime(), st);
            QVERIFY(w.lastFrame() == expected);
            QVERIFY2(onScreen() == expected, qPrintable(QString::number(step)));
            if (everySecond && step >= 6)
                QCOMPARE(w.framesSent(), sent + 1);
        }
    }

    // One sleep until something can change: at 14:03:09.000 the built-in
    // skin's colon flashes at .500, and the timers have nothing before their
    // once-a-minute look at 14:04:00 (each 2 ms past the step) once they
    // have evaluated their first second.
    void ticksSleepUntilTheNextChange()
    {
        Rig rig;
        auto w = std::make_unique<Tfrm_main>(rig.env(), std::make_unique<SkinFace>());
        TickScheduler &ticks = w->ticks();
        const auto in = [&](TickJob job) {
            const qint64 due = ticks.dueAt(job);
            return due < 0 ? -1 : due - rig.clock.localNow().toMSecsSinceEpoch();
        };
        QVERIFY(ticks.isRunning());
        QVERIFY(ticks.sleepTimer()->isSingleShot());
        QCOMPARE(ticks.sleepTimer()->timerType(), Qt::PreciseTimer);
        // The timers have not looked at any second yet: at once.
        QCOMPARE(in(TickJob::Timers), 0);
        ticks.wake();
        QCOMPARE(in(TickJob::Face), 502);
        QCOMPARE(in(TickJob::Timers), 51'002);
        QCOMPARE(in(TickJob::Countdown), -1);
        // Not yet shown, the clock counts as minimised to the taskbar, where
        // its title shows the time.
        QCOMPARE(in(TickJob::TitleClock), 1002);
        QCOMPARE(ticks.sleepTimer()->interval(), 502);

        // A steady colon: after its next step the face sleeps until the next
        // minute (no title clock either: the window has not been shown yet).
        w->session().settings().colonFrash = 0;
        w->session().settings().titleChange = 0;
        rig.clock.advanceMs(502);
        ticks.wake();
        QCOMPARE(in(TickJob::Face), 50'500);
        // An alarm 10 s ahead: the timers wake for it.
        StandardTimer alarm;
        alarm.weekMask = QStringLiteral("1111111");
        alarm.hour = 14;
        alarm.minute = 3;
        alarm.second = 19;
        w->session().engine().lines(TimerKind::Standard) = {alarm.toLine()};
        w->scheduleTicks();
        QCOMPARE(in(TickJob::Timers), 9'498 + 2);
        // The countdown counting: every second, for the countdown (a second
        // after its start, on the boot counter) and the face.
        QVERIFY(startMinuteCountdown(*w));
        w->redrawFace();
        QVERIFY(in(TickJob::Countdown) > 0 && in(TickJob::Countdown) <= 1000 + 2);
        QCOMPARE(in(TickJob::Face), 498 + 2);
        QCOMPARE(in(TickJob::Timers), 9'498 + 2);
        // Minimised with the title clock: each second too.
        w->session().engine().countdownStop();
        w->session().settings().titleChange = 1;
        w->minimiseClock();
        QCOMPARE(in(TickJob::TitleClock), 498 + 2);
        // News never puts a job back: the face still wakes at its second,
        // although the stopped countdown no longer needs it.
        QCOMPARE(in(TickJob::Face), 498 + 2);
    }

    // Three minutes of the fake clock through the one sleep, for every
    // kind of face and job the clock can have at once: the timers run each
    // second they are due in exactly once and on time, the countdown shows
    // every second and ends at its own, the title clock and the sleep
    // deadline keep their times, and the clock never wakes for nothing.
    void ticksKeepEveryJobsTime_data()
    {
        QTest::addColumn<int>("colonFrash");
        QTest::addColumn<QString>("countdown"); // none, running, paused
        QTest::addColumn<bool>("titleClock");
        QTest::addColumn<bool>("sleep");
        QTest::addColumn<int>("maxWakes");

        for (const int colon : {0, 1})
            for (const char *countdown : {"none", "running", "paused"})
                for (const bool title : {false, true})
                    for (const bool sleep : {false, true}) {
                        // Two colon steps a second, or one wake a second, or
                        // a few for the minutes, the alarms and the deadline.
                        const bool seconds = title || QLatin1String(countdown) == "running";
                        const int maxWakes = colon ? 362 : seconds ? 185 : 10;
                        QTest::addRow("colon %d, countdown %s, title %d, sleep %d", colon,
                                      countdown, int(title), int(sleep))
                            << colon << QString::fromLatin1(countdown) << title << sleep
                            << maxWakes;
                    }
    }

    void ticksKeepEveryJobsTime()
    {
        QFETCH(int, colonFrash);
        QFETCH(QString, countdown);
        QFETCH(bool, titleClock);
        QFETCH(bool, sleep);
        QFETCH(int, maxWakes);

        Rig rig; // 14:03:09.000
        auto w = std::make_unique<Tfrm_main>(rig.env(), std::make_unique<SkinFace>());
        ClockSettings &s = w->session().settings();
        s.colonFrash = colonFrash;
        s.titleChange = titleClock ? 1 : 0;
        s.sleepCheck = sleep ? 1 : 0;
        s.sleepMinute = 2;
        s.miniTasktray = 0; // the taskbar, where the title clock shows
        TimerEngine &engine = w->session().engine();
        // Two alarms, one in each of the next two minutes.
        StandardTimer first;
        first.weekMask = QStringLiteral("1111111");
        first.hour = 14;
        first.minute = 4;
        first.second = 17;
        StandardTimer second = first;
        second.minute = 5;
        second.second = 42;
        engine.lines(TimerKind::Standard) = {first.toLine(), second.toLine()};
        const qint64 start = rig.clock.localNow().toMSecsSinceEpoch();
        const qint64 firstAt = start + (60 + 8) * 1000;       // 14:04:17
        const qint64 secondAt = start + (2 * 60 + 33) * 1000; // 14:05:42
        const qint64 countdownEnd = start + 60 * 1000;        // 14:04:09
        const qint64 sleepEnd = start + 2 * 60 * 1000;        // two minutes of run time
        w->ticks().wake(); // the timers look at their first second at once
        if (countdown != QLatin1String("none"))
            QVERIFY(startMinuteCountdown(*w));
        if (countdown == QLatin1String("paused"))
            engine.countdownPause();
        if (titleClock)
            w->minimiseClock();

        QList<qint64> queuedAt;
        QList<int> remainingSeen{engine.countdownRemaining()};
        QStringList titles;
        qint64 countdownEndedAt = -1;
        qint64 endedAt = -1;
        int wakes = 0;
        qint64 now = start;
        while (now < start + 180'000 && endedAt < 0) {
            const qint64 next = w->ticks().nextWakeAt();
            QVERIFY2(next > now,
                     qPrintable(QStringLiteral("a wake at once, %1 ms in").arg(now - start)));
            rig.clock.advanceMs(next - now);
            now = next;
            const qint64 queued = engine.jobsQueued();
            w->ticks().wake();
            ++wakes;
            for (qint64 i = queued; i < engine.jobsQueued(); ++i)
                queuedAt << now;
            if (engine.countdownRemaining() != remainingSeen.last())
                remainingSeen << engine.countdownRemaining();
            if (countdownEndedAt < 0 && countdown == QLatin1String("running") &&
                engine.countdownState() != CountdownState::Running &&
                engine.countdownState() != CountdownState::Started)
                countdownEndedAt = now;
            if (titleClock && (titles.isEmpty() || titles.last() != w->windowTitle()))
                titles << w->windowTitle();
            if (rig.terminations > 0)
                endedAt = now;
        }

        const auto onTime = [](qint64 at, qint64 due) { return at >= due && at < due + 100; };
        if (sleep) {
            QVERIFY2(onTime(endedAt, sleepEnd), qPrintable(QString::number(endedAt - start)));
        } else {
            QCOMPARE(endedAt, qint64(-1));
        }
        // The countdown ends at its own second; the alarms come at theirs,
        // once each, whatever else the clock was doing.
        QList<qint64> expected;
        if (countdown == QLatin1String("running")) {
            QVERIFY2(onTime(countdownEndedAt, countdownEnd),
                     qPrintable(QString::number(countdownEndedAt - start)));
            // Every second shown, none skipped.
            QCOMPARE(remainingSeen.size(), 60);
            for (int i = 0; i < remainingSeen.size(); ++i)
                QCOMPARE(remainingSeen[i], 59 - i);
        }
        expected << firstAt;
        if (!sleep)
            expected << secondAt;
        QCOMPARE(queuedAt.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(onTime(queuedAt[i], expected[i]),
                     qPrintable(QStringLiteral("job %1 at %2 ms, due at %3 ms")
                                    .arg(i)
                                    .arg(queuedAt[i] - start)
                                    .arg(expected[i] - start)));
        if (countdown == QLatin1String("paused"))
            QCOMPARE(remainingSeen.size(), 1);
        // The title shows each second of the run.
        if (titleClock)
            QVERIFY2(titles.size() >= (sleep ? 119 : 179),
                     qPrintable(QString::number(titles.size())));
        QVERIFY2(wakes <= maxWakes, qPrintable(QString::number(wakes)));
    }

    // The options' running-time labels count on while the clock sleeps a
    // minute at a time: they read the clock, not the face's last tick.
    void optionsRunningTimeFollowsTheClockBetweenTicks()
    {
        Rig rig;
        Tfrm_main &w = rig.start();
        w.session().settings().colonFrash = 0;
        QString before;
        QString after;
        connect(&w.optionsDialogs(), &OptionsDialogLauncher::dialogOpened, &w, [&](Tfrm_opt *d) {
            QTimer::singleShot(0, d, [&, d] {
                auto *label = d->findChild<QLabel *>(QStringLiteral("opt_tickVp"));
                before = label->text();
                rig.clock.advanceMs(7'000); // no tick runs
                d->timer_Timer();
                after = label->text();
                d->opt_btnCancel_Click();
            });
        });
        w.optionsDialogs().open();
        QVERIFY(!before.isEmpty());
        QVERIFY2(!before.contains(QLatin1String("07")), qPrintable(before));
        QVERIFY2(after.contains(QLatin1String("07")), qPrintable(after));
    }

    void longSleepsWaitOnTheWallClockAlone()
    {
        Rig rig;
        rig.withWallAlarm = true;
        auto w = std::make_unique<Tfrm_main>(rig.env(), std::make_unique<SkinFace>());
        TickScheduler &ticks = w->ticks();
        ticks.wake();
        // Half a second away: the event loop's timer, the alarm idle.
        QCOMPARE(ticks.sleepTimer()->interval(), 502);
        QVERIFY(ticks.sleepTimer()->isActive());
        QVERIFY(!ticks.sleepsOnWallClock());
        QCOMPARE(rig.wallAlarm.ringAtMs, -1);

        // A steady colon sleeps until the next minute, on the wall clock.
        w->session().settings().colonFrash = 0;
        w->session().settings().titleChange = 0;
        rig.clock.advanceMs(502);
        qint64 now = QDateTime::currentMSecsSinceEpoch();
        ticks.wake();
        QVERIFY(ticks.sleepsOnWallClock());
        QVERIFY(!ticks.sleepTimer()->isActive());
        // A little after the minute's turn, when the machine's other timers
        // have done.
        QVERIFY2(rig.wallAlarm.ringAtMs >= now + 50'500 + 20 &&
                     rig.wallAlarm.ringAtMs <= QDateTime::currentMSecsSinceEpoch() + 50'500 + 20,
                 qPrintable(QString::number(rig.wallAlarm.ringAtMs - now)));

        // A face changing each second keeps the event loop's pace: the
        // countdown counting.
        QVERIFY(startMinuteCountdown(*w));
        w->redrawFace();
        QVERIFY(ticks.sleepTimer()->isActive());
        QVERIFY(ticks.sleepTimer()->interval() <= 1'002);
        QCOMPARE(rig.wallAlarm.ringAtMs, -1);
        w->session().engine().countdownStop();
        rig.clock.advanceMs(ticks.nextWakeAt() - rig.clock.localNow().toMSecsSinceEpoch());
        ticks.wake();
        QVERIFY(ticks.sleepsOnWallClock());

        // The ring does all the work due: the new minute is shown and the
        // next minute is set.
        QImage before = w->lastFrame();
        rig.clock.advanceMs(ticks.nextWakeAt() - rig.clock.localNow().toMSecsSinceEpoch());
        now = QDateTime::currentMSecsSinceEpoch();
        rig.wallAlarm.ring();
        QVERIFY(w->lastFrame() != before);
        QCOMPARE(w->session().clockTime().minute, 4);
        QVERIFY(!ticks.sleepTimer()->isActive());
        QVERIFY(rig.wallAlarm.ringAtMs >= now + 59'000);
        // An alarm in the next minute fires with it.
        StandardTimer alarm;
        alarm.weekMask = QStringLiteral("1111111");
        alarm.hour = 14;
        alarm.minute = 5;
        alarm.messageFlag = u'1';
        alarm.messageText = QStringLiteral("tea");
        w->session().engine().lines(TimerKind::Standard) = {alarm.toLine()};
        const qint64 queued = w->session().engine().jobsQueued();
        before = w->lastFrame();
        rig.clock.advanceMs(60'000);
        rig.wallAlarm.ring();
        QVERIFY(w->lastFrame() != before);
        QCOMPARE(w->session().engine().jobsQueued(), queued + 1);

        // A clock set forward wakes the same way.
        rig.clock.advanceMs(120'000);
        rig.wallAlarm.changeClock();
        QCOMPARE(w->session().clockTime().minute, 7);
        // So does one set back, and the sleep is measured from the new time.
        rig.clock.set(rig.clock.localNow().addSecs(-3600));
        rig.wallAlarm.changeClock();
        QCOMPARE(w->session().clockTime().hour, 13);
        QVERIFY(ticks.nextWakeAt() - rig.clock.localNow().toMSecsSinceEpoch() <= 60'002);

        // Stopped, nothing wakes.
        w->close();
        QCOMPARE(rig.wallAlarm.ringAtMs, -1);
        QVERIFY(!ticks.sleepTimer()->isActive());
        QVERIFY(!ticks.isRunning());
    }

    // A clock set back without anyone saying so (no wall-clock alarm): the
    // next wake sees the wall clock run apart from the time since boot and
    // works every instant out afresh instead of sleeping an hour.
    void aClockSetBackIsNoticedAtTheNextWake()
    {
        Rig rig;
        auto w = std::make_unique<Tfrm_main>(rig.env(), std::make_unique<SkinFace>());
        TickScheduler &ticks = w->ticks();
        w->session().settings().colonFrash = 0;
        ticks.wake();
        rig.clock.advanceMs(ticks.nextWakeAt() - rig.clock.localNow().toMSecsSinceEpoch());
        ticks.wake();
        rig.clock.setBootMs(rig.clock.millisecondsSinceBoot() + 60'000);
        rig.clock.set(rig.clock.localNow().addSecs(-3600 + 60));
        ticks.wake();
        QCOMPARE(w->session().clockTime().hour, 13);
        const qint64 sleep = ticks.nextWakeAt() - rig.clock.localNow().toMSecsSinceEpoch();
        QVERIFY2(sleep > 0 && sleep <= 60'002, qPrintable(QString::number(sleep)));
    }

    void skinButtons_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("down");
        QTest::addColumn<QPoint>("up");
        QTest::addColumn<int>("frmMoveCheck");
        QTest::addColumn<MinimiseState>("state");
        QTest::addColumn<int>("terminations");
        QTest::addColumn<int>("menus");
        QTest::newRow("Lock locks")
            << Qt::LeftButton << kLock << kLock << 0 << MinimiseState::Shown << 0 << 0;
        QTest::newRow("right-click on Lock runs it, no menu")
            << Qt::RightButton << kLock << kLock << 0 << MinimiseState::Shown << 0 << 0;
        QTest::newRow("Lock released outside does nothing")
            << Qt::LeftButton << kLock << kFace << 1 << MinimiseState::Shown << 0 << 0;
        QTest::newRow("Minimise goes to the taskbar")
            << Qt::LeftButton << kMinimise << kMinimise << 1 << MinimiseState::Taskbar << 0 << 0;
        QTest::newRow("Exit saves and ends")
            << Qt::LeftButton << kExit << kExit << 1 << MinimiseState::Shown << 1 << 0;
    }
    void skinButtons()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, down);
        QFETCH(QPoint, up);
        Rig rig;
        Tfrm_main &w = rig.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
        QTest::mousePress(&w, button, {}, down);
        QVERIFY(!w.isDragging());
        QTest::mouseRelease(&w, button, {}, up);
        QTEST(w.session().settings().frmMoveCheck, "frmMoveCheck");
        QTEST(w.minimiseState(), "state");
        QTEST(rig.terminations, "terminations");
        QTEST(w.popupMenuOpenings(), "menus");
        for (int i = 0; i < kSkinButtonCount; ++i)
            QVERIFY(!w.buttons().isPressed(i));
        // Every release over the clock saved the position (vpSaveLimit 0).
        QVERIFY(QFile::exists(rig.settingsFile()));
    }

    void lockCyclesWithTheMoveKind_data()
    {
        QTest::addColumn<int>("frmMoveWindow");
        QTest::addColumn<int>("unlocked");
        QTest::newRow("own drag") << 0 << 1;
        QTest::newRow("system move") << 1 << 2;
    }
    void lockCyclesWithTheMoveKind()
    {
        QFETCH(int, frmMoveWindow);
        QFETCH(int, unlocked);
        Rig rig;
        Tfrm_main &w = rig.start();
        w.session().settings().frmMoveWindow = frmMoveWindow;
        w.session().settings().frmMoveCheck = unlocked;
        for (int expected : {0, unlocked, 0}) {
            w.frm_MouseDown(Qt::LeftButton, kLock);
            w.frm_MouseUp(Qt::LeftButton, kLock);
            QCOMPARE(w.session().settings().frmMoveCheck, expected);
        }
    }

    void dragging_data()
    {
        QTest::addColumn<ScreenLayout>("screens");
        QTest::addColumn<int>("taskbarPos");
        QTest::addColumn<int>("frmMoveCheck");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("to"); // client point the pointer moves to, from (60, 40)
        QTest::addColumn<QPoint>("result");
        QTest::newRow("free inside")
            << oneScreen() << 0 << 1 << QPoint(500, 500) << QPoint(80, 10) << QPoint(520, 470);
        QTest::newRow("stops at the screen bottom")
            << oneScreen() << 0 << 1 << QPoint(500, 900) << QPoint(60, 400) << QPoint(500, 995);
        QTest::newRow("stops at the work area bottom")
            << oneScreen() << 1 << 1 << QPoint(500, 900) << QPoint(60, 400) << QPoint(500, 955);
        QTest::newRow("stops at the left edge")
            << oneScreen() << 0 << 1 << QPoint(20, 500) << QPoint(-100, 40) << QPoint(0, 500);
        QTest::newRow("several monitors: anywhere")
            << twoScreens() << 1 << 1 << QPoint(20, 500) << QPoint(-100, 940) << QPoint(-140, 1400);
        // The offscreen platform has no window-manager move loop.
        QTest::newRow("system move without a move loop: own drag, same clamp")
            << oneScreen() << 0 << 2 << QPoint(500, 900) << QPoint(60, 400) << QPoint(500, 995);
        QTest::newRow("locked does not move")
            << oneScreen() << 0 << 0 << QPoint(500, 500) << QPoint(80, 10) << QPoint(500, 500);
    }
    void dragging()
    {
        QFETCH(ScreenLayout, screens);
        QFETCH(int, taskbarPos);
        QFETCH(int, frmMoveCheck);
        QFETCH(QPoint, start);
        QFETCH(QPoint, to);
        Rig rig;
        rig.screens.set(screens);
        Tfrm_main &w = rig.start();
        w.session().settings().taskbarPos = taskbarPos;
        w.session().settings().frmMoveCheck = frmMoveCheck;
        w.move(start);
        w.frm_MouseDown(Qt::LeftButton, kFace);
        w.frm_MouseMove(to);
        w.frm_MouseUp(Qt::LeftButton, to - (w.pos() - start));
        QTEST(w.pos(), "result");
        QVERIFY(!w.isDragging());
    }

    // The pointer comes over the clock: it jumps aside; once the pointer has
    // left the zone it returns. Saving meanwhile stores the home position.
    void cursorEscapeOnTheWindow()
    {
        Rig rig;
        Tfrm_main &w = rig.start();
        w.session().settings().cursorEscape = 1;
        w.move(1700, 300); // within two widths of the right edge
        w.frm_MouseMove(kFace);
        QCOMPARE(w.escape().state(), EscapeState::EscapedLeft);
        QCOMPARE(w.pos(), QPoint(1530, 300));
        QVERIFY(w.session().saveAll());
        QCOMPARE(w.pos(), QPoint(1700, 300));
        QCOMPARE(w.escape().state(), EscapeState::Home);
        QVERIFY(vptest::readFile(rig.settingsFile()).contains("Left=1700"));

        w.frm_MouseMove(kFace);
        QCOMPARE(w.pos(), QPoint(1530, 300));
        rig.cursor = QPoint(1600, 340); // over the clock's home: inside the zone
        w.timer1_Timer();
        QCOMPARE(w.escape().state(), EscapeState::EscapedLeft);
        rig.cursor = QPoint(1000, 340);
        w.timer1_Timer();
        QCOMPARE(w.escape().state(), EscapeState::Home);
        QCOMPARE(w.pos(), QPoint(1700, 300));
    }

    // Right-click on the face opens the menu; when it has closed, an escaped
    // clock is back home. A right-click on a button never opens it.
    void rightClickMenuBringsTheClockHome()
    {
        Rig rig;
        Tfrm_main &w = rig.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.session().settings().cursorEscape = 1;
        w.move(100, 300);
        w.frm_MouseMove(kFace);
        QCOMPARE(w.escape().state(), EscapeState::EscapedRight);
        QCOMPARE(w.pos(), QPoint(270, 300));
        bool menuSeen = false;
        QTimer::singleShot(200, this, [&menuSeen] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                menuSeen = true;
                popup->close();
            }
        });
        w.frm_MouseDown(Qt::RightButton, kFace);
        QVERIFY(menuSeen);
        QCOMPARE(w.popupMenuOpenings(), 1);
        QCOMPARE(w.escape().state(), EscapeState::Home);
        QCOMPARE(w.pos(), QPoint(100, 300));
    }

    // The same window all the way: a window manager that got a new one
    // would place it anew, drop its stay-on-top state and want a second
    // activation. Only the skip-taskbar mark and the title change.
    void minimiseToTaskbarAndBack_data()
    {
        QTest::addColumn<int>("top");
        QTest::newRow("ordinary") << 0;
        QTest::newRow("stay on top") << 1;
    }
    void minimiseToTaskbarAndBack()
    {
        QFETCH(int, top);
        Rig rig;
        writeFile(rig.settingsFile(),
                  QByteArray("[data]\r\nfrmTopCheck=") + QByteArray::number(top) + "\r\n");
        const QString displayName = QGuiApplication::applicationDisplayName();
        Tfrm_main &w = rig.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
        const WId id = w.winId();
        QWindow *handle = w.windowHandle();
        w.timer1_Timer();
        w.minimiseClock();
        QCOMPARE(w.minimiseState(), MinimiseState::Taskbar);
        QCOMPARE(w.windowTitle(), QStringLiteral("11/5 14:03:09"));
        // Only the clock's own entry shows the title clock.
        QCOMPARE(QGuiApplication::applicationDisplayName(), displayName);
        QCOMPARE(rig.windowManager.skipTaskbar.value(handle), false); // a taskbar entry
        QVERIFY(w.isMinimized());
        QCOMPARE(w.winId(), id);
        // Twice a second the title follows the clock.
        rig.clock.advanceMs(1000);
        w.timer1_Timer();
        QCOMPARE(w.windowTitle(), QStringLiteral("11/5 14:03:10"));
        // One activation of the entry restores the clock; its repaint ends the state.
        const int aboveBefore = rig.windowManager.keepAboveRequests;
        w.showNormal();
        QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
        QCOMPARE(w.winId(), id);
        QCOMPARE(w.windowHandle(), handle);
        QCOMPARE(rig.windowManager.skipTaskbar.value(handle), true);
        QCOMPARE(w.windowTitle(), QStringLiteral("Vantoro-Pendl"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), displayName);
        QCOMPARE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), top == 1);
        // Top-most is asked for again after the restore.
        QCOMPARE(rig.windowManager.keepAboveRequests > aboveBefore, top == 1);
    }

    void stayOnTopChangesInPlace()
    {
        Rig rig;
        Tfrm_main &w = rig.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const WId id = w.winId();
        w.setStayOnTop(true);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(rig.windowManager.keepAbove.value(w.windowHandle()), true);
        QCOMPARE(w.session().settings().frmTopCheck, 1);
        w.setStayOnTop(false);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(rig.windowManager.keepAbove.value(w.windowHandle()), false);
        QCOMPARE(w.winId(), id); // never recreated
        QVERIFY(w.isVisible());
    }

    // A second start on the same folder brings this clock forward.
    void bringToFrontRestoresAndActivates_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("shown") << false;
        QTest::newRow("minimised to the taskbar") << true;
    }
    void bringToFrontRestoresAndActivates()
    {
        QFETCH(bool, minimise);
        Rig rig;
        Tfrm_main &w = rig.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
        if (minimise)
            w.minimiseClock();
        w.bringToFront();
        QVERIFY(!w.isMinimized());
        QCOMPARE(rig.windowManager.activated, QList<QWindow *>{w.windowHandle()});
        QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
    }

    void minimiseTitles_data()
    {
        QTest::addColumn<int>("miniTasktray");
        QTest::addColumn<int>("titleChange");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<MinimiseState>("state");
        QTest::addColumn<QString>("title");     // window title after minimising
        QTest::addColumn<QString>("hint");      // tray hint after minimising
        QTest::addColumn<QString>("hintLater"); // tray hint after the next update
        QTest::newRow("taskbar, no title clock")
            << 0 << 0 << true << MinimiseState::Taskbar << "Vantoro-Pendl"
            << "Vantoro-Pendl"
            << "Vantoro-Pendl";
        QTest::newRow("tray") << 1 << 1 << true << MinimiseState::Tray << "Vantoro-Pendl"
                              << "11/5 14:03:09"
                              << "Vantoro-Pendl - 11/5 14:03:10";
        QTest::newRow("tray missing: taskbar")
            << 1 << 1 << false << MinimiseState::Taskbar << "11/5 14:03:09"
            << "Vantoro-Pendl"
            << "Vantoro-Pendl";
    }
    void minimiseTitles()
    {
        QFETCH(int, miniTasktray);
        QFETCH(int, titleChange);
        QFETCH(bool, trayAvailable);
        QFETCH(MinimiseState, state);
        Rig rig;
        rig.trayAvailable = trayAvailable;
        Tfrm_main &w = rig.start();
        w.session().settings().miniTasktray = miniTasktray;
        w.session().settings().titleChange = titleChange;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
        w.timer1_Timer();
        w.minimiseClock();
        QCOMPARE(w.minimiseState(), state);
        QTEST(w.windowTitle(), "title");
        QTEST(w.trayIcon1()->toolTip(), "hint");
        rig.clock.advanceMs(1000);
        w.timer1_Timer();
        QTEST(w.trayIcon1()->toolTip(), "hintLater");
        if (state == MinimiseState::Tray) {
            QVERIFY(!w.isVisible());
            w.trayIcon1_Click();
            QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
            QCOMPARE(w.trayIcon1()->toolTip(), QStringLiteral("Vantoro-Pendl"));
        }
    }

    void opacity_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("alpha");
        QTest::newRow("opaque") << QByteArray() << 255;
        QTest::newRow("translucent")
            << QByteArray("transMainCheck=1\r\ntransMainCount=128\r\n") << 128;
        QTest::newRow("hand-written 300")
            << QByteArray("transMainCheck=1\r\ntransMainCount=300\r\n") << 44;
    }
    void opacity()
    {
        QFETCH(QByteArray, data);
        Rig rig;
        writeFile(rig.settingsFile(), settingsText(oneScreen(), {0, 0}, data));
        Tfrm_main &w = rig.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
        QTEST(qRound(w.windowOpacity() * 255), "alpha");
    }

    // The options' slider tries a transparency on the clock: it holds through
    // repaints and goes when the try ends, or when OK stores a value.
    void transparencyTriedAndTakenBack_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("after");
        QTest::newRow("taken back") << false << 200;
        QTest::newRow("OK stores another") << true << 96;
    }
    void transparencyTriedAndTakenBack()
    {
        QFETCH(bool, ok);
        Rig rig;
        writeFile(rig.settingsFile(),
                  settingsText(oneScreen(), {0, 0}, "transMainCheck=1\r\ntransMainCount=200\r\n"));
        Tfrm_main &w = rig.start();
        ClockWindowSettings host(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(qRound(w.windowOpacity() * 255), 200);
        host.previewMainTransparency(64);
        QCOMPARE(qRound(w.windowOpacity() * 255), 64);
        w.repaint();
        w.timer1_Timer();
        QCOMPARE(qRound(w.windowOpacity() * 255), 64);
        QCOMPARE(w.session().settings().transMainCount, 200);
        if (ok) {
            const ClockSettings before = w.session().settings();
            w.session().settings().transMainCount = 96;
            host.applyWindowSettings(before);
        } else {
            host.endTransparencyPreview();
        }
        w.repaint();
        QTEST(qRound(w.windowOpacity() * 255), "after");
    }

    // What OK stores takes effect on the running clock without a restart.
    void windowFollowsStoredSettings_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("stay on top") << "top";
        QTest::newRow("escape off brings the clock home") << "escape";
        QTest::newRow("tray off while in the tray") << "tray";
        QTest::newRow("title clock off while minimised") << "title";
    }
    void windowFollowsStoredSettings()
    {
        QFETCH(QString, change);
        Rig rig;
        Tfrm_main &w = rig.start();
        ClockWindowSettings host(w);
        ClockSettings &s = w.session().settings();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
        w.timer1_Timer();
        if (change == "escape") {
            s.cursorEscape = 1;
            w.move(100, 300);
            w.frm_MouseMove(kFace);
            QCOMPARE(w.pos(), QPoint(270, 300));
        } else if (change == "tray") {
            s.miniTasktray = 1;
            w.minimiseClock();
            QCOMPARE(w.minimiseState(), MinimiseState::Tray);
        } else if (change == "title") {
            s.titleChange = 1;
            w.minimiseClock();
            QCOMPARE(w.windowTitle(), QStringLiteral("11/5 14:03:09"));
        }
        const ClockSettings before = s;
        s.frmTopCheck = change == "top" ? 1 : 0;
        s.cursorEscape = 0;
        s.miniTasktray = 0;
        s.titleChange = 0;
        host.applyWindowSettings(before);

        QCOMPARE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), change == "top");
        if (change == "top")
            QCOMPARE(rig.windowManager.keepAbove.value(w.windowHandle()), true);
        if (change == "escape") {
            QCOMPARE(w.escape().state(), EscapeState::Home);
            QCOMPARE(w.pos(), QPoint(100, 300));
        }
        if (change == "tray") {
            QCOMPARE(w.minimiseState(), MinimiseState::Taskbar);
            QVERIFY(!w.trayIcon1()->isVisible());
        }
        if (change == "title") {
            rig.clock.advanceMs(1000);
            w.timer1_Timer();
            QCOMPARE(w.windowTitle(), QStringLiteral("Vantoro-Pendl"));
        }
    }

    void stayOnTop()
    {
        Rig rig;
        writeFile(rig.settingsFile(), settingsText(oneScreen(), {0, 0}, "frmTopCheck=1\r\n"));
        Tfrm_main &w = rig.start();
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setStayOnTop(false);
        QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible()); // shown again after the flags changed
        QCOMPARE(w.session().settings().frmTopCheck, 0);
    }

    // The program ends once it has run for sleepMinute minutes, also past 59.
    void sleepFunction_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::newRow("5 minutes") << 5;
        QTest::newRow("90 minutes") << 90;
    }
    void sleepFunction()
    {
        QFETCH(int, minutes);
        Rig rig;
        Tfrm_main &w = rig.start();
        w.session().settings().sleepCheck = 1;
        w.session().settings().sleepMinute = minutes;
        rig.clock.advanceMs(qint64(minutes) * 60'000 - 1000);
        w.timer1_Timer();
        QCOMPARE(rig.terminations, 0);
        rig.clock.advanceMs(1000);
        w.timer1_Timer();
        QCOMPARE(rig.terminations, 1);
        QVERIFY(QFile::exists(rig.settingsFile()));
    }

    void closeStopsTicksAndSaves()
    {
        Rig rig;
        auto w = std::make_unique<Tfrm_main>(rig.env(), std::make_unique<SkinFace>());
        w->show();
        w->move(120, 80);
        QVERIFY(w->close());
        QVERIFY(!w->ticks().isRunning());
        QCOMPARE(rig.terminations, 1);
        const QString saved = QString::fromUtf8(vptest::readFile(rig.settingsFile()));
        QVERIFY(saved.contains(QStringLiteral("Left=120")));
        QVERIFY(saved.contains(QStringLiteral("frmMoveCheck=1")));
    }

    // A settings file that cannot be written: the user is told, the clock
    // does not end on Exit and a close is refused, so nothing is lost; the
    // end of the session closes all the same.
    void failedSaveKeepsTheClock()
    {
        Rig rig;
        QVERIFY(QDir(rig.dir.path()).mkdir(QStringLiteral("s003All.dat")));
        Tfrm_main &w = rig.start();
        w.frm_MouseDown(Qt::LeftButton, kExit);
        w.frm_MouseUp(Qt::LeftButton, kExit);
        QCOMPARE(rig.terminations, 0);
        QVERIFY(!rig.errors.isEmpty());
        w.show();
        QVERIFY(!w.close());
        QVERIFY(w.ticks().isRunning());
        w.endSession();
        QCOMPARE(rig.terminations, 1);
    }

    void vpSaveLimitKeepsThePositionUntilExit()
    {
        Rig rig;
        writeFile(rig.settingsFile(), settingsText(oneScreen(), {10, 10}, "vpSaveLimit=1\r\n"));
        Tfrm_main &w = rig.start();
        w.frm_MouseDown(Qt::LeftButton, kFace);
        w.frm_MouseMove(kFace + QPoint(100, 100));
        w.frm_MouseUp(Qt::LeftButton, kFace);
        QCOMPARE(w.pos(), QPoint(110, 110));
        QVERIFY(vptest::readFile(rig.settingsFile()).contains("Left=10\r\n"));
        w.session().exitClock();
        QVERIFY(vptest::readFile(rig.settingsFile()).contains("Left=110\r\n"));
    }

    void drops()
    {
        Rig rig;
        Tfrm_main &w = rig.start();
        const QString text = rig.file(QStringLiteral("notes.txt"));
        const QString skin = rig.file(QStringLiteral("missing.GM1"));
        const QString lang = rig.file(QStringLiteral("other.STR"));
        w.session().acceptDrop({text, skin, lang});
        QCOMPARE(w.session().launcher().entries(), QStringList{text});
        QCOMPARE(w.session().settings().skinFileMain, skin); // name kept as given
        QCOMPARE(w.size(), QSize(170, 85)); // a missing skin gives the built-in one
        QCOMPARE(w.session().launcherIcons().size(), 1);
        // The missing language file falls back to the shipped English one.
        QVERIFY(
            w.session().settings().langFileName.endsWith(QStringLiteral("lang_vp_english.str")));
    }

    void fullLauncherTakesNothing()
    {
        Rig rig;
        QStringList entries;
        for (int i = 0; i < 99; ++i)
            entries << QStringLiteral("/tmp/entry%1").arg(i);
        writeFile(rig.file(QStringLiteral("s001Laun.dat")),
                  entries.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        Tfrm_main &w = rig.start();
        QCOMPARE(w.session().launcher().size(), 99);
        w.session().acceptDrop(
            {rig.file(QStringLiteral("a.gm1")), rig.file(QStringLiteral("b.txt"))});
        QCOMPARE(w.session().launcher().size(), 99);
        QVERIFY(w.session().settings().skinFileMain.isEmpty());
    }

    // A skin that cuts its key colour out of the window, and back to the
    // rectangle with the built-in skin.
    void windowShapeFollowsTheSkin()
    {
        Rig rig;
        const QString path = writeBiggerSkin(rig);
        rig.screens.set(oneScreen());
        Tfrm_main &w = rig.start();
        w.move(1800, 1000);
        w.session().acceptDrop({path});
        QCOMPARE(w.size(), QSize(200, 100));
        QCOMPARE(w.pos(), QPoint(1720, 980)); // moved back onto the single screen
        // On the native window, not the widget (which would clip every frame).
        QVERIFY(w.mask().isEmpty());
        QCOMPARE(w.windowHandle()->mask(), QRegion(30, 20, 140, 60));
        w.session().installSkin(QString());
        QCOMPARE(w.size(), QSize(170, 85));
        QVERIFY(w.windowHandle()->mask().isEmpty()); // the whole rectangle again
    }

    // The skin's Option button and the menu's Options item open the
    // dialog; its OK installs the chosen skin in the window and saves it.
    void optionsOpenFromTheButtonAndTheMenu()
    {
        Skin skin;
        buildDefaultSkin(skin);
        skin.shapeMode = ShapeMode::KeyTopLeft;
        QImage bg(210, 96, QImage::Format_RGB32);
        bg.fill(QColor(255, 0, 255));
        for (int y = 10; y < 90; ++y)
            for (int x = 10; x < 200; ++x)
                bg.setPixel(x, y, qRgb(10, 20, 30));
        skin.baseImages[0].source = bg;
        Rig rig;
        const QString path = rig.file(QStringLiteral("options.gm1"));
        writeFile(path, serialiseSkinFile(contentFromSkin(skin)));
        Tfrm_main &w = rig.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.minimiseState(), MinimiseState::Shown);
        int opened = 0;
        bool pressOk = false;
        connect(&w.optionsDialogs(), &OptionsDialogLauncher::dialogOpened, &w, [&](Tfrm_opt *d) {
            ++opened;
            QTimer::singleShot(0, d, [&, d] {
                if (pressOk) {
                    d->findChild<QLineEdit *>(QStringLiteral("skin_edtMain"))->setText(path);
                    d->findChild<QPushButton *>(QStringLiteral("opt_btnOk"))->click();
                } else {
                    d->opt_btnCancel_Click();
                }
            });
        });
        QTest::mousePress(&w, Qt::LeftButton, {}, kOption);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, kOption);
        QTRY_COMPARE(opened, 1);
        QVERIFY(!w.optionsDialogs().isOpen());
        QCOMPARE(w.size(), QSize(170, 85));

        // The pop-up menu is made on first use; the tray icon carries it.
        w.trayIcon1();
        QMenu *menu = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("popupMenu1"))
                menu = qobject_cast<QMenu *>(top);
        QVERIFY(menu);
        auto *item = menu->findChild<QAction *>(QStringLiteral("popupOpt"));
        QVERIFY(item);
        emit menu->aboutToShow();
        QVERIFY(item->isEnabled());
        pressOk = true;
        item->trigger();
        QCOMPARE(opened, 2);
        QCOMPARE(w.session().settings().skinFileMain, path);
        QCOMPARE(w.size(), QSize(210, 96));
        QCOMPARE(w.windowHandle()->mask(), QRegion(10, 10, 190, 80));
        QVERIFY(vptest::readFile(rig.settingsFile()).contains(path.toUtf8()));
    }

    // The skin change of a timer action (22) keeps the clock on a single
    // screen as a dropped skin does; several monitors leave it where it is.
    void timerSkinChangeKeepsTheClockOnScreen_data()
    {
        QTest::addColumn<ScreenLayout>("screens");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("past the right and bottom edges")
            << oneScreen() << QPoint(1800, 1000) << QPoint(1720, 980);
        QTest::newRow("fits: stays") << oneScreen() << QPoint(100, 50) << QPoint(100, 50);
        QTest::newRow("several monitors: unchanged")
            << twoScreens() << QPoint(1800, 1000) << QPoint(1800, 1000);
    }
    void timerSkinChangeKeepsTheClockOnScreen()
    {
        QFETCH(ScreenLayout, screens);
        QFETCH(QPoint, at);
        QFETCH(QPoint, expected);
        Rig rig;
        const QString path = writeBiggerSkin(rig);
        rig.screens.set(screens);
        Tfrm_main &w = rig.start();
        w.move(at);
        w.session().applySkinFile(path);
        QCOMPARE(w.size(), QSize(200, 100));
        QCOMPARE(w.pos(), expected);
        QCOMPARE(w.session().settings().skinFileMain, path);
    }

private:
    // A 200 x 100 skin (bigger than the built-in one) that cuts magenta out.
    static QString writeBiggerSkin(Rig &rig)
    {
        Skin skin;
        buildDefaultSkin(skin);
        skin.shapeMode = ShapeMode::KeyTopLeft;
        skin.sectionMark = 7;
        QImage bg(200, 100, QImage::Format_RGB32);
        bg.fill(QColor(255, 0, 255));
        for (int y = 20; y < 80; ++y)
            for (int x = 30; x < 170; ++x)
                bg.setPixel(x, y, qRgb(10, 20, 30));
        skin.baseImages[0].source = bg;
        skin.baseImages[0].displayCopy = bg;
        const QString path = rig.file(QStringLiteral("bigger.gm1"));
        writeFile(path, serialiseSkinFile(contentFromSkin(skin)));
        if (!skinFileProblem(path).isEmpty())
            qFatal("the test skin is not valid: %s", qPrintable(skinFileProblem(path)));
        return path;
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
