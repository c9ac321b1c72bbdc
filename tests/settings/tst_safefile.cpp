// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "FileSizeLimit.h"
#include "TestSupport.h"

#include "settings/SafeFile.h"
#include "settings/TextFile.h"

#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using vp::TextEncoding;
using vptest::readFile;
using vptest::writeFile;

namespace {

using vptest::FileSizeLimit;

} // namespace

// The first group drives writeFileAtomically and removeFile on real files in temporary folders.
// The second group checks encoding detection in decodeText, writeTextLines with readTextFile,
// splitLines, and that decodeLines equals decodeText followed by splitLines.
class TestSafeFile : public QObject {
    Q_OBJECT
private slots:
    void replacesContents();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void keepsPermissionsOfExistingFile();
    void writesThroughSymbolicLink();
    void writesThroughChainsOfLinks_data();
    void writesThroughChainsOfLinks();
    void linkLoopIsRefused();
    void removeFileToleratesMissing();

    void decodes_data();
    void decodes();
    void encodesBack_data();
    void encodesBack();
    void splitsLines_data();
    void splitsLines();
    void readsLinesAsDecodeThenSplit_data();
    void readsLinesAsDecodeThenSplit();
};

void TestSafeFile::replacesContents()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s003All.dat"));
    writeFile(path, "old contents that are longer than the new ones");
    QString error;
    QVERIFY2(vp::writeFileAtomically(path, "new", &error), qPrintable(error));
    QCOMPARE(readFile(path), QByteArray("new"));
    // Shorter contents replace the file whole, and only the target is listed, hidden files
    // included, so no temporary stayed behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"s003All.dat"});
}

// Each row makes the write fail a different way; in every case the old bytes must stay and no
// temporary may be left beside them.
void TestSafeFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("disk full") << "limit";
    QTest::newRow("folder is a file") << "notfolder";
    QTest::newRow("target is a folder") << "folder";
    QTest::newRow("read-only folder") << "readonly";
    QTest::newRow("read-only file") << "readonlyfile";
}

void TestSafeFile::failedWriteKeepsOldFile()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(sub));
    QString path = sub + QStringLiteral("/s001Stan.dat");
    const QByteArray old("1111111_1_07_30_00_0_01_02_0008_0051_0002_C:\\a.wavUp\r\n");
    writeFile(path, old);
    const QByteArray big(64 * 1024, 'x');

    QString error;
    bool written = true;
    if (how == QLatin1String("limit")) {
        // The file-size limit is lowered to 4096 bytes while limit lives, so the 64 KiB write
        // fails as it would on a full disk.
        FileSizeLimit limit(4096);
        if (!limit.ok())
            QSKIP("cannot lower the file-size limit here");
        written = vp::writeFileAtomically(path, big, &error);
    } else if (how == QLatin1String("notfolder")) {
        // The old file stands where the folder of the new one would be.
        written = vp::writeFileAtomically(path + QStringLiteral("/inner.dat"), big, &error);
    } else if (how == QLatin1String("folder")) {
        written = vp::writeFileAtomically(sub, big, &error);
    } else if (how == QLatin1String("readonlyfile")) {
        // Root ignores permission bits, so this row could not make the write fail.
        if (geteuid() == 0)
            QSKIP("root writes read-only files; the other rows cover the failure");
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        written = vp::writeFileAtomically(path, big, &error);
        // Owner write permission is restored right after the attempt, before the old contents are
        // checked.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders; the other rows cover the failure");
        QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        written = vp::writeFileAtomically(path, big, &error);
        // Write and search permission are given back so the folder can be listed and removed with
        // the temporary folder.
        QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
    }
    // Every failure returns false with a message and leaves the old bytes untouched.
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(path), old);
    // No temporary file is left beside it.
    QCOMPARE(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{"s001Stan.dat"});
}

void TestSafeFile::keepsPermissionsOfExistingFile()
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("private.dat"));
    writeFile(kept, "a");
    QVERIFY(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(vp::writeFileAtomically(kept, "b"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    // An existing file keeps its owner-only mode after being replaced, with no group or other bits
    // added.
    QCOMPARE(QFile::permissions(kept) & others, QFileDevice::Permissions());
    QVERIFY(QFile::permissions(kept) & QFileDevice::WriteOwner);

    const QString fresh = dir.filePath(QStringLiteral("fresh.dat"));
    // A new file gets owner read and write but not write for others.
    QVERIFY(vp::writeFileAtomically(fresh, "c"));
    QVERIFY(QFile::permissions(fresh) & QFileDevice::ReadOwner);
    QVERIFY(QFile::permissions(fresh) & QFileDevice::WriteOwner);
    QVERIFY(!(QFile::permissions(fresh) & QFileDevice::WriteOther));
}

void TestSafeFile::writesThroughSymbolicLink()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("real.dat"));
    const QString link = dir.filePath(QStringLiteral("link.dat"));
    writeFile(target, "old");
    QVERIFY(QFile::link(target, link));
    QVERIFY(vp::writeFileAtomically(link, "new"));
    // The link stays a link and its target receives the new contents.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(target), QByteArray("new"));
}

void TestSafeFile::writesThroughChainsOfLinks_data()
{
    // Link targets are relative to the link's own folder, so sub/mid reaches real.dat through
    // "../real.dat".
    QTest::addColumn<QStringList>("links"); // each "name>target", made in order
    QTest::newRow("two links") << QStringList{"mid>real.dat", "s003All.dat>mid"};
    QTest::newRow("relative, through a folder")
        << QStringList{"sub/mid>../real.dat", "s003All.dat>sub/mid"};
    QTest::newRow("five links") << QStringList{"l1>real.dat", "l2>l1", "l3>l2", "l4>l3",
                                               "s003All.dat>l4"};
}

// Every link of the chain stays a link, and the real file at its end gets
// the contents.
void TestSafeFile::writesThroughChainsOfLinks()
{
    QFETCH(QStringList, links);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    writeFile(dir.filePath(QStringLiteral("real.dat")), "old");
    for (const QString &l : links) {
        const QStringList nameTarget = l.split(QLatin1Char('>'));
        // The target text is stored exactly as written, so relative targets resolve from the
        // link's folder; symlink returns 0 on success.
        QCOMPARE(::symlink(QFile::encodeName(nameTarget[1]).constData(),
                           QFile::encodeName(dir.filePath(nameTarget[0])).constData()),
                 0);
    }
    QVERIFY(vp::writeFileAtomically(dir.filePath(QStringLiteral("s003All.dat")), "new"));
    for (const QString &l : links)
        QVERIFY(QFileInfo(dir.filePath(l.split(QLatin1Char('>'))[0])).isSymLink());
    QCOMPARE(readFile(dir.filePath(QStringLiteral("real.dat"))), QByteArray("new"));
}

void TestSafeFile::linkLoopIsRefused()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.dat"));
    const QString b = dir.filePath(QStringLiteral("b.dat"));
    QVERIFY(QFile::link(b, a));
    QVERIFY(QFile::link(a, b));
    QString error;
    // Two links pointing at each other lead to no real file, so the write fails with a message.
    QVERIFY(!vp::writeFileAtomically(a, "x", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(a).isSymLink());
    QVERIFY(QFileInfo(b).isSymLink());
    // Only the two links exist afterwards; System is included in the filter so dangling links are
    // counted too.
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)
                 .size(),
             2);
}

void TestSafeFile::removeFileToleratesMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s001List.dat"));
    // removeFile reports success for a path that does not exist as well as for one it deletes.
    QVERIFY(vp::removeFile(path));
    writeFile(path, "x");
    QVERIFY(vp::removeFile(path));
    QVERIFY(!QFile::exists(path));
}

void TestSafeFile::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    const QString jp = QString::fromUtf8("時計ｱ");
    // A byte-order mark decides the encoding. Without one, valid UTF-8 is Utf8, otherwise bytes
    // that decode as CP932 are ShiftJis, and otherwise each bad byte becomes U+FFFD under Utf8.
    // Plain ASCII counts as Utf8 without a mark.
    QTest::newRow("ascii") << QByteArray("abc") << "abc" << int(TextEncoding::Utf8);
    QTest::newRow("utf-8") << jp.toUtf8() << jp << int(TextEncoding::Utf8);
    QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF") + jp.toUtf8() << jp
                                << int(TextEncoding::Utf8Bom);
    QByteArray le("\xFF\xFE");
    le += QByteArray(reinterpret_cast<const char *>(jp.utf16()), jp.size() * 2);
    QTest::newRow("utf-16 LE") << le << jp << int(TextEncoding::Utf16LE);
    QTest::newRow("utf-16 BE") << QByteArray("\xFE\xFF\x66\x42\x8A\x08\xFF\x71", 8) << jp
                               << int(TextEncoding::Utf16BE);
    // 時計 and a half-width katakana in CP932; the NEC row character ① too.
    QTest::newRow("shift_jis") << QByteArray("\x8E\x9E\x8C\x76\xB1") << jp
                               << int(TextEncoding::ShiftJis);
    QTest::newRow("cp932 extension")
        << QByteArray("\x87\x40") << QString::fromUtf8("①") << int(TextEncoding::ShiftJis);
    // The bytes after 'a' are not a complete UTF-8 sequence but are valid Shift_JIS, so the whole
    // text is read as Shift_JIS.
    QTest::newRow("cut utf-8 sequence is shift_jis")
        << QByteArray("a\x82\xA0") << QString::fromUtf8("aあ") << int(TextEncoding::ShiftJis);
    // Neither decoding works, so each of the two bad bytes becomes one U+FFFD.
    QTest::newRow("neither") << QByteArray("a\x80\xFF") << QString::fromUtf8("a\uFFFD\uFFFD")
                             << int(TextEncoding::Utf8);
}

void TestSafeFile::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    const vp::DecodedText d = vp::decodeText(bytes);
    QCOMPARE(d.text, text);
    QCOMPARE(int(d.encoding), encoding);
}

void TestSafeFile::encodesBack_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("readBackAs");
    QTest::newRow("utf-8") << int(TextEncoding::Utf8) << int(TextEncoding::Utf8);
    QTest::newRow("utf-8 mark") << int(TextEncoding::Utf8Bom) << int(TextEncoding::Utf8Bom);
    QTest::newRow("utf-16 LE") << int(TextEncoding::Utf16LE) << int(TextEncoding::Utf16LE);
    QTest::newRow("utf-16 BE") << int(TextEncoding::Utf16BE) << int(TextEncoding::Utf16BE);
    // Shift_JIS is the only encoding not written back as itself; it comes back as UTF-8.
    QTest::newRow("shift_jis written as utf-8")
        << int(TextEncoding::ShiftJis) << int(TextEncoding::Utf8);
}

void TestSafeFile::encodesBack()
{
    QFETCH(int, encoding);
    QFETCH(int, readBackAs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s001Laun.dat"));
    const QStringList lines{QString::fromUtf8("/ホーム/曲.mp3"),
                            QStringLiteral("https://example.org/")};
    QVERIFY(vp::writeTextLines(path, lines, TextEncoding(encoding)));
    vp::DecodedText d;
    QVERIFY(vp::readTextFile(path, &d));
    QCOMPARE(int(d.encoding), readBackAs);
    // writeTextLines ends every line with CR LF, the last one included.
    QCOMPARE(d.text, lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
}

void TestSafeFile::splitsLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // CR LF, LF and a lone CR each end one line; a final line end adds no empty last line, and
    // "\n\r" counts as two ends.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("lf, no final end") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("cr only") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("blank lines kept") << "a\r\n\r\n\nb\n" << QStringList{"a", "", "", "b"};
    QTest::newRow("lf cr is two ends") << "a\n\rb" << QStringList{"a", "", "b"};
}

void TestSafeFile::splitsLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(vp::splitLines(text), lines);
}

void TestSafeFile::readsLinesAsDecodeThenSplit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray jp = QString::fromUtf8("時計ｱ").toUtf8();
    // Inputs where a line-by-line decode could differ from decoding the whole text, around marks,
    // line ends and UTF-8 sequences.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("only a line end") << QByteArray("\r\n");
    QTest::newRow("utf-8 lines") << QByteArray("a\r\n" + jp + "\r\n\r\nb");
    QTest::newRow("lf and lone cr") << QByteArray("a\nb\rc\n\rd\r");
    QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF" + jp + "\r\nx\r\n");
    QTest::newRow("utf-16 LE mark") << QByteArray("\xFF\xFEx\0\r\0\n\0y\0", 10);
    // Valid UTF-8 up to the last line: the whole file is Shift_JIS.
    QTest::newRow("shift_jis in the last line") << QByteArray("abc\r\ndef\r\n\x8E\x9E\x8C\x76\r\n");
    QTest::newRow("neither") << QByteArray("ok\r\na\x80\xFF\r\n");
    // Only the first line's mark marks the file; a later one is text.
    QTest::newRow("mark opening a later line") << QByteArray("a\r\n\xEF\xBB\xBF" + jp + "\r\n");
    // An odd byte count after the UTF-16 mark.
    QTest::newRow("bad utf-16 length") << QByteArray("\xFF\xFEx\0y", 5);
    // Bytes UTF-8 must not hold, each a reason to read the file another way.
    QTest::newRow("an encoded surrogate") << QByteArray("ok\r\na\xED\xA0\x80z\r\n");
    QTest::newRow("an overlong slash") << QByteArray("ok\r\n\xC0\xAF\r\n");
    QTest::newRow("past U+10FFFF") << QByteArray("ok\r\n\xF4\x90\x80\x80\r\n");
    QTest::newRow("cut off at the end") << QByteArray("ok\r\n\xE6\x97");
    QTest::newRow("cut off by a line end") << QByteArray("\xE6\x97\r\n\xA5\r\n");
    QTest::newRow("beyond the BMP") << QByteArray("\xF0\x9F\x98\x80\r\nx");
}

// decodeLines must give the same lines, encoding and lossy flag as decoding the whole text and
// then splitting it.
void TestSafeFile::readsLinesAsDecodeThenSplit()
{
    QFETCH(QByteArray, bytes);
    const vp::DecodedLines lines = vp::decodeLines(bytes);
    const vp::DecodedText whole = vp::decodeText(bytes);
    QCOMPARE(lines.lines, vp::splitLines(whole.text));
    QCOMPARE(int(lines.encoding), int(whole.encoding));
    QCOMPARE(lines.lossy, whole.lossy);
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
