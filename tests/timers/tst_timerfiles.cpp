// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TimerRig.h"
#include "timers/TimerFiles.h"
#include "timers/TimerJob.h"

#include <QStringEncoder>

using namespace vp;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one in the checks below.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// QVERIFY returns from this helper on failure, so a write that cannot open its file records a
// failure but does not stop the calling test.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Path of the file that holds the given kind's list inside the temporary folder.
QString fileIn(const QTemporaryDir &dir, TimerKind kind)
{
    return dir.filePath(timerFileName(kind));
}

// A Standard-shaped line whose texts hold non-ASCII characters, spaces and underscores, so a round
// trip shows that multi-byte text survives each encoding and that separators inside texts are not
// split on.
const QString kJapaneseLine = "1111111_1_07_30_00_0_41_01_0010_0053_0004_/c echo あ_い起きて_下さ";

} // namespace

class TestTimerFiles : public QObject {
    Q_OBJECT
private slots:
    void encodingsRoundTrip_data();
    void encodingsRoundTrip();
    void shiftJisIsReadAndWrittenAsUtf8();
    void listsHandedBackUnchangedLeaveTheirFiles_data();
    void listsHandedBackUnchangedLeaveTheirFiles();
    void missingFilesGiveEmptyLists();
    void bareLineFeedsAreRead();
    void aFailedWriteStopsTheRest();
    void damagedFilesOfTenThousandLines();
    void deferredListsAreReadAtFirstNeed_data();
    void deferredListsAreReadAtFirstNeed();
};

void TestTimerFiles::encodingsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Besides the good line, the text holds an empty line, a line that is no timer line at all and
    // a header with asterisks; every one must come back unchanged, so the reader keeps lines it
    // cannot use.
    const QString text =
        kJapaneseLine + "\r\n\r\n" + "garbage_ü\r\n" + "0_0_0000_10_00_0000_0000_0000_****\r\n";
    QTest::newRow("UTF-8") << text.toUtf8();
    // Rows with a byte order mark check that the mark is written back along with the encoding.
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 LE") << QByteArray(le.encode(text));
    QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 BE") << QByteArray(be.encode(text));
}

void TestTimerFiles::encodingsRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    for (TimerKind k : kAllTimerKinds)
        writeAll(fileIn(dir, k), bytes);
    TimerLists lists;
    loadTimerLists(dir.path(), lists);
    for (TimerKind k : kAllTimerKinds) {
        // The blank line is kept as an empty string, and the final CR LF ends the fourth line
        // without making a fifth.
        QCOMPARE(lists[k].size(), 4);
        QCOMPARE(lists[k][0], kJapaneseLine);
        QCOMPARE(lists[k][1], QString());
    }
    // The Schedule file is removed before saving, so it is written afresh from memory; the
    // comparison below still expects the loaded bytes, so the encoding is kept from the load
    // rather than taken from the file on disk.
    QFile::remove(fileIn(dir, TimerKind::Schedule));
    QVERIFY(saveTimerLists(dir.path(), lists));
    for (TimerKind k : kAllTimerKinds)
        QCOMPARE(readAll(fileIn(dir, k)), bytes);
    // Exactly four files afterwards: the save leaves nothing else in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

void TestTimerFiles::shiftJisIsReadAndWrittenAsUtf8()
{
    QTemporaryDir dir;
    // "日本" in Shift_JIS, as a file made on a Japanese Windows system has it.
    const QByteArray head = "1111111_1_07_30_00_0_00_01_0000_0043_0002_";
    writeAll(fileIn(dir, TimerKind::Standard), head + "\x93\xFA\x96\x7B\r\n");
    TimerLists lists;
    loadTimerLists(dir.path(), lists);
    // The Shift_JIS bytes decode to the two characters named in the comment above; the ASCII
    // header reads the same in both encodings.
    QCOMPARE(lists[TimerKind::Standard], QStringList{QString::fromLatin1(head) + "日本"});
    // Unchanged, the file stays as it is; changed, it is written as UTF-8.
    QVERIFY(saveTimerLists(dir.path(), lists));
    QCOMPARE(readAll(fileIn(dir, TimerKind::Standard)), head + "\x93\xFA\x96\x7B\r\n");
    // Appending a line makes the list differ from what was read, so the whole file is rewritten,
    // the old line included, as UTF-8 with CR LF after each line.
    lists[TimerKind::Standard].append(QStringLiteral("x"));
    QVERIFY(saveTimerLists(dir.path(), lists));
    QCOMPARE(readAll(fileIn(dir, TimerKind::Standard)),
             head + QString("日本").toUtf8() + "\r\nx\r\n");
}

void TestTimerFiles::listsHandedBackUnchangedLeaveTheirFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray head = "1111111_1_07_30_00_0_00_01_0000_0043_0002_";
    // Line endings other than CR LF, a file with no header line at all, and encodings other than
    // plain UTF-8 must all survive a load and an unchanged hand-back byte for byte.
    QTest::newRow("UTF-8, bare line feeds") << head + "ok\n" + kJapaneseLine.toUtf8() + "\n";
    QTest::newRow("UTF-8, lone carriage returns") << QByteArray("a\rb\r\r");
    QTest::newRow("Shift_JIS") << head + "\x93\xFA\x96\x7B\r\n";
    QTest::newRow("UTF-8 with mark") << "\xEF\xBB\xBF" + kJapaneseLine.toUtf8() + "\r\n";
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 LE") << QByteArray(le.encode(kJapaneseLine + "\n"));
}

// The options dialog hands every list back as QStrings, changed or not: a
// list with the same lines is the same list, and its file stays as it is.
void TestTimerFiles::listsHandedBackUnchangedLeaveTheirFiles()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    for (TimerKind k : kAllTimerKinds)
        writeAll(fileIn(dir, k), bytes);
    vptest::TimerRig rig(QDateTime(QDate(2026, 3, 2), QTime(7, 29, 59)));
    rig.engine.loadLists(dir.path());
    std::array<QStringList, 4> handedBack;
    for (TimerKind k : kAllTimerKinds)
        handedBack[size_t(k)] = std::as_const(rig.engine).lists()[k].toStringList();
    // replaceLines gets lines equal to what was loaded; the save below must see no change and
    // write nothing, so every file keeps its bytes, line endings and mark included.
    rig.engine.replaceLines(handedBack);
    QVERIFY(rig.engine.saveLists(dir.path()));
    for (TimerKind k : kAllTimerKinds)
        QCOMPARE(readAll(fileIn(dir, k)), bytes);
}

void TestTimerFiles::missingFilesGiveEmptyLists()
{
    QTemporaryDir dir;
    writeAll(fileIn(dir, TimerKind::Schedule), "a\r\nb\r\n");
    TimerLists lists;
    // A list filled before the load shows that loading replaces every list instead of merging into
    // it: a kind with no file ends up empty.
    lists[TimerKind::Standard] = {"left over"};
    loadTimerLists(dir.path(), lists);
    QVERIFY(lists[TimerKind::Standard].isEmpty());
    QVERIFY(lists[TimerKind::Periodical].isEmpty());
    QCOMPARE(lists[TimerKind::Schedule], (QStringList{"a", "b"}));
    QVERIFY(lists[TimerKind::Countdown].isEmpty());
}

void TestTimerFiles::bareLineFeedsAreRead()
{
    QTemporaryDir dir;
    // The last line has no line feed and an empty line sits between two others; both are still
    // read as lines.
    writeAll(fileIn(dir, TimerKind::Countdown), "one\ntwo\n\nfour");
    TimerLists lists;
    loadTimerLists(dir.path(), lists);
    QCOMPARE(lists[TimerKind::Countdown], (QStringList{"one", "two", "", "four"}));
    // Changing one line forces a rewrite; the output then uses CR LF throughout and ends the last
    // line with CR LF even though the input did not.
    lists[TimerKind::Countdown][0] = QStringLiteral("ONE");
    QVERIFY(saveTimerLists(dir.path(), lists));
    QCOMPARE(readAll(fileIn(dir, TimerKind::Countdown)), QByteArray("ONE\r\ntwo\r\n\r\nfour\r\n"));
}

void TestTimerFiles::aFailedWriteStopsTheRest()
{
    QTemporaryDir dir;
    // A folder where the Periodical file belongs cannot be replaced by a file.
    QVERIFY(QDir(dir.path()).mkdir(timerFileName(TimerKind::Periodical)));
    writeAll(fileIn(dir, TimerKind::Countdown), "old\r\n");
    TimerLists lists;
    for (TimerKind k : kAllTimerKinds)
        lists[k] = {"new"};
    QString error;
    // Lists are written kind by kind; the write that meets the folder fails, stops the save, makes
    // it return false and fills the error text.
    QVERIFY(!saveTimerLists(dir.path(), lists, &error));
    QVERIFY(!error.isEmpty());
    // Standard, written before Periodical, already holds the new text; Schedule, after it, was
    // never created, and Countdown keeps its old bytes.
    QCOMPARE(readAll(fileIn(dir, TimerKind::Standard)), QByteArray("new\r\n"));
    QVERIFY(!QFile::exists(fileIn(dir, TimerKind::Schedule)));
    QCOMPARE(readAll(fileIn(dir, TimerKind::Countdown)), QByteArray("old\r\n"));
}

void TestTimerFiles::damagedFilesOfTenThousandLines()
{
    QTemporaryDir dir;
    // A Standard line for 07:30 every day, one second after the rig's start, whose command is
    // "good".
    const QString good = vptest::everyDay(QTime(7, 30), "41", u'0', "good");
    // Each junk line damages one thing: empty, a cut header, asterisks for the action code, a file
    // length of 999 past the line's end, a message length of 9999, whitespace only, and a negative
    // hour at position 10.
    const QStringList junk = {
        "",
        "1111111_1_07_30",
        QString(good).replace(21, 2, "**"),
        QString(good).replace(27, 4, "0999"),
        "1111111_0_07_30_00_0_41_01_0004_0043_9999_good",
        "\t \t",
        QString(good).replace(10, 2, "-7"),
    };
    QStringList lines;
    for (int i = 0; i < kMaxTimerLines; ++i)
        lines << junk[i % junk.size()];
    // Only two good lines among the junk; writing index 9999 needs kMaxTimerLines above 9999.
    lines[1234] = good;
    lines[9999] = good;
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += l.toUtf8() + "\r\n";
    for (TimerKind k : kAllTimerKinds)
        writeAll(fileIn(dir, k), bytes);

    vptest::TimerRig rig(QDateTime(QDate(2026, 3, 2), QTime(7, 29, 59)));
    rig.engine.loadLists(dir.path());
    // Every line is kept on load, damaged ones included, so positions in the list stay as in the
    // file.
    QCOMPARE(rig.engine.lines(TimerKind::Standard).size(), kMaxTimerLines);
    rig.tick();
    rig.engine.countdownButton(); // the first Countdown line is blank: not in use
    QCOMPARE(rig.engine.countdownState(), CountdownState::Idle);
    rig.ticks(4 * 70);
    // Two jobs, one for each good Standard line; the same bytes in the other kinds' files give
    // nothing that runs.
    QCOMPARE(rig.engine.jobsQueued(), 2);
    QCOMPARE(rig.shellCalls(), (QStringList{"command:good", "command:good"}));
    // Nothing was edited, so the save leaves all four files, junk included, byte for byte.
    QVERIFY(rig.engine.saveLists(dir.path()));
    for (TimerKind k : kAllTimerKinds)
        QCOMPARE(readAll(fileIn(dir, k)), bytes);
}

void TestTimerFiles::deferredListsAreReadAtFirstNeed_data()
{
    QTest::addColumn<QString>("need");
    // Each row names the first thing that forces the deferred read, or a save with no need before
    // it.
    QTest::newRow("the first tick") << "tick";
    QTest::newRow("a look at the lines") << "lines";
    QTest::newRow("the options dialog's apply") << "replace";
    QTest::newRow("a save before any need") << "save";
}

// The files are read when first needed, not when the clock starts: what
// they hold then is what the clock works with, and a clock that ends before
// it needed them leaves them as they are.
void TestTimerFiles::deferredListsAreReadAtFirstNeed()
{
    QFETCH(QString, need);
    QTemporaryDir dir;
    const QString path = fileIn(dir, TimerKind::Standard);
    // The file holds a 06:00 line when the deferred load is requested; it never runs, since the
    // file is replaced before any need.
    writeAll(path, vptest::everyDay(QTime(6, 0), "41", u'0', "past").toUtf8() + "\r\n");
    vptest::TimerRig rig(QDateTime(QDate(2026, 3, 2), QTime(7, 29, 59)));
    rig.engine.loadListsWhenNeeded(dir.path());
    const QByteArray later =
        vptest::everyDay(QTime(7, 30), "41", u'0', "late").toUtf8() + "\r\n\xFF\r\n";
    writeAll(path, later);

    if (need == "tick") {
        // Only "late" runs, so the file was read after it was replaced, not when
        // loadListsWhenNeeded was called.
        rig.ticks(8);
        QCOMPARE(rig.shellCalls(), QStringList{"command:late"});
    } else if (need == "lines") {
        QVERIFY(rig.engine.lines(TimerKind::Standard).first().endsWith(u"late"));
    } else if (need == "replace") {
        std::array<QStringList, 4> lists;
        lists[size_t(TimerKind::Standard)] =
            QStringList{vptest::everyDay(QTime(8, 0), "41", u'0', "edit")};
        // Replacing the lines counts as a need: the files are read first, so the save can set the
        // undecodable original aside instead of overwriting it unread.
        rig.engine.replaceLines(lists);
        QVERIFY(rig.engine.saveLists(dir.path()));
        // Read first, so the undecodable original is kept aside, not lost.
        QVERIFY(QFile::exists(path + ".undecodable"));
        return;
    }
    // For the other rows nothing changed the lists, so the save leaves the file, undecodable byte
    // included, as it was; for "save" no read was needed at all.
    QVERIFY(rig.engine.saveLists(dir.path()));
    QCOMPARE(readAll(path), later);
}

QTEST_GUILESS_MAIN(TestTimerFiles)
#include "tst_timerfiles.moc"
