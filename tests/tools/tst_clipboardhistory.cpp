// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard history: what a change records, recall, the menu captions,
// trimming, and the history files.
#include "HistoryRig.h"
#include "TestSupport.h"
#include "fakes/FakeClipboardService.h"
#include "platform/ClipboardService.h"
#include "platform/linux/QtClipboardService.h"
#include "settings/ClockSettings.h"
#include "settings/SafeFile.h"
#include "tools/ClipboardHistory.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

using namespace vp;
using vptest::HistoryRig;
using vptest::readFile;
using vptest::solid;
using vptest::writeFile;

namespace {

// Builds the text menu's captions in menu order, each from the entry's number and the text of the
// slot it points to; shorten is passed on to clipTextCaption.
QStringList textCaptions(const ClipboardHistory &history, bool shorten = true)
{
    QStringList captions;
    for (const ClipMenuEntry &e : history.textMenuEntries())
        captions << clipTextCaption(e.number, history.textSlots()[e.slot].text, shorten);
    return captions;
}

// Colours of the pictures in menu order, number 1 first.
QStringList pictureColours(const ClipboardHistory &history)
{
    // Every picture in these tests is one solid colour, so pixel (0, 0) names it.
    QStringList colours;
    for (const ClipMenuEntry &e : history.pictureMenuEntries())
        colours << history.pictureSlots()[e.slot].picture().pixelColor(0, 0).name();
    return colours;
}

} // namespace

// Exercises ClipboardHistory through HistoryRig's fake clipboard and a folder of history files. It
// covers recording and recall, captions, thumbnails, trimming, and saving, loading and renumbering
// the files.
class TestClipboardHistory : public QObject {
    Q_OBJECT

private slots:
    // Steps: "copy:T" another program copies text T, "pic:COLOUR" a picture,
    // "both:T" text and a picture in one change, "recall:N" the text item
    // numbered N is chosen, "recallpic:N" the picture item numbered N.
    void sequences_data()
    {
        // count is clipRecCount, the most entries kept; captions and pictures are the two menus
        // afterwards, newest first; clipboardText is what the clipboard should hold at the end.
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QString>("clipboardText");

        // Count 3 keeps the newest three, so A is dropped.
        QTest::newRow("A B C D with count 3")
            << 3 << QStringList{"copy:A", "copy:B", "copy:C", "copy:D"}
            << QStringList{"0. D", "1. C", "2. B"} << QStringList{} << "D";
        // Captions show number - 1, so "recall:3" takes the entry captioned "2. B" and moves it to
        // the top; the history's own clipboard write does not add a second B.
        QTest::newRow("recall of 2. B, own copy not recorded")
            << 3 << QStringList{"copy:A", "copy:B", "copy:C", "copy:D", "recall:3"}
            << QStringList{"0. B", "1. D", "2. C"} << QStringList{} << "B";
        // After a recall, the next outside copy is recorded on top as usual.
        QTest::newRow("outside copy after a recall is recorded")
            << 3 << QStringList{"copy:A", "copy:B", "copy:C", "copy:D", "recall:3", "copy:E"}
            << QStringList{"0. E", "1. B", "2. D"} << QStringList{} << "E";
        QTest::newRow("recalled text copied again from outside is no news")
            << 3 << QStringList{"copy:A", "copy:B", "recall:2", "copy:B"}
            << QStringList{"0. A", "1. B"} << QStringList{} << "B";
        // A text equal to the latest one is not added again.
        QTest::newRow("same text twice")
            << 3 << QStringList{"copy:A", "copy:A"} << QStringList{"0. A"} << QStringList{} << "A";
        // A text already held further down moves to the top instead of being added twice.
        QTest::newRow("again after another is promoted")
            << 5 << QStringList{"copy:A", "copy:B", "copy:C", "copy:A"}
            << QStringList{"0. A", "1. C", "2. B"} << QStringList{} << "A";
        // A trailing blank does not make a new entry; the entry keeps its first form "abc" while
        // the clipboard holds "abc ".
        QTest::newRow("abc and abc with a trailing blank")
            << 5 << QStringList{"copy:abc", "copy:abc "} << QStringList{"0. abc"} << QStringList{}
            << "abc ";
        // A trailing CR LF is likewise ignored when comparing.
        QTest::newRow("trailing line break counts as the same")
            << 5 << QStringList{"copy:x", "copy:y", "copy:x\r\n"} << QStringList{"0. x", "1. y"}
            << QStringList{} << "x\r\n";
        // A text of blanks only is recorded into an empty history but not into a partly filled
        // one. Into a full history it goes to the top and the oldest entry is dropped.
        QTest::newRow("blanks only into an empty history")
            << 3 << QStringList{"copy:   "} << QStringList{"0.    "} << QStringList{} << "   ";
        QTest::newRow("blanks only while a slot is free")
            << 3 << QStringList{"copy:A", "copy:   "} << QStringList{"0. A"} << QStringList{}
            << "   ";
        QTest::newRow("blanks only into a full history")
            << 2 << QStringList{"copy:A", "copy:B", "copy:  "} << QStringList{"0.   ", "1. B"}
            << QStringList{} << "  ";
        QTest::newRow("count 1 keeps the latest")
            << 1 << QStringList{"copy:A", "copy:B"} << QStringList{"0. B"} << QStringList{} << "B";
        // Pictures are never compared with each other: the same red fills two slots, and count 3
        // then drops the first red.
        QTest::newRow("pictures have no duplicate test")
            << 3 << QStringList{"pic:#ff0000", "pic:#ff0000", "pic:#00ff00", "pic:#0000ff"}
            << QStringList{} << QStringList{"#0000ff", "#00ff00", "#ff0000"} << "";
        // One change with both kinds fills one text slot and one picture slot; Qt::gray is
        // #a0a0a4.
        QTest::newRow("text and picture in one change")
            << 3 << QStringList{"both:T"} << QStringList{"0. T"} << QStringList{"#a0a0a4"} << "T";
        // When the text is a repeat, the picture that came with it is dropped as well.
        QTest::newRow("same text again: its picture is not recorded either")
            << 3 << QStringList{"copy:T", "both:T"} << QStringList{"0. T"} << QStringList{} << "T";
        // Recalling a picture moves it to the top, just as with text.
        QTest::newRow("picture recall")
            << 3 << QStringList{"pic:#ff0000", "pic:#00ff00", "pic:#0000ff", "recallpic:3"}
            << QStringList{} << QStringList{"#ff0000", "#0000ff", "#00ff00"} << "";
        QTest::newRow("picture recall, then an outside picture")
            << 3 << QStringList{"pic:#ff0000", "pic:#00ff00", "recallpic:2", "pic:#0000ff"}
            << QStringList{} << QStringList{"#0000ff", "#ff0000", "#00ff00"} << "";
    }
    void sequences()
    {
        QFETCH(int, count);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, pictures);
        QFETCH(QString, clipboardText);

        HistoryRig rig;
        rig.settings.clipRecCount = count;
        FakeClipboardService &clipboard = rig.clipboard;
        ClipboardHistory &history = rig.history;
        // Text already on the clipboard before startWatching is never recorded; the final check
        // looks for its word "start".
        clipboard.copyTextFromOutside(QStringLiteral("present at start"));
        history.startWatching();

        for (const QString &step : steps) {
            // section takes everything after the first colon, so a text that itself contains
            // colons stays whole.
            const QString arg = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("copy:"))) {
                clipboard.copyTextFromOutside(arg);
            } else if (step.startsWith(QLatin1String("pic:"))) {
                clipboard.copyImageFromOutside(solid(8, 8, QColor(arg)));
            } else if (step.startsWith(QLatin1String("both:"))) {
                clipboard.copyFromOutside(arg, true, solid(8, 8, Qt::gray));
            } else if (step.startsWith(QLatin1String("recall:"))) {
                const QList<ClipMenuEntry> entries = history.textMenuEntries();
                // Guards the at() below, so a number past the menu fails the test instead of
                // reading out of range.
                QVERIFY(arg.toInt() <= entries.size());
                const ClipMenuEntry e = entries.at(arg.toInt() - 1);
                history.recallText(e.number, history.textSlots()[e.slot].text);
                QVERIFY(!history.ownTextCopy()); // the own change came and went
            } else if (step.startsWith(QLatin1String("recallpic:"))) {
                const QList<ClipMenuEntry> entries = history.pictureMenuEntries();
                QVERIFY(arg.toInt() <= entries.size());
                const ClipMenuEntry e = entries.at(arg.toInt() - 1);
                const QImage picture = history.pictureSlots()[e.slot].picture();
                history.recallPicture(e.number, e.slot);
                // The recalled picture is written back to the clipboard unchanged.
                QCOMPARE(clipboard.image(), picture);
                QVERIFY(!history.ownPictureCopy());
            }
        }
        QCOMPARE(textCaptions(history), captions);
        QCOMPARE(pictureColours(history), pictures);
        // Rows with pictures only leave no text, so the text is checked only when there is some.
        if (clipboard.hasText())
            QCOMPARE(clipboard.text(), clipboardText);
        QVERIFY(!textCaptions(history).join(QLatin1Char('|')).contains(QLatin1String("start")));
    }

    void nothingRecordedWhenOff()
    {
        HistoryRig rig;
        // clipRecUse 0 turns recording off for both kinds.
        rig.settings.clipRecUse = 0;
        rig.history.startWatching();
        rig.clipboard.copyFromOutside(QStringLiteral("A"), true, solid(4, 4, Qt::red));
        QVERIFY(rig.history.textMenuEntries().isEmpty());
        QVERIFY(rig.history.pictureMenuEntries().isEmpty());
    }

    void secretsAreNeitherRecordedNorWritten()
    {
        HistoryRig rig;
        rig.history.startWatching();
        rig.clipboard.copyTextFromOutside(QStringLiteral("visible"));
        // The fourth argument marks the change as secret: neither its text nor its picture is
        // recorded, and lastClipText stays at the earlier text.
        rig.clipboard.copyFromOutside(QStringLiteral("hunter2"), true, solid(4, 4, Qt::red), true);
        QCOMPARE(textCaptions(rig.history), QStringList{"0. visible"});
        QVERIFY(rig.history.pictureMenuEntries().isEmpty());
        QCOMPARE(rig.history.lastClipText(), QStringLiteral("visible"));
        QVERIFY(rig.history.saveHistory());
        // Only the one recorded text is written, so the folder holds just txt0001.dat and no
        // picture file.
        QCOMPARE(QDir(rig.folder()).entryList(QDir::Files), QStringList{"txt0001.dat"});
        QVERIFY(!readFile(rig.file(QStringLiteral("txt0001.dat"))).contains("hunter2"));
    }

    void hugeContentIsNotRecorded()
    {
        HistoryRig rig;
        rig.history.startWatching();

        // One character over maxTextLength refuses the text, while the picture from the same
        // change is kept.
        const QString huge(ClipboardHistory::maxTextLength + 1, QLatin1Char('x'));
        rig.clipboard.copyFromOutside(huge, true, solid(4, 4, Qt::red));
        QVERIFY(rig.history.textMenuEntries().isEmpty());
        QCOMPARE(rig.history.pictureMenuEntries().size(), 1); // the picture is fine
        QVERIFY(rig.history.lastClipText().isEmpty());

        // A text of exactly maxTextLength is still accepted.
        const QString largest(ClipboardHistory::maxTextLength, QLatin1Char('y'));
        rig.clipboard.copyTextFromOutside(largest);
        QCOMPARE(rig.history.textMenuEntries().size(), 1);

        // An 8000 x 8000 picture is refused on its size, before it is decoded.
        rig.clipboard.reportedImageSize = QSize(8000, 8000);
        // imageReads counts reads of the picture; 0 proves that the refusal rested on
        // reportedImageSize alone.
        rig.clipboard.imageReads = 0;
        rig.clipboard.copyImageFromOutside(solid(4, 4, Qt::blue));
        QCOMPARE(rig.history.pictureMenuEntries().size(), 1);
        QCOMPARE(rig.clipboard.imageReads, 0);
    }

    // clearClipboard empties the clipboard but leaves the recorded history as it was.
    void clearEmptiesTheClipboardOnly()
    {
        HistoryRig rig;
        rig.history.startWatching();
        rig.clipboard.copyTextFromOutside(QStringLiteral("A"));
        rig.history.clearClipboard();
        QVERIFY(!rig.clipboard.hasText());
        QCOMPARE(textCaptions(rig.history), QStringList{"0. A"});
    }

    void captions_data()
    {
        // clipTextCaption shows number - 1 and then the first line of the text; when shortening, a
        // text longer than 29 characters is cut to 29 and "..." is added.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shorten");
        QTest::addColumn<QString>("caption");
        const QString forty = QStringLiteral("0123456789abcdefghijABCDEFGHIJklmnopqrst");
        QTest::newRow("40 characters shortened")
            << 1 << forty << true << "0. " + forty.left(29) + "...";
        QTest::newRow("40 characters in full") << 1 << forty << false << "0. " + forty;
        QTest::newRow("exactly 29 unchanged")
            << 2 << forty.left(29) << true << "1. " + forty.left(29);
        // 30 characters is one over the limit, so the text is cut.
        QTest::newRow("30 characters shortened")
            << 1 << forty.left(30) << true << "0. " + forty.left(29) + "...";
        // Leading blanks are stripped before cutting, but "..." is still added because the whole
        // text was 32 characters, even though 27 remain.
        QTest::newRow("32 with five leading blanks")
            << 1 << "     " + forty.left(27) << true << "0. " + forty.left(27) + "...";
        // Short texts keep their leading blanks.
        QTest::newRow("leading blanks kept when short")
            << 1 << QStringLiteral("  ab") << true << QStringLiteral("0.   ab");
        // Only the first line is shown, for CR LF and LF alike.
        QTest::newRow("first line only")
            << 3 << QStringLiteral("first\r\nsecond") << true << QStringLiteral("2. first");
        QTest::newRow("first line only, line feed")
            << 1 << QStringLiteral("one\ntwo") << true << QStringLiteral("0. one");
        // Only the first line is measured against the limit.
        QTest::newRow("long first line of several")
            << 1 << forty + "\nshort" << true << "0. " + forty.left(29) + "...";
        // Leading tabs are stripped just like blanks.
        QTest::newRow("control characters trimmed")
            << 1 << "\t\t" + forty << true << "0. " + forty.left(29) + "...";
    }
    void captions()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(bool, shorten);
        QFETCH(QString, caption);
        QCOMPARE(clipTextCaption(number, text, shorten), caption);
    }

    void thumbnails_data()
    {
        // edge is clipRecSize, the side length of the square thumbnail.
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<int>("edge");
        // Wide pictures, tall pictures and pictures smaller than edge all end up edge by edge.
        QTest::newRow("400 x 100 squeezed") << QSize(400, 100) << 48;
        QTest::newRow("tall picture") << QSize(10, 300) << 16;
        QTest::newRow("small picture grows") << QSize(5, 5) << 200;
    }
    void thumbnails()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(int, edge);
        // Left quarter red, the rest blue: the thumbnail takes whole pixels,
        // never a blend of the two.
        QImage picture(pictureSize, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // (width + 3) / 4 rounds the quarter up: 100 columns of 400, 3 of 10, 2 of 5.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < (picture.width() + 3) / 4; ++x)
                picture.setPixelColor(x, y, Qt::red);

        HistoryRig rig;
        rig.settings.clipRecSize = edge;
        rig.history.startWatching();
        rig.clipboard.copyImageFromOutside(picture);
        const ClipPicture &slot = rig.history.pictureSlots()[0];
        // The stored picture stays at full size; only the thumbnail is scaled.
        QCOMPARE(slot.picture(), picture);
        QCOMPARE(slot.thumbnail.size(), QSize(edge, edge));
        // Sampled halfway down, the left edge is red and the right edge is blue.
        QCOMPARE(slot.thumbnail.pixelColor(0, edge / 2), QColor(Qt::red));
        QCOMPARE(slot.thumbnail.pixelColor(edge - 1, edge / 2), QColor(Qt::blue));
        // Every pixel of the top row is pure red or pure blue, so scaling picks whole pixels and
        // does not smooth between them.
        for (int x = 0; x < edge; ++x) {
            const QColor c = slot.thumbnail.pixelColor(x, 0);
            QVERIFY2(c == QColor(Qt::red) || c == QColor(Qt::blue), qPrintable(c.name()));
        }
    }

    void trimKeepsTheNewestAndRedrawsThumbnails()
    {
        HistoryRig rig;
        rig.settings.clipRecCount = 10;
        rig.settings.clipRecSize = 48;
        rig.history.startWatching();
        // Twelve changes with count 10 leave t3 to t12; each picture's red value equals its index,
        // so the colours identify the entries.
        for (int i = 1; i <= 12; ++i)
            rig.clipboard.copyFromOutside(QStringLiteral("t%1").arg(i), true,
                                          solid(40, 20, QColor::fromRgb(i, 0, 0)));

        // trimHistory takes the new count and thumbnail size as arguments; the settings are only
        // updated afterwards.
        rig.history.trimHistory(3, 96);
        rig.settings.clipRecCount = 3;
        rig.settings.clipRecSize = 96;
        QCOMPARE(textCaptions(rig.history), (QStringList{"0. t12", "1. t11", "2. t10"}));
        QCOMPARE(pictureColours(rig.history),
                 (QStringList{QColor::fromRgb(12, 0, 0).name(), QColor::fromRgb(11, 0, 0).name(),
                              QColor::fromRgb(10, 0, 0).name()}));
        // Every slot past the third is emptied: number 0, no text and no picture.
        for (int k = 0; k < ClipboardHistory::slotCount; ++k) {
            const bool kept = k < 3;
            QCOMPARE(rig.history.textSlots()[k].number != 0, kept);
            QCOMPARE(rig.history.textSlots()[k].text.isEmpty(), !kept);
            QCOMPARE(rig.history.pictureSlots()[k].number != 0, kept);
            QCOMPARE(rig.history.pictureSlots()[k].picture().isNull(), !kept);
            if (kept) {
                // Kept thumbnails are redrawn at 96, while the pictures keep their 40 x 20.
                QCOMPARE(rig.history.pictureSlots()[k].thumbnail.size(), QSize(96, 96));
                QCOMPARE(rig.history.pictureSlots()[k].picture().size(), QSize(40, 20));
            }
        }
        // The slots freed by the trim take new entries in the usual way.
        rig.clipboard.copyTextFromOutside(QStringLiteral("new"));
        // The new text goes on top, and the count of 3 pushes t10 out.
        QCOMPARE(textCaptions(rig.history), (QStringList{"0. new", "1. t12", "2. t11"}));
    }

    void filesReadBackAfterRestart()
    {
        QTemporaryDir dir;
        {
            HistoryRig first(dir.path());
            first.history.startWatching();
            first.clipboard.copyTextFromOutside(QStringLiteral("one"));
            first.clipboard.copyTextFromOutside(QStringLiteral("two\nlines"));
            first.clipboard.copyImageFromOutside(solid(30, 20, Qt::red));
            QVERIFY(first.history.saveHistory());
        }
        // The newest text is file 1; line breaks are written as CR LF and a final CR LF is added.
        QCOMPARE(readFile(dir.filePath(QStringLiteral("txt0001.dat"))),
                 QByteArray("two\r\nlines\r\n"));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("txt0002.dat"))), QByteArray("one\r\n"));
        // "BM" opens a BMP file, so pictures are saved as BMP.
        QVERIFY(readFile(dir.filePath(QStringLiteral("bmp0001.dat"))).startsWith("BM"));
        // Each file may be read and written by its owner only.
        for (const char *name : {"txt0001.dat", "txt0002.dat", "bmp0001.dat"})
            QCOMPARE(QFile::permissions(dir.filePath(QLatin1String(name))),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                         QFileDevice::WriteUser);

        HistoryRig rig(dir.path());
        rig.settings.clipRecSize = 32;
        const ClipboardHistory &history = rig.history;
        // Loading gives file n the number n and turns CR LF back into LF, keeping the trailing
        // break.
        rig.history.loadHistory();
        QCOMPARE(history.textSlots()[0].number, 1);
        QCOMPARE(history.textSlots()[0].text, QStringLiteral("two\nlines\n"));
        QCOMPARE(history.textSlots()[1].number, 2);
        QCOMPARE(history.textSlots()[1].text, QStringLiteral("one\n"));
        QCOMPARE(history.pictureSlots()[0].number, 1);
        QCOMPARE(history.pictureSlots()[0].picture().size(), QSize(30, 20));
        QCOMPARE(history.pictureSlots()[0].picture().pixelColor(5, 5), QColor(Qt::red));
        // The thumbnail is drawn at the size set for this run, 32, not at the first run's size.
        QCOMPARE(history.pictureSlots()[0].thumbnail.size(), QSize(32, 32));

        // A text read back with its line break is the same entry as without.
        rig.history.startWatching();
        // "one" matches the loaded "one\n" because a trailing break does not count, so the entry
        // is promoted instead of added.
        rig.clipboard.copyTextFromOutside(QStringLiteral("one"));
        QCOMPARE(textCaptions(history), (QStringList{"0. one", "1. two"}));
    }

    void existingFilesBecomePrivate()
    {
        HistoryRig rig;
        const QString path = rig.file(QStringLiteral("txt0001.dat"));
        writeFile(path, "old\r\n");
        // The file starts out readable by group and others; saving over it must remove those bits.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
        rig.history.startWatching();
        rig.clipboard.copyTextFromOutside(QStringLiteral("new"));
        QVERIFY(rig.history.saveHistory());
        QCOMPARE(readFile(path), QByteArray("new\r\n"));
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    void filesDeletedWhenNotKept_data()
    {
        QTest::addColumn<bool>("keepTexts");
        QTest::addColumn<bool>("keepPictures");
        // Each row turns off one kind of saving, or both.
        QTest::newRow("texts off") << false << true;
        QTest::newRow("pictures off") << true << false;
        QTest::newRow("both off") << false << false;
    }
    void filesDeletedWhenNotKept()
    {
        QFETCH(bool, keepTexts);
        QFETCH(bool, keepPictures);
        HistoryRig rig;
        // 0000 to 0100 lie in the range the history handles; 0101 lies outside it and must
        // survive.
        const QStringList numbers{"0000", "0001", "0050", "0100", "0101"};
        for (const QString &n : numbers) {
            writeFile(rig.file("txt" + n + ".dat"), "x\r\n");
            writeFile(rig.file("bmp" + n + ".dat"), "x");
        }
        rig.settings.clipRecText = keepTexts ? 1 : 0;
        rig.settings.clipRecBitmap = keepPictures ? 1 : 0;
        // With a kind turned off, saveHistory deletes that kind's files in the range instead of
        // writing them.
        rig.history.saveHistory();
        for (const QString &n : numbers) {
            // Only 0000 to 0100 belong to the rig.history.
            const bool ours = n != QLatin1String("0101");
            QCOMPARE(QFile::exists(rig.file("txt" + n + ".dat")), keepTexts || !ours);
            QCOMPARE(QFile::exists(rig.file("bmp" + n + ".dat")), keepPictures || !ours);
        }
    }

    void lowerCountLeavesOldFilesForLater()
    {
        QTemporaryDir dir;
        {
            HistoryRig first(dir.path());
            // Lowering the count later does not delete files past the new count, so a run with a
            // higher count reads them back.
            first.settings.clipRecCount = 20;
            first.history.startWatching();
            // After 20 copies, old20 is file 1 and old1 is file 20.
            for (int i = 1; i <= 20; ++i)
                first.clipboard.copyTextFromOutside(QStringLiteral("old%1").arg(i));
            QVERIFY(first.history.saveHistory());
            // After the trim to 10 and the new copy, fresh is 1, old20 to old12 are 2 to 10, and
            // old11 has left the history.
            first.history.trimHistory(10, first.settings.clipRecSize);
            first.settings.clipRecCount = 10;
            first.clipboard.copyTextFromOutside(QStringLiteral("fresh"));
            // This save rewrites files 1 to 10 and leaves files 11 to 20 from the first save in
            // place.
            QVERIFY(first.history.saveHistory());
        }
        HistoryRig rig(dir.path());
        rig.settings.clipRecCount = 20;
        rig.history.loadHistory();
        const QStringList captions = textCaptions(rig.history);
        QCOMPARE(captions.size(), 20);
        QCOMPARE(captions.first(), QStringLiteral("0. fresh"));
        QCOMPARE(captions[9], QStringLiteral("9. old12"));
        // File 11 still holds old10 from the first save, so old11 is the only text lost.
        QCOMPARE(captions[10], QStringLiteral("10. old10")); // file 11 from the first run
        QCOMPARE(captions.last(), QStringLiteral("19. old1"));
    }

    // Files deleted by hand leave gaps; what is there is read and renumbered.
    void gapsAreClosedOnLoading()
    {
        HistoryRig rig;
        writeFile(rig.file(QStringLiteral("txt0001.dat")), "first\r\n");
        writeFile(rig.file(QStringLiteral("txt0003.dat")), "third\r\n");
        writeFile(rig.file(QStringLiteral("txt0004.dat")), "fourth\r\n");
        QImage blue = solid(3, 3, Qt::blue);
        QVERIFY(blue.save(rig.file(QStringLiteral("bmp0002.dat")), "BMP"));
        // A picture file that does not decode is skipped, and the blue picture from file 2 takes
        // number 1.
        writeFile(rig.file(QStringLiteral("bmp0001.dat")), "not a picture");
        rig.history.loadHistory();
        QCOMPARE(textCaptions(rig.history), (QStringList{"0. first", "1. third", "2. fourth"}));
        // Numbers follow the order of the files found: files 1, 3 and 4 become 1, 2 and 3.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(rig.history.textSlots()[k].number, k + 1);
        QCOMPARE(pictureColours(rig.history), QStringList{QColor(Qt::blue).name()});
        QCOMPARE(rig.history.pictureSlots()[0].number, 1);

        rig.history.startWatching();
        // The new copy goes on top of the closed-up list.
        rig.clipboard.copyTextFromOutside(QStringLiteral("new"));
        QCOMPARE(textCaptions(rig.history),
                 (QStringList{"0. new", "1. first", "2. third", "3. fourth"}));
    }

    // A recall renumbers in a ring (3 -> 1, 1 -> 2, 2 -> 3): one file steps
    // aside while the others move. A kill at any rename of the ring loses
    // no entry; the start's sweep of leftovers does not take it either.
    void ringCutShortLosesNoEntry_data()
    {
        // Each entry is "file name=text"; a name ending in ".aside" is the file that stepped
        // aside.
        QTest::addColumn<QStringList>("files"); // name=text, as the kill left them
        QTest::addColumn<QStringList>("captions");
        // At the start 1=A, 2=B, 3=C. The ring parks file 3 as txt0001.dat.aside, moves 2 to 3 and
        // 1 to 2, and finally brings the parked file to 1. In each row the parked text comes back
        // at the one number no file holds: 3, then 2, then 1.
        QTest::newRow("after the step aside")
            << QStringList{"txt0001.dat.aside=C", "txt0002.dat=B", "txt0001.dat=A"}
            << QStringList{"0. A", "1. B", "2. C"};
        QTest::newRow("after the first move")
            << QStringList{"txt0001.dat.aside=C", "txt0003.dat=B", "txt0001.dat=A"}
            << QStringList{"0. A", "1. C", "2. B"};
        QTest::newRow("after the second move")
            << QStringList{"txt0001.dat.aside=C", "txt0003.dat=B", "txt0002.dat=A"}
            << QStringList{"0. C", "1. A", "2. B"};
    }
    void ringCutShortLosesNoEntry()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, captions);
        HistoryRig rig;
        for (const QString &f : files) {
            const QStringList nameText = f.split(QLatin1Char('='));
            writeFile(rig.file(nameText[0]), nameText[1].toUtf8() + "\r\n");
        }
        // The start's sweep runs first, as it does when the program starts, and must leave the
        // parked file for loading.
        removeLeftoverTemporaries(rig.folder());
        rig.settings.clipRecCount = 3;
        rig.history.loadHistory();
        QCOMPARE(textCaptions(rig.history), captions);
        // Loading takes the parked file in, so it is gone afterwards.
        QVERIFY(!QFile::exists(rig.file(QStringLiteral("txt0001.dat.aside"))));
    }

    // The whole ring of a recall leaves every file at its new number and
    // nothing aside.
    void recallRenumbersThroughARing()
    {
        QTemporaryDir dir;
        {
            HistoryRig first(dir.path());
            first.settings.clipRecCount = 3;
            first.history.startWatching();
            // After three copies, C is 1, B is 2 and A is 3.
            for (const char *t : {"A", "B", "C"})
                first.clipboard.copyTextFromOutside(QString::fromLatin1(t));
            QVERIFY(first.history.saveHistory());
            // Recalling A at number 3 gives A 1, C 2 and B 3, the ring traced in the previous
            // test.
            first.history.recallText(3, QStringLiteral("A"));
            QVERIFY(first.history.saveHistory());
        }
        // Hidden is included so that a leftover dot file would show up as well.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"txt0001.dat", "txt0002.dat", "txt0003.dat"}));
        HistoryRig again(dir.path());
        again.settings.clipRecCount = 3;
        again.history.loadHistory();
        QCOMPARE(textCaptions(again.history), (QStringList{"0. A", "1. C", "2. B"}));
    }

    void loadReadsOnlyWhatIsKept()
    {
        HistoryRig rig;
        writeFile(rig.file(QStringLiteral("txt0001.dat")), "kept\r\n");
        QVERIFY(solid(2, 2, Qt::red).save(rig.file(QStringLiteral("bmp0001.dat")), "BMP"));
        // With texts off, the text file is left unread while the picture is still loaded.
        rig.settings.clipRecText = 0;
        rig.history.loadHistory();
        QVERIFY(rig.history.textMenuEntries().isEmpty());
        QCOMPARE(rig.history.pictureMenuEntries().size(), 1);
    }

    void clearHistoryWipesEverything()
    {
        HistoryRig rig;
        rig.history.startWatching();
        rig.clipboard.copyFromOutside(QStringLiteral("A"), true, solid(4, 4, Qt::red));
        QVERIFY(rig.history.saveHistory());
        // Extra files at both ends of the range must also be removed by clearHistory.
        writeFile(rig.file(QStringLiteral("txt0100.dat")), "x");
        writeFile(rig.file(QStringLiteral("bmp0000.dat")), "x");
        // The recall leaves own-copy state behind, which clearHistory must also reset.
        rig.history.recallText(1, QStringLiteral("A"));

        rig.history.clearHistory();
        QVERIFY(rig.history.textMenuEntries().isEmpty());
        QVERIFY(rig.history.pictureMenuEntries().isEmpty());
        QVERIFY(rig.history.lastClipText().isEmpty());
        QVERIFY(!rig.history.ownTextCopy());
        QVERIFY(QDir(rig.folder()).entryList(QDir::Files).isEmpty());
        // With lastClipText empty again, the same text is recorded anew.
        rig.clipboard.copyTextFromOutside(QStringLiteral("A"));
        QCOMPARE(textCaptions(rig.history), QStringList{"0. A"});
    }

    // The desktop's clipboard, on the test platform's own in-process clipboard.
    void desktopClipboardReportsChanges()
    {
        // On other platforms this would reach the real desktop clipboard, which the test must not
        // touch.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("needs the offscreen platform, whose clipboard is the test's own");
        QClipboard *system = QGuiApplication::clipboard();
        // Text present before startWatching is not recorded.
        system->setText(QStringLiteral("before"));
        QtClipboardService service;
        ClockSettings settings;
        ClipboardHistory history(settings, service);
        history.startWatching();
        QVERIFY(history.textMenuEntries().isEmpty());

        system->setText(QStringLiteral("copied"));
        // QTRY_COMPARE spins the event loop until the change signal reaches the history.
        QTRY_COMPARE(textCaptions(history), QStringList{"0. copied"});
        // textLength reports at least the six characters of "copied".
        QVERIFY(service.textLength() >= 6);

        // setMimeData hands ownership of this object to the clipboard.
        auto *secret = new QMimeData;
        secret->setText(QStringLiteral("hunter2"));
        // This mime type marks the content as a password, so isSecret is true and the history
        // keeps its single entry.
        secret->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
        system->setMimeData(secret);
        QVERIFY(service.isSecret());
        QCOMPARE(textCaptions(history), QStringList{"0. copied"});

        // A new change without the hint clears the secret state, and the picture's size can be
        // read before it is decoded.
        system->setImage(solid(10, 5, Qt::green));
        QVERIFY(!service.isSecret());
        QCOMPARE(service.imageSize(), QSize(10, 5));
        QCOMPARE(history.pictureMenuEntries().size(), 1);

        // Recall writes the system clipboard, and that change of its own is not recorded as a
        // second entry.
        history.recallText(1, QStringLiteral("copied"));
        QCOMPARE(system->text(), QStringLiteral("copied"));
        QCOMPARE(textCaptions(history), QStringList{"0. copied"});
        service.clear();
        QVERIFY(!service.hasText());
    }
};

// The full test main, not the GUILESS one, because the desktop clipboard test needs a
// QGuiApplication.
QTEST_MAIN(TestClipboardHistory)
#include "tst_clipboardhistory.moc"
