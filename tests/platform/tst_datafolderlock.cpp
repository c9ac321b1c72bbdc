// SPDX-License-Identifier: GPL-3.0-or-later
// The single-clock lock lives in the data folder: whatever is found at its
// path (an empty or garbage file, a dangling link, a fifo) does not stop a
// start, a link's target elsewhere is never touched, and two clocks with
// different runtime folders still meet there.
#include "TestSupport.h"
#include "platform/linux/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using vp::SingleInstance;

using vptest::readFile;

class TestDataFolderLock : public QObject {
    Q_OBJECT
private slots:
    void whateverIsAtTheLockPathDoesNotStopAStart_data()
    {
        QTest::addColumn<QString>("found");
        QTest::newRow("empty file") << QStringLiteral("empty");
        QTest::newRow("garbage") << QStringLiteral("garbage");
        QTest::newRow("a dead clock's process id") << QStringLiteral("pid");
        QTest::newRow("dangling link") << QStringLiteral("dangling");
        QTest::newRow("link to a file elsewhere") << QStringLiteral("link");
        QTest::newRow("fifo") << QStringLiteral("fifo");
    }
    void whateverIsAtTheLockPathDoesNotStopAStart()
    {
        QFETCH(QString, found);
        QTemporaryDir runtime, data, elsewhere;
        const QString lock = SingleInstance::lockPath(data.path());
        const QString outside = elsewhere.filePath(QStringLiteral("precious"));
        QFile precious(outside);
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.write("keep me");
        precious.close();
        if (found == QLatin1String("empty") || found == QLatin1String("garbage") ||
            found == QLatin1String("pid")) {
            QFile f(lock);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(found == QLatin1String("garbage") ? QByteArray("\xff\x00zz\n", 5)
                    : found == QLatin1String("pid")   ? QByteArray("999999999\n")
                                                      : QByteArray());
        } else if (found == QLatin1String("dangling")) {
            QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("gone")), lock));
        } else if (found == QLatin1String("link")) {
            QVERIFY(QFile::link(outside, lock));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        }

        SingleInstance first(runtime.path());
        QVERIFY2(first.tryBecomePrimary(data.path()), qPrintable(first.message()));
        QVERIFY2(first.message().isEmpty(), qPrintable(first.message()));
        QVERIFY(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
        QCOMPARE(readFile(outside), QByteArray("keep me"));
        QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("gone"))));

        // And it holds: the next start gives way.
        SingleInstance second(runtime.path());
        QVERIFY(!second.tryBecomePrimary(data.path()));
        QVERIFY(second.shownOther());
    }

    // ssh -X, sudo or another session: another runtime folder, same data.
    void differentRuntimeFoldersMeetAtTheDataFolder()
    {
        QTemporaryDir runtimeA, runtimeB, data;
        SingleInstance first(runtimeA.path());
        QVERIFY(first.tryBecomePrimary(data.path()));
        QSignalSpy shows(&first, &SingleInstance::showRequested);

        SingleInstance second(runtimeB.path());
        QVERIFY(!second.tryBecomePrimary(data.path()));
        QVERIFY(!second.shownOther());
        // The refusal says why, naming the folder and the clock's process.
        QVERIFY2(second.message().contains(QDir::toNativeSeparators(data.path())),
                 qPrintable(second.message()));
        QVERIFY2(second.message().contains(QString::number(::getpid())),
                 qPrintable(second.message()));
        QCOMPARE(shows.count(), 0);
    }

    // A lock that cannot be made at all (a folder in its place) lets the
    // clock run, and says what it runs without.
    void noLockPossibleStillRunsAndSaysSo()
    {
        QTemporaryDir runtime, data;
        QVERIFY(QDir().mkpath(SingleInstance::lockPath(data.path())));
        SingleInstance first(runtime.path());
        QVERIFY(first.tryBecomePrimary(data.path()));
        QVERIFY(!first.message().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDataFolderLock)
#include "tst_datafolderlock.moc"
