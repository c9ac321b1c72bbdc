// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "settings/IniFile.h"

#include <QTemporaryDir>

using vp::IniFile;

namespace {

// Turns every LF of the literal into CR LF, so most rows can be written with plain \n yet still
// feed the parser CR LF bytes; rows about other line ends build their QByteArray directly instead.
QByteArray crlf(const char *text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

// Builds an IniFile the way loaded bytes would be: decodeText first picks the encoding and
// decodes, then only the decoded text is parsed. The detected encoding is dropped here, so these
// rows exercise reading only.
IniFile fromBytes(const QByteArray &bytes)
{
    IniFile f = IniFile::fromText(vp::decodeText(bytes).text);
    return f;
}

// "日本語" in CP932, as a Japanese Windows system writes it.
const QByteArray kSjisNihongo("\x93\xfa\x96\x7b\x8c\xea");

} // namespace

// Data-driven QtTest cases: each slot ending in _data fills a table of rows, and QtTest then runs
// the slot of the same name once per row, fetching the columns by name.
class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void readsValues_data();
    void readsValues();
    void readsIntegers_data();
    void readsIntegers();
    void writesKeepingTheRest_data();
    void writesKeepingTheRest();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void savesInTheEncodingItWasReadIn_data();
    void savesInTheEncodingItWasReadIn();
    void japanesePathRoundTrips();
    void missingFileIsEmptyAndCreatedOnSave();
};

// Each row pairs raw file bytes with the section and key asked for. The marker "<default>" is both
// the expected value for an absent key and the default that readsValues passes to readString.
void TestIniFile::readsValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // "<default>" when the key must be absent

    // Section and key names match regardless of case.
    QTest::newRow("names ignore case") << crlf("[DATA]\nSkinFileMain=/a/b.gm1\n") << "data"
                                       << "skinfilemain"
                                       << "/a/b.gm1";
    QTest::newRow("missing key") << crlf("[data]\nx=1\n") << "data"
                                 << "y"
                                 << "<default>";
    // An absent key or section yields the default, and so does a key that exists only under
    // another section.
    QTest::newRow("missing section") << crlf("[pos]\nx=1\n") << "data"
                                     << "x"
                                     << "<default>";
    QTest::newRow("same key in another section") << crlf("[pos]\nk=1\n[data]\nj=2\n") << "data"
                                                 << "k"
                                                 << "<default>";
    // With duplicate keys in one section, the first one wins.
    QTest::newRow("first of duplicate keys") << crlf("[s]\nk=first\nk=second\n") << "s"
                                             << "k"
                                             << "first";
    // A section header that appears again, here as [S], continues the earlier [s], so c is found
    // in it.
    QTest::newRow("repeated section continues") << crlf("[s]\na=1\n[t]\nb=2\n[S]\nc=3\n") << "s"
                                                << "c"
                                                << "3";
    // An empty value counts as present: readString returns "" rather than the default, and
    // contains is true.
    QTest::newRow("empty value is present") << crlf("[s]\nk=\n") << "s"
                                            << "k"
                                            << "";
    // A line with no '=' is skipped, not read as a key with an empty value.
    QTest::newRow("key without equals sign") << crlf("[s]\nk\n") << "s"
                                             << "k"
                                             << "<default>";
    // Lines before the first header belong to no section, so the early k=1 does not become s's k.
    QTest::newRow("garbage before first section") << crlf("garbage\nk=1\n[s]\nk=2\n") << "s"
                                                  << "k"
                                                  << "2";
    QTest::newRow("garbage lines inside section") << crlf("[s]\n}}{{\n\n  \nk=v\n") << "s"
                                                  << "k"
                                                  << "v";
    // Lines starting with ';' or '#' are comments even when they look like key=value.
    QTest::newRow("comment is not a key") << crlf("[s]\n;k=1\n#k=2\n") << "s"
                                          << "k"
                                          << "<default>";
    // Only the first '=' separates key from value; the rest, "a=b", is the value.
    QTest::newRow("equals sign in value") << crlf("[s]\nk=a=b\n") << "s"
                                          << "k"
                                          << "a=b";
    // Blanks are trimmed around the section name, the key and the value, while the blank inside "v
    // w" stays.
    QTest::newRow("blanks around key and value") << crlf("[ s ]\n  k  =  v w  \n") << "s"
                                                 << "k"
                                                 << "v w";
    // One pair of surrounding double quotes is removed, and the blanks inside them are kept.
    QTest::newRow("quoted value keeps blanks") << crlf("[s]\nk=\" v \"\n") << "s"
                                               << "k"
                                               << " v ";
    // "[t" has no closing bracket, so it opens no section and k still belongs to [s].
    QTest::newRow("unclosed bracket is no section") << crlf("[s]\n[t\nk=v\n") << "s"
                                                    << "k"
                                                    << "v";
    // A key that is empty after trimming is never stored, so looking up "" finds nothing.
    QTest::newRow("nameless key") << crlf("[s]\n  =v\n") << "s"
                                  << ""
                                  << "<default>";
    QTest::newRow("section and key in other case, padded")
        << crlf("[  DaTa ]\n  SkinFILE = x\n") << "data"
        << "skinfile"
        << "x";
    // Text after the closing bracket of a header is ignored.
    QTest::newRow("text after bracket") << crlf("[s] ; note\nk=v\n") << "s"
                                        << "k"
                                        << "v";
    // The UTF-8 mark must not become part of the first header, or [s] would not be found.
    QTest::newRow("utf-8 byte-order mark") << QByteArray("\xEF\xBB\xBF[s]\r\nk=v\r\n") << "s"
                                           << "k"
                                           << "v";
    // LF alone, CR alone and a missing final line end are all accepted as line structure.
    QTest::newRow("LF only") << QByteArray("[s]\nk=v\nj=w\n") << "s"
                             << "j"
                             << "w";
    QTest::newRow("CR only") << QByteArray("[s]\rk=v\rj=w\r") << "s"
                             << "j"
                             << "w";
    QTest::newRow("no final line end") << QByteArray("[s]\r\nk=v") << "s"
                                       << "k"
                                       << "v";
    // These bytes are not valid UTF-8, so the file is read as Shift_JIS, both in a value and in a
    // key.
    QTest::newRow("shift_jis value") << (QByteArray("[s]\r\nk=") + kSjisNihongo + "\r\n") << "s"
                                     << "k" << QString::fromUtf8("日本語");
    QTest::newRow("shift_jis key") << (QByteArray("[s]\r\n") + kSjisNihongo + "=1\r\n") << "s"
                                   << QString::fromUtf8("日本語") << "1";
    // Builds a UTF-16 file: the FF FE mark, then t's 16-bit units copied as raw bytes, two bytes
    // per character.
    QByteArray utf16("\xFF\xFE", 2);
    const QString t =
        QStringLiteral("[s]\r\nk=") + QString::fromUtf8("時計") + QStringLiteral("\r\n");
    utf16 += QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
    QTest::newRow("utf-16 LE with mark") << utf16 << "s"
                                         << "k" << QString::fromUtf8("時計");
}

// Checks that readString and contains agree: contains must be true exactly when the row expects
// something other than the marker.
void TestIniFile::readsValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const IniFile ini = fromBytes(file);
    QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), expected);
    QCOMPARE(ini.contains(section, key), expected != QLatin1String("<default>"));
}

// readInteger accepts an optional sign, ASCII digits and surrounding blanks, and the result must
// fit in an int. Anything else returns the default 1, so each rejected row expects 1.
void TestIniFile::readsIntegers_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    // Read with default 1, as frmMoveCheck is.
    QTest::newRow("plain") << "2" << 2;
    QTest::newRow("negative") << "-100" << -100;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("blanks around") << "  42 " << 42;
    QTest::newRow("zero padded") << "0007" << 7;
    QTest::newRow("word") << "abc" << 1;
    QTest::newRow("trailing letters") << "12abc" << 1;
    QTest::newRow("decimal point") << "1.5" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("sign only") << "-" << 1;
    // The int range ends are accepted as they are; one past INT_MAX returns the default rather
    // than wrapping.
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // The literal goes through long long because 2147483648 does not fit in int before it is
    // negated.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
    QTest::newRow("too large") << "2147483648" << 1;
    QTest::newRow("far too large") << "99999999999999999999" << 1;
    // Full-width digits are not taken as digits.
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << 1;
}

void TestIniFile::readsIntegers()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    // The value is the last thing in the text, with no line end after it, so trailing blanks such
    // as in "  42 " reach the parser.
    const IniFile ini = IniFile::fromText(QStringLiteral("[data]\r\nfrmMoveCheck=") + value);
    QCOMPARE(ini.readInteger(QStringLiteral("data"), QStringLiteral("frmMoveCheck"), 1), expected);
}

// before is the starting text; writes are "section/key/value" strings applied in order; after is
// the exact list of lines expected. Comments, unknown keys and blank lines must all survive the
// writes.
void TestIniFile::writesKeepingTheRest_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("writes"); // "section/key/value" each
    QTest::addColumn<QStringList>("after");

    // Writing "left" replaces Left=1 in place and keeps its spelling "Left"; section and key match
    // regardless of case.
    QTest::newRow("replace in place")
        << QStringLiteral("; my notes\r\n[pos]\r\nLeft=1\r\nextra=keep\r\n[data]\r\n; more "
                          "notes\r\nfrmTopCheck=0\r\nunknown=x\r\n")
        << QStringList{"pos/left/300", "DATA/FRMTOPCHECK/1"}
        << QStringList{"; my notes", "[pos]",        "Left=300",      "extra=keep",
                       "[data]",     "; more notes", "frmTopCheck=1", "unknown=x"};
    // A new key goes after the last key of its own section, ahead of the blank line before [data],
    // not at the end of the file.
    QTest::newRow("append to its section, not the file's end")
        << QStringLiteral("[pos]\r\nLeft=1\r\n\r\n[data]\r\na=1\r\n") << QStringList{"pos/Top/2"}
        << QStringList{"[pos]", "Left=1", "Top=2", "", "[data]", "a=1"};
    // In an empty section, the new key goes right after the header.
    QTest::newRow("append to an empty section")
        << QStringLiteral("[pos]\r\n[data]\r\na=1\r\n") << QStringList{"pos/Top/2"}
        << QStringList{"[pos]", "Top=2", "[data]", "a=1"};
    // A section that is missing is appended with its header at the end of the file.
    QTest::newRow("new section at the end")
        << QStringLiteral("[pos]\r\nLeft=1\r\n") << QStringList{"data/k/v"}
        << QStringList{"[pos]", "Left=1", "[data]", "k=v"};
    // Sections appear in the order they are first written, and later keys join their own section:
    // Top=6 lands in [pos] although it was written after the [data] keys. An empty value is
    // written as "skinFileMain=".
    QTest::newRow("fresh file in order written")
        << QString()
        << QStringList{"pos/monitorCount/1", "pos/Left/5", "data/skinFileMain/",
                       "data/frmTopCheck/0", "pos/Top/6"}
        << QStringList{"[pos]",  "monitorCount=1", "Left=5",       "Top=6",
                       "[data]", "skinFileMain=",  "frmTopCheck=0"};
    // Only the first of duplicate keys is replaced.
    QTest::newRow("only the first duplicate changes")
        << QStringLiteral("[s]\r\nk=1\r\nk=2\r\n") << QStringList{"s/k/9"}
        << QStringList{"[s]", "k=9", "k=2"};
    // Line breaks in a value become blanks, so the value cannot start a new key or section line;
    // the CR LF pair counts as one break and gives a single blank before [x].
    QTest::newRow("line break cannot add a key")
        << QStringLiteral("[s]\r\n") << QStringList{"s/k/a\nfrmTopCheck=1\r\n[x]"}
        << QStringList{"[s]", "k=a frmTopCheck=1 [x]"};
    // A value with blanks at its ends is written inside quotes, because reading trims unquoted
    // values.
    QTest::newRow("blanks at the ends are quoted")
        << QString() << QStringList{"s/k/ x "} << QStringList{"[s]", "k=\" x \""};
}

// Each write is split at its first two slashes: "pos/left/300" gives section "pos", key "left",
// value "300". The value is everything after the second slash, so it may contain slashes itself.
// lines() holds the line texts without line ends.
void TestIniFile::writesKeepingTheRest()
{
    QFETCH(QString, before);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, after);
    IniFile ini = IniFile::fromText(before);
    for (const QString &w : writes) {
        const qsizetype a = w.indexOf(u'/');
        const qsizetype b = w.indexOf(u'/', a + 1);
        ini.writeString(w.left(a), w.mid(a + 1, b - a - 1), w.mid(b + 1));
    }
    QCOMPARE(ini.lines(), after);
}

// Values that would be trimmed, unquoted or taken for syntax if written as they are; each must
// read back unchanged after save and load.
void TestIniFile::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << QString();
    QTest::newRow("path with blanks") << QStringLiteral("/home/a b/My Skins/x.gm1");
    QTest::newRow("leading and trailing blanks") << QStringLiteral("  padded  ");
    QTest::newRow("single blank") << QStringLiteral(" ");
    // Reading strips one pair of surrounding quotes, so this row checks that the value's own
    // quotes survive the round trip.
    QTest::newRow("quotes at both ends") << QStringLiteral("\"quoted\"");
    QTest::newRow("quote inside") << QStringLiteral("say \"hi\" now");
    QTest::newRow("brackets and semicolon") << QStringLiteral("[x];y=z");
    QTest::newRow("japanese") << QString::fromUtf8("/ホーム/言語/lang_vp_japanese.str");
}

void TestIniFile::valuesRoundTrip()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    IniFile ini;
    // The file does not exist yet; load still sets the path that save() later writes to.
    ini.load(dir.filePath(QStringLiteral("t.dat")));
    ini.writeString(QStringLiteral("data"), QStringLiteral("k"), value);
    QVERIFY(ini.save());
    IniFile back;
    QVERIFY(back.load(dir.filePath(QStringLiteral("t.dat"))));
    QCOMPARE(back.readString(QStringLiteral("data"), QStringLiteral("k"), QStringLiteral("<none>")),
             value);
}

// savedStart is the prefix the file must begin with after n=2 is written, which shows the encoding
// and line ends used for the save.
void TestIniFile::savesInTheEncodingItWasReadIn_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("savedStart");
    QTest::newRow("utf-8 with mark")
        << QByteArray("\xEF\xBB\xBF[s]\r\nk=1\r\n") << QByteArray("\xEF\xBB\xBF[s]\r\n");
    // The lengths are given explicitly because the bytes contain NULs: 2 mark bytes plus 10
    // characters of 2 bytes each make 22, and the prefix is the mark plus "[s]\r\n", 12 bytes.
    // "\0001" keeps the '1' out of the octal escape.
    QTest::newRow("utf-16 BE with mark")
        << QByteArray("\xFE\xFF\0[\0s\0]\0\r\0\n\0k\0=\0001\0\r\0\n", 22)
        << QByteArray("\xFE\xFF\0[\0s\0]\0\r\0\n", 12);
    // A Shift_JIS file is written back as UTF-8 without a mark.
    QTest::newRow("shift_jis becomes utf-8")
        << (QByteArray("[s]\r\nk=") + kSjisNihongo + "\r\n")
        << QByteArray("[s]\r\nk=") + QString::fromUtf8("日本語").toUtf8();
    // An LF-only file is rewritten with CR LF throughout, and n=2 is appended inside [s].
    QTest::newRow("LF file gets CR LF")
        << QByteArray("[s]\nk=1\n") << QByteArray("[s]\r\nk=1\r\nn=2\r\n");
}

void TestIniFile::savesInTheEncodingItWasReadIn()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, savedStart);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dat"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    IniFile ini;
    QVERIFY(ini.load(path));
    // Writing a key makes a real change, so save has something to write in the detected encoding.
    ini.writeInteger(QStringLiteral("s"), QStringLiteral("n"), 2);
    QVERIFY(ini.save());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    // On failure, the saved bytes are printed as hex.
    QVERIFY2(saved.startsWith(savedStart), saved.toHex().constData());
    IniFile back;
    back.load(path);
    QCOMPARE(back.readInteger(QStringLiteral("s"), QStringLiteral("n"), -1), 2);
    // The value read after saving must equal the one read from the original bytes, so re-encoding
    // lost nothing.
    QCOMPARE(back.readString(QStringLiteral("s"), QStringLiteral("k")),
             ini.readString(QStringLiteral("s"), QStringLiteral("k")));
}

void TestIniFile::japanesePathRoundTrips()
{
    QTemporaryDir dir;
    // A folder and file name outside ASCII are used both as the path and as the stored value.
    const QString folder = dir.filePath(QString::fromUtf8("設定フォルダ"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QString::fromUtf8("/時計の設定.dat");
    IniFile ini;
    ini.load(path);
    ini.writeString(QStringLiteral("data"), QStringLiteral("langFileName"), path);
    QString error;
    // save fills error with a message on failure, and that message is shown if the check fails.
    QVERIFY2(ini.save(&error), qPrintable(error));
    IniFile back;
    QVERIFY(back.load(path));
    QCOMPARE(back.readString(QStringLiteral("data"), QStringLiteral("langFileName")), path);
}

void TestIniFile::missingFileIsEmptyAndCreatedOnSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.dat"));
    IniFile ini;
    // Loading a missing file succeeds and leaves no lines, so reads return their defaults.
    QVERIFY(ini.load(path));
    QVERIFY(ini.lines().isEmpty());
    QCOMPARE(ini.readInteger(QStringLiteral("data"), QStringLiteral("clipRecCount"), 10), 10);
    ini.writeInteger(QStringLiteral("data"), QStringLiteral("clipRecCount"), 20);
    QVERIFY(ini.save());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The created file holds exactly the header and the key with CR LF ends and no mark.
    QCOMPARE(f.readAll(), QByteArray("[data]\r\nclipRecCount=20\r\n"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
