// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's clipboard page: its controls follow the settings (also
// while disabled), numbers are brought into range when editing finishes,
// Initialise gives the defaults, Delete wipes the history and its files at
// once, and OK trims the history before it stores the new settings.
#include "HistoryRig.h"
#include "TestSupport.h"
#include "options/ClipboardPage.h"
#include "options/NumberEdit.h"
#include "platform/ClipboardService.h"
#include "settings/ClockSettings.h"
#include "tools/ClipboardHistory.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vp;

namespace {

// The clipboard stays empty: the page only trims and clears.
struct Rig : vptest::HistoryRig {
    // window is declared before page and other, so it exists when they are made its children, and
    // destroying it also destroys them.
    QWidget window;
    // The page works on the rig's history, so trimming and deleting can be read back through
    // rig.history.
    ClipboardPage *page = new ClipboardPage(history, &window);
    // A second focusable field, which the clamp tests move focus to so that editing of a number
    // finishes.
    QLineEdit *other = new QLineEdit(&window);

    // History files written as a previous run would have left them, then read.
    void loadTexts(int n)
    {
        // Files 1 to n hold "text 1", "text 2" and so on, and loadHistory then reads them into
        // slots.
        for (int i = 1; i <= n; ++i)
            vptest::writeFile(file(ClipboardHistory::textFileName(i)),
                              QByteArray("text ") + QByteArray::number(i));
        history.loadHistory();
    }
    int usedTexts() const
    {
        // A slot counts as used when its number is nonzero.
        int used = 0;
        for (const ClipTextSlot &slot : history.textSlots())
            used += slot.number != 0;
        return used;
    }
    NumberEdit *edit(const char *name) const
    {
        // Looks a control up by object name. A misspelt name gives null.
        return page->findChild<NumberEdit *>(QLatin1String(name));
    }
    QCheckBox *box(const char *name) const
    {
        return page->findChild<QCheckBox *>(QLatin1String(name));
    }
    void show()
    {
        // The page is 380 pixels high and other sits at y = 400, so the two never overlap. The
        // window must be exposed before focus and key clicks reach its fields.
        other->move(0, 400);
        window.resize(900, 500);
        page->resize(900, 380);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// The six clipboard settings in a fixed order, matching the columns of the rows in
// okKeepsWhatTheUserDidNotTouch_data.
QList<int> clipboardKeys(const ClockSettings &s)
{
    return {s.clipRecUse,  s.clipRecCount,  s.clipRecSize,
            s.clipRecText, s.clipRecBitmap, s.clipRecLength};
}

} // namespace

class TestClipboardPage : public QObject {
    Q_OBJECT

private slots:
    void okKeepsWhatTheUserDidNotTouch_data();
    void okKeepsWhatTheUserDidNotTouch();
    void recordingBoxEnablesTheGroup();
    void numbersAreClampedWhenEditingFinishes_data();
    void numbersAreClampedWhenEditingFinishes();
    void initialiseGivesTheDefaults();
    void deleteWipesTheHistoryAndItsFilesAtOnce();
    void deleteButtonAsksFirst();
    void okTrimsTheHistoryToTheNewCount();
    void valuesSurviveSwitchingPages();
};

void TestClipboardPage::okKeepsWhatTheUserDidNotTouch_data()
{
    QTest::addColumn<QList<int>>("stored");
    // Values in clipboardKeys order: use, count, size, text, bitmap, length.
    QTest::newRow("defaults") << QList<int>{1, 10, 48, 1, 1, 1};
    QTest::newRow("recording off: disabled controls") << QList<int>{0, 30, 100, 0, 1, 0};
    // Count 100 and size 16 are the ends of the ranges that numbersAreClampedWhenEditingFinishes
    // shows, 1 to 100 and 16 to 200.
    QTest::newRow("limits") << QList<int>{1, 100, 16, 0, 0, 1};
}

void TestClipboardPage::okKeepsWhatTheUserDidNotTouch()
{
    QFETCH(QList<int>, stored);
    Rig rig;
    ClockSettings &s = rig.settings;
    s.clipRecUse = stored[0];
    s.clipRecCount = stored[1];
    s.clipRecSize = stored[2];
    s.clipRecText = stored[3];
    s.clipRecBitmap = stored[4];
    s.clipRecLength = stored[5];
    rig.page->load(s);
    QCOMPARE(rig.edit("clip_edtRecCount")->text(), QString::number(stored[1]));
    QCOMPARE(rig.edit("clip_edtRecSize")->text(), QString::number(stored[2]));
    QCOMPARE(rig.box("clip_chkRecText")->isChecked(), stored[3] == 1);

    // The three numeric fields are spoiled to -1, so they can only match afterwards if apply
    // writes them back from the controls.
    ClockSettings after = s;
    after.clipRecUse = after.clipRecCount = after.clipRecSize = -1;
    rig.page->apply(after);
    QCOMPARE(clipboardKeys(after), stored);
    // The whole struct must equal the stored one, so apply leaves every other setting as it was.
    QCOMPARE(after, s);
}

void TestClipboardPage::recordingBoxEnablesTheGroup()
{
    Rig rig;
    rig.settings.clipRecUse = 0;
    // With recording off, the group's edits and boxes are disabled but the use box itself stays
    // enabled.
    rig.page->load(rig.settings);
    QVERIFY(!rig.edit("clip_edtRecCount")->isEnabled());
    QVERIFY(!rig.box("clip_chkRecLength")->isEnabled());
    QVERIFY(rig.box("clip_chkUse")->isEnabled());

    rig.show();
    rig.box("clip_chkUse")->click();
    QVERIFY(rig.box("clip_chkUse")->isChecked());
    QVERIFY(rig.edit("clip_edtRecCount")->isEnabled());
    QVERIFY(rig.edit("clip_edtRecSize")->isEnabled());
    QVERIFY(rig.box("clip_chkRecBitmap")->isEnabled());
    // A second click turns recording off again and disables the group once more.
    rig.box("clip_chkUse")->click();
    QVERIFY(!rig.edit("clip_edtRecSize")->isEnabled());
}

void TestClipboardPage::numbersAreClampedWhenEditingFinishes_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("finished");

    // The count is clamped to 1 to 100 and an emptied field becomes 1. The size is clamped to 16
    // to 200.
    QTest::newRow("count 0") << "clip_edtRecCount"
                             << "0"
                             << "1";
    QTest::newRow("count 7") << "clip_edtRecCount"
                             << "7"
                             << "7";
    QTest::newRow("count 150") << "clip_edtRecCount"
                               << "150"
                               << "100";
    QTest::newRow("count emptied") << "clip_edtRecCount"
                                   << ""
                                   << "1";
    QTest::newRow("size 250") << "clip_edtRecSize"
                              << "250"
                              << "200";
    // Its first digit alone is below 16: nothing happens before the end.
    QTest::newRow("size 50") << "clip_edtRecSize"
                             << "50"
                             << "50";
    QTest::newRow("size 9") << "clip_edtRecSize"
                            << "9"
                            << "16";
}

void TestClipboardPage::numbersAreClampedWhenEditingFinishes()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, finished);

    Rig rig;
    rig.page->load(rig.settings);
    rig.show();
    NumberEdit *e = rig.edit(qPrintable(edit));
    e->lineEdit()->setFocus();
    e->lineEdit()->selectAll();
    // selectAll followed by Backspace clears the field, so typing starts from an empty text.
    QTest::keyClick(e->lineEdit(), Qt::Key_Backspace);
    // Characters are typed one at a time. After each key the text must still be a prefix of what
    // was typed, so no clamp happens while typing, even when "5" alone is below 16.
    for (const QChar c : typed) {
        QTest::keyClicks(e->lineEdit(), QString(c));
        QVERIFY2(typed.startsWith(e->text()), qPrintable(e->text()));
    }
    QCOMPARE(e->text(), typed);
    // Moving focus to the other field finishes editing, and only then does the clamp apply.
    rig.other->setFocus();
    QCOMPARE(e->text(), finished);

    // apply must store the clamped value, not the one that was typed.
    rig.page->apply(rig.settings);
    const int stored =
        edit == u"clip_edtRecCount" ? rig.settings.clipRecCount : rig.settings.clipRecSize;
    QCOMPARE(stored, finished.toInt());
}

void TestClipboardPage::initialiseGivesTheDefaults()
{
    Rig rig;
    ClockSettings &s = rig.settings;
    s.clipRecUse = 0;
    s.clipRecCount = 30;
    s.clipRecSize = 100;
    s.clipRecText = s.clipRecBitmap = s.clipRecLength = 0;
    rig.page->load(s);
    // Initialise resets the controls, and since recording is on by default the count field is
    // enabled again.
    rig.page->clip_btnFor_Click();
    // Nothing is applied before OK.
    QCOMPARE(clipboardKeys(s), (QList<int>{0, 30, 100, 0, 0, 0}));
    QVERIFY(rig.edit("clip_edtRecCount")->isEnabled());
    rig.page->apply(s);
    // The defaults, in clipboardKeys order, are use 1, count 10, size 48 and all three boxes
    // checked.
    QCOMPARE(clipboardKeys(s), (QList<int>{1, 10, 48, 1, 1, 1}));
}

void TestClipboardPage::deleteWipesTheHistoryAndItsFilesAtOnce()
{
    Rig rig;
    rig.loadTexts(3);
    QCOMPARE(rig.usedTexts(), 3);
    // Files numbered 0 and 100 and a picture file lie outside the three loaded texts but follow
    // the history's naming. Delete must remove them too, while keep.txt, which is not named that
    // way, must stay.
    vptest::writeFile(rig.file(ClipboardHistory::textFileName(0)), "zero");
    vptest::writeFile(rig.file(ClipboardHistory::textFileName(100)), "hundred");
    vptest::writeFile(rig.file(ClipboardHistory::pictureFileName(2)), "BM");
    vptest::writeFile(rig.file(QStringLiteral("keep.txt")), "not ours");
    rig.page->load(rig.settings);

    // This handler deletes without asking, unlike the button in deleteButtonAsksFirst.
    rig.page->clip_btnDel_Click();
    QCOMPARE(rig.usedTexts(), 0);
    QCOMPARE(QDir(rig.folder()).entryList(QDir::Files), QStringList{"keep.txt"});
    QVERIFY(rig.history.lastClipText().isEmpty());
    // Cancel applies nothing and brings nothing back.
    delete rig.page;
    QCOMPARE(rig.usedTexts(), 0);
}

void TestClipboardPage::deleteButtonAsksFirst()
{
    Rig rig;
    rig.loadTexts(3);
    rig.page->load(rig.settings);
    QStringList asked;
    bool answer = false;
    // The confirmation is replaced by a lambda that records the question's text and returns the
    // current answer, so no window opens.
    rig.page->setConfirm([&](QWidget *, const QString &, const QString &text) {
        asked << text;
        return answer;
    });
    auto *del = rig.page->findChild<QPushButton *>(QStringLiteral("clip_btnDel"));
    QVERIFY(del);
    // The first click is answered No: one question is asked and all three texts remain.
    del->click();
    QCOMPARE(asked.size(), 1);
    QVERIFY(!asked[0].isEmpty());
    QCOMPARE(rig.usedTexts(), 3); // No: nothing is lost
    answer = true;
    // The second click asks again and, answered Yes, empties the history.
    del->click();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(rig.usedTexts(), 0);
}

void TestClipboardPage::okTrimsTheHistoryToTheNewCount()
{
    Rig rig;
    rig.loadTexts(5);
    rig.page->load(rig.settings);
    // Five texts are loaded and the count is lowered to 3, so apply must drop two of them.
    rig.edit("clip_edtRecCount")->setValue(3);
    rig.page->apply(rig.settings);
    QCOMPARE(rig.settings.clipRecCount, 3);
    QCOMPARE(rig.usedTexts(), 3);
    // Each of the three remaining slots holds a number from 1 to 3.
    for (int k = 0; k < 3; ++k)
        QVERIFY(rig.history.textSlots()[k].number <= 3);
}

void TestClipboardPage::valuesSurviveSwitchingPages()
{
    Rig rig;
    rig.page->load(rig.settings);
    rig.show();
    NumberEdit *size = rig.edit("clip_edtRecSize");
    size->lineEdit()->setFocus();
    size->lineEdit()->selectAll();
    // The field was all selected, so typing "50" replaces the default 48.
    QTest::keyClicks(size->lineEdit(), "50");
    // Hiding and showing the page does what switching tabs does, and the typed value must still be
    // there.
    rig.page->hide();
    rig.page->show();
    QCOMPARE(size->text(), QStringLiteral("50"));
    // apply stores the typed 50 even though focus never left the field.
    rig.page->apply(rig.settings);
    QCOMPARE(rig.settings.clipRecSize, 50);
}

// QTEST_MAIN makes a QApplication here, which the page's widgets need.
QTEST_MAIN(TestClipboardPage)
#include "tst_clipboardpage.moc"
