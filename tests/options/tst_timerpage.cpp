// SPDX-License-Identifier: GPL-3.0-or-later
// The timer pages as the user works them: the edit area, Add and Delete, the
// in-place editors, the menus, drops, the test button and held values.
#include "../timers/TimerRig.h"
#include "dialogs/LanguageCaptions.h"
#include "dialogs/UpDown.h"
#include "options/NumberEdit.h"
#include "options/TimerCellEditor.h"
#include "options/TimerEditArea.h"
#include "options/TimerEngineActions.h"
#include "options/TimerPage.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace vp;

// Lets TimerKind serve as a QTest data column in this test binary as well.
Q_DECLARE_METATYPE(vp::TimerKind)

namespace {

// Stands in for the file chooser. It records each request with its filter and the current file,
// then returns the preset answer; an empty answer acts as a cancelled chooser.
class FakeFileRequests : public TimerFileRequests {
public:
    std::optional<QString> requestFile(const ChooserRequest &request,
                                       const QString &currentFile) override
    {
        requests.append(request);
        filters.append(request.filter);
        currentFiles.append(currentFile);
        return answer;
    }
    QList<ChooserRequest> requests;
    QStringList filters;
    QStringList currentFiles;
    std::optional<QString> answer;
};

// Collects the caption of every notice the page would show, so tests can compare them in order by
// key name.
class RecordingNotices : public TimerNotices {
public:
    void showNotice(const TimerNotice &notice) override { captions.append(notice.caption); }
    QStringList captions;
};

// Holds one timer page in a shown window, with fakes for files, notices and menus. Members are
// built in declaration order, so timers exists before actions takes its engine, and window exists
// before the page is parented to it. As the Qt parent, the window deletes the page.
struct PageRig {
    vptest::TimerRig timers;
    FakeFileRequests files;
    RecordingNotices notices;
    TimerEngineActions actions{timers.engine};
    QWidget window;
    TimerPage *page;
    QString chooseItem; // objectName of the menu item the "user" picks; empty = cancel

    explicit PageRig(TimerKind kind)
    {
        // Two action captions are set so labels and cells show the readable texts the tests
        // compare against.
        timers.lang.langOptAllTimerFormat01 = QStringLiteral("01- Audio file");
        timers.lang.langOptAllTimerFormat04 = QStringLiteral("04- Open a file");
        page =
            new TimerPage(kind, timers.lang, {files, actions, notices}, timers.clock, {}, &window);
        // Replaces the popup menu with no user in the loop. It returns the first visible action
        // whose objectName equals chooseItem, or nullptr, which the page treats as a cancelled
        // menu.
        page->setMenuRunner([this](QMenu *menu, const QPoint &) -> QAction * {
            for (QAction *a : menu->actions()) {
                if (!chooseItem.isEmpty() && a->objectName() == chooseItem && a->isVisible())
                    return a;
            }
            return nullptr;
        });
        window.resize(900, 600);
        page->resize(900, 600);
        window.show();
        // The focus, drag and key events used by the tests need a window that is really shown on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Finds a control by objectName anywhere under the window. A missing one logs its name and
    // returns nullptr.
    template <typename T> T *get(const QString &name) const
    {
        T *w = window.findChild<T *>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    // Focuses the edit's line and selects all of it, so the typed keys replace the old value the
    // way a user's typing would.
    void type(const QString &edit, const QString &text)
    {
        auto *e = get<NumberEdit>(edit);
        e->lineEdit()->setFocus();
        e->lineEdit()->selectAll();
        QTest::keyClicks(e->lineEdit(), text);
    }
    // Selecting through the view takes the same path as a click, which loads the row into the edit
    // area.
    void select(int row) { page->list()->selectRow(row); }
    QString cell(int row, int column) const { return page->model()->text(row, column); }
};

// A standard line at 07:00:00 with every day on, the message flag on, and no file or text.
const QString kStandard7 = QStringLiteral("1111111_1_07_00_00_0_00_01_0000_0043_0000_");
// Days 2 to 6 only, action 01 with file "a.wav" and message "hi". File length 5 puts the message
// start at 0048, which is 0043 plus 5.
const QString kStandard15 = QStringLiteral("0111110_0_15_00_00_0_01_01_0005_0048_0002_a.wavhi");

} // namespace

class TestTimerPage : public QObject {
    Q_OBJECT
private slots:
    void controlsCarryTheirNames_data();
    void controlsCarryTheirNames();
    void weekdayAlarmWithSound();
    void deleteRemovesTheSelectedRow();
    void rowClickSetsRangeBeforeValue();
    void scheduleStartsAtToday();
    void scheduleDayLimit_data();
    void scheduleDayLimit();
    void cellEditorsWriteTheirCell_data();
    void cellEditorsWriteTheirCell();
    void cellEditorClosesOnFocusLossAndEscapeReverts();
    void untouchedEditorKeepsTheLine();
    void modeCellKeepsTheTime();
    void actionCellChooser();
    void yearCellFebruaryRule();
    void listDropAddsFiles();
    void countdownFileEditDrop();
    void testButtonPlaysThroughTheEngine_data();
    void testButtonPlaysThroughTheEngine();
    void valuesHeldAcrossHideAndShow();
    void initialiseSchedulesToday();
    void columnWidths();
    void initialiseThenAdd_data();
    void initialiseThenAdd();
    void languageCaptionsReachThePage();
    void f2OpensTheCurrentCell();
    void rowsFollowTheListFont();
    void nextDueFollowsTheSelectedRow();
};

// Lists the control names for each kind. The common ones exist on every page; the rest belong to
// that kind's edit area.
void TestTimerPage::controlsCarryTheirNames_data()
{
    QTest::addColumn<TimerKind>("kind");
    QTest::addColumn<QStringList>("names");
    const QStringList common = {"list",    "btnAdd",  "btnDel", "btnAll", "btnFor", "chkMsg",
                                "lblFile", "edtFile", "input",  "clear",  "test",   "edtMsg"};
    QTest::newRow("standard") << TimerKind::Standard
                              << common + QStringList{"chkWeek1",  "chkWeek7", "select",
                                                      "lblSelect", "edtHour",  "edtMinute",
                                                      "edtSecond", "edtRepeat"};
    QTest::newRow("periodical") << TimerKind::Periodical
                                << common + QStringList{"chkWeek1",   "edtHour1",   "edtMinute1",
                                                        "edtHour2",   "edtMinute2", "edtMinPer",
                                                        "lblMinPer1", "edtRepeat"};
    QTest::newRow("schedule") << TimerKind::Schedule
                              << common + QStringList{"chkUse",    "edtYear",  "edtMonth",
                                                      "edtDay",    "edtHour",  "edtMinute",
                                                      "edtSecond", "edtRepeat"};
    QTest::newRow("countdown") << TimerKind::Countdown
                               << common +
                                      QStringList{"chkUse", "edtMinute", "edtSecond", "lblSecond2"};
}

// The page's object name is "tab_" plus the prefix, each control is named prefix_name, and the
// model must have the kind's column count.
void TestTimerPage::controlsCarryTheirNames()
{
    QFETCH(TimerKind, kind);
    QFETCH(QStringList, names);
    PageRig rig(kind);
    const QString prefix = timerControlPrefix(kind) + u'_';
    QCOMPARE(rig.page->objectName(), QStringLiteral("tab_") + timerControlPrefix(kind));
    for (const QString &n : names)
        QVERIFY2(rig.window.findChild<QWidget *>(prefix + n), qPrintable(prefix + n));
    QCOMPARE(rig.page->model()->columnCount(), columnCount(kind));
}

void TestTimerPage::weekdayAlarmWithSound()
{
    PageRig rig(TimerKind::Standard);
    // Clearing the first and seventh day boxes leaves the week 0111110.
    rig.get<QCheckBox>("tmr_chkWeek1")->setChecked(false);
    rig.get<QCheckBox>("tmr_chkWeek7")->setChecked(false);
    rig.type("tmr_edtHour", "7");
    rig.type("tmr_edtMinute", "30");
    // The menu runner picks the audio item, then the fake chooser answers with a path.
    rig.chooseItem = QStringLiteral("opt_popFor01");
    rig.files.answer = QStringLiteral("/home/me/alarm.mp3");
    QTest::mouseClick(rig.get<QToolButton>("tmr_input"), Qt::LeftButton);
    // The chooser is given a filter starting "Audio file", the edit area as the target for its
    // answer, and the chosen action code 1.
    QCOMPARE(rig.files.filters.value(0).left(10), QStringLiteral("Audio file"));
    QCOMPARE(rig.files.requests.value(0).chooserTarget, ChooserTarget::StandardEdit);
    QCOMPARE(rig.files.requests.value(0).chooserPending, 1);
    // The file label shows the chosen action's caption followed by " :".
    QCOMPARE(rig.get<QLabel>("tmr_lblFile")->text(), QStringLiteral("01- Audio file :"));
    // None is offered only for a list cell.
    QVERIFY(!rig.page->findChild<QAction *>("opt_popFor00")->isVisible());
    QTest::mouseClick(rig.get<QPushButton>("tmr_btnAdd"), Qt::LeftButton);
    QCOMPARE(rig.notices.captions, QStringList());
    // The path has 18 characters, so the line stores file length 0018 and message start 0061 (0043
    // plus 18), with an empty message.
    QCOMPARE(rig.page->lines(),
             QStringList{"0111110_1_07_30_00_0_01_01_0018_0061_0000_/home/me/alarm.mp3"});
    QCOMPARE(rig.cell(0, 2), QStringLiteral(" 7:30.00"));
}

// The label under the list says when the selected row is next due, as the
// clock works it out from the row's line; the Countdown has none.
void TestTimerPage::nextDueFollowsTheSelectedRow()
{
    PageRig rig(TimerKind::Standard);
    QStringList asked;
    // The fake receives the row's kind and line. For a standard line, mid(10, 8) is its
    // hour_minute_second slice, so the label shows which line was asked about.
    rig.page->setNextDueText([&](TimerKind kind, const QString &line) {
        asked << line;
        return kind == TimerKind::Standard ? QStringLiteral("due ") + line.mid(10, 8) : QString();
    });
    auto *next = rig.get<QLabel>(QStringLiteral("tmr_lblNext"));
    QVERIFY(next);
    QVERIFY(next->text().isEmpty());
    rig.page->fill({kStandard15, kStandard7});
    rig.select(1);
    QCOMPARE(next->text(), QStringLiteral("due 07_00_00"));
    QCOMPARE(asked.last(), kStandard7);
    rig.select(0);
    QCOMPARE(next->text(), QStringLiteral("due 15_00_00"));
    // A changed row is asked about again.
    TimerRow row = rig.page->model()->row(0);
    row.hour = 16;
    rig.page->model()->setRow(0, row);
    QCOMPARE(next->text(), QStringLiteral("due 16_00_00"));
    // With no row selected, the label is cleared.
    rig.page->list()->clearSelection();
    QVERIFY(next->text().isEmpty());

    PageRig countdown(TimerKind::Countdown);
    // The countdown page has no next-due label at all.
    QVERIFY(!countdown.window.findChild<QLabel *>(QStringLiteral("tmc_lblNext")));
}

void TestTimerPage::deleteRemovesTheSelectedRow()
{
    PageRig rig(TimerKind::Standard);
    rig.page->fill({kStandard15, kStandard7});
    // Delete right after Add removes the row the user selected (the first),
    // not the added one.
    rig.select(0);
    rig.page->btnAdd_Click();
    QCOMPARE(rig.page->model()->rowCount(), 3);
    rig.page->btnDel_Click();
    QCOMPARE(rig.page->model()->rowCount(), 2);
    QCOMPARE(rig.page->lines().value(0), kStandard7);
    // Nothing selected now: nothing deleted.
    rig.page->btnDel_Click();
    QCOMPARE(rig.page->model()->rowCount(), 2);
    // After a sort the selected row is still the one deleted.
    rig.page->fill({kStandard15, kStandard7});
    rig.select(1); // the 07:00 row
    // A click on the time column sorts the rows; the selection follows the 07:00 row to index 0,
    // so Delete removes that row.
    rig.page->list_ColumnClick(2);
    QCOMPARE(rig.page->selectedRow(), 0);
    rig.page->btnDel_Click();
    QCOMPARE(rig.page->lines(), QStringList{kStandard15});
}

// The edit area is put in 12-hour mode first, where the hour cannot pass 11. Selecting a 15:00 row
// in mode 0 must set the mode before the hour, or 15 would be clamped on load.
void TestTimerPage::rowClickSetsRangeBeforeValue()
{
    PageRig rig(TimerKind::Standard);
    rig.page->editArea()->setMode(u'1');
    rig.page->fill({kStandard15});
    rig.select(0);
    QCOMPARE(rig.get<NumberEdit>("tmr_edtHour")->value(), 15);
    QCOMPARE(rig.page->editArea()->mode(), QChar(u'0'));
    QCOMPARE(rig.page->editArea()->action(), QStringLiteral("01"));
    QCOMPARE(rig.get<QLineEdit>("tmr_edtFile")->text(), QStringLiteral("a.wav"));
    QVERIFY(!rig.get<QCheckBox>("tmr_chkWeek1")->isChecked());
    // The mode menu keeps the time, clamped to the new range.
    rig.chooseItem = QStringLiteral("opt_popSort2");
    // select_Click runs the mode menu, and the runner picks the item chosen just above.
    rig.page->select_Click();
    QCOMPARE(rig.get<NumberEdit>("tmr_edtHour")->value(), 11);
    QCOMPARE(rig.get<NumberEdit>("tmr_edtHour")->maximum(), 11);
}

void TestTimerPage::scheduleStartsAtToday()
{
    PageRig rig(TimerKind::Schedule); // the rig's clock says 2026-03-02
    QCOMPARE(rig.get<NumberEdit>("tms_edtYear")->value(), 2026);
    QCOMPARE(rig.get<NumberEdit>("tms_edtMonth")->value(), 3);
    QCOMPARE(rig.get<NumberEdit>("tms_edtDay")->value(), 2);
}

// Gives the year and month to type and the largest day the day edit should then accept.
void TestTimerPage::scheduleDayLimit_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("maximum");
    QTest::newRow("2100 february") << "2100"
                                   << "2" << 28;
    QTest::newRow("2000 february") << "2000"
                                   << "2" << 29;
    QTest::newRow("april") << "2023"
                           << "4" << 30;
    QTest::newRow("may") << "2023"
                         << "5" << 31;
}

void TestTimerPage::scheduleDayLimit()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(int, maximum);
    PageRig rig(TimerKind::Schedule);
    // The day is typed first, so the lower limit set later has a 31 to clamp.
    rig.type("tms_edtDay", "31");
    rig.type("tms_edtYear", year);
    rig.type("tms_edtMonth", month);
    rig.type("tms_edtDay", "31"); // focus leaves the month: the limit applies
    auto *day = rig.get<NumberEdit>("tms_edtDay");
    QCOMPARE(day->maximum(), maximum);
    // The clamped value reaches the draft as well as the control's maximum.
    QCOMPARE(rig.page->editArea()->draft().day, maximum);
    // A row of 31 May is taken whole: the month is set before the day.
    rig.page->fill({"1_1_2023_05_31_10_00_00_00_01_0000_0046_0000_"});
    // The previous data row may have left a limit as low as 28. Loading the row must set month and
    // year first, so 31 is accepted.
    rig.select(0);
    QCOMPARE(day->value(), 31);
}

// Each data row opens one cell's editor, works its controls and gives the cell text expected after
// Return. Values past a range are clamped: 99 seconds to 59, an interval of 5000 to 1439, and a
// repeat of 0 to 1.
void TestTimerPage::cellEditorsWriteTheirCell_data()
{
    QTest::addColumn<TimerKind>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("inputs"); // "name=value" or "name" to toggle a box
    QTest::addColumn<QString>("cell");
    const QString std7 = kStandard7;
    const QString per = QStringLiteral("1111111_1_00_00_23_59_0010_00_01_0000_0049_0000_");
    const QString sch = QStringLiteral("1_1_2024_02_10_12_00_00_00_01_0000_0046_0000_");
    const QString cd = QStringLiteral("1_1_0003_00_00_0000_0031_0000_");
    QTest::newRow("std week") << TimerKind::Standard << std7 << 0
                              << QStringList{"tmr_sub1_chk1", "tmr_sub1_chk7"} << "XOOOOOX";
    QTest::newRow("std time") << TimerKind::Standard << std7 << 2
                              << QStringList{"tmr_sub3_edt1=23", "tmr_sub3_edt2=5",
                                             "tmr_sub3_edt3=99"}
                              << "23:05.59";
    QTest::newRow("std message") << TimerKind::Standard << std7 << 3 << QStringList{"tmr_sub4_chk"}
                                 << "X";
    QTest::newRow("std repeat") << TimerKind::Standard << std7 << 5
                                << QStringList{"tmr_sub6_edt1=12"} << "12";
    QTest::newRow("std file") << TimerKind::Standard << std7 << 6
                              << QStringList{"tmr_sub7_edt=C:\\x_y.wav"} << "C:\\x_y.wav";
    QTest::newRow("std text") << TimerKind::Standard << std7 << 7
                              << QStringList{"tmr_sub8_edt=おはよう"} << "おはよう";
    QTest::newRow("per week none")
        << TimerKind::Periodical << per << 0
        << QStringList{"tmp_sub1_chk1", "tmp_sub1_chk2", "tmp_sub1_chk3", "tmp_sub1_chk4",
                       "tmp_sub1_chk5", "tmp_sub1_chk6", "tmp_sub1_chk7"}
        << "XXXXXXX";
    QTest::newRow("per start") << TimerKind::Periodical << per << 1
                               << QStringList{"tmp_sub2_edt1=8", "tmp_sub2_edt2=30"} << " 8:30 ->";
    QTest::newRow("per end") << TimerKind::Periodical << per << 2
                             << QStringList{"tmp_sub3_edt1=17", "tmp_sub3_edt2=0"} << "17:00";
    QTest::newRow("per interval") << TimerKind::Periodical << per << 3
                                  << QStringList{"tmp_sub4_edt1=5000"} << "1439";
    QTest::newRow("per message") << TimerKind::Periodical << per << 4 << QStringList{"tmp_sub5_chk"}
                                 << "X";
    QTest::newRow("per repeat") << TimerKind::Periodical << per << 6
                                << QStringList{"tmp_sub7_edt1=3"} << "3";
    QTest::newRow("per file") << TimerKind::Periodical << per << 7 << QStringList{"tmp_sub8_edt=f"}
                              << "f";
    QTest::newRow("per text") << TimerKind::Periodical << per << 8 << QStringList{"tmp_sub9_edt=m"}
                              << "m";
    QTest::newRow("sch use") << TimerKind::Schedule << sch << 0 << QStringList{"tms_sub1_chk"}
                             << "X";
    QTest::newRow("sch date") << TimerKind::Schedule << sch << 2
                              << QStringList{"tms_sub3_edt1=2", "tms_sub3_edt2=31"} << " 2/31";
    QTest::newRow("sch time") << TimerKind::Schedule << sch << 3
                              << QStringList{"tms_sub4_edt1=9", "tms_sub4_edt2=8",
                                             "tms_sub4_edt3=7"}
                              << " 9:08.07";
    QTest::newRow("sch message") << TimerKind::Schedule << sch << 4 << QStringList{"tms_sub5_chk"}
                                 << "X";
    QTest::newRow("sch repeat") << TimerKind::Schedule << sch << 6 << QStringList{"tms_sub7_edt1=0"}
                                << "1";
    QTest::newRow("sch file") << TimerKind::Schedule << sch << 7 << QStringList{"tms_sub8_edt=f"}
                              << "f";
    QTest::newRow("sch text") << TimerKind::Schedule << sch << 8 << QStringList{"tms_sub9_edt=m"}
                              << "m";
    QTest::newRow("cd use") << TimerKind::Countdown << cd << 0 << QStringList{"tmc_sub1_chk"}
                            << "X";
    // Countdown minutes are not limited to two digits: 125 shows as " 125:07".
    QTest::newRow("cd time") << TimerKind::Countdown << cd << 1
                             << QStringList{"tmc_sub2_edt1=125", "tmc_sub2_edt2=7"} << " 125:07";
    QTest::newRow("cd message") << TimerKind::Countdown << cd << 2 << QStringList{"tmc_sub3_chk"}
                                << "X";
    QTest::newRow("cd file") << TimerKind::Countdown << cd << 4 << QStringList{"tmc_sub5_edt=f"}
                             << "f";
    QTest::newRow("cd text") << TimerKind::Countdown << cd << 5 << QStringList{"tmc_sub6_edt=m"}
                             << "m";
}

void TestTimerPage::cellEditorsWriteTheirCell()
{
    QFETCH(TimerKind, kind);
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QStringList, inputs);
    QFETCH(QString, cell);
    PageRig rig(kind);
    rig.page->fill({line});
    // Double-clicking opens the in-place editor for that cell, named prefix_sub{column+1}_pnl.
    rig.page->list_DblClick(0, column);
    TimerCellEditor *editor = rig.page->cellEditor();
    QVERIFY(editor);
    QCOMPARE(editor->objectName(),
             timerControlPrefix(kind) + QStringLiteral("_sub%1_pnl").arg(column + 1));
    QVERIFY(editor->isVisible());
    QWidget *last = nullptr;
    for (const QString &input : inputs) {
        const QString name = input.section(u'=', 0, 0);
        // An input with no "=" toggles the check box of that name. Otherwise the text after "="
        // goes into the number or text edit found by that name.
        if (auto *box = editor->findChild<QCheckBox *>(name)) {
            box->toggle();
            last = box;
        } else if (auto *number = editor->findChild<NumberEdit *>(name)) {
            number->lineEdit()->setText(input.section(u'=', 1));
            // QLineEdit::setText clears the modified flag, so it is set again to make the editor
            // treat the number as typed. An untouched editor leaves the line as it was.
            number->lineEdit()->setModified(true);
            last = number->lineEdit();
        } else if (auto *text = editor->findChild<QLineEdit *>(name)) {
            text->setText(input.section(u'=', 1));
            last = text;
        } else {
            QFAIL(qPrintable("no control " + name));
        }
    }
    // Return on the last control commits every input and closes the editor.
    QTest::keyClick(last, Qt::Key_Return);
    QVERIFY(!rig.page->cellEditor());
    QCOMPARE(rig.cell(0, column), cell);
    // The line follows the cell.
    const TimerRow reread = rowFromLine(kind, rig.page->lines().value(0));
    QCOMPARE(cellText(kind, reread, column, TimerLabels{&rig.timers.lang}), cell);
}

void TestTimerPage::cellEditorClosesOnFocusLossAndEscapeReverts()
{
    PageRig rig(TimerKind::Standard);
    rig.page->fill({kStandard7});
    rig.page->list_DblClick(0, 7);
    auto *text = rig.page->cellEditor()->findChild<QLineEdit *>("tmr_sub8_edt");
    text->setText(QStringLiteral("typed"));
    // Escape discards the typed text; the cell keeps its empty value.
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!rig.page->cellEditor());
    QCOMPARE(rig.cell(0, 7), QString());
    QVERIFY(rig.window.isVisible()); // Escape closed only the editor

    rig.page->list_DblClick(0, 7);
    text = rig.page->cellEditor()->findChild<QLineEdit *>("tmr_sub8_edt");
    // Focus arrives through the event loop, so QTRY_ waits for it. Moving focus to the message
    // edit then commits the editor, keeping "kept".
    QTRY_VERIFY(text->hasFocus());
    text->setText(QStringLiteral("kept"));
    rig.get<QLineEdit>("tmr_edtMsg")->setFocus();
    QTRY_VERIFY(!rig.page->cellEditor());
    QCOMPARE(rig.cell(0, 7), QStringLiteral("kept"));
}

void TestTimerPage::untouchedEditorKeepsTheLine()
{
    PageRig rig(TimerKind::Standard);
    const QString damaged = QStringLiteral("1111111_1_ab_30_00_0_01_02_0000_0043_0000_");
    rig.page->fill({damaged, kStandard7});
    // The damaged hour opens as 0; closing without a change keeps the line.
    rig.page->list_DblClick(0, 2);
    QVERIFY(rig.page->cellEditor());
    // closeCellEditor(true) commits, but with no change made the stored lines must stay byte for
    // byte, the damaged hour included.
    rig.page->closeCellEditor(true);
    rig.page->list_DblClick(1, 6);
    rig.page->closeCellEditor(true);
    QCOMPARE(rig.page->lines(), QStringList({damaged, kStandard7}));
    // A change of the minute mends the hour as shown.
    rig.page->list_DblClick(0, 2);
    auto *minute = rig.page->cellEditor()->findChild<NumberEdit *>("tmr_sub3_edt2");
    // Any change rebuilds the whole line from the row, so the hour is written as the 00 the editor
    // showed.
    minute->setValue(31);
    rig.page->closeCellEditor(true);
    QCOMPARE(rig.page->lines().value(0),
             QStringLiteral("1111111_1_00_31_00_0_01_02_0000_0043_0000_"));
}

// Double-clicking the mode column runs the mode menu instead of opening an editor. The chosen
// 12-hour mode clamps hour 15 to 11 in both the cell and the line.
void TestTimerPage::modeCellKeepsTheTime()
{
    PageRig rig(TimerKind::Standard);
    rig.page->fill({kStandard15});
    rig.chooseItem = QStringLiteral("opt_popSort2");
    rig.page->list_DblClick(0, 1);
    QCOMPARE(rig.page->model()->row(0).mode, QChar(u'1'));
    QCOMPARE(rig.cell(0, 2), QStringLiteral("11:00.00"));
    // Characters 10 to 20 of a standard line hold hour, minute, second and mode with their
    // separators.
    QCOMPARE(rig.page->lines().value(0).mid(10, 11), QStringLiteral("11_00_00_1_"));
}

// Double-clicking the action column runs the action menu; an item that needs a file then asks the
// chooser.
void TestTimerPage::actionCellChooser()
{
    PageRig rig(TimerKind::Periodical);
    rig.page->fill({"1111111_1_00_00_23_59_0010_00_01_0000_0049_0000_"});
    rig.chooseItem = QStringLiteral("opt_popFor01");
    rig.files.answer.reset(); // cancelled: nothing changes
    rig.page->list_DblClick(0, 5);
    // A cancelled chooser leaves the row unchanged, so its changed flag stays false.
    QCOMPARE(rig.page->model()->row(0).changed, false);
    rig.files.answer = QStringLiteral("/s/a.wav");
    rig.page->list_DblClick(0, 5);
    QCOMPARE(rig.cell(0, 5), QStringLiteral("01- Audio file"));
    QCOMPARE(rig.cell(0, 7), QStringLiteral("/s/a.wav"));
    // The chooser learns that the path goes to the row, and where it starts.
    QCOMPARE(rig.files.requests.value(1).chooserTarget, ChooserTarget::PeriodicalRow);
    rig.chooseItem = QStringLiteral("opt_popFor04");
    rig.files.answer = QStringLiteral("/s/b.txt");
    rig.page->list_DblClick(0, 5);
    // The pending action code passed along is 4, the item just chosen.
    QCOMPARE(rig.files.currentFiles.value(2), QStringLiteral("/s/a.wav"));
    QCOMPARE(rig.files.requests.value(2).chooserPending, 4);
    // Unlike the edit area's menu, the menu for a list cell offers None.
    QVERIFY(rig.page->findChild<QAction *>("opt_popFor00")->isVisible());
    rig.chooseItem = QStringLiteral("opt_popFor31");
    rig.page->list_DblClick(0, 5);
    QCOMPARE(rig.page->model()->row(0).action, QStringLiteral("31"));
    QCOMPARE(rig.cell(0, 7), QStringLiteral("http://"));
    rig.chooseItem = QStringLiteral("opt_popFor00");
    // None clears the action and file, giving back exactly the starting line.
    rig.page->list_DblClick(0, 5);
    QCOMPARE(rig.page->lines().value(0),
             QStringLiteral("1111111_1_00_00_23_59_0010_00_01_0000_0049_0000_"));
}

// Each row's year editor is set to 2023 and committed with the keypad Enter key. 29 February
// becomes the 28th and the 10th stays.
void TestTimerPage::yearCellFebruaryRule()
{
    PageRig rig(TimerKind::Schedule);
    rig.page->fill({"1_1_2024_02_29_12_00_00_00_01_0000_0046_0000_",
                    "1_1_2024_02_10_12_00_00_00_01_0000_0046_0000_"});
    for (int row = 0; row < 2; ++row) {
        rig.page->list_DblClick(row, 1);
        auto *year = rig.page->cellEditor()->findChild<NumberEdit *>("tms_sub2_edt1");
        year->lineEdit()->setText(QStringLiteral("2023"));
        QTest::keyClick(year->lineEdit(), Qt::Key_Enter);
    }
    QCOMPARE(rig.page->lines(), QStringList({"1_1_2023_02_28_12_00_00_00_01_0000_0046_0000_",
                                             "1_1_2023_02_10_12_00_00_00_01_0000_0046_0000_"}));
}

// The drag enter must be accepted, or the view would never get the drop. Each dropped URL becomes
// a row with action 04 and its local path.
void TestTimerPage::listDropAddsFiles()
{
    PageRig rig(TimerKind::Standard);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/m/a.mp3"), QUrl::fromLocalFile("/m/b.mp3")});
    QWidget *viewport = rig.page->list()->viewport();
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QCOMPARE(rig.page->model()->rowCount(), 2);
    QCOMPARE(rig.cell(1, 4), QStringLiteral("04- Open a file"));
    QCOMPARE(rig.cell(1, 6), QStringLiteral("/m/b.mp3"));

    // The limit holds for the drop as a whole.
    rig.page->fill(QStringList(9999, kStandard7));
    // 9999 rows leave room for one, so a drop of two adds none and gives a single full notice.
    rig.page->dropFiles({"/m/a.mp3", "/m/b.mp3"});
    QCOMPARE(rig.page->model()->rowCount(), 9999);
    QCOMPARE(rig.notices.captions, QStringList{"langOptStandardNotAddC"});
}

void TestTimerPage::countdownFileEditDrop()
{
    PageRig rig(TimerKind::Countdown);
    auto *file = rig.get<QLineEdit>("tmc_edtFile");
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile("/m/a.mp3"), QUrl::fromLocalFile("/m/b.mp3")});
    // The file edit accepts the drag. Two files are refused only at the drop, with the one-file
    // notice, leaving the text empty and the action at 00.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(file, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(file, &drop);
    QCOMPARE(rig.notices.captions, QStringList{"langOptCountdownOneFileC"});
    QCOMPARE(file->text(), QString());
    QCOMPARE(rig.page->editArea()->action(), QStringLiteral("00"));

    // dropFiles takes the same path as a drop on the edit. One file sets the path and action 04,
    // updates the label, and makes the row testable.
    rig.page->dropFiles({"/m/tea.mp3"});
    QCOMPARE(file->text(), QStringLiteral("/m/tea.mp3"));
    QCOMPARE(rig.page->editArea()->action(), QStringLiteral("04"));
    QCOMPARE(rig.get<QLabel>("tmc_lblFile")->text(), QStringLiteral("04- Open a file :"));
    QVERIFY(rig.page->editArea()->testable());

    // A name with a newline is refused with the not-file notice, and the previous path stays.
    rig.page->dropFiles({"/m/bad\nname.mp3"});
    QCOMPARE(rig.notices.captions.last(), QStringLiteral("langOptAllTimerNotFileC"));
    QCOMPARE(file->text(), QStringLiteral("/m/tea.mp3"));
}

// Gives the action and file set in the edit area and the player calls the test button should
// cause. Audio files are opened and played, including an upper-case .MP3 under action 04; a text
// file or a program plays nothing.
void TestTimerPage::testButtonPlaysThroughTheEngine_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("audio") << "01"
                           << "/s/a.wav" << QStringList{"open:/s/a.wav", "play"};
    QTest::newRow("associated mp3 in capitals")
        << "04"
        << "/s/A.MP3" << QStringList{"open:/s/A.MP3", "play"};
    QTest::newRow("associated text") << "04"
                                     << "/s/a.txt" << QStringList{};
    QTest::newRow("program") << "03"
                             << "/bin/true" << QStringList{};
}

void TestTimerPage::testButtonPlaysThroughTheEngine()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    QFETCH(QStringList, calls);
    PageRig rig(TimerKind::Schedule);
    rig.page->editArea()->setAction(action, file);
    QTest::mouseClick(rig.get<QToolButton>("tms_test"), Qt::LeftButton);
    // close and stop are removed from the player log, so only opening and playing are compared.
    QStringList played = rig.timers.player.calls;
    played.removeAll(QStringLiteral("close"));
    played.removeAll(QStringLiteral("stop"));
    QCOMPARE(played, calls);
    // The engine is in the Testing state exactly when something was played.
    QCOMPARE(rig.timers.engine.actionState() == ActionState::Testing, !calls.isEmpty());
}

void TestTimerPage::valuesHeldAcrossHideAndShow()
{
    PageRig rig(TimerKind::Schedule);
    rig.type("tms_edtYear", "2025");
    rig.type("tms_edtMonth", "2");
    rig.type("tms_edtDay", "29"); // still being typed when the page is hidden
    rig.get<QLineEdit>("tms_edtMsg")->setText(QStringLiteral("held"));
    // Hiding the page commits the half-typed day, clamped to 28 for February 2025. Every value is
    // still there when the page shows again.
    rig.page->hide();
    rig.page->show();
    QCOMPARE(rig.get<NumberEdit>("tms_edtYear")->text(), QStringLiteral("2025"));
    QCOMPARE(rig.get<NumberEdit>("tms_edtDay")->text(), QStringLiteral("28"));
    QCOMPARE(rig.get<QLineEdit>("tms_edtMsg")->text(), QStringLiteral("held"));
}

// The initialise button resets the draft to the clock's date, action 00 and message on. 29
// February 2028 checks that a leap day is taken as is.
void TestTimerPage::initialiseSchedulesToday()
{
    PageRig rig(TimerKind::Schedule);
    rig.timers.clock.set(QDateTime(QDate(2028, 2, 29), QTime(9, 0)));
    rig.page->btnFor_Click();
    const TimerRow draft = rig.page->editArea()->draft();
    QCOMPARE(draft.year, 2028);
    QCOMPARE(draft.month, 2);
    QCOMPARE(draft.day, 29);
    QCOMPARE(draft.action, QStringLiteral("00"));
    QVERIFY(draft.message);
}

void TestTimerPage::columnWidths()
{
    PageRig rig(TimerKind::Countdown);
    // Widths are stored under keys prefix_listW{column}; column 4 of the countdown list defaults
    // to 80.
    QCOMPARE(rig.page->columnWidths().value(4).key, QStringLiteral("tmc_listW4"));
    QCOMPARE(rig.page->columnWidths().value(4).width, 80);
    // Only keys with this page's prefix and an existing column are applied. The other two are
    // ignored, and the page still reports six widths.
    rig.page->setColumnWidths({{"tmr_listW1", 10}, {"tmc_listW1", 77}, {"tmc_listW9", 5}});
    QCOMPARE(rig.page->list()->columnWidth(1), 77);
    QCOMPARE(rig.page->columnWidths().size(), 6);
}

void TestTimerPage::languageCaptionsReachThePage()
{
    PageRig rig(TimerKind::Periodical);
    // applyCaptions sets texts by objectName across the window, reaching the header, check boxes,
    // labels and menu actions; the "&" of a mnemonic is kept as given.
    applyCaptions(&rig.window, {{"tmp_listC3", "Every"},
                                {"tmp_chkWeek2", "Mon"},
                                {"tmp_lblTitle", "Periodical timers"},
                                {"opt_popFor01", "&Audio file"}});
    QCOMPARE(rig.page->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Every"));
    QCOMPARE(rig.get<QCheckBox>("tmp_chkWeek2")->text(), QStringLiteral("Mon"));
    QCOMPARE(rig.get<QLabel>("tmp_lblTitle")->text(), QStringLiteral("Periodical timers"));
    QCOMPARE(rig.page->findChild<QAction *>("opt_popFor01")->text(), QStringLiteral("&Audio file"));
    // The week editor copies the day boxes' captions.
    rig.page->fill({"1111111_1_00_00_23_59_0010_00_01_0000_0049_0000_"});
    // The week editor opened afterwards copies the caption just set on the day box.
    rig.page->list_DblClick(0, 0);
    QCOMPARE(rig.page->cellEditor()->findChild<QCheckBox *>("tmp_sub1_chk2")->text(),
             QStringLiteral("Mon"));
}

void TestTimerPage::f2OpensTheCurrentCell()
{
    PageRig rig(TimerKind::Countdown);
    rig.page->fill({"1_1_0003_00_00_0000_0031_0000_"});
    rig.page->list()->setFocus();
    rig.page->list()->setCurrentIndex(rig.page->model()->index(0, 5));
    // F2 opens the editor of the current cell, here column 5, which is named sub6.
    QTest::keyClick(rig.page->list(), Qt::Key_F2);
    QVERIFY(rig.page->cellEditor());
    QCOMPARE(rig.page->cellEditor()->objectName(), QStringLiteral("tmc_sub6_pnl"));
    // Below the last row there is nothing to edit.
    rig.page->list_DblClick(1, 5);
    QVERIFY(!rig.page->cellEditor());
}

void TestTimerPage::rowsFollowTheListFont()
{
    PageRig rig(TimerKind::Standard);
    rig.page->fill({kStandard7});
    QFont big = rig.page->list()->font();
    big.setPixelSize(40);
    rig.page->list()->setFont(big);
    // After the font grows to 40 pixels, each row must be at least as tall as that font's line
    // height.
    QVERIFY(rig.page->list()->rowHeight(0) >= QFontMetrics(big).height());
}

// Gives the kind, the existing rows, the line expected after Initialise and Add (or empty when Add
// is refused), and the notice expected. The schedule line takes the rig clock's date.
void TestTimerPage::initialiseThenAdd_data()
{
    QTest::addColumn<TimerKind>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("notice");
    QTest::newRow("periodical every 10 minutes all day")
        << TimerKind::Periodical << 0 << "1111111_1_00_00_00_00_0010_00_01_0000_0049_0000_"
        << "";
    QTest::newRow("schedule today")
        << TimerKind::Schedule << 0 << "1_1_2026_03_02_00_00_00_00_01_0000_0046_0000_"
        << "";
    QTest::newRow("countdown 10 seconds")
        << TimerKind::Countdown << 0 << "1_1_0000_10_00_0000_0031_0000_"
        << "";
    // A countdown page with 100 rows is full, so the 101st is refused.
    QTest::newRow("101st countdown") << TimerKind::Countdown << 100 << ""
                                     << "langOptCountdownNotAddC";
}

void TestTimerPage::initialiseThenAdd()
{
    QFETCH(TimerKind, kind);
    QFETCH(int, rows);
    QFETCH(QString, line);
    QFETCH(QString, notice);
    PageRig rig(kind);
    // The filler lines are countdown lines; only the countdown case has any rows.
    rig.page->fill(QStringList(rows, QStringLiteral("1_1_0003_00_00_0000_0031_0000_")));
    rig.page->btnFor_Click();
    rig.page->btnAdd_Click();
    // value(0) is empty when no notice was shown, which matches the empty expected caption.
    QCOMPARE(rig.notices.captions.value(0), notice);
    if (line.isEmpty()) {
        QCOMPARE(rig.page->model()->rowCount(), rows);
        return;
    }
    QCOMPARE(rig.page->lines().last(), line);
}

QTEST_MAIN(TestTimerPage)
#include "tst_timerpage.moc"
