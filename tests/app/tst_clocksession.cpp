// SPDX-License-Identifier: GPL-3.0-or-later
// The clock session driven without a window: what it reads and writes, how it
// ends, and what it asks of the window side.
#include <QtTest>

#include <optional>

#include "TestSupport.h"
#include "app/ClockSession.h"
#include "app/SkinFace.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDesktopServices.h"
#include "fakes/FakeScreenMetrics.h"
#include "fakes/RecordingTimerHost.h"
#include "settings/FileTrials.h"
#include "settings/UserNotes.h"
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
    bool exitWithoutSaving(const QString &why) override
    {
        if (!exitAnswer)
            return ClockWindowSide::exitWithoutSaving(why);
        asked << why;
        return *exitAnswer;
    }
    void terminateNow() override { ++terminations; }

    std::optional<bool> exitAnswer; // unset: the default (report, stay)
    QStringList asked;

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
    QString marker() const { return file(QLatin1String(FileTrials::markerFileName())); }
};

// The skin and language files a test puts on trial, copied into the test's
// folder so each test has files of its own.
QString copySampleSkin(const Rig &rig, const QString &name)
{
    const QString path = rig.file(name);
    QFile::copy(vptest::binDir() + QStringLiteral("/skins/round-analog.gm1"), path);
    return path;
}

QString writeLanguage(const Rig &rig, const QString &name)
{
    const QString path = rig.file(name);
    vptest::writeFile(path, "[main]\r\nlangMainOpenErrorC=Trial text\r\n");
    return path;
}

QSize builtInSize()
{
    SkinFace face;
    face.buildDefault();
    return face.backgroundSize();
}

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

    // With a data folder that cannot be written, Exit asks whether to end
    // without saving: no keeps the clock and its state, yes ends it.
    void exitAfterAFailedSaveAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("stay") << false;
        QTest::newRow("end unsaved") << true;
    }
    void exitAfterAFailedSaveAsks()
    {
        QFETCH(bool, answer);
        Rig rig;
        auto s = rig.start(rig.file(QStringLiteral("gone")));
        QVERIFY(!QFileInfo::exists(rig.file(QStringLiteral("gone"))));
        rig.window.exitAnswer = answer;
        s->settings().sleepMinute = 77;
        s->exitClock();
        QCOMPARE(rig.window.asked.size(), 1);
        QVERIFY(!rig.window.asked[0].isEmpty());
        QVERIFY(rig.window.errors.isEmpty()); // one question, not a box and a question
        QCOMPARE(rig.window.terminations, answer ? 1 : 0);
        QCOMPARE(s->isEnding(), answer);
        QCOMPARE(s->settings().sleepMinute, 77);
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

    // A name with a line break would come back as two launcher entries
    // after a restart: the drop is refused whole, as the options page does.
    void dropOfANameWithALineBreakIsRefused()
    {
        Rig rig;
        auto s = rig.start();
        const QString skin = copySampleSkin(rig, QStringLiteral("fine.gm1"));
        s->acceptDrop(
            {rig.file(QStringLiteral("a.txt")), rig.file(QStringLiteral("two\nlines")), skin});
        QVERIFY(s->launcher().entries().isEmpty());
        QVERIFY(s->settings().skinFileMain.isEmpty());
        QCOMPARE(rig.timerHost.shown.size(), 1);
        QCOMPARE(rig.timerHost.shown.last().caption, s->language().langOptAllTimerNotFileC);
        QVERIFY(s->saveAll());
        auto again = rig.start();
        QVERIFY(again->launcher().entries().isEmpty());
    }

    // Whichever way a skin or language file comes in, a run that dies
    // before it has drawn a frame with it leaves it set aside: the next
    // starts use the built-in skin (or the fallback texts), keep the path,
    // tell the user once, and try the file again only once it changes.
    void fileThatEndedARunIsSetAside_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("isSkin");
        QTest::newRow("skin dropped") << QStringLiteral("drop") << true;
        QTest::newRow("skin of a timer") << QStringLiteral("timer") << true;
        QTest::newRow("skin from the options") << QStringLiteral("options") << true;
        QTest::newRow("skin in the settings file") << QStringLiteral("settings") << true;
        QTest::newRow("language dropped") << QStringLiteral("drop") << false;
        QTest::newRow("language in the settings file") << QStringLiteral("settings") << false;
    }
    void fileThatEndedARunIsSetAside()
    {
        QFETCH(QString, way);
        QFETCH(bool, isSkin);
        Rig rig;
        QStringList told;
        setUserNoteSink([&told](const QStringList &n) { told += n; });
        const auto noSink = qScopeGuard([] { setUserNoteSink({}); });
        const QString path = isSkin ? copySampleSkin(rig, QStringLiteral("poison.gm1"))
                                    : writeLanguage(rig, QStringLiteral("poison.str"));
        if (way == QLatin1String("settings")) {
            QVERIFY(vptest::writeFile(rig.file(QStringLiteral("s003All.dat")),
                                      QByteArray("[data]\r\n") +
                                          (isSkin ? "skinFileMain=" : "langFileName=") +
                                          path.toUtf8() + "\r\n"));
        }
        auto dying = rig.start();
        if (way == QLatin1String("drop")) {
            dying->acceptDrop({path});
        } else if (way == QLatin1String("timer")) {
            dying->applySkinFile(path);
        } else if (way == QLatin1String("options")) {
            dying->settings().skinFileMain = path;
            QVERIFY(dying->loadSkinOnTrial(path));
        }
        if (isSkin)
            QVERIFY(dying->face().backgroundSize() != builtInSize());
        else
            QCOMPARE(dying->language().langMainOpenErrorC, QStringLiteral("Trial text"));
        QVERIFY(dying->saveAll());
        if (!isSkin) {
            // A language file is on trial while it is read; this run died there.
            QVERIFY(!QFile::exists(rig.marker()));
            FileTrials(rig.dir.path()).begin(FileTrials::Kind::Language, path);
        }
        QVERIFY(QFile::exists(rig.marker()));
        // The run dies here, before its first frame: its marker stays.
        const QByteArray marker = vptest::readFile(rig.marker());
        dying.reset();
        QVERIFY(vptest::writeFile(rig.marker(), marker));

        for (int start = 0; start < 2; ++start) {
            auto next = rig.start();
            if (isSkin) {
                QCOMPARE(next->settings().skinFileMain, path);
                QCOMPARE(next->face().backgroundSize(), builtInSize());
            } else {
                QCOMPARE(next->settings().langFileName, path);
                QVERIFY(next->language().langMainOpenErrorC != QStringLiteral("Trial text"));
            }
            // Also when applied again in this run; the options dialog learns
            // why, and keeps the path.
            if (isSkin) {
                QVERIFY(!next->loadSkinOnTrial(path));
                QVERIFY(next->isSkinSetAside(path));
            }
            QVERIFY(!QFile::exists(rig.marker()));
        }
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QDir::toNativeSeparators(path)), qPrintable(told[0]));
        QVERIFY2(told[0].contains(QLatin1String("set aside")), qPrintable(told[0]));

        // A changed file is tried again.
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(isSkin ? QByteArray() : QByteArray("; changed\r\n"));
        f.close();
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5),
                              QFileDevice::FileModificationTime));
        f.close();
        auto changed = rig.start();
        if (isSkin) {
            QVERIFY(changed->face().backgroundSize() != builtInSize());
            QVERIFY(!changed->isSkinSetAside(path));
        } else {
            QCOMPARE(changed->language().langMainOpenErrorC, QStringLiteral("Trial text"));
        }
    }

    // A drawn frame ends the trial; a run that ends in order leaves no
    // marker either.
    void drawnFramePassesTheTrial()
    {
        Rig rig;
        const QString path = copySampleSkin(rig, QStringLiteral("fine.gm1"));
        {
            auto s = rig.start();
            s->applySkinFile(path);
            QVERIFY(QFile::exists(rig.marker()));
            s->frameDrawn();
            QTRY_VERIFY(!QFile::exists(rig.marker()));
            QVERIFY(s->saveAll());
            s->applySkinFile(QString()); // the built-in skin needs no trial
            QVERIFY(!QFile::exists(rig.marker()));
            s->applySkinFile(path);
            QVERIFY(QFile::exists(rig.marker()));
        }
        QVERIFY(!QFile::exists(rig.marker()));
        auto again = rig.start();
        QCOMPARE(again->settings().skinFileMain, path);
        QVERIFY(again->face().backgroundSize() != builtInSize());
        QVERIFY(!QFile::exists(rig.file(QLatin1String(FileTrials::setAsideFileName()))));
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
