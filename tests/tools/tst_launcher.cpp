// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher: what kind an entry is, what the desktop is asked to do with
// it, its file, drops on the clock, and its icons.
#include "fakes/FakeFileIconSource.h"
#include "fakes/FakeShellService.h"
#include "platform/FileIconSource.h"
#include "platform/ShellService.h"
#include "platform/linux/ThemeFileIconSource.h"
#include "settings/TextFile.h"
#include "tools/LauncherEntry.h"
#include "tools/LauncherIcons.h"
#include "tools/LauncherList.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace vp;

// Tests the launcher: how an entry is classed as program, web, mail or other, which shell call
// running it makes, how its list file s001Laun.dat is read and written, how dropped files are
// sorted and refused, and how its small icons are built. Each test makes its own FakeShellService
// and FakeFileIconSource, which record calls or return icons set up in that test, so results
// depend only on what the test shows. initTestCase creates a temporary folder of real files once
// for the run. Rows write "{dir}" where that folder's path belongs, and at() fills it in before
// use. The three metatype declarations let these enum types serve as QTest data columns.
Q_DECLARE_METATYPE(vp::LauncherKind)
Q_DECLARE_METATYPE(vp::FakeShellService::Kind)
Q_DECLARE_METATYPE(vp::DropResult::Outcome)

class TestLauncher : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run. It lives as long as the test object, so paths built from it
    // stay valid in every test.
    QTemporaryDir dir_;
    QString at(const QString &entry) const
    {
        // replace() changes its own object, and entry is const, so the work is done on a copy.
        QString s = entry;
        return s.replace(QLatin1String("{dir}"), dir_.path());
    }
    // Creates or overwrites a file in the shared folder. An executable gets a shell line and the
    // owner-execute bit, which the kind rows rely on to tell "tool" and "httpd" from documents. A
    // failed open is recorded as a failure and returns from this helper only.
    void touch(const QString &name, bool executable = false)
    {
        QFile f(dir_.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(executable ? "#!/bin/sh\n" : "text\n");
        f.close();
        // The file's existing permission bits are kept and only owner-execute is added.
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // Gives an empty array when the file can't be opened, so a missing file compares as empty
    // content.
    QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // numbered(3) gives entry0, entry1, entry2. Because numbered(k) is a prefix of numbered(n) for
    // k below n, expected lists are built by appending to it.
    static QStringList numbered(int n)
    {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list << QStringLiteral("entry%1").arg(i);
        return list;
    }
    // Opaque pictures of one colour, so a single pixel read later shows which picture the launcher
    // chose.
    static QImage solid(QColor colour)
    {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    static QIcon iconOf(QColor colour)
    {
        QPixmap pixmap(32, 32);
        pixmap.fill(colour);
        return QIcon(pixmap);
    }
    // The icon rows expect red for web entries, green for mail, blue for anything without its own
    // icon, and white where transparency shows through.
    static LauncherChips colouredChips()
    {
        return {solid(Qt::white), solid(Qt::red), solid(Qt::green), solid(Qt::blue)};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        touch(QStringLiteral("me@home.txt"));
        touch(QStringLiteral("notes.txt"));
        touch(QStringLiteral("bare.txt"));
        touch(QStringLiteral("tool"), true);
        touch(QStringLiteral("plaintool"), true);
        touch(QStringLiteral("httpd"), true);
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("folder")));
    }

    // The rows expect ".exe" to count in any case, and only as the last extension, even when
    // followed by more characters ("tool.exe5"). A folder named with .exe does not count.
    void kinds_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<LauncherKind>("kind");
        QTest::newRow("exe, no file") << "/opt/app/editor.exe" << LauncherKind::Program;
        QTest::newRow("EXE in capitals") << "{dir}/SETUP.EXE" << LauncherKind::Program;
        QTest::newRow("extension begins with .exe") << "tool.exe5" << LauncherKind::Program;
        QTest::newRow(".exe not the last extension") << "report.exe.txt" << LauncherKind::Other;
        QTest::newRow(".exe in a folder name") << "/a/dir.exe/readme" << LauncherKind::Other;
        QTest::newRow("executable file") << "{dir}/tool" << LauncherKind::Program;
        QTest::newRow("existing executable named http") << "{dir}/httpd" << LauncherKind::Program;
        QTest::newRow("plain file") << "{dir}/notes.txt" << LauncherKind::Other;
        QTest::newRow("folder") << "{dir}/folder" << LauncherKind::Other;
        QTest::newRow("http") << "http://example.com/" << LauncherKind::Web;
        QTest::newRow("HTTP in capitals") << "HTTP://EXAMPLE.COM/" << LauncherKind::Web;
        QTest::newRow("https") << "https://example.com/" << LauncherKind::Web;
        QTest::newRow("ttp") << "ttp://example.com/" << LauncherKind::Web;
        QTest::newRow("web with @") << "http://user@example.com/" << LauncherKind::Web;
        // A web address ending in .exe is still Web, so the web check wins over the extension.
        QTest::newRow("web address of an .exe")
            << "http://example.com/setup.exe" << LauncherKind::Web;
        // Mail needs at least two characters after the @: "ab@cd" is Mail, while "abc@d", "a@b"
        // and "abcd@" are Other.
        QTest::newRow("mail") << "user@example.com" << LauncherKind::Mail;
        QTest::newRow("@ third from the end") << "ab@cd" << LauncherKind::Mail;
        QTest::newRow("@ second from the end") << "abc@d" << LauncherKind::Other;
        QTest::newRow("three characters, @ in the middle") << "a@b" << LauncherKind::Other;
        QTest::newRow("@ last") << "abcd@" << LauncherKind::Other;
        // An existing file whose name holds an @ stays Other, so the file check comes before the
        // mail rule.
        QTest::newRow("existing file with @") << "{dir}/me@home.txt" << LauncherKind::Other;
        QTest::newRow("empty") << "" << LauncherKind::Other;
    }
    void kinds()
    {
        QFETCH(QString, entry);
        QFETCH(LauncherKind, kind);
        FakeShellService shell;
        QCOMPARE(launcherKindOf(at(entry), shell), kind);
    }

    // The rows expect programs to be started with their folder, meaning the path up to and
    // including the last slash, or an empty folder when there is no slash. Web, mail and
    // everything else go through unchanged, keeping spaces and case, with an empty folder.
    void running_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<FakeShellService::Kind>("call");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("folder");
        using K = FakeShellService::Kind;
        QTest::newRow("program in its folder")
            << "/opt/app/editor.exe" << K::StartProgram << "/opt/app/editor.exe"
            << "/opt/app/";
        QTest::newRow("program without folder") << "editor.exe" << K::StartProgram << "editor.exe"
                                                << "";
        QTest::newRow("executable file") << "{dir}/tool" << K::StartProgram << "{dir}/tool"
                                         << "{dir}/";
        QTest::newRow("web as it is")
            << "http://example.com/a b" << K::OpenDocument << "http://example.com/a b"
            << "";
        QTest::newRow("ttp as it is")
            << "ttp://example.com/" << K::OpenDocument << "ttp://example.com/"
            << "";
        QTest::newRow("web .exe") << "HTTP://example.com/setup.exe" << K::OpenDocument
                                  << "HTTP://example.com/setup.exe"
                                  << "";
        QTest::newRow("web with @")
            << "http://user@example.com/" << K::OpenDocument << "http://user@example.com/"
            << "";
        QTest::newRow("mail") << "user@example.com" << K::OpenMail << "user@example.com"
                              << "";
        // An entry the kind rules call Other is opened as a document, even though it has an @.
        QTest::newRow("a@b is no mail") << "a@b" << K::OpenDocument << "a@b"
                                        << "";
        QTest::newRow("file with @")
            << "{dir}/me@home.txt" << K::OpenDocument << "{dir}/me@home.txt"
            << "";
        QTest::newRow("document") << "{dir}/notes.txt" << K::OpenDocument << "{dir}/notes.txt"
                                  << "";
        QTest::newRow("folder") << "{dir}/folder" << K::OpenDocument << "{dir}/folder"
                                << "";
        // A path that names nothing still goes to OpenDocument, so nothing here checks that the
        // path exists first.
        QTest::newRow("names nothing")
            << "/no/such/thing.txt" << K::OpenDocument << "/no/such/thing.txt"
            << "";
    }
    // Exactly one shell call per run is expected. Target and folder also go through at(), so
    // "{dir}/" becomes the temporary path with its trailing slash.
    void running()
    {
        QFETCH(QString, entry);
        QFETCH(FakeShellService::Kind, call);
        QFETCH(QString, target);
        QFETCH(QString, folder);
        FakeShellService shell;
        runLauncherEntry(at(entry), shell);
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0], (FakeShellService::Call{call, at(target), at(folder)}));
    }

    // The return value follows the shell's success: true at first, then false for mail and for a
    // program once fail is set. Three recorded calls show the failing calls were still made, not
    // skipped.
    void failedOpeningIsReported()
    {
        FakeShellService shell;
        QVERIFY(runLauncherEntry(QStringLiteral("user@example.com"), shell));
        shell.fail = true;
        QVERIFY(!runLauncherEntry(QStringLiteral("user@example.com"), shell));
        QVERIFY(!runLauncherEntry(QStringLiteral("/opt/app/tool.exe"), shell));
        QCOMPARE(shell.calls.size(), 3);
    }

    // The blank entry survives as an empty line. The saved bytes are UTF-8 with CRLF after every
    // entry, the last included, and no leading mark. Loading into a list that holds "stale"
    // replaces it entirely.
    void fileRoundTrip()
    {
        QTemporaryDir folder;
        LauncherList list;
        const QStringList entries{QStringLiteral("/usr/bin/editor"), QString(),
                                  QStringLiteral("/home/u/日本語 メモ.txt"),
                                  QStringLiteral("http://example.com/")};
        list.setEntries(entries);
        QVERIFY(list.save(folder.path()));
        const QByteArray bytes = readAll(folder.filePath(QStringLiteral("s001Laun.dat")));
        QCOMPARE(bytes, QStringLiteral("/usr/bin/editor\r\n\r\n/home/u/日本語 メモ.txt\r\n"
                                       "http://example.com/\r\n")
                            .toUtf8());
        LauncherList again;
        again.setEntries({QStringLiteral("stale")});
        again.load(folder.path());
        QCOMPARE(again.entries(), entries);
    }

    // Reading accepts bare line feeds and a missing final line end. A final CRLF ends the last
    // line rather than starting an empty one, so "\r\na\r\n\r\n" gives three entries. An empty
    // file gives none, and a leading UTF-8 mark is not part of the first entry.
    void fileReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("line feeds only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("blank lines are entries")
            << QByteArray("\r\na\r\n\r\n") << QStringList{"", "a", ""};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n")
                                    << QStringList{QString::fromUtf8("\xC3\xA9t\xC3\xA9")};
    }
    void fileReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        // load() is given the folder and finds the file by the fixed name s001Laun.dat inside it.
        QTemporaryDir folder;
        QFile f(folder.filePath(QStringLiteral("s001Laun.dat")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        LauncherList list;
        list.load(folder.path());
        QCOMPARE(list.entries(), entries);
    }

    // A missing file clears the entries the list already had instead of keeping them.
    void missingFileGivesEmptyList()
    {
        QTemporaryDir folder;
        LauncherList list;
        list.setEntries({QStringLiteral("old")});
        list.load(folder.path());
        QVERIFY(list.isEmpty());
    }

    // The file is written as UTF-16LE before loading. The saved bytes must equal encodeText of the
    // new text in that same encoding, so the encoding found on load is reused on save.
    void byteOrderMarkIsWrittenBack()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("s001Laun.dat"));
        QVERIFY(writeTextLines(path, {QStringLiteral("a")}, TextEncoding::Utf16LE));
        LauncherList list;
        list.load(folder.path());
        list.setEntries({QStringLiteral("a"), QStringLiteral("b")});
        QVERIFY(list.save(folder.path()));
        QCOMPARE(readAll(path), encodeText(QStringLiteral("a\r\nb\r\n"), TextEncoding::Utf16LE));
    }

    // A hand-made file of more than a hundred lines: the first hundred are the
    // list; the rest survive in the file until the list is changed.
    void moreThanHundredLines()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("s001Laun.dat"));
        QVERIFY(writeTextLines(path, numbered(105), TextEncoding::Utf8));
        const QByteArray original = readAll(path);

        LauncherList list;
        list.load(folder.path());
        QCOMPARE(list.entries(), numbered(100));
        // Saving an unchanged list leaves the file byte for byte as it was, the five extra lines
        // included.
        QVERIFY(list.save(folder.path()));
        QCOMPARE(readAll(path), original);

        QStringList changed = numbered(100);
        changed.removeLast();
        list.setEntries(changed);
        // Once the entries change, the rewritten file holds exactly the 99 entries, and the extra
        // lines are gone.
        QVERIFY(list.save(folder.path()));
        DecodedText text;
        QVERIFY(readTextFile(path, &text));
        QCOMPARE(splitLines(text.text), changed);
    }

    // A file one byte over maxFileSize loads as an empty list. Saving that unchanged list leaves
    // the file at its old size. Only after the entries change does save overwrite it with "a\r\n".
    void oversizedFileIsLeftAlone()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("s001Laun.dat"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(LauncherList::maxFileSize + 1));
        f.close();
        LauncherList list;
        list.load(folder.path());
        QVERIFY(list.isEmpty());
        QVERIFY(list.save(folder.path()));
        QCOMPARE(QFileInfo(path).size(), LauncherList::maxFileSize + 1);
        list.setEntries({QStringLiteral("a")});
        QVERIFY(list.save(folder.path()));
        QCOMPARE(readAll(path), QByteArray("a\r\n"));
    }

    // save() returns false when the folder doesn't exist, so it does not create missing folders.
    void saveIntoMissingFolderFails()
    {
        LauncherList list;
        list.setEntries({QStringLiteral("a")});
        QVERIFY(!list.save(dir_.filePath(QStringLiteral("no/such/folder"))));
    }

    // The list holds 100 entries. The 99 + 2 row is refused although the skin would not add an
    // entry, so the limit counts every dropped file. Names ending in .gm1 are Skin and .str are
    // Language, in any case and judged on the file name only. Everything else becomes a new entry,
    // in the order dropped. A line feed or carriage return in any name refuses the whole drop.
    void drops_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<DropResult::Outcome>("outcome");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QString>("uses"); // S skin, L language, E launcher entry
        using O = DropResult::Outcome;
        QTest::newRow("99 + 2 refused whole, skin included")
            << 99 << QStringList{"/d/notes.txt", "/d/skin.gm1"} << O::LauncherFull << QStringList{}
            << "";
        QTest::newRow("99 + 1 taken") << 99 << QStringList{"/d/notes.txt"} << O::Accepted
                                      << QStringList{"/d/notes.txt"} << "E";
        QTest::newRow("98 + 2 fills the list") << 98 << QStringList{"/d/a", "/d/b"} << O::Accepted
                                               << QStringList{"/d/a", "/d/b"} << "EE";
        QTest::newRow("100 + 1 refused")
            << 100 << QStringList{"/d/lang.str"} << O::LauncherFull << QStringList{} << "";
        QTest::newRow("sorted by extension, any case, names unchanged")
            << 0 << QStringList{"/d/Night.GM1", "/d/notes.txt", "/d/jp.Str", "/d/tool"}
            << O::Accepted << QStringList{"/d/notes.txt", "/d/tool"} << "SELE";
        QTest::newRow("extension of the file name only")
            << 0 << QStringList{"/d/x.gm1/readme", "/d/archive.gm1.bak"} << O::Accepted
            << QStringList{"/d/x.gm1/readme", "/d/archive.gm1.bak"} << "EE";
        // One entry is one line of the launcher file: a name with a line
        // break would come back as two entries.
        QTest::newRow("a line break refuses the whole drop")
            << 3 << QStringList{"/d/a.txt", "/d/two\nlines.txt"} << O::LineBreak << QStringList{}
            << "";
        QTest::newRow("a carriage return too, skin included")
            << 0 << QStringList{"/d/skin\r.gm1"} << O::LineBreak << QStringList{} << "";
    }
    // The list must end as the existing entries plus the added ones, and unchanged when refused.
    // result.files gives one letter per file in its own order, and each path must come from the
    // drop.
    void drops()
    {
        QFETCH(int, existing);
        QFETCH(QStringList, dropped);
        QFETCH(DropResult::Outcome, outcome);
        QFETCH(QStringList, added);
        QFETCH(QString, uses);
        LauncherList list;
        list.setEntries(numbered(existing));
        const DropResult result = list.acceptDrop(dropped);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(list.entries(), numbered(existing) + added);
        QString gotUses;
        for (const DroppedFile &file : result.files) {
            gotUses += file.use == DroppedFile::Use::Skin       ? QLatin1Char('S')
                       : file.use == DroppedFile::Use::Language ? QLatin1Char('L')
                                                                : QLatin1Char('E');
            QVERIFY(dropped.contains(file.path));
        }
        QCOMPARE(gotUses, uses);
    }

    // Web and mail get their chip even when the address ends in .exe. Programs and files get their
    // own icon when the source has one, and the blue missing chip otherwise, also when the path is
    // gone or empty.
    void icons_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("web") << "http://example.com/" << QColor(Qt::red);
        QTest::newRow("ttp") << "ttp://example.com/" << QColor(Qt::red);
        QTest::newRow("web .exe") << "http://example.com/setup.exe" << QColor(Qt::red);
        QTest::newRow("mail") << "user@example.com" << QColor(Qt::green);
        QTest::newRow("program's own icon") << "{dir}/tool" << QColor(Qt::magenta);
        QTest::newRow("program without icon") << "{dir}/plaintool" << QColor(Qt::blue);
        QTest::newRow("program that is gone") << "/opt/gone/editor.exe" << QColor(Qt::blue);
        QTest::newRow("file's icon") << "{dir}/notes.txt" << QColor(Qt::yellow);
        QTest::newRow("file without icon") << "{dir}/bare.txt" << QColor(Qt::blue);
        QTest::newRow("file with @") << "{dir}/me@home.txt" << QColor(Qt::blue);
        QTest::newRow("names nothing") << "/no/such/file.txt" << QColor(Qt::blue);
        QTest::newRow("empty") << "" << QColor(Qt::blue);
    }
    // Only tool and notes.txt get icons here. Both the centre and a corner pixel are checked, so
    // the chosen picture must fill the whole 16 by 16 square.
    void icons()
    {
        QFETCH(QString, entry);
        QFETCH(QColor, colour);
        FakeShellService shell;
        FakeFileIconSource source;
        source.programIcons.insert(at(QStringLiteral("{dir}/tool")), iconOf(Qt::magenta));
        source.fileIcons.insert(at(QStringLiteral("{dir}/notes.txt")), iconOf(Qt::yellow));
        const QList<QImage> icons = buildLauncherIcons({at(entry)}, source, shell, colouredChips());
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons[0].size(), QSize(16, 16));
        QCOMPARE(icons[0].pixelColor(8, 8), colour);
        QCOMPARE(icons[0].pixelColor(0, 15), colour);
    }

    // The source icon is black on top and transparent below. At 16 pixels, row 2 lies in the black
    // half and row 13 in the transparent half, where the white background shows.
    void iconTransparencyShowsWhite()
    {
        QPixmap half(32, 32);
        half.fill(Qt::transparent);
        QPainter(&half).fillRect(0, 0, 32, 16, Qt::black);
        FakeShellService shell;
        FakeFileIconSource source;
        const QString file = at(QStringLiteral("{dir}/notes.txt"));
        source.fileIcons.insert(file, QIcon(half));
        const QImage icon = launcherPicture(file, 16, source, shell, colouredChips());
        QCOMPARE(icon.pixelColor(8, 2), QColor(Qt::black));
        QCOMPARE(icon.pixelColor(8, 13), QColor(Qt::white));
    }

    // With chips that hold no pictures, the result is still a 16 by 16 square, white throughout.
    void iconsWithoutResourcesStayWhite()
    {
        FakeShellService shell;
        FakeFileIconSource source;
        const QImage icon =
            launcherPicture(QStringLiteral("/no/such/file"), 16, source, shell, LauncherChips{});
        QCOMPARE(icon.size(), QSize(16, 16));
        QCOMPARE(icon.pixelColor(3, 12), QColor(Qt::white));
    }

    // One icon per entry, in list order. A single refresh for three entries shows the source is
    // refreshed once per build, not once per entry.
    void iconsFollowTheListAndRescan()
    {
        FakeShellService shell;
        FakeFileIconSource source;
        const QList<QImage> icons =
            buildLauncherIcons({QStringLiteral("http://a/"), QStringLiteral("x@example.com"),
                                QStringLiteral("nothing")},
                               source, shell, colouredChips());
        QCOMPARE(icons.size(), 3);
        QCOMPARE(icons[1].pixelColor(8, 8), QColor(Qt::green));
        QCOMPARE(source.refreshes, 1);
    }

    // fromResources must give four 32 by 32 pictures with a white background. buildLauncherIcons
    // without chips must match launcherPicture with those loaded chips at 16 pixels, and web, mail
    // and missing must all look different.
    void shippedPicturesAreFound()
    {
        const LauncherChips chips = LauncherChips::fromResources();
        for (const QImage &chip : {chips.background, chips.web, chips.mail, chips.missing})
            QCOMPARE(chip.size(), QSize(32, 32));
        QCOMPARE(chips.background.pixelColor(3, 3), QColor(Qt::white));
        FakeShellService shell;
        FakeFileIconSource source;
        const QList<QImage> icons = buildLauncherIcons(
            {QStringLiteral("http://a/"), QStringLiteral("x@example.com"), QStringLiteral("/none")},
            source, shell);
        QCOMPARE(icons[0], launcherPicture(QStringLiteral("http://a/"), 16, source, shell, chips));
        QVERIFY(icons[0] != icons[1]);
        QVERIFY(icons[0] != icons[2]);
        QVERIFY(icons[1] != icons[2]);
    }

    // The desktop's own icons: whatever the theme, files and programs get one.
    void desktopIconsForFilesAndPrograms()
    {
        // This uses the desktop theme rather than a prepared source, and only non-null icons are
        // required, so the test holds under any theme. Asking again after refresh must still give
        // an icon.
        ThemeFileIconSource source;
        QVERIFY(!source.fileIcon(at(QStringLiteral("{dir}/notes.txt"))).isNull());
        QVERIFY(!source.programIcon(at(QStringLiteral("{dir}/plaintool"))).isNull());
        source.refresh();
        QVERIFY(!source.programIcon(at(QStringLiteral("{dir}/plaintool"))).isNull());
    }

    void optionsPreviewSize()
    {
        FakeShellService shell;
        FakeFileIconSource source;
        const QImage icon =
            launcherPicture(QStringLiteral("ttp://x/"), 32, source, shell, colouredChips());
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.pixelColor(31, 31), QColor(Qt::red));
    }
};

// Supplies main and creates the Qt application object that QPixmap and the icon lookups need
// before any test runs.
QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
