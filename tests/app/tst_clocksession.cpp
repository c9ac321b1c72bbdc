// The clock session driven without a window: what it reads and writes, how it
// ends, and what it asks of the window side.
#include <QtTest>

#include "TestSupport.h"
#include "app/ClockSession.h"
#include "app/SkinFace.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDesktopServices.h"
#include "fakes/FakeScreenMetrics.h"
#include "fakes/RecordingTimerHost.h"
#include "timers/TimerEngine.h"
#include "tools/ClipboardHistory.h"

using namespace vp;

namespace {

// Records what the session asks of its window.
struct RecordingWindowSide : ClockWindowSide {
    QPoint clockPosition() const override { return at; }
    QPoint placeForSaving() override
    {
        calls << QStringLiteral("placeForSaving");
        return at;
    }
    void skinLoaded(bool keepOnScreen) override
    {
        calls << (keepOnScreen ? QStringLiteral("skinLoaded:keep") : QStringLiteral("skinLoaded"));
    }
    void faceChanged() override { calls << QStringLiteral("faceChanged"); }
    void reportError(const QString &text) override { errors << text; }
    void terminateNow() override { ++terminations; }

    QPoint at{10, 20};
    QStringList calls;
    QStringList errors;
    int terminations = 0;
};

struct Rig {
    QTemporaryDir dir;
    FakeClock clock{QDateTime(QDate(2026, 11, 5), QTime(14, 3, 9, 0)), 7'200'000};
    FakeScreenMetrics screens{vptest::oneScreen()};
    FakeDesktopServices fakes;
    RecordingTimerHost timerHost;
    RecordingWindowSide window;

    std::unique_ptr<ClockSession> start(const QString &folder = {})
    {
        auto s = std::make_unique<ClockSession>(
            ClockEnvironment(clock, screens, DataPaths(folder.isEmpty() ? dir.path() : folder),
                             fakes.services()),
            std::make_unique<SkinFace>(), timerHost, window);
        s->loadAll();
        s->loadSkinAtStart();
        s->startRun();
        return s;
    }
    QString file(const QString &name) const { return dir.filePath(name); }
};

} // namespace

class TestClockSession : public QObject {
    Q_OBJECT
private slots:
    void savedStateComesBack()
    {
        Rig rig;
        {
            auto s = rig.start();
            s->settings().sleepMinute = 90;
            s->settings().frmTopCheck = 1;
            s->launcher().setEntries({QStringLiteral("/usr/bin/true")});
            QVERIFY(s->saveAll());
            QCOMPARE(rig.window.calls, QStringList{QStringLiteral("placeForSaving")});
        }
        auto again = rig.start();
        QCOMPARE(again->settings().sleepMinute, 90);
        QCOMPARE(again->settings().frmTopCheck, 1);
        QCOMPARE(again->settings().pos.left, 10);
        QCOMPARE(again->settings().pos.top, 20);
        QCOMPARE(again->launcher().entries(), QStringList{QStringLiteral("/usr/bin/true")});
    }

    // A save that cannot be written is reported and the clock keeps running.
    void exitEndsOnlyAfterASave()
    {
        Rig rig;
        auto s = rig.start(rig.file(QStringLiteral("gone")));
        QVERIFY(QDir(rig.dir.path()).rmdir(QStringLiteral("gone")) ||
                !QFileInfo::exists(rig.file(QStringLiteral("gone"))));
        s->exitClock();
        QCOMPARE(rig.window.terminations, 0);
        QVERIFY(!rig.window.errors.isEmpty());
        QVERIFY(!s->isEnding());

        auto good = rig.start();
        good->exitClock();
        good->exitClock();
        QCOMPARE(rig.window.terminations, 1);
        QVERIFY(good->isEnding());
    }

    void sleepFunctionEndsTheRun()
    {
        Rig rig;
        auto s = rig.start();
        s->settings().sleepCheck = 1;
        s->settings().sleepMinute = 2;
        rig.clock.advanceMs(119'000);
        while (!s->advanceClock()) {
        }
        s->sleepCheck();
        QCOMPARE(rig.window.terminations, 0);
        rig.clock.advanceMs(1000);
        QVERIFY(s->advanceClock());
        s->sleepCheck();
        QCOMPARE(rig.window.terminations, 1);
        QVERIFY(QFile::exists(rig.file(QStringLiteral("s003All.dat"))));
    }

    // A dropped skin and a timer's skin keep the window on screen.
    void skinsAskTheWindowInOrder()
    {
        Rig rig;
        auto s = rig.start();
        s->acceptDrop({rig.file(QStringLiteral("missing.gm1"))});
        QCOMPARE(rig.window.calls,
                 (QStringList{QStringLiteral("skinLoaded:keep"), QStringLiteral("faceChanged")}));
        QCOMPARE(s->settings().skinFileMain, rig.file(QStringLiteral("missing.gm1")));
        rig.window.calls.clear();
        s->applySkinFile(QString());
        QCOMPARE(rig.window.calls,
                 (QStringList{QStringLiteral("skinLoaded:keep"), QStringLiteral("faceChanged")}));
    }

    // A launcher entry that cannot be opened is told, named, in the message
    // window; one that opens shows nothing.
    void launcherEntriesThatCannotBeOpenedAreTold()
    {
        Rig rig;
        auto s = rig.start();
        const QString entry = rig.file(QStringLiteral("gone/tool.exe"));
        s->openLauncherEntry(entry);
        QVERIFY(rig.timerHost.shown.isEmpty());
        rig.fakes.shell.fail = true;
        s->openLauncherEntry(entry);
        QCOMPARE(rig.fakes.shell.calls.size(), 2);
        QCOMPARE(rig.timerHost.shown.size(), 1);
        const MessageTexts &t = rig.timerHost.shown.last();
        QCOMPARE(t.line1, s->language().langMainOpenError1);
        QCOMPARE(t.line2, entry);
        QCOMPARE(t.caption, s->language().langMainOpenErrorC);
        QCOMPARE(t.icon, 1);
    }

    void clipboardChangesReachTheHistory()
    {
        Rig rig;
        auto s = rig.start();
        rig.fakes.clipboard.copyTextFromOutside(QStringLiteral("kept"));
        QVERIFY(s->clipboardHistory().textMenuEntries().size() == 1);
    }
};

QTEST_MAIN(TestClockSession)
#include "tst_clocksession.moc"
