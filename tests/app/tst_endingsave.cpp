// SPDX-License-Identifier: GPL-3.0-or-later
// Ending on a signal or with the session while a save fails (a full disk):
// no box waits for a click, the clock ends at once, the files stay whole,
// and the next start tells what was not saved.
#include "FileSizeLimit.h"
#include "TestSupport.h"

#include "app/ClockSession.h"
#include "app/MainWindow.h"
#include "app/SkinFace.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDesktopServices.h"
#include "fakes/FakeScreenMetrics.h"
#include "settings/DataPaths.h"
#include "settings/UserNotes.h"
#include "timers/TimerEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vp;
using vptest::readFile;

class TestEndingSave : public QObject {
    Q_OBJECT
private slots:
    void failedSaveOnSignalEndsWithoutABox()
    {
        QTemporaryDir dir;
        const QString standard = dir.filePath(QStringLiteral("s001Stan.dat"));
        {
            QFile f(standard);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old line\r\n");
        }
        FakeClock clock{QDateTime(QDate(2026, 11, 5), QTime(14, 3, 9)), 7'200'000};
        FakeScreenMetrics screens{ScreenLayout{}};
        FakeDesktopServices fakes;
        QStringList boxes;
        int terminated = 0;
        ClockEnvironment env(clock, screens, DataPaths(dir.path()), fakes.services());
        env.cursorPos = [] { return QPoint(5000, 5000); };
        env.terminate = [&terminated] { ++terminated; };
        env.trayAvailable = [] { return true; };
        env.reportError = [&boxes](const QString &text) { boxes << text; };
        Tfrm_main w(env, std::make_unique<SkinFace>());

        // A list too large for the "disk".
        w.session().engine().lines(TimerKind::Standard) = QStringList(50, QString(1000, u'x'));
        {
            vptest::FileSizeLimit limit(16 * 1024);
            if (!limit.ok())
                QSKIP("the file-size limit cannot be lowered here");
            w.endSession();
        }
        QCOMPARE(terminated, 1);
        QCOMPARE(boxes, QStringList());
        QCOMPARE(readFile(standard), QByteArray("old line\r\n"));

        // The next start tells it, once, and the note is gone.
        QStringList told;
        setUserNoteSink([&told](const QStringList &n) { told += n; });
        tellNoteFromLastRun(dir.path());
        tellNoteFromLastRun(dir.path());
        setUserNoteSink({});
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QLatin1String("s001Stan.dat")), qPrintable(told.first()));
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::Hidden | QDir::Files)
                     .filter(QStringLiteral("unsaved")),
                 QStringList());
    }
};

QTEST_MAIN(TestEndingSave)
#include "tst_endingsave.moc"
