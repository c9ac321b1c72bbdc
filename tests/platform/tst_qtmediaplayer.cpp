// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "platform/linux/QtMediaPlayer.h"

#include "TestSupport.h"

#include <QTemporaryDir>

using vptest::writeWav;

// Tests for vp::QtMediaPlayer. Each slot makes its own player. Tests that need a working media
// backend skip instead of failing when this machine cannot open or play a WAV file.
class TestQtMediaPlayer : public QObject {
    Q_OBJECT
private slots:
    // Calls made before any successful open must not create the backend. Close, pause, stop, seek,
    // the queries, play and an open of a missing file all run without it. Only the open of a real
    // WAV creates it.
    void theBackendIsMadeOnTheFirstOpen()
    {
        QTemporaryDir dir;
        vp::QtMediaPlayer player;
        // Whatever the clock asks before any media action costs nothing.
        player.close();
        player.pause();
        player.stop();
        // With no media, seeking leaves the position at zero, as the next comparison requires.
        player.seek(100);
        QCOMPARE(player.positionMs(), 0);
        QCOMPARE(player.lengthMs(), 0);
        QVERIFY(!player.play());
        // A missing file is refused before any backend exists, so hasBackend is still false on the
        // next line.
        QVERIFY(!player.open(dir.filePath(QStringLiteral("missing.wav"))));
        QVERIFY(!player.hasBackend());
        const QString wav = dir.filePath(QStringLiteral("beep.wav"));
        QVERIFY(writeWav(wav, 200));
        // The result is deliberately not checked. Even where the backend cannot decode the file,
        // the attempt must have created the backend.
        player.open(wav);
        QVERIFY(player.hasBackend());
    }
    void playsAGeneratedWavToItsEnd()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString wav = dir.filePath(QStringLiteral("beep.wav"));
        QVERIFY(writeWav(wav, 700));

        vp::QtMediaPlayer player;
        if (!player.open(wav))
            QSKIP("The media backend cannot open a WAV file on this machine (no usable "
                  "QtMultimedia backend or decoder); nothing to measure.");
        QVERIFY(player.isOpen());
        QCOMPARE(player.fileName(), wav);
        // The reported length may differ from 700 ms by up to 60 ms, so any length from 640 to 760
        // passes.
        QVERIFY2(qAbs(player.lengthMs() - 700) <= 60,
                 qPrintable(QStringLiteral("length %1 ms").arg(player.lengthMs())));

        // playToEnd comes from TestSupport. It reports whether playback started, how many
        // end-of-media notices arrived and any error texts.
        const vptest::PlayedToEnd played = vptest::playToEnd(player);
        QVERIFY(played.started);
        // If no end arrived but errors did, the backend opened the file and could not play it, so
        // the test skips. No end and no errors is a real failure.
        if (played.endings == 0) {
            if (!played.errors.isEmpty())
                QSKIP(qPrintable(QStringLiteral("The backend opened the file but cannot play it "
                                                "here (probably no audio sink): %1")
                                     .arg(played.errors.first())));
            QFAIL("the media did not report its end");
        }
        QCOMPARE(played.endings, 1);
        QVERIFY(played.errors.isEmpty());
        // The clock tick recognises the end by the position reaching the length.
        QVERIFY2(player.positionMs() >= player.lengthMs() - 55,
                 qPrintable(QStringLiteral("position %1 of %2")
                                .arg(player.positionMs())
                                .arg(player.lengthMs())));

        // Closing must clear the open state, the length and the file name.
        player.close();
        QVERIFY(!player.isOpen());
        QCOMPARE(player.lengthMs(), 0);
        QVERIFY(player.fileName().isEmpty());
    }

    void resumesFromASavedPosition()
    {
        // An interrupted sound is reopened, sought to where it was, and played on.
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("long.wav"));
        QVERIFY(writeWav(wav, 1500));
        vp::QtMediaPlayer player;
        if (!player.open(wav))
            QSKIP("The media backend cannot open a WAV file on this machine.");
        // endOfMedia is declared on the base class vp::MediaPlayer, so the spy watches it through
        // that class.
        QSignalSpy ended(&player, &vp::MediaPlayer::endOfMedia);
        // The seek happens on an open but stopped player. Seeking to 1000 of 1500 ms leaves about
        // 500 ms to play.
        player.seek(1000);
        QVERIFY(player.play());
        // Watch the position until the end: it never falls back to the start.
        qint64 lowest = std::numeric_limits<qint64>::max();
        QTimer poll;
        // Every 10 ms, the lowest position seen so far is recorded.
        connect(&poll, &QTimer::timeout, this, [&] { lowest = qMin(lowest, player.positionMs()); });
        poll.start(10);
        // wait only catches an emission that arrives after it starts. The spy's list also covers
        // an end that came earlier.
        QVERIFY(ended.wait(8000) || !ended.isEmpty());
        poll.stop();
        // A threshold of 900 allows 100 ms below the seek target. A fall back to the start would
        // show as a value near 0.
        QVERIFY2(lowest >= 900,
                 qPrintable(QStringLiteral("position went down to %1 ms").arg(lowest)));
    }

    void aTickDuringOpeningCannotReplaceTheMedia()
    {
        // Timers fire while open() waits; one that tries to open another file
        // then is refused, and the first file stays the one that opens.
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.wav"));
        const QString second = dir.filePath(QStringLiteral("second.wav"));
        QVERIFY(writeWav(first, 400));
        QVERIFY(writeWav(second, 900));
        vp::QtMediaPlayer player;
        bool firedWhileLoading = false;
        bool nestedResult = true;
        // A zero-delay single shot runs only when an event loop turns. Before open returns, that
        // happens only if open waits inside a loop of its own.
        QTimer::singleShot(0, this, [&] {
            firedWhileLoading = player.isLoading();
            if (firedWhileLoading)
                nestedResult = player.open(second);
        });
        // A successful open here means the nested open of the second file did not replace the
        // first.
        if (!player.open(first))
            QSKIP("The media backend cannot open a WAV file on this machine.");
        if (!firedWhileLoading)
            QSKIP("The backend opened the file without waiting; nothing can interrupt it.");
        QVERIFY(!nestedResult);
        QCOMPARE(player.fileName(), first);
        // A length near 400 ms rather than 900 confirms that the first file is the one loaded.
        QVERIFY(qAbs(player.lengthMs() - 400) <= 60);
    }

    void refusesWhatItCannotOpen_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        // The three rows are: no file at all, a text file, and a file of zero bytes.
        QTest::newRow("missing file") << QByteArray() << false;
        QTest::newRow("not media") << QByteArray("this is plain text, not a sound\n") << true;
        QTest::newRow("empty file") << QByteArray() << true;
    }
    void refusesWhatItCannotOpen()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("alarm.wav"));
        if (create) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        vp::QtMediaPlayer player;
        // This limits to 3 s the wait for a file the backend never reports as loaded.
        player.setOpenTimeoutMs(3000);
        QVERIFY(!player.open(path));
        QVERIFY(!player.isOpen());
        // After a refusal, the player must not be left in its loading state.
        QVERIFY(!player.isLoading());
        QVERIFY(!player.play());
        QCOMPARE(player.lengthMs(), 0);
    }

    void emptyNameIsRefusedAtOnce()
    {
        vp::QtMediaPlayer player;
        // An empty name is refused at once.
        QVERIFY(!player.open(QString()));
        QVERIFY(!player.play());
    }
};

QTEST_MAIN(TestQtMediaPlayer)
#include "tst_qtmediaplayer.moc"
