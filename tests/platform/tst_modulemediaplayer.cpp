// SPDX-License-Identifier: GPL-3.0-or-later
// The media module is loaded on the first open of a file that is there; a
// module that cannot be loaded fails every open, says why once, and harms
// nothing else.
#include <QtTest>

#include "platform/linux/ModuleMediaPlayer.h"

#include "TestSupport.h"

#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Standard error goes into a file for as long as this lives.
class StderrCapture {
public:
    // Flushes stdio first so text already buffered goes to the old stderr, then keeps a duplicate
    // of descriptor 2 for restoring. The file is truncated and readable by the owner only; if it
    // cannot be opened, stderr is left where it was.
    explicit StderrCapture(QString path) : path_(std::move(path))
    {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(QFile::encodeName(path_).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::dup2(fd, 2);
            ::close(fd);
        }
    }
    // Restores stderr even when a failed QVERIFY leaves the test early and finish() is never
    // reached.
    ~StderrCapture() { restore(); }
    // Restores before reading, so everything written during the capture has been flushed into the
    // file.
    QByteArray finish()
    {
        restore();
        return vptest::readFile(path_);
    }

private:
    // Runs twice after finish(), once more from the destructor; saved_ set to -1 makes the second
    // call do nothing, as it does when dup() failed.
    void restore()
    {
        if (saved_ < 0)
            return;
        // Flushes before switching back, so buffered text lands in the capture file and not in the
        // restored stderr.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QString path_;
    int saved_ = -1;
};

// Looks for a substring of the mapped file paths, so "libQt6Multimedia" matches whatever version
// suffix the library file carries.
bool mapped(const char *library)
{
    return vptest::readFile(QStringLiteral("/proc/self/maps")).contains(library);
}

// The built module is expected in the same folder as the test binaries.
QString realModule()
{
    return vptest::binDir() + QLatin1Char('/') + QLatin1String(vp::kMediaModuleFileName);
}

} // namespace

class TestModuleMediaPlayer : public QObject {
    Q_OBJECT
private slots:
    // First: nothing in this process has loaded the module yet.
    void nothingIsLoadedUntilAFileIsOpened()
    {
        // Holds only while no earlier slot has loaded the module, so this slot must keep running
        // first in the process.
        QVERIFY2(QFileInfo::exists(realModule()), qPrintable(realModule()));
        QVERIFY(!mapped("libQt6Multimedia"));
        QTemporaryDir dir;
        vp::ModuleMediaPlayer player(realModule());
        // Calls on a player with nothing open must neither crash nor load the module.
        player.close();
        player.pause();
        player.stop();
        player.seek(100);
        QVERIFY(!player.play());
        QCOMPARE(player.positionMs(), 0);
        // An empty name and a file that is not there both fail before any loading; the requested
        // name is still kept.
        QVERIFY(!player.open(QString()));
        QVERIFY(!player.open(dir.filePath(QStringLiteral("missing.wav"))));
        QCOMPARE(player.fileName(), dir.filePath(QStringLiteral("missing.wav")));
        QVERIFY(!player.hasBackend());
        QVERIFY(!mapped(vp::kMediaModuleFileName));
        QVERIFY(!mapped("libQt6Multimedia"));

        const QString wav = dir.filePath(QStringLiteral("beep.wav"));
        QVERIFY(vptest::writeWav(wav, 200));
        // The result of open is not checked: the backend may be unable to play here, and only the
        // loading is under test.
        player.open(wav);
        QVERIFY(player.hasBackend());
        QVERIFY(mapped(vp::kMediaModuleFileName));
        QVERIFY(mapped("libQt6Multimedia"));
    }

    void aModuleThatCannotBeLoadedFailsEveryOpen_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QByteArray>("reason");
        // Each reason is a substring expected in the single message printed on stderr.
        QTest::newRow("no file") << QStringLiteral("missing.so") << QByteArray("No such file");
        QTest::newRow("text, not a shared object")
            << QStringLiteral("text") << QByteArray("invalid ELF header");
        QTest::newRow("empty file") << QStringLiteral("empty") << QByteArray("too short");
        QTest::newRow("a shared object without the factory")
            << QStringLiteral(VP_TEST_MODULE_DIR "/vp-test-media-no-factory.so")
            << QByteArray("has no vp_media_module_create_player");
        QTest::newRow("a module of another build")
            << QStringLiteral(VP_TEST_MODULE_DIR "/vp-test-media-refusing.so")
            << QByteArray("another build");
    }
    void aModuleThatCannotBeLoadedFailsEveryOpen()
    {
        QFETCH(QString, module);
        QFETCH(QByteArray, reason);
        QTemporaryDir dir;
        // "text" and "empty" are markers replaced by files made here; absolute paths are used as
        // given, and other names point into the temporary folder, where they do not exist.
        if (module == QLatin1String("text"))
            QVERIFY(vptest::writeFile(module = dir.filePath(QStringLiteral("text.so")),
                                      QByteArray("not a shared object\n").repeated(10)));
        else if (module == QLatin1String("empty"))
            QVERIFY(vptest::writeFile(module = dir.filePath(QStringLiteral("empty.so")), {}));
        else if (!module.startsWith(QLatin1Char('/')))
            module = dir.filePath(module);
        const QString wav = dir.filePath(QStringLiteral("alarm.wav"));
        QVERIFY(vptest::writeWav(wav, 200));

        // The capture starts before the player exists, so anything the failed load prints is
        // caught.
        StderrCapture err(dir.filePath(QStringLiteral("stderr.txt")));
        vp::ModuleMediaPlayer player(module);
        QSignalSpy failed(&player, &vp::MediaPlayer::errorOccurred);
        QVERIFY(!player.open(wav));
        QVERIFY(!player.isOpen());
        QVERIFY(!player.isLoading());
        QVERIFY(!player.play());
        QCOMPARE(player.lengthMs(), 0);
        QCOMPARE(player.positionMs(), 0);
        QVERIFY(!player.hasBackend());
        // Tried again, and by a second player (the file chooser's preview):
        // the same answer, and the reason is not repeated.
        QVERIFY(!player.open(wav));
        vp::ModuleMediaPlayer preview(module);
        QVERIFY(!preview.open(wav));
        player.close();
        QVERIFY(player.fileName().isEmpty());
        const QByteArray said = err.finish();
        // Three opens by two players give exactly one prefixed line: the reason is printed once,
        // not per open or per player.
        QCOMPARE(said.count("vantoro-pendl: "), 1);
        QVERIFY2(said.contains(reason), said.constData());
        QVERIFY2(said.contains("sounds and videos do not play"), said.constData());
        // A module that cannot be loaded is reported on stderr only, never through errorOccurred.
        QVERIFY(failed.isEmpty());
    }

    void theModulesPlayerPlaysThroughTheStandIn()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.wav"));
        const QString second = dir.filePath(QStringLiteral("second.wav"));
        QVERIFY(vptest::writeWav(first, 700));
        QVERIFY(vptest::writeWav(second, 300));
        vp::ModuleMediaPlayer player(realModule());
        // A tick while the file loads sees the player busy and cannot
        // replace the media.
        bool opening = false;
        bool firedWhileOpening = false;
        bool sawLoading = false;
        // Starts true, so the check below fails unless the nested open really ran and returned
        // false.
        bool nestedOpened = true;
        // The zero timer fires during open only if open runs an event loop while loading;
        // otherwise it fires later, sees opening false and does nothing.
        QTimer::singleShot(0, this, [&] {
            firedWhileOpening = opening;
            sawLoading = player.isLoading();
            if (opening)
                nestedOpened = player.open(second);
        });
        opening = true;
        const bool opened = player.open(first);
        opening = false;
        // Not being able to open a WAV file is a limit of the machine's backend, so the test is
        // skipped rather than failed.
        if (!opened)
            QSKIP("The media backend cannot open a WAV file on this machine.");
        QVERIFY(player.isOpen());
        QCOMPARE(player.fileName(), first);
        if (firedWhileOpening) {
            QVERIFY(sawLoading);
            QVERIFY(!nestedOpened);
        }
        // Allows 60 ms either way around the 700 ms written into the file.
        QVERIFY2(qAbs(player.lengthMs() - 700) <= 60,
                 qPrintable(QStringLiteral("length %1 ms").arg(player.lengthMs())));

        const vptest::PlayedToEnd played = vptest::playToEnd(player);
        QVERIFY(played.started);
        // No ending with errors reported means the backend cannot play here and the test is
        // skipped; no ending and no error is a real failure.
        if (played.endings == 0) {
            if (!played.errors.isEmpty())
                QSKIP(qPrintable(
                    QStringLiteral("The backend cannot play here: %1").arg(played.errors.first())));
            QFAIL("the end of the media did not come through");
        }
        QCOMPARE(played.endings, 1);
        // At the end the position must be within 55 ms of the length.
        QVERIFY(player.positionMs() >= player.lengthMs() - 55);
        player.close();
        QVERIFY(!player.isOpen());
        QVERIFY(player.fileName().isEmpty());
        QCOMPARE(player.lengthMs(), 0);
    }
};

QTEST_MAIN(TestModuleMediaPlayer)
#include "tst_modulemediaplayer.moc"
