// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "skin/AnalogDial.h"
#include "skin/DefaultSkin.h"
#include "skin/Skin.h"
#include "skin/SkinFileReader.h"
#include "skin/SkinSource.h"
#include "timers/ClockTime.h"
#include "vpskin/CommandSupport.h"
#include "vpskin/SkinTool.h"

#include "TestSupport.h"

using namespace vp;
using vptest::readFile;
using vptest::writeFile;

namespace {

// Names of the skins shipped with the build. Each is found as skins/<name>.gm1 under the test
// binary folder and as the source folder skins/<name> in the repository.
const QStringList sampleSkins = {QStringLiteral("round-analog"), QStringLiteral("wide-digital"),
                                 QStringLiteral("night-sky")};

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The skin tool's command line, run in this process.
Run runTool(const QStringList &args)
{
    tool::CapturedToolOutput captured;
    const int status = tool::runSkinTool(args);
    // Both standard output and error are kept, because build and usage failures are reported on
    // err.
    return {status, captured.out(), captured.err()};
}

// The default skin with shape mode 1, which check accepts while mode 0 is refused, and section
// mark 1, turned into file content. Most tests here start from it.
SkinFileContent sampleContent()
{
    Skin s;
    buildDefaultSkin(s);
    s.shapeMode = 1;
    s.sectionMark = 1;
    return contentFromSkin(s);
}

} // namespace

class TestSkinSource : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;

private slots:
    void initTestCase() { QVERIFY(tmp_.isValid()); }

    // The shipped skins are built by the build; dump then build must give the
    // very same bytes, and the clock must accept them.
    void sampleSkinsRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &n : sampleSkins)
            QTest::newRow(qPrintable(n)) << n;
    }
    void sampleSkinsRoundTrip()
    {
        QFETCH(QString, name);
        const QString skinFile =
            vptest::binDir() + QStringLiteral("/skins/") + name + QStringLiteral(".gm1");
        const QByteArray original = readFile(skinFile);
        // A missing or empty sample file fails here with its path in the message.
        QVERIFY2(!original.isEmpty(), qPrintable(skinFile));
        // skinFileProblem gives an empty string for an accepted file and the reason otherwise; the
        // reason is printed on failure.
        QVERIFY2(skinFileProblem(skinFile).isEmpty(), qPrintable(skinFileProblem(skinFile)));

        const QString folder = tmp_.filePath(name + QStringLiteral("-dump"));
        const QString rebuilt = tmp_.filePath(name + QStringLiteral("-again.gm1"));
        // dump writes a source folder and build turns it back into a skin file. Byte equality with
        // the original shows that neither step loses anything.
        Run r = runTool({QStringLiteral("dump"), skinFile, QStringLiteral("-o"), folder});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        r = runTool({QStringLiteral("build"), folder, QStringLiteral("-o"), rebuilt});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(readFile(rebuilt), original);

        // and the source folder in the repository builds the same file
        const auto source = readSkinSource(QStringLiteral(VP_SOURCE_DIR "/skins/") + name);
        QVERIFY2(source.content, qPrintable(source.error));
        QCOMPARE(serialiseSkinFile(*source.content), original);

        // every dial spec of the sample reads without a failure
        Skin skin;
        QCOMPARE(loadSkinFile(skin, skinFile).status, SkinLoadStatus::Loaded);
        // copy() gives a frame of its own, so drawing leaves the loaded skin's display copy alone.
        // The frame is reused, so each time's dials draw over the ones before.
        QImage frame = skin.baseImages[0].displayCopy.copy();
        // Minutes 0, 7, ..., 56 give nine times, with hour = minute % 24 and second = 59 - minute;
        // minute 28, for example, gives 04:28:31. The last argument alternates between 0 and 1.
        for (int minute = 0; minute < 60; minute += 7) {
            ClockTime t;
            t.hour = minute % 24;
            t.minute = minute;
            t.second = 59 - minute;
            QVERIFY(drawAnalogDials(frame, skin, t, CountdownState::Running, minute % 2));
        }
    }

    // Texts are stored bytes: every byte value, Shift_JIS, blanks at the ends
    // and backslashes survive a dump and a build.
    void textsRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("utf-8") << QByteArray("時計 skin");
        QTest::newRow("shift_jis") << QByteArray("\x8e\x9e\x8c\x76");
        QTest::newRow("blanks at both ends") << QByteArray("  spaced  ");
        QTest::newRow("backslash and escapes") << QByteArray("a\\x41\\\\b");
        // The explicit length 14 keeps the NUL and "three". Built from the literal alone, the
        // bytes would stop at the NUL.
        QTest::newRow("line breaks and NUL") << QByteArray("one\r\ntwo\0three", 14);
        QByteArray all;
        // All 256 byte values in order, 0 included.
        for (int b = 0; b < 256; ++b)
            all += char(b);
        QTest::newRow("every byte") << all;
        QTest::newRow("semicolon and brackets") << QByteArray("; [not a section] = x");
    }
    void textsRoundTrip()
    {
        QFETCH(QByteArray, text);
        SkinFileContent c = sampleContent();
        // The same text is placed at three spots: header text 0, element text 21 and the trailing
        // bytes.
        c.headerTexts[0] = text;
        c.elementTexts[21] = text;
        c.trailing = text;
        // Each row's folder is named after its data tag, so rows never share a folder.
        const QString folder =
            tmp_.filePath(QStringLiteral("texts-%1").arg(QTest::currentDataTag()));
        // writeSkinSource returns an empty string on success and error text otherwise.
        QCOMPARE(writeSkinSource(c, folder), QString());
        const auto back = readSkinSource(folder);
        QVERIFY2(back.content, qPrintable(back.error));
        QCOMPARE(back.content->headerTexts[0], text);
        QCOMPARE(back.content->elementTexts[21], text);
        // Comparing whole serialised files also covers the trailing bytes and every other field.
        QCOMPARE(serialiseSkinFile(*back.content), serialiseSkinFile(c));
    }

    void oddValuesRoundTrip()
    {
        SkinFileContent c = sampleContent();
        c.sectionMarks = {1, 2, 3, 4, 5}; // a refused file still dumps and builds
        c.shapeMode = 0;
        // INT_MIN is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
        // Together with INT_MAX at index 200, both ends of the 32-bit range must survive the text
        // form.
        c.numbers[100] = -2147483647 - 1;
        c.numbers[200] = 2147483647;
        // An empty picture slot must come back empty.
        c.pictures[3].clear();
        const QString folder = tmp_.filePath(QStringLiteral("odd"));
        QCOMPARE(writeSkinSource(c, folder), QString());
        const auto back = readSkinSource(folder);
        QVERIFY2(back.content, qPrintable(back.error));
        // The whole content must be equal, not only the fields changed above.
        QCOMPARE(*back.content, c);
    }

    void pngPictureIsStoredAsBmp()
    {
        const QString folder = tmp_.filePath(QStringLiteral("png"));
        QCOMPARE(writeSkinSource(sampleContent(), folder), QString());
        // base0.bmp is removed so the PNG is the only picture for slot 0; having both is refused,
        // as a row of badSourcesAreRefused shows.
        QFile::remove(folder + QStringLiteral("/base0.bmp"));
        // An ARGB picture with alpha 128 checks that a picture with transparency is still read and
        // stored.
        QImage img(7, 5, QImage::Format_ARGB32);
        img.fill(qRgba(10, 20, 30, 128));
        QVERIFY(img.save(folder + QStringLiteral("/base0.png")));
        const auto back = readSkinSource(folder);
        QVERIFY2(back.content, qPrintable(back.error));
        const QImage stored = decodeSkinBmp(back.content->pictures[0]);
        QCOMPARE(stored.size(), QSize(7, 5));
        // The stored bytes start with the BMP signature, so the PNG was re-encoded rather than
        // kept as it was.
        QVERIFY(back.content->pictures[0].startsWith("BM"));
    }

    void badSourcesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("from"); // a line of the dumped skin.ini
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("extraFile");
        QTest::addColumn<QString>("error");
        // Each row gives a line of the dumped skin.ini, its replacement, an extra file to drop
        // into the folder and the text the error must contain.
        QTest::newRow("unknown key")
            << QByteArray("skinKind=0") << QByteArray("skinKind=0\ncolour=1") << QString()
            << "unknown key colour";
        QTest::newRow("unknown section")
            << QByteArray("skinKind=0") << QByteArray("skinKind=0\n[dial7]\nx=1") << QString()
            << "unknown section [dial7]";
        QTest::newRow("key twice")
            << QByteArray("skinKind=0") << QByteArray("skinKind=0\nskinKind=1") << QString()
            << "given twice";
        QTest::newRow("not a number")
            << QByteArray("digitWidth=30,8,2") << QByteArray("digitWidth=1,x,3") << QString()
            << "not a whole number";
        QTest::newRow("too few values")
            << QByteArray("dialWidth=170,0,0") << QByteArray("dialWidth=4") << QString()
            << "expected 3 whole numbers";
        // 2147483648 is one past INT_MAX, so it must be refused as not a whole number.
        QTest::newRow("number too large")
            << QByteArray("shapeMode=1") << QByteArray("shapeMode=2147483648") << QString()
            << "not a whole number";
        QTest::newRow("bad escape")
            << QByteArray("format=Hs::Mi") << QByteArray("format=\\q") << QString() << "bad escape";
        // Rows with an empty `from` leave skin.ini unchanged and test only the extra file.
        QTest::newRow("bmp and png") << QByteArray() << QByteArray() << QStringLiteral("base0.png")
                                     << "both base0.bmp and base0.png";
        QTest::newRow("bmp that is not one")
            << QByteArray() << QByteArray() << QStringLiteral("hand2.bmp") << "not a BMP";
    }
    void badSourcesAreRefused()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, extraFile);
        QFETCH(QString, error);
        const QString folder = tmp_.filePath(QStringLiteral("bad-%1").arg(QTest::currentDataTag()));
        QCOMPARE(writeSkinSource(sampleContent(), folder), QString());
        QByteArray ini = readFile(folder + QStringLiteral("/skin.ini"));
        if (!from.isEmpty()) {
            // The line is matched whole between newlines, so "skinKind=0" cannot match inside a
            // longer line. The check fails the row if the line is absent, so the replace below
            // never silently does nothing.
            QVERIFY(ini.contains("\n" + from + "\n"));
            ini.replace("\n" + from + "\n", "\n" + to + "\n");
            writeFile(folder + QStringLiteral("/skin.ini"), ini);
        }
        // A real base0.png collides with the dumped base0.bmp. Any other extra file gets bytes
        // that are no picture.
        if (extraFile == QLatin1String("base0.png"))
            QVERIFY(QImage(2, 2, QImage::Format_RGB32).save(folder + QStringLiteral("/base0.png")));
        else if (!extraFile.isEmpty())
            writeFile(folder + QLatin1Char('/') + extraFile, QByteArray("not a picture"));
        const auto back = readSkinSource(folder);
        QVERIFY(!back.content);
        QVERIFY2(back.error.contains(error), qPrintable(back.error));
        // the tool says so with status 2 and writes nothing
        const QString out = folder + QStringLiteral(".gm1");
        // The output path lies beside the folder. The build must fail with status 2, print the
        // same error on err and leave no file behind.
        const Run r = runTool({QStringLiteral("build"), folder, QStringLiteral("-o"), out});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains(error));
        QVERIFY(!QFile::exists(out));
    }

    void checkCommand_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        SkinFileContent good = sampleContent();
        // Variants of the same content: one with shape mode 0, one with section mark 4 set to 9.
        SkinFileContent zero = good;
        zero.shapeMode = 0;
        SkinFileContent marks = good;
        marks.sectionMarks[4] = 9;
        // The accepted line reports the default skin's picture size and shape mode.
        QTest::newRow("accepted") << serialiseSkinFile(good) << 0
                                  << "accepted (170 x 85, shape mode 1)";
        QTest::newRow("shape mode 0") << serialiseSkinFile(zero) << 1 << "ShapeMode is 0";
        QTest::newRow("button mark")
            << serialiseSkinFile(marks) << 1 << "before the button images is 9";
        // The first 500 bytes of a good file must give status 1 and a refusal.
        QTest::newRow("truncated") << serialiseSkinFile(good).left(500) << 1 << "refused";
    }
    void checkCommand()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, says);
        const QString path =
            tmp_.filePath(QStringLiteral("check-%1.gm1").arg(QTest::currentDataTag()));
        writeFile(path, bytes);
        const Run r = runTool({QStringLiteral("check"), path});
        // Status 0 means accepted and 1 refused.
        QCOMPARE(r.status, status);
        QVERIFY2(r.out.contains(says), qPrintable(r.out));
    }

    // What smoke scripts click: every enabled button's hit rectangle.
    void buttonsCommand()
    {
        // With no path the tool lists the built-in default skin, one line per enabled button:
        // name, x, y, width, height.
        Run r = runTool({QStringLiteral("buttons")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("minimise 149 18 16 12\nlock 149 30 16 12\n"
                                       "option 149 42 16 12\nexit 149 6 16 12\n"));

        Skin s;
        buildDefaultSkin(s);
        s.shapeMode = 1;
        // Button 6 is the one listed as lock, so its line moves to 3 4. Button 8 is the one listed
        // as exit.
        s.buttons[6].pos = QPoint(3, 4);
        s.buttons[8].enabled = 2; // only 1 enables a button
        const QString path = tmp_.filePath(QStringLiteral("buttons.gm1"));
        writeFile(path, serialiseSkinFile(contentFromSkin(s)));
        r = runTool({QStringLiteral("buttons"), path});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("minimise 149 18 16 12\nlock 3 4 16 12\n"
                                       "option 149 42 16 12\n"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        // Each row is a malformed command line or names a skin that does not exist. All must give
        // status 2 and a message on err.
        QTest::newRow("build without -o") << QStringList{"build", "x"};
        QTest::newRow("dump of a missing file")
            << QStringList{"dump", "/nonexistent.gm1", "-o", "y"};
        QTest::newRow("check of a missing file") << QStringList{"check", "/nonexistent.gm1"};
        QTest::newRow("render of a missing skin")
            << QStringList{"render", "/nonexistent.gm1", "-o", "z.png"};
        QTest::newRow("buttons of a missing skin") << QStringList{"buttons", "/nonexistent.gm1"};
        QTest::newRow("buttons of two skins") << QStringList{"buttons", "a.gm1", "b.gm1"};
        QTest::newRow("buttons with an option") << QStringList{"buttons", "-o", "x"};
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        const Run r = runTool(args);
        QCOMPARE(r.status, 2);
        QVERIFY(!r.err.isEmpty());
    }

    void dumpRefusesAFolderInUse()
    {
        const QString folder = tmp_.filePath(QStringLiteral("in-use"));
        // A folder that already holds a picture file such as base3.bmp must make writeSkinSource
        // return error text.
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/base3.bmp"), "old");
        QVERIFY(!writeSkinSource(sampleContent(), folder).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSkinSource)
#include "tst_skinsource.moc"
