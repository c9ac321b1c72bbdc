// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "timers/ActionCode.h"
#include "timers/TimerEntry.h"
#include "timers/TimerJob.h"

using namespace vp;

// Registers TimerKind with the meta-type system so it can be a data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(vp::TimerKind)

class TestTimerLines : public QObject {
    Q_OBJECT
private slots:
    void standardLineIsBuiltByPosition();
    void linesRoundTrip_data();
    void linesRoundTrip();
    void emptyTextsEndAtTheLastSeparator_data();
    void emptyTextsEndAtTheLastSeparator();
    void builtInCountdownLineReads();
    void damagedLinesCannotRun_data();
    void damagedLinesCannotRun();
    void messageIsFoundAtTheStoredStart();
    void buildersKeepPositionsForBadInput();
    void linesAreReadAndWrittenBack_data();
    void linesAreReadAndWrittenBack();
    void longestFileTextKeepsTheMessageStart_data();
    void longestFileTextKeepsTheMessageStart();
    void weekMaskOfNoDayIsAllTwos();
    void forcedMessageAlwaysShowsItsMessage();
    void jobCarriesTheEntry_data();
    void jobCarriesTheEntry();
    void actionCodes_data();
    void actionCodes();
};

void TestTimerLines::standardLineIsBuiltByPosition()
{
    StandardTimer t;
    t.weekMask = "1111111";
    t.messageFlag = u'1';
    t.hour = 7;
    t.minute = 30;
    t.second = 0;
    t.mode = u'0';
    t.actionCode = "01";
    t.repeat = 2;
    t.fileText = "C:\\a.wav";
    t.messageText = "Up";
    // Fixed-width fields joined by underscores; the three four-digit fields are the file text's
    // length (8 for C:\a.wav), the message start and the message length (2). The header is 42
    // characters, so the file text fills positions 43 to 50 and the message starts at 51, counting
    // from 1.
    QCOMPARE(t.toLine(), QString("1111111_1_07_30_00_0_01_02_0008_0051_0002_C:\\a.wavUp"));
}

void TestTimerLines::linesRoundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("header");

    // Both texts hold underscores, and the message even holds a field-shaped "_0000_", so the
    // reader must find texts by the stored numbers, never by splitting on separators.
    const QString jpFile = QStringLiteral("/home/ユーザー/音_楽/目覚まし_1.mp3");
    const QString jpMessage = QStringLiteral("起きて_下さい_0000_");

    StandardTimer s;
    s.weekMask = "0111110";
    s.messageFlag = u'1';
    s.hour = 11;
    s.minute = 5;
    s.second = 9;
    s.mode = u'1';
    s.actionCode = "41";
    // Values at the top of their ranges, repeat 99 here, interval 1439, year 9999 and 9999 minutes
    // below, so the widest field values round-trip.
    s.repeat = 99;
    s.fileText = jpFile;
    s.messageText = jpMessage;
    QTest::newRow("standard") << int(TimerKind::Standard) << s.toLine() << jpFile << jpMessage
                              << 42;

    PeriodicalTimer p;
    p.weekMask = "1000001";
    p.messageFlag = u'0';
    p.startHour = 22;
    p.startMinute = 0;
    p.endHour = 2;
    p.endMinute = 30;
    p.interval = 1439;
    p.actionCode = "03";
    p.repeat = 1;
    p.fileText = jpFile;
    p.messageText = jpMessage;
    QTest::newRow("periodical") << int(TimerKind::Periodical) << p.toLine() << jpFile << jpMessage
                                << 48;

    ScheduleTimer c;
    c.inUse = u'0';
    c.messageFlag = u'1';
    c.year = 9999;
    c.month = 12;
    c.day = 31;
    c.hour = 23;
    c.minute = 59;
    c.second = 58;
    c.actionCode = "32";
    c.repeat = 3;
    c.fileText = "a_b@example.com";
    c.messageText = jpMessage;
    QTest::newRow("schedule") << int(TimerKind::Schedule) << c.toLine() << c.fileText << jpMessage
                              << 45;

    CountdownTimer d;
    d.inUse = u'1';
    d.messageFlag = u'1';
    d.minutes = 9999;
    d.seconds = 59;
    d.actionCode = "42";
    // An empty file text gives length zero; the expected file is a null string, which compares
    // equal to the empty text read back.
    d.fileText = "";
    d.messageText = jpMessage;
    QTest::newRow("countdown") << int(TimerKind::Countdown) << d.toLine() << QString() << jpMessage
                               << 30;
}

void TestTimerLines::linesRoundTrip()
{
    QFETCH(int, kind);
    QFETCH(QString, line);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(int, header);

    const TimerEntry e(TimerKind(kind), line);
    QVERIFY(e.runnable());
    QCOMPARE(e.fileLength(), int(file.size()));
    // The message start counts from 1: the header, then one, then the file text; for the Standard
    // row that is 42 + 1 + file length.
    QCOMPARE(e.messageStart(), header + 1 + int(file.size()));
    QCOMPARE(e.messageLength(), int(message.size()));
    QCOMPARE(e.fileText().toString(), file);
    QCOMPARE(e.messageText().toString(), message);
    QCOMPARE(line.size(), header + file.size() + message.size());
    QCOMPARE(line.at(header - 1), QChar(u'_'));

    switch (TimerKind(kind)) {
    case TimerKind::Standard:
        // fromLine returns an optional; dereferencing it relies on these sound lines parsing.
        QCOMPARE(StandardTimer::fromLine(line)->toLine(), line);
        break;
    case TimerKind::Periodical:
        QCOMPARE(PeriodicalTimer::fromLine(line)->toLine(), line);
        break;
    case TimerKind::Schedule:
        QCOMPARE(ScheduleTimer::fromLine(line)->toLine(), line);
        break;
    case TimerKind::Countdown:
        QCOMPARE(CountdownTimer::fromLine(line)->toLine(), line);
        break;
    }
}

void TestTimerLines::emptyTextsEndAtTheLastSeparator_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // Default timers have empty texts, so each line ends at its last separator with message length
    // 0 and a message start one past the header; the defaults shown are no day, repeat 01,
    // interval 0060, date 2000-01-01 and countdowns in use.
    QTest::newRow("standard") << StandardTimer{}.toLine()
                              << "2222222_0_00_00_00_0_00_01_0000_0043_0000_";
    QTest::newRow("periodical") << PeriodicalTimer{}.toLine()
                                << "2222222_0_00_00_00_00_0060_00_01_0000_0049_0000_";
    QTest::newRow("schedule") << ScheduleTimer{}.toLine()
                              << "1_0_2000_01_01_00_00_00_00_01_0000_0046_0000_";
    QTest::newRow("countdown") << CountdownTimer{}.toLine() << "1_0_0000_00_00_0000_0031_0000_";
}

void TestTimerLines::emptyTextsEndAtTheLastSeparator()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(line, expected);
}

void TestTimerLines::builtInCountdownLineReads()
{
    // kBuiltInCountdownLine is UTF-16 data, hence fromUtf16.
    const QString line = QString::fromUtf16(kBuiltInCountdownLine);
    const auto c = CountdownTimer::fromLine(line);
    QVERIFY(c.has_value());
    // The built-in line is not in use and counts 0 minutes 10 seconds with action 00 and no texts.
    QCOMPARE(c->inUse, QChar(u'0'));
    QCOMPARE(c->minutes, 0);
    QCOMPARE(c->seconds, 10);
    QCOMPARE(c->actionCode, QString("00"));
    QVERIFY(c->fileText.isEmpty());
    QVERIFY(c->messageText.isEmpty());
}

void TestTimerLines::damagedLinesCannotRun_data()
{
    QTest::addColumn<QString>("line");
    // Each row below breaks one field of this sound line at its fixed position: 21 is the action
    // code, 24 the repeat count, 27 the file length, 32 the message start and 37 the message
    // length.
    const QString good = "1111111_1_07_30_00_0_01_02_0008_0051_0002_C:\\a.wavUp";
    QTest::newRow("empty") << QString();
    // Cutting to 41 characters drops the header's final underscore.
    QTest::newRow("header cut short") << good.left(41);
    QTest::newRow("action **") << QString(good).replace(21, 2, "**");
    // A file length of 99 runs past the line's end; in the next row a message length of 3 asks for
    // one character more than the line holds.
    QTest::newRow("file length past the end") << QString(good).replace(27, 4, "0099");
    QTest::newRow("message past the end") << QString(good).replace(37, 4, "0003");
    QTest::newRow("message start not a number") << QString(good).replace(32, 4, "00x1");
    // Lengths must be four plain digits: a leading blank or a plus sign makes the line unrunnable
    // even though the number would read as 8.
    QTest::newRow("blank in a length") << QString(good).replace(27, 4, " 008");
    QTest::newRow("signed length") << QString(good).replace(27, 4, "+008");
    QTest::newRow("repeat not a number") << QString(good).replace(24, 2, "0a");
}

void TestTimerLines::damagedLinesCannotRun()
{
    QFETCH(QString, line);
    QVERIFY(!TimerEntry(TimerKind::Standard, line).runnable());
}

void TestTimerLines::messageIsFoundAtTheStoredStart()
{
    // A hand-edited start that points into the file text is taken as stored.
    const QString line = "1111111_1_07_30_00_0_01_02_0004_0045_0002_abcdXY";
    // With a 42-character header and file length 4, "abcd" fills positions 43 to 46; start 45
    // lands on "c", and length 2 gives "cd", though the two texts overlap.
    const TimerEntry e(TimerKind::Standard, line);
    QVERIFY(e.runnable());
    QCOMPARE(e.fileText().toString(), QString("abcd"));
    QCOMPARE(e.messageText().toString(), QString("cd"));
}

void TestTimerLines::buildersKeepPositionsForBadInput()
{
    StandardTimer t;
    t.weekMask = "11";
    t.hour = 123;
    t.minute = -4;
    t.repeat = 100;
    t.actionCode = "7";
    t.fileText = "a\r\nb";
    t.messageText = QString("x\ny");
    const QString line = t.toLine();
    // Out-of-range input is written without moving any field: the two-day mask becomes no day,
    // hour 123 becomes 99, minute -4 and action "7" become asterisks, repeat 100 becomes 99. CR
    // and LF each become a space, so "a\r\nb" keeps its length 4 and the message start is 42 + 1 +
    // 4 = 47.
    QCOMPARE(line, QString("2222222_0_99_**_00_0_**_99_0004_0047_0003_a  bx y"));
    // No line break survives, so the written line stays one line of its file.
    QCOMPARE(line.count(u'\n') + line.count(u'\r'), 0);
}

// Every kind read whole and written back by the one writer: a sound line
// comes back byte for byte; a damaged one keeps its positions, its
// unreadable numbers become asterisks and texts whose numbers do not fit
// are kept whole as the file text.
void TestTimerLines::linesAreReadAndWrittenBack_data()
{
    QTest::addColumn<TimerKind>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    const auto S = TimerKind::Standard, P = TimerKind::Periodical, Sc = TimerKind::Schedule,
               C = TimerKind::Countdown;
    const QString standard = "1111111_1_07_30_00_0_01_02_0008_0051_0002_C:\\a.wavUp";
    QTest::newRow("standard") << S << standard << standard;
    const QString uptime =
        QStringLiteral("0111110_0_99_05_09_3_41_99_0005_0048_0007_a_b_c起きて_下さい");
    QTest::newRow("standard uptime, texts with _") << S << uptime << uptime;
    const QString noDay = "2222222_1_07_30_00_0_00_01_0000_0043_0000_";
    QTest::newRow("standard no day") << S << noDay << noDay;
    const QString periodical =
        QStringLiteral("0101010_0_09_00_17_30_0030_04_01_0007_0056_0005_曲_a.mp3起きて_!");
    QTest::newRow("periodical") << P << periodical << periodical;
    const QString schedule = "2_1_2030_12_31_23_59_59_42_01_0000_0046_0003_a_b";
    QTest::newRow("schedule in use 2") << Sc << schedule << schedule;
    const QString countdown = "1_1_0003_00_00_0000_0031_0004_Tea!";
    QTest::newRow("countdown") << C << countdown << countdown;
    // What follows the texts belongs to no field.
    QTest::newRow("built-in countdown")
        << C << QString::fromUtf16(kBuiltInCountdownLine) << "0_0_0000_10_00_0000_0031_0000_";
    QTest::newRow("letters in numbers") << S << "1111111_1_ab_30_00_0_01_02_0000_0043_0000_"
                                        << "1111111_1_**_30_00_0_01_02_0000_0043_0000_";
    QTest::newRow("periodical interval damaged")
        << P << "1111111_1_00_00_23_59_00x0_00_01_0000_0049_0000_"
        << "1111111_1_00_00_23_59_****_00_01_0000_0049_0000_";
    QTest::newRow("lengths past the end keep the tail")
        << S << "1111111_1_07_30_00_0_01_02_0099_0142_0000_abc"
        << "1111111_1_07_30_00_0_01_02_0003_0046_0000_abc";
    // Fields missing from a cut line are written as asterisks of their width and the texts as
    // empty, so the header keeps its full length.
    QTest::newRow("schedule cut short") << Sc << "1_1_2026_03"
                                        << "1_1_2026_03_**_**_**_**_**_**_0000_0046_0000_";
    QTest::newRow("countdown minutes damaged") << C << "1_0_00x0_10_00_0000_0031_0000_"
                                               << "1_0_****_10_00_0000_0031_0000_";
}

void TestTimerLines::linesAreReadAndWrittenBack()
{
    QFETCH(TimerKind, kind);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QString written;
    switch (kind) {
    case TimerKind::Standard:
        // read, unlike fromLine, gives a timer for damaged lines too, which is what lets them be
        // written back.
        written = StandardTimer::read(line).toLine();
        break;
    case TimerKind::Periodical:
        written = PeriodicalTimer::read(line).toLine();
        break;
    case TimerKind::Schedule:
        written = ScheduleTimer::read(line).toLine();
        break;
    case TimerKind::Countdown:
        written = CountdownTimer::read(line).toLine();
        break;
    }
    QCOMPARE(written, expected);
    const TimerEntry e(kind, written);
    // Even a line with asterisks must come out with a whole header and texts inside the line,
    // though it need not be runnable.
    QVERIFY(e.hasHeader());
    QVERIFY(e.textsInRange());
}

void TestTimerLines::longestFileTextKeepsTheMessageStart_data()
{
    QTest::addColumn<TimerKind>("kind");
    for (TimerKind kind : kAllTimerKinds)
        QTest::newRow(qPrintable(QString::number(int(kind)))) << kind;
}

// The message start has four digits: a file text that would push it past
// 9999 is cut so the line stays readable.
void TestTimerLines::longestFileTextKeepsTheMessageStart()
{
    QFETCH(TimerKind, kind);
    StandardTimer s;
    PeriodicalTimer p;
    ScheduleTimer c;
    CountdownTimer d;
    // Twelve thousand characters is more than any kind's file text can hold.
    const QString file(12'000, u'f');
    s.fileText = p.fileText = c.fileText = d.fileText = file;
    s.messageText = p.messageText = c.messageText = d.messageText = "end";
    const QString line = kind == TimerKind::Standard     ? s.toLine()
                         : kind == TimerKind::Periodical ? p.toLine()
                         : kind == TimerKind::Schedule   ? c.toLine()
                                                         : d.toLine();
    const TimerEntry e(kind, line);
    QVERIFY(e.textsInRange());
    // Since the message start is header + 1 + file length, a start of 9999 means the limit is 9998
    // minus the header length, for example 9956 for Standard's 42-character header.
    QCOMPARE(e.fileLength(), fileTextLimit(kind));
    QCOMPARE(e.messageStart(), 9999);
    // Only the file text is cut; the message after it stays whole.
    QCOMPARE(e.messageText().toString(), QString("end"));
}

void TestTimerLines::weekMaskOfNoDayIsAllTwos()
{
    // An empty day list gives "2222222", the no-day mask; otherwise each flag gives 1 or 0 in the
    // order given.
    QCOMPARE(StandardTimer::weekMaskOf({}), QString("2222222"));
    QCOMPARE(StandardTimer::weekMaskOf({true, false, false, false, false, false, true}),
             QString("1000001"));
}

void TestTimerLines::forcedMessageAlwaysShowsItsMessage()
{
    StandardTimer s;
    s.actionCode = "42";
    s.messageFlag = u'0';
    PeriodicalTimer p;
    p.actionCode = "42";
    ScheduleTimer c;
    c.actionCode = "42";
    CountdownTimer d;
    d.actionCode = "42";
    // Action 42 makes the message flag 1 whatever was stored, including the default 0 of the three
    // kinds left untouched; action 41 keeps the stored 0.
    QCOMPARE(TimerEntry(TimerKind::Standard, s.toLine()).messageFlag(), QChar(u'1'));
    QCOMPARE(TimerEntry(TimerKind::Periodical, p.toLine()).messageFlag(), QChar(u'1'));
    QCOMPARE(TimerEntry(TimerKind::Schedule, c.toLine()).messageFlag(), QChar(u'1'));
    QCOMPARE(TimerEntry(TimerKind::Countdown, d.toLine()).messageFlag(), QChar(u'1'));
    s.actionCode = "41";
    QCOMPARE(TimerEntry(TimerKind::Standard, s.toLine()).messageFlag(), QChar(u'0'));
}

void TestTimerLines::jobCarriesTheEntry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("job");

    // Job strings are fixed-width: the index is written as four digits, with 4, 9999 and 0
    // covering both ends, and the texts follow a 36-character header, hence the message start of
    // 37 + file length checked below, 45 for this row.
    QTest::newRow("standard") << int(TimerKind::Standard)
                              << "1111111_1_07_30_05_1_01_02_0008_0051_0002_C:\\a.wavUp" << 4
                              << "tr0004101100080045000207300500000000C:\\a.wavUp";
    QTest::newRow("periodical") << int(TimerKind::Periodical)
                                << "1111111_0_08_00_17_00_0030_41_01_0003_0052_0001_a_bあ" << 9999
                                << "tp9999041000030040000100000000000000a_bあ";
    // A schedule job with empty texts ends with its date and time as fourteen digits.
    QTest::newRow("schedule") << int(TimerKind::Schedule)
                              << "1_1_2026_03_01_12_00_09_22_01_0000_0046_0000_" << 0
                              << "ts00001220000000370000" + QString("20260301120009");
}

void TestTimerLines::jobCarriesTheEntry()
{
    QFETCH(int, kind);
    QFETCH(QString, line);
    QFETCH(int, index);
    QFETCH(QString, job);

    const TimerEntry entry(TimerKind(kind), line);
    const QString built = TimerJob::build(entry, index);
    QCOMPARE(built, job);
    // Parsing the built string back must recover the index, both texts and the message start.
    const TimerJob j(built);
    QCOMPARE(j.index(), index);
    QCOMPARE(j.fileText(), entry.fileText());
    QCOMPARE(j.messageText(), entry.messageText());
    QCOMPARE(j.messageStart(), 37 + entry.fileLength());
}

void TestTimerLines::actionCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("icon");
    // Codes that exist, each with its icon number; codes 0 to 4 have a single digit and are still
    // written as two.
    for (int code : {0, 1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 31, 32, 41, 42}) {
        static const QMap<int, int> icons = {{0, 4},  {1, 2},  {2, 2},   {3, 3},   {4, 3},
                                             {11, 5}, {12, 5}, {13, 6},  {14, 6},  {21, 7},
                                             {22, 8}, {31, 9}, {32, 10}, {41, 11}, {42, 12}};
        QTest::addRow("%02d", code) << code << true << icons.value(code);
    }
    // Gaps between and around the existing codes; actionCodeInfo returns null for each of them.
    for (int code : {5, 10, 15, 20, 23, 30, 33, 40, 43, 99})
        QTest::addRow("%02d missing", code) << code << false << 0;
}

void TestTimerLines::actionCodes()
{
    QFETCH(int, code);
    QFETCH(bool, exists);
    QFETCH(int, icon);
    const ActionCodeInfo *info = actionCodeInfo(code);
    QCOMPARE(info != nullptr, exists);
    if (!info)
        return;
    QCOMPARE(info->icon, icon);
    // actionCodeText gives the two-digit form, and the menu item and list text key are that form
    // after a fixed prefix.
    const QString twoDigits = actionCodeText(info->code);
    QCOMPARE(QString::fromLatin1(info->menuItem), "opt_popFor" + twoDigits);
    QCOMPARE(QString::fromLatin1(info->listTextKey), "langOptAllTimerFormat" + twoDigits);
    // A list text is read back to its code only when the two digits are followed by a hyphen; a
    // space gives -1.
    QCOMPARE(actionCodeFromListText(twoDigits + "-anything"), code);
    QCOMPARE(actionCodeFromListText(twoDigits + " anything"), -1);
}

QTEST_GUILESS_MAIN(TestTimerLines)
#include "tst_timerlines.moc"
