// SPDX-License-Identifier: GPL-3.0-or-later
// Snoozed messages on the session's fake clock: they come back after the
// minutes chosen, survive a restart, and one that fell due while the clock
// was not running (or asleep past the catch-up) is listed as missed.
#include <QtTest>

#include "TestSupport.h"
#include "app/ClockSession.h"
#include "app/SkinFace.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDesktopServices.h"
#include "fakes/FakeScreenMetrics.h"
#include "fakes/RecordingTimerHost.h"
#include "timers/TimerEngine.h"
#include "timers/TimerEntry.h"

using namespace vp;

namespace {

struct Window : ClockWindowSide {
    QPoint clockPosition() const override { return {}; }
    QPoint placeForSaving() override { return {}; }
    void skinLoaded(bool) override {}
    void faceChanged() override {}
    void reportError(const QString &text) override { errors << text; }
    void terminateNow() override {}
    QStringList errors;
};

struct Rig {
    QTemporaryDir dir;
    FakeClock clock{QDateTime(QDate(2026, 11, 9), QTime(7, 30, 0, 0)), 7'200'000};
    FakeScreenMetrics screens{vptest::oneScreen()};
    FakeDesktopServices fakes;
    RecordingTimerHost host;
    Window window;

    std::unique_ptr<ClockSession> start()
    {
        auto s = std::make_unique<ClockSession>(
            ClockEnvironment(clock, screens, DataPaths(dir.path()), fakes.services()),
            std::make_unique<SkinFace>(), host, window);
        s->loadAll();
        s->startRun();
        return s;
    }
    QString file() const { return dir.filePath(SnoozeList::fileName()); }
    qint64 nowMs() const { return clock.localNow().toMSecsSinceEpoch(); }
};

MessageTexts fired(bool countdown, const QString &media)
{
    MessageTexts t{QStringLiteral("Standard timer (1)"), QStringLiteral("It is time."),
                   QStringLiteral("07 h 30 m 00 s"), QStringLiteral("Stand up"), IconMedia};
    t.snooze.offered = true;
    t.snooze.countdown = countdown;
    t.snooze.media = media;
    return t;
}

} // namespace

class TestSnooze : public QObject {
    Q_OBJECT
private slots:
    // `restartAfter`: seconds after the snooze at which the clock ends and
    // starts again (-1: it keeps running); `jumpTo`: seconds after the
    // snooze the clock is next read (past the instant: asleep meanwhile).
    void snoozedMessageComesBack_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("countdown");
        QTest::addColumn<QString>("media");
        QTest::addColumn<int>("restartAfter");
        QTest::addColumn<int>("jumpTo");
        QTest::addColumn<bool>("missed");
        const QString song = QStringLiteral("/music/alarm.ogg");
        QTest::newRow("5 minutes, message only") << 5 << false << QString() << -1 << 300 << false;
        QTest::newRow("1 minute, with its media") << 1 << false << song << -1 << 60 << false;
        QTest::newRow("60 minutes") << 60 << false << QString() << -1 << 3600 << false;
        QTest::newRow("countdown, 5 more minutes") << 5 << true << song << -1 << 300 << false;
        QTest::newRow("restart while snoozed") << 10 << false << song << 120 << 600 << false;
        QTest::newRow("a little late after a short stall")
            << 5 << false << QString() << -1 << 330 << false;
        QTest::newRow("due while the clock was stopped")
            << 5 << false << song << 400 << 400 << true;
        QTest::newRow("asleep far past it") << 5 << false << QString() << -1 << 900 << true;
    }
    void snoozedMessageComesBack()
    {
        QFETCH(int, minutes);
        QFETCH(bool, countdown);
        QFETCH(QString, media);
        QFETCH(int, restartAfter);
        QFETCH(int, jumpTo);
        QFETCH(bool, missed);
        Rig rig;
        auto s = rig.start();
        const MessageTexts texts = fired(countdown, media);
        const qint64 snoozedAt = rig.nowMs() / 1000;
        s->snoozeMessage(texts, minutes);
        QCOMPARE(s->settings().snoozeMinutes, minutes);
        QVERIFY(QFileInfo::exists(rig.file()));
        const qint64 dueMs = (snoozedAt + minutes * 60) * 1000;
        QVERIFY(s->nextTickDue(TickJob::Snooze, rig.nowMs(), {}) >= dueMs);
        QVERIFY(s->nextTickDue(TickJob::Snooze, rig.nowMs(), {}) < dueMs + 100);

        if (restartAfter >= 0) {
            s.reset();
            rig.clock.advanceMs(restartAfter * 1000LL);
            s = rig.start();
            rig.clock.advanceMs((jumpTo - restartAfter) * 1000LL);
        } else {
            // Nothing comes back a second early.
            rig.clock.advanceMs((minutes * 60 - 1) * 1000LL);
            s->serveSnoozes();
            QVERIFY(rig.host.shown.isEmpty());
            rig.clock.advanceMs((jumpTo - minutes * 60 + 1) * 1000LL);
        }
        s->serveSnoozes();

        if (missed) {
            QVERIFY(rig.host.shown.isEmpty());
            QCOMPARE(s->engine().missedTimers().size(), 1);
            const MissedTimer &m = s->engine().missedTimers().first();
            QCOMPARE(m.messageText, texts.line3);
            QCOMPARE(m.epochSecond, snoozedAt + minutes * 60);
            QCOMPARE(m.shownTime.time(), QTime(7, 30 + minutes, 0));
            QVERIFY(rig.fakes.player.calls.isEmpty());
        } else {
            QCOMPARE(rig.host.shown.size(), 1);
            QCOMPARE(rig.host.shown.first(), texts); // offering the snooze again
            QCOMPARE(rig.fakes.player.calls.contains(QStringLiteral("open:") + media),
                     !media.isEmpty());
            QVERIFY(s->engine().missedTimers().isEmpty());
        }
        // Gone from the list and from its file either way.
        QVERIFY(s->snoozes().isEmpty());
        QCOMPARE(s->nextTickDue(TickJob::Snooze, rig.nowMs(), {}), -1);
        QVERIFY(!QFileInfo::exists(rig.file()));
    }

    // A snooze due while jobs wait stays until the engine is free, and the
    // wait costs no wake of its own beyond the quarter ticks the engine
    // runs anyway.
    void aBusyEngineHoldsTheSnooze()
    {
        Rig rig;
        auto s = rig.start();
        StandardTimer tea;
        tea.weekMask = QStringLiteral("1111111");
        tea.messageFlag = u'1';
        tea.hour = 7;
        tea.minute = 31;
        tea.actionCode = QStringLiteral("00");
        tea.messageText = QStringLiteral("Tea");
        s->engine().replaceLines(std::array<QStringList, 4>{QStringList{tea.toLine()}, {}, {}, {}});
        s->snoozeMessage(fired(false, QString()), 1);
        rig.clock.advanceMs(59'000);
        s->refreshTime();
        s->engine().tick();
        rig.clock.advanceMs(1'000);
        s->refreshTime();
        s->engine().tick(); // the Standard line at 07:31:00 fires first
        QCOMPARE(rig.host.shown.size(), 1);
        QVERIFY(s->engine().needsQuarterTicks());
        s->serveSnoozes();
        QCOMPARE(rig.host.shown.size(), 1);
        QCOMPARE(s->snoozes().alarms().size(), 1);
        QCOMPARE(s->nextTickDue(TickJob::Snooze, rig.nowMs(), {}), rig.nowMs() + 250);
        s->engine().messageWindowOk();
        s->serveSnoozes();
        QCOMPARE(rig.host.shown.size(), 2);
        QCOMPARE(rig.host.shown.last().line3, QStringLiteral("Stand up"));
    }

    // The tooltips' next alarm: the earliest of the lists and the snoozes,
    // as the face shows time (the user's offset included), and a line's
    // own next due time for the timer pages.
    void nextAlarmCountsSnoozesAndTheOffset()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        Rig rig;
        auto s = rig.start();
        StandardTimer breakfast;
        breakfast.weekMask = QStringLiteral("1111111");
        breakfast.messageFlag = u'1';
        breakfast.hour = 8;
        breakfast.messageText = QStringLiteral("Breakfast");
        s->engine().replaceLines(
            std::array<QStringList, 4>{QStringList{breakfast.toLine()}, {}, {}, {}});
        QCOMPARE(s->nextAlarmText(), QStringLiteral("Next: Mon 08:00 — Breakfast"));
        s->snoozeMessage(fired(false, QString()), 5);
        QCOMPARE(s->nextAlarmText(), QStringLiteral("Next: Mon 07:35 — Stand up"));
        rig.clock.advanceMs(6 * 60'000);
        s->serveSnoozes();
        QCOMPARE(s->nextAlarmText(), QStringLiteral("Next: Mon 08:00 — Breakfast"));

        // An hour ahead on the face: today's breakfast has passed there.
        s->settings().timeDiffeCheck = 1;
        s->settings().timeDiffeHr = 1;
        QCOMPARE(s->nextAlarmText(), QStringLiteral("Next: Tue 08:00 — Breakfast"));
        QCOMPARE(s->nextDueText(TimerKind::Standard, breakfast.toLine()),
                 QStringLiteral("Next due: Tue 08:00"));
        breakfast.weekMask = QStringLiteral("2222222");
        QCOMPARE(s->nextDueText(TimerKind::Standard, breakfast.toLine()),
                 QStringLiteral("Next due: —"));
        s->engine().replaceLines(std::array<QStringList, 4>{});
        QCOMPARE(s->nextAlarmText(), QString());
    }

    // What cannot be read is kept aside, said, and never lost by the next save.
    void aDamagedFileIsKeptAside()
    {
        Rig rig;
        vptest::writeFile(rig.file(), "{ not json");
        auto s = rig.start();
        QVERIFY(s->snoozes().isEmpty());
        QVERIFY(QFileInfo::exists(rig.file() + QStringLiteral(".undecodable")));
        s->snoozeMessage(fired(false, QString()), 5);
        QCOMPARE(vptest::readFile(rig.file() + QStringLiteral(".undecodable")),
                 QByteArray("{ not json"));
        SnoozeList again(rig.file());
        QVERIFY(again.load());
        QCOMPARE(again.alarms().size(), 1);
        QCOMPARE(again.alarms().first().texts, fired(false, QString()));
    }
};

QTEST_MAIN(TestSnooze)
#include "tst_snooze.moc"
