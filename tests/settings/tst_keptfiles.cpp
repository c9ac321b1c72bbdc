// SPDX-License-Identifier: GPL-3.0-or-later
// Kept files the clock did not change are never rewritten, bytes it could
// not decode are never overwritten silently, and files past their ceiling
// are not read and are left as they are; the user hears of each once.
#include "TestSupport.h"
#include "settings/IniFile.h"
#include "settings/KeptTextFile.h"
#include "settings/SettingsFile.h"
#include "settings/UserNotes.h"
#include "timers/TimerFiles.h"
#include "tools/LauncherList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vp;
using vptest::readFile;
using vptest::writeFile;

namespace {

void makeLarge(const QString &path, qint64 size)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[data]\r\nclipRecCount=3\r\n");
    QVERIFY(f.resize(size));
}

// Neither UTF-8 nor Shift_JIS.
const QByteArray
    kJunk("0000000_1_07_30_00_0_00_01_0000_0000_0000_\xff\xfe\xfd\x80\x81\r\nabc\xc3\r\n", 51);
// UTF-16 LE with a mark and an odd byte at the end.
const QByteArray kOddUtf16("\xff\xfe"
                           "a\0b\0\r\0\n\0c\0x",
                           13);

} // namespace

class TestKeptFiles : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        notes_.clear();
        setUserNoteSink([this](const QStringList &n) { notes_ += n; });
    }
    void cleanup() { setUserNoteSink({}); }

    void unchangedFilesStayByteIdentical_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("junk timer list") << QStringLiteral("s001Stan.dat") << kJunk;
        QTest::newRow("odd UTF-16 timer list") << QStringLiteral("s001Cont.dat") << kOddUtf16;
        QTest::newRow("junk launcher list") << QStringLiteral("s001Laun.dat") << kJunk;
        QTest::newRow("odd UTF-16 launcher list") << QStringLiteral("s001Laun.dat") << kOddUtf16;
        QTest::newRow("Shift_JIS timer list")
            << QStringLiteral("s002Sche.dat") << QByteArray("abc\x93\xFA\x96\x7B\n");
        QTest::newRow("LF line ends") << QStringLiteral("s001Peri.dat") << QByteArray("a\nb\n");
    }
    void unchangedFilesStayByteIdentical()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        writeFile(path, bytes);
        TimerLists lists;
        loadTimerLists(dir.path(), lists);
        LauncherList launcher;
        launcher.load(dir.path());
        QVERIFY(saveTimerLists(dir.path(), lists));
        QVERIFY(launcher.save(dir.path()));
        QCOMPARE(readFile(path), bytes);
        // No copy of it appeared, and no U+FFFD entry or line was added.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.undecodable*")}, QDir::Files),
                 QStringList());
        QVERIFY(notes_.isEmpty());
    }

    // Changed after all: the undecodable original is kept aside first.
    void changedUndecodableFileKeepsItsOriginal()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s001Stan.dat"));
        writeFile(path, kJunk);
        TimerLists lists;
        loadTimerLists(dir.path(), lists);
        lists[TimerKind::Standard].append(QStringLiteral("new line"));
        QVERIFY(saveTimerLists(dir.path(), lists));
        QCOMPARE(readFile(path + QStringLiteral(".undecodable")), kJunk);
        QVERIFY(readFile(path).endsWith("new line\r\n"));
        QCOMPARE(notes_.size(), 1);
        QVERIFY(notes_.first().contains(QStringLiteral("s001Stan.dat.undecodable")));

        // Written whole now: the next change just replaces it.
        lists[TimerKind::Standard].append(QStringLiteral("another"));
        QVERIFY(saveTimerLists(dir.path(), lists));
        QVERIFY(!QFile::exists(path + QStringLiteral(".undecodable.2")));
    }

    void settingsWithUndecodableBytesAreKeptAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(kSettingsFileName));
        const QByteArray junk = "[data]\r\nclipRecCount=7\r\nnote=\xff\xfe\x80\r\n";
        writeFile(path, junk);
        SettingsFile file(path);
        ClockSettings s = file.load(ScreenLayout{});
        QCOMPARE(s.clipRecCount, 7);
        QVERIFY(file.saveSettings(&s, ScreenLayout{}, QPoint(1, 2), nullptr));
        QCOMPARE(readFile(path + QStringLiteral(".undecodable")), junk);
        QCOMPARE(file.load(ScreenLayout{}).clipRecCount, 7);
    }

    // A settings file saved again with the same values is not rewritten.
    void sameSettingsAreNotRewritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(kSettingsFileName));
        SettingsFile file(path);
        ClockSettings s;
        QVERIFY(file.saveSettings(&s, ScreenLayout{}, QPoint(5, 6), nullptr));
        const FileStamp first = FileStamp::of(path);
        QTest::qWait(20);
        QVERIFY(file.saveSettings(&s, ScreenLayout{}, QPoint(5, 6), nullptr));
        QCOMPARE(FileStamp::of(path), first);
        QVERIFY(file.saveSettings(&s, ScreenLayout{}, QPoint(7, 6), nullptr));
        QVERIFY(!(FileStamp::of(path) == first));
    }

    void oversizedFilesAreLeftAlone()
    {
        QTemporaryDir dir;
        const QString settingsPath = dir.filePath(QString::fromLatin1(kSettingsFileName));
        makeLarge(settingsPath, kMaxSettingsFileBytes + 1);
        const QString timerPath = dir.filePath(QStringLiteral("s001Stan.dat"));
        makeLarge(timerPath, kMaxTimerFileBytes + 1);
        const QString languagePath = dir.filePath(QStringLiteral("big.str"));
        makeLarge(languagePath, kMaxLanguageFileBytes + 1);

        SettingsFile settings(settingsPath);
        ClockSettings s = settings.load(ScreenLayout{});
        QCOMPARE(s.clipRecCount, ClockSettings().clipRecCount); // the default, not 3
        s.clipRecCount = 50;
        QVERIFY(settings.saveSettings(&s, ScreenLayout{}, QPoint(1, 1), nullptr));
        QVERIFY(settings.savePosition(&s, ScreenLayout{}, QPoint(2, 2), nullptr));
        QCOMPARE(QFileInfo(settingsPath).size(), kMaxSettingsFileBytes + 1);

        TimerLists lists;
        loadTimerLists(dir.path(), lists);
        QVERIFY(lists[TimerKind::Standard].isEmpty());
        QVERIFY(saveTimerLists(dir.path(), lists));
        QCOMPARE(QFileInfo(timerPath).size(), kMaxTimerFileBytes + 1);

        IniFile language;
        QVERIFY(!language.load(languagePath, nullptr, kMaxLanguageFileBytes));
        QVERIFY(language.tooLarge());
        QVERIFY(!language.hasSection(QStringLiteral("data")));

        // Told once each, however often the file is met.
        settings.load(ScreenLayout{});
        QCOMPARE(notes_.size(), 3);
        for (const QString &note : notes_)
            QVERIFY2(note.contains(QLatin1String("larger than")), qPrintable(note));
    }

    // A kept file the user linked elsewhere is written through to its target
    // when it changes, like an editor does; the link stays, the target keeps
    // its mode, and an unchanged list leaves the target alone.
    void linkedFilesAreWrittenThrough()
    {
        QTemporaryDir dir, elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("alarms.txt"));
        writeFile(target, "one\ntwo\n");
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(target, mode));
        const QString link = dir.filePath(QStringLiteral("s001Stan.dat"));
        QVERIFY(QFile::link(target, link));

        TimerLists lists;
        loadTimerLists(dir.path(), lists);
        QCOMPARE(lists[TimerKind::Standard], (QStringList{"one", "two"}));
        QVERIFY(saveTimerLists(dir.path(), lists));
        QCOMPARE(readFile(target), QByteArray("one\ntwo\n"));

        lists[TimerKind::Standard].append(QStringLiteral("three"));
        QVERIFY(saveTimerLists(dir.path(), lists));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(target), QByteArray("one\r\ntwo\r\nthree\r\n"));
        QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 mode);
    }

private:
    QStringList notes_;
};

QTEST_GUILESS_MAIN(TestKeptFiles)
#include "tst_keptfiles.moc"
