// SPDX-License-Identifier: GPL-3.0-or-later
// The timer lists of the options dialog without widgets: lines to rows and
// back, Add, Delete, drops, sorting and the editors' cross-cell rules.
#include "lang/LanguageTexts.h"
#include "options/TimerListModel.h"
#include "timers/TimerEntry.h"

#include <QRandomGenerator>
#include <QTest>

using namespace vp;

// Registers TimerKind with Qt's meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(vp::TimerKind)

namespace {

// Builds the draft row most tests start from. Every day of the week is on, in the cell form
// "OOOOOOO", and the message flag is set, so Add passes the no-day and empty-row checks unless a
// test clears them.
TimerRow standardDraft()
{
    TimerRow r;
    r.week = QStringLiteral("OOOOOOO");
    r.message = true;
    return r;
}

} // namespace

class TestTimerListModel : public QObject {
    Q_OBJECT
private slots:
    void untouchedLinesComeBackByteForByte_data();
    void untouchedLinesComeBackByteForByte();
    void changedRowsAreBuiltFromRowData_data();
    void changedRowsAreBuiltFromRowData();
    void cellsShowTheLine_data();
    void cellsShowTheLine();
    void addChecksInOrder_data();
    void addChecksInOrder();
    void deleteRemovesTheGivenRowOnly();
    void sortPutsOneDigitHourFirst();
    void sortIsOrdinalAndStable();
    void dropChecksTheLimitOnce_data();
    void dropChecksTheLimitOnce();
    void dropRefusesUnstorableNames();
    void modeKeepsTheTime_data();
    void modeKeepsTheTime();
    void februaryRule_data();
    void februaryRule();
    void daysInMonth_data();
    void daysInMonth();
    void longestTextsKeepTheLineValid_data();
    void longestTextsKeepTheLineValid();
    void anyLineSurvivesFillAndEdit_data();
    void anyLineSurvivesFillAndEdit();
};

// Each data row pairs a timer kind with a line that is well formed, damaged or blank. None of them
// is edited afterwards, so every one must come back exactly as it was filled in.
void TestTimerListModel::untouchedLinesComeBackByteForByte_data()
{
    QTest::addColumn<TimerKind>("kind");
    QTest::addColumn<QString>("line");
    const auto S = TimerKind::Standard, P = TimerKind::Periodical, Sc = TimerKind::Schedule,
               C = TimerKind::Countdown;
    QTest::newRow("standard") << S << "1111111_1_07_30_00_0_01_02_0008_0051_0002_C:\\a.wavUp";
    QTest::newRow("standard no day") << S << "2222222_1_07_30_00_0_00_01_0000_0043_0000_";
    QTest::newRow("standard unknown action") << S << "0111110_0_23_59_59_1_**_99_0000_0043_0000_";
    QTest::newRow("standard unknown mode") << S << "1000001_1_01_02_03_7_05_01_0001_0044_0001_xy";
    QTest::newRow("blank line") << S << "";
    QTest::newRow("short line") << S << "1111111_1_07";
    QTest::newRow("letters in numbers") << S << "1111111_1_ab_30_00_0_01_02_0000_0043_0000_";
    // The length fields claim far more characters than the three-character tail "abc" holds, yet
    // an untouched line is still handed back unchanged.
    QTest::newRow("lengths past the end") << S << "1111111_1_07_30_00_0_01_02_0099_0142_0000_abc";
    QTest::newRow("periodical") << P << "1111111_1_00_00_23_59_0010_00_01_0000_0049_0000_";
    QTest::newRow("periodical japanese")
        << P << QStringLiteral("0101010_0_09_00_17_30_0030_04_01_0007_0056_0005_曲_a.mp3起きて_!");
    QTest::newRow("schedule") << Sc << "1_1_2024_02_29_12_00_00_01_03_0005_0051_0000_a.wav";
    QTest::newRow("schedule use 2") << Sc << "2_0_2030_12_31_23_59_59_42_01_0000_0046_0003_a_b";
    QTest::newRow("countdown") << C << "1_1_0003_00_00_0000_0031_0004_Tea!";
    // The built-in countdown line comes from the shared UTF-16 constant, so this row checks the
    // same text the program uses.
    QTest::newRow("built-in countdown") << C << QString::fromUtf16(kBuiltInCountdownLine);
}

void TestTimerListModel::untouchedLinesComeBackByteForByte()
{
    QFETCH(TimerKind, kind);
    QFETCH(QString, line);
    // An empty label set is enough here: storing and returning lines needs no language texts.
    TimerListModel model(kind, {});
    // Two copies of the same line give sortByColumn two equal rows to reorder, so the check after
    // the sort covers moved rows too.
    model.fill({line, line});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.lines(), QStringList({line, line}));
    // Sorting moves rows, it does not change them.
    model.sortByColumn(1);
    QCOMPARE(model.lines(), QStringList({line, line}));
}

// Gives each source line and the line expected after its row is read and written back unchanged.
// Where the source was malformed, or held values the row cannot keep, the expected line shows how
// each field is normalised.
void TestTimerListModel::changedRowsAreBuiltFromRowData_data()
{
    QTest::addColumn<TimerKind>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    const auto S = TimerKind::Standard, P = TimerKind::Periodical, Sc = TimerKind::Schedule,
               C = TimerKind::Countdown;
    // Rebuilt lines equal their source when it was well formed.
    QTest::newRow("standard") << S << "1111111_1_07_30_00_0_01_02_0008_0051_0002_C:\\a.wavUp"
                              << "1111111_1_07_30_00_0_01_02_0008_0051_0002_C:\\a.wavUp";
    // Underscores inside the texts are data, not separators. File length 0005 takes "a_b_c" from
    // "a_b_c_d_", the start 0048 is 0043 plus 5, and the message length 0003 takes the remaining
    // "_d_".
    QTest::newRow("texts with _") << S << "1000000_0_07_05_09_3_04_01_0005_0048_0003_a_b_c_d_"
                                  << "1000000_0_07_05_09_3_04_01_0005_0048_0003_a_b_c_d_";
    QTest::newRow("no day keeps 2222222") << S << "2222222_1_07_30_00_0_00_01_0000_0043_0000_"
                                          << "2222222_1_07_30_00_0_00_01_0000_0043_0000_";
    QTest::newRow("unknown action stays **") << S << "1111111_1_07_30_00_0_07_01_0000_0043_0000_"
                                             << "1111111_1_07_30_00_0_**_01_0000_0043_0000_";
    // The unknown mode digit 9 comes back as "_" in its one-character field, while the unknown
    // action 07 in the row above comes back as "**".
    QTest::newRow("unknown mode becomes _") << S << "1111111_1_07_30_00_9_00_01_0000_0043_0000_"
                                            << "1111111_1_07_30_00___00_01_0000_0043_0000_";
    // Action 42 comes back with the message flag set although the source had 0. The countdown row
    // at the end shows the same for its second field.
    QTest::newRow("forced message sets the flag")
        << S << "1111111_0_07_30_00_0_42_01_0000_0043_0000_"
        << "1111111_1_07_30_00_0_42_01_0000_0043_0000_";
    // A blank line becomes a full-length line: all seven days off, "**" in the number fields, and
    // offsets filled in for two empty texts.
    QTest::newRow("blank line gets seven-character week")
        << S << ""
        << "0000000_0_**_**_**___**_**_0000_0043_0000_";
    // The length fields are recomputed from the tail that is really there. "abc" gives file length
    // 0003 and message start 0046, which is 0043 plus 3, with an empty message.
    QTest::newRow("broken lengths keep the tail")
        << S << "1111111_1_07_30_00_0_01_02_0099_0142_0000_abc"
        << "1111111_1_07_30_00_0_01_02_0003_0046_0000_abc";
    QTest::newRow("periodical japanese")
        << P << QStringLiteral("0101010_0_09_00_17_30_0030_04_01_0007_0056_0005_曲_a.mp3起きて_!")
        << QStringLiteral("0101010_0_09_00_17_30_0030_04_01_0007_0056_0005_曲_a.mp3起きて_!");
    QTest::newRow("periodical **") << P << "1111111_1_00_00_23_59_0010_**_01_0000_0049_0000_"
                                   << "1111111_1_00_00_23_59_0010_**_01_0000_0049_0000_";
    QTest::newRow("schedule") << Sc << "1_1_2024_02_29_12_00_00_01_03_0005_0051_0000_a.wav"
                              << "1_1_2024_02_29_12_00_00_01_03_0005_0051_0000_a.wav";
    // With action 00 and no texts, the first field 2 is written back as 0.
    QTest::newRow("schedule 2 is not in use")
        << Sc << "2_1_2030_12_31_23_59_59_00_01_0000_0046_0000_"
        << "0_1_2030_12_31_23_59_59_00_01_0000_0046_0000_";
    QTest::newRow("countdown") << C << "1_1_0003_00_00_0000_0031_0004_Tea!"
                               << "1_1_0003_00_00_0000_0031_0004_Tea!";
    QTest::newRow("countdown japanese")
        << C << QStringLiteral("0_0_9999_59_42_0000_0031_0003_お茶!")
        << QStringLiteral("0_1_9999_59_42_0000_0031_0003_お茶!");
}

void TestTimerListModel::changedRowsAreBuiltFromRowData()
{
    QFETCH(TimerKind, kind);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    // Without a language file every label is empty or built in; the line
    // must not depend on them.
    LanguageTexts empty;
    TimerListModel model(kind, {&empty});
    model.fill({line});
    // Passing the row back through setRow marks it changed, so lines() must rebuild it from the
    // row's fields instead of returning the stored text.
    model.setRow(0, model.row(0));
    QCOMPARE(model.lines().value(0), expected);
}

// Gives the expected display text of every column for one line of each kind. Week digits show as
// O, X or dashes, hours and counts are padded with spaces, and the repeat count is shown without
// leading zeros.
void TestTimerListModel::cellsShowTheLine_data()
{
    QTest::addColumn<TimerKind>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells");
    // In "0111110" each 1 shows as O and each 0 as X. The tail "a_bUp" splits by file length 3
    // into "a_b" and "Up", and the repeat field 02 shows as "2".
    QTest::newRow("standard") << TimerKind::Standard
                              << "0111110_1_07_05_09_1_01_02_0003_0046_0002_a_bUp"
                              << QStringList{"XOOOOOX",        "12h", " 7:05.09", "O",
                                             "01- Audio file", "2",   "a_b",      "Up"};
    QTest::newRow("standard no day")
        << TimerKind::Standard << "2222222_0_17_00_00_0_**_01_0000_0043_0000_"
        << QStringList{"-------", "24h", "17:00.00", "X", "**", "1", "", ""};
    QTest::newRow("periodical") << TimerKind::Periodical
                                << "1111111_1_00_00_23_59_0010_00_01_0000_0049_0000_"
                                << QStringList{"OOOOOOO",  " 0:00 ->", "23:59", "  10", "O",
                                               "00- None", "1",        "",      ""};
    // Single-digit month, day and hour are padded with a space, so 02_09 shows as " 2/ 9". A first
    // field of 2 shows as "-".
    QTest::newRow("schedule") << TimerKind::Schedule
                              << "2_0_2024_02_09_08_00_05_04_01_0000_0046_0000_"
                              << QStringList{"-",        "2024", " 2/ 9", " 8:00.05", "X",
                                             "04- Open", "1",    "",      ""};
    QTest::newRow("countdown") << TimerKind::Countdown << "1_1_0003_07_00_0000_0031_0000_"
                               << QStringList{"O", "   3:07", "O", "00- None", "", ""};
}

void TestTimerListModel::cellsShowTheLine()
{
    QFETCH(TimerKind, kind);
    QFETCH(QString, line);
    QFETCH(QStringList, cells);
    LanguageTexts lang;
    lang.langOptStandardTimerSort0 = QStringLiteral("24h");
    lang.langOptStandardTimerSort1 = QStringLiteral("12h");
    lang.langOptAllTimerFormat00 = QStringLiteral("00- None");
    lang.langOptAllTimerFormat01 = QStringLiteral("01- Audio file");
    lang.langOptAllTimerFormat04 = QStringLiteral("04- Open");
    TimerListModel model(kind, {&lang});
    model.fill({line});
    // Every cell of the single row is collected and compared as one list, so a shifted, missing or
    // extra column fails as well.
    QStringList shown;
    for (int c = 0; c < model.columnCount(); ++c)
        shown.append(model.text(0, c));
    QCOMPARE(shown, cells);
}

// Columns are the existing rows, the draft fields, whether Add takes the row, and the notice
// caption by key name (empty when there is none). The rows show which check wins when several
// apply at once.
void TestTimerListModel::addChecksInOrder_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("week");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("notice");
    // With 10000 rows the list is full, and that notice comes before the empty-row one. The last
    // data row shows that 9999 rows still leave room for one more.
    QTest::newRow("full beats empty") << 10000 << false << "00"
                                      << "-------" << false << "langOptStandardNotAddC";
    // No message together with action 00 makes the row empty, and that is reported before the
    // missing day; the row is not added.
    QTest::newRow("empty beats no day") << 0 << false << "00"
                                        << "-------" << false << "langOptAllTimerNotViewC";
    // With a message set the row is no longer empty, so a week with no day only warns, and the row
    // is still added.
    QTest::newRow("no day warns and adds") << 0 << true << "00"
                                           << "-------" << true << "langOptAllTimerNotWeekC";
    QTest::newRow("action without message") << 9999 << false << "01"
                                            << "OXXXXXX" << true << "";
}

void TestTimerListModel::addChecksInOrder()
{
    QFETCH(int, rows);
    QFETCH(bool, message);
    QFETCH(QString, action);
    QFETCH(QString, week);
    QFETCH(bool, added);
    QFETCH(QString, notice);
    TimerListModel model(TimerKind::Standard, {});
    // QStringList(rows, line) repeats one valid line the wanted number of times.
    model.fill(QStringList(rows, QStringLiteral("1111111_1_07_30_00_0_00_01_0000_0043_0000_")));
    TimerRow draft = standardDraft();
    draft.message = message;
    draft.action = action;
    draft.week = week;
    const AddOutcome out = model.add(draft);
    QCOMPARE(out.added, added);
    // The notice is optional; an absent one compares as an empty caption.
    QCOMPARE(out.notice ? out.notice->caption : QString(), notice);
    QCOMPARE(model.rowCount(), rows + (added ? 1 : 0));
    // A draft week of all dashes is stored as 2222222, the same form the no-day lines elsewhere
    // use.
    if (added && week == QLatin1String("-------"))
        QVERIFY(model.lines().last().startsWith(QLatin1String("2222222_")));
}

void TestTimerListModel::deleteRemovesTheGivenRowOnly()
{
    TimerListModel model(TimerKind::Standard, {});
    const QString first = QStringLiteral("1111111_1_07_30_00_0_00_01_0000_0043_0000_");
    const QString second = QStringLiteral("1111111_1_08_30_00_0_00_01_0000_0043_0000_");
    model.fill({first, second});
    TimerRow draft = standardDraft();
    draft.hour = 9;
    QVERIFY(model.add(draft).added);
    // Add appends at the end, so index 2 is the 09:00 row just added; removing it must leave the
    // two filled lines untouched and in order.
    model.removeAt(2);
    QCOMPARE(model.lines(), QStringList({first, second}));
    // Index 5 is past the end and changes nothing; removeAll then empties the list.
    model.removeAt(5);
    QCOMPARE(model.rowCount(), 2);
    model.removeAll();
    QCOMPARE(model.rowCount(), 0);
}

// Sorting by the time column must give 0:30, 9:00, 10:00, 23:00. A one-digit hour is shown with a
// leading space and is not placed after the two-digit ones.
void TestTimerListModel::sortPutsOneDigitHourFirst()
{
    TimerListModel model(TimerKind::Standard, {});
    model.fill({"1111111_1_10_00_00_0_00_01_0000_0043_0000_",
                "1111111_1_23_00_00_0_00_01_0000_0043_0000_",
                "1111111_1_09_00_00_0_00_01_0000_0043_0000_",
                "1111111_1_00_30_00_0_00_01_0000_0043_0000_"});
    model.sortByColumn(2);
    QCOMPARE(model.text(0, 2), QStringLiteral(" 0:30.00"));
    QCOMPARE(model.text(1, 2), QStringLiteral(" 9:00.00"));
    QCOMPARE(model.text(2, 2), QStringLiteral("10:00.00"));
    QCOMPARE(model.text(3, 2), QStringLiteral("23:00.00"));
}

// Sorting by the message column compares texts ordinally, so uppercase "B" comes before "a" and
// "b". The two equal "B" rows keep their fill order, which their times 2:00 before 4:00 show.
void TestTimerListModel::sortIsOrdinalAndStable()
{
    TimerListModel model(TimerKind::Countdown, {});
    model.fill({"1_1_0001_00_00_0000_0031_0001_b", "1_1_0002_00_00_0000_0031_0001_B",
                "1_1_0003_00_00_0000_0031_0001_a", "1_1_0004_00_00_0000_0031_0001_B"});
    model.sortByColumn(5);
    QStringList texts;
    QStringList times;
    for (int r = 0; r < 4; ++r) {
        texts.append(model.text(r, 5));
        // The time cell is padded to a fixed width, so trimmed() removes the leading spaces before
        // the comparison.
        times.append(model.text(r, 1).trimmed());
    }
    QCOMPARE(texts, QStringList({"B", "B", "a", "b"}));
    QCOMPARE(times, QStringList({"2:00", "4:00", "3:00", "1:00"}));
}

// Columns are the rows before the drop, the files dropped and the rows expected to be added. A
// drop that would pass the kind's limit adds none of its files: 9998 + 2 fit, while 9998 + 3 and a
// schedule's 9999 + 2 are refused whole.
void TestTimerListModel::dropChecksTheLimitOnce_data()
{
    QTest::addColumn<TimerKind>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("added");
    QTest::newRow("standard fits") << TimerKind::Standard << 9998 << 2 << 2;
    QTest::newRow("standard one too many") << TimerKind::Standard << 9998 << 3 << 0;
    QTest::newRow("schedule one too many") << TimerKind::Schedule << 9999 << 2 << 0;
    QTest::newRow("periodical empty") << TimerKind::Periodical << 0 << 3 << 3;
}

void TestTimerListModel::dropChecksTheLimitOnce()
{
    QFETCH(TimerKind, kind);
    QFETCH(int, rows);
    QFETCH(int, files);
    QFETCH(int, added);
    TimerListModel model(kind, {});
    // Blank lines are enough to reach the row count; their content plays no part in the limit
    // check.
    model.fill(QStringList(rows, QString()));
    QStringList paths;
    for (int i = 0; i < files; ++i)
        paths.append(QStringLiteral("/music/%1.mp3").arg(i));
    TimerRow draft = standardDraft();
    // The draft supplies the week and message flag for every dropped file.
    const QList<TimerNotice> notices = model.drop(paths, draft);
    QCOMPARE(model.rowCount(), rows + added);
    if (added == 0) {
        // A refused drop returns exactly one notice, the model's full notice, however many files
        // were dropped.
        QCOMPARE(notices, QList<TimerNotice>{model.fullNotice()});
        return;
    }
    QVERIFY(notices.isEmpty());
    // The stored line is read back with TimerEntry. Each dropped file becomes action 04 with its
    // path as the file text, and the row must be runnable.
    const TimerEntry last(kind, model.lines().last());
    QCOMPARE(last.actionCode(), QStringLiteral("04"));
    QCOMPARE(last.fileText(), paths.last());
    QVERIFY(last.runnable());
}

// Of the three paths only "/a.mp3" can be stored; a newline or 10000 characters make a name
// unusable. The two refused files give a single unusable-file notice, not one each.
void TestTimerListModel::dropRefusesUnstorableNames()
{
    TimerListModel model(TimerKind::Standard, {});
    const QStringList paths = {QStringLiteral("/a.mp3"), QStringLiteral("/b\nc.mp3"),
                               QString(10000, u'x')};
    const QList<TimerNotice> notices = model.drop(paths, standardDraft());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(notices, QList<TimerNotice>{TimerListModel::unusableFileNotice()});

    // A drop with no day set returns the no-day notice and adds nothing, whereas Add with a
    // message still adds such a row.
    TimerRow off = standardDraft();
    off.week = QStringLiteral("-------");
    QCOMPARE(model.drop({QStringLiteral("/d.mp3")}, off).value(0).caption,
             QStringLiteral("langOptAllTimerNotWeekC"));
    QCOMPARE(model.rowCount(), 1);
}

// Gives the mode character set through setMode and the time text expected afterwards for a row at
// 15:45.30.
void TestTimerListModel::modeKeepsTheTime_data()
{
    QTest::addColumn<QChar>("mode");
    QTest::addColumn<QString>("time");
    // Mode 1 limits the hour to 0..11, so 15 is clamped to 11 while minutes and seconds stay. Mode
    // 2 keeps 15.
    QTest::newRow("12-hour clamps") << QChar(u'1') << "11:45.30";
    QTest::newRow("run time keeps") << QChar(u'2') << "15:45.30";
}

void TestTimerListModel::modeKeepsTheTime()
{
    QFETCH(QChar, mode);
    QFETCH(QString, time);
    TimerListModel model(TimerKind::Standard, {});
    model.fill({"1111111_1_15_45_30_0_00_01_0000_0043_0000_"});
    model.setMode(0, mode);
    QCOMPARE(model.text(0, 2), time);
    QCOMPARE(model.row(0).mode, mode);
}

// Gives the month_day of a 2024 schedule row, the year set afterwards and the date cell expected.
// A 29 February moved to a year without one becomes the 28th; other days stay.
void TestTimerListModel::februaryRule_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("after");
    QTest::newRow("29th to a common year") << "02_29" << 2023 << " 2/28";
    QTest::newRow("10th stays") << "02_10" << 2023 << " 2/10";
    QTest::newRow("leap year keeps 29") << "02_29" << 2028 << " 2/29";
    // 2100 is divisible by 100 but not by 400, so it has no 29 February.
    QTest::newRow("2100 is not leap") << "02_29" << 2100 << " 2/28";
    QTest::newRow("other month keeps 31") << "03_31" << 2023 << " 3/31";
}

void TestTimerListModel::februaryRule()
{
    QFETCH(QString, date);
    QFETCH(int, year);
    QFETCH(QString, after);
    TimerListModel model(TimerKind::Schedule, {});
    model.fill({QStringLiteral("1_1_2024_%1_12_00_00_00_01_0000_0046_0000_").arg(date)});
    model.setYear(0, year);
    QCOMPARE(model.text(0, 1), QString::number(year));
    QCOMPARE(model.text(0, 2), after);
}

// Month lengths follow the Gregorian rules, including the century rule: 2000 is a leap year and
// 2100 is not.
void TestTimerListModel::daysInMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("feb 2100") << 2100 << 2 << 28;
    QTest::newRow("feb 2000") << 2000 << 2 << 29;
    QTest::newRow("feb 2024") << 2024 << 2 << 29;
    QTest::newRow("apr") << 2023 << 4 << 30;
    QTest::newRow("dec") << 2023 << 12 << 31;
}

void TestTimerListModel::daysInMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(vp::daysInMonth(year, month), days);
}

// One data row per timer kind, named by that kind's control prefix.
void TestTimerListModel::longestTextsKeepTheLineValid_data()
{
    QTest::addColumn<TimerKind>("kind");
    for (TimerKind k : kAllTimerKinds)
        QTest::newRow(qPrintable(timerControlPrefix(k))) << k;
}

// Both texts of the draft are 50 characters over their limits. Add must cut each to its kind's
// limit so the stored line stays readable by TimerEntry, with texts where its numbers say.
void TestTimerListModel::longestTextsKeepTheLineValid()
{
    QFETCH(TimerKind, kind);
    TimerListModel model(kind, {});
    TimerRow draft = standardDraft();
    draft.file = QString(fileTextLimit(kind) + 50, u'f');
    draft.text = QString(messageTextLimit + 50, u'm');
    QVERIFY(model.add(draft).added);
    const TimerEntry e(kind, model.lines().first());
    QVERIFY(e.textsInRange());
    QCOMPARE(e.fileText().size(), fileTextLimit(kind));
    QCOMPARE(e.messageText().size(), messageTextLimit);
    QCOMPARE(e.messageText().front(), QChar(u'm'));
}

// Runs once per timer kind, like the test above.
void TestTimerListModel::anyLineSurvivesFillAndEdit_data()
{
    longestTextsKeepTheLineValid_data();
}

void TestTimerListModel::anyLineSurvivesFillAndEdit()
{
    QFETCH(TimerKind, kind);
    // Lines cut from valid ones and sprinkled with other characters: filling
    // keeps each as it was; an edited one is rebuilt as a line whose header
    // and texts are where their numbers say.
    QRandomGenerator random(1234 + int(kind));
    TimerRow base = standardDraft();
    base.file = QStringLiteral("a_b");
    base.text = QStringLiteral("メッセージ");
    // The valid line has "_" inside its file text and a Japanese message, so cuts can split a text
    // and leave separators that are really data.
    const QString valid = lineFromRow(kind, base);
    static const QString noise = QStringLiteral("_0123456789*- xé\u3042");
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        // bounded(size + 1) allows both the empty line and the whole valid line.
        QString line = valid.left(random.bounded(valid.size() + 1));
        // Up to three characters are overwritten with digits, separators, "*", "-", a space or
        // non-ASCII letters. The empty-line guard keeps bounded() from being called with 0.
        for (int n = random.bounded(4); n > 0 && !line.isEmpty(); --n)
            line[random.bounded(line.size())] = noise[random.bounded(noise.size())];
        lines.append(line);
    }
    TimerListModel model(kind, {});
    model.fill(lines);
    // Filling alone must not change any line, however broken.
    QCOMPARE(model.lines(), lines);
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c)
            model.text(r, c);
        model.setRow(r, model.row(r));
        const QString rebuilt = model.lines().at(r);
        const TimerEntry e(kind, rebuilt);
        // The message prints the rebuilt line whenever it lacks a header or its texts are not
        // where its numbers say.
        QVERIFY2(e.hasHeader() && e.textsInRange(), qPrintable(rebuilt));
        const int header = layoutOf(kind).header;
        // Every separator position in the valid line's header must hold "_" in the rebuilt line
        // too, so each field keeps its fixed offset whatever the damage.
        for (int i = 0; i < header; ++i) {
            if (valid[i] == u'_')
                QCOMPARE(rebuilt[i], QChar(u'_'));
        }
    }
}

QTEST_MAIN(TestTimerListModel)
#include "tst_timerlistmodel.moc"
