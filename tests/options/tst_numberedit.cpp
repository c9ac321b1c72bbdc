// SPDX-License-Identifier: GPL-3.0-or-later
// The shared numeric edit and list-text helpers of the options dialog.
#include "dialogs/UpDown.h"
#include "options/ListTexts.h"
#include "options/NumberEdit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace vp;

class TestNumberEdit : public QObject {
    Q_OBJECT
private slots:
    void clampsText_data();
    void clampsText();
    void pads_data();
    void pads();
    void typingIsNotClampedUntilEditingFinishes_data();
    void typingIsNotClampedUntilEditingFinishes();
    void readingClamps();
    void lowerMaximumClampsAtOnce();
    void arrowsStepAndReport();
};

void TestNumberEdit::clampsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << "15" << 0 << 23 << 15;
    QTest::newRow("above") << "99" << 0 << 23 << 23;
    QTest::newRow("below") << "0" << 1 << 99 << 1;
    // Text that does not parse as a number gives the minimum, here 1000 for an empty edit.
    QTest::newRow("empty gives minimum") << "" << 1000 << 9999 << 1000;
    QTest::newRow("letters give minimum") << "ab" << 1 << 99 << 1;
    // Leading zeros are read as decimal: "007" is 7.
    QTest::newRow("leading zeros") << "007" << 0 << 59 << 7;
    // The number does not fit in an int, so the conversion fails, and as with letters the result
    // is the minimum, 0 here.
    QTest::newRow("too large for int") << "99999999999" << 0 << 59 << 0;
}

void TestNumberEdit::clampsText()
{
    QFETCH(QString, text);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, expected);
    QCOMPARE(clampEdit(text, min, max), expected);
}

void TestNumberEdit::pads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("count");
    // padHour pads to two characters and padCount to four, with leading spaces. Longer text is
    // left as it is, and empty text stays empty.
    QTest::newRow("one") << "7"
                         << " 7"
                         << "   7";
    QTest::newRow("two") << "12"
                         << "12"
                         << "  12";
    QTest::newRow("three") << "100"
                           << "100"
                           << " 100";
    QTest::newRow("four") << "1439"
                          << "1439"
                          << "1439";
    QTest::newRow("five") << "12345"
                          << "12345"
                          << "12345";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestNumberEdit::pads()
{
    QFETCH(QString, text);
    QFETCH(QString, hour);
    QFETCH(QString, count);
    QCOMPARE(padHour(text), hour);
    QCOMPARE(padCount(text), count);
}

void TestNumberEdit::typingIsNotClampedUntilEditingFinishes_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("enter") << true;
    QTest::newRow("focus out") << false;
}

void TestNumberEdit::typingIsNotClampedUntilEditingFinishes()
{
    QFETCH(bool, byEnter);
    QWidget window;
    // The arguments are the minimum, maximum and starting value, as the other tests confirm: a
    // value of 15 with range 0 to 23 reads back "11" once the maximum drops to 11.
    auto *year = new NumberEdit(1000, 9999, 2000, &window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    year->lineEdit()->setFocus();
    year->lineEdit()->selectAll();
    // The spy starts after the focus and selection are set up, so only typing and finishing are
    // counted.
    QSignalSpy changed(year, &NumberEdit::valueChanged);
    QTest::keyClicks(year->lineEdit(), "2025");
    // While typing, the text is taken as typed and no valueChanged is emitted, so a half-typed
    // year is never reported.
    QCOMPARE(year->text(), QStringLiteral("2025"));
    QCOMPARE(changed.count(), 0);
    if (byEnter)
        QTest::keyClick(year->lineEdit(), Qt::Key_Return);
    else
        other->setFocus();
    // Finishing, by Return or by the focus leaving, emits exactly once with the typed value.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 2025);

    year->lineEdit()->setFocus();
    year->lineEdit()->selectAll();
    // "7" is below the minimum of 1000 but stays as typed while editing goes on.
    QTest::keyClicks(year->lineEdit(), "7");
    QCOMPARE(year->text(), QStringLiteral("7"));
    if (byEnter)
        QTest::keyClick(year->lineEdit(), Qt::Key_Enter);
    else
        other->setFocus();
    // Finishing clamps it to the minimum. The Enter row uses the keypad key here, and it must
    // finish editing just as Return did.
    QCOMPARE(year->text(), QStringLiteral("1000"));
}

void TestNumberEdit::readingClamps()
{
    NumberEdit minute(0, 59, 0);
    minute.lineEdit()->setText(QStringLiteral("75"));
    // Marking the edit as modified makes the text count as user input, as if typed.
    minute.lineEdit()->setModified(true);
    // Reading the value clamps 75 to the maximum, 59, and writes the clamped text back into the
    // edit.
    QCOMPARE(minute.value(), 59);
    QCOMPARE(minute.text(), QStringLiteral("59"));
    // Digits only, and no more digits than the maximum has.
    QCOMPARE(minute.lineEdit()->maxLength(), 2);
}

void TestNumberEdit::lowerMaximumClampsAtOnce()
{
    NumberEdit hour(0, 23, 15);
    QSignalSpy changed(&hour, &NumberEdit::valueChanged);
    // Lowering the maximum below the current value clamps 15 to 11 at once and emits one change.
    hour.setRange(0, 11);
    QCOMPARE(hour.text(), QStringLiteral("11"));
    QCOMPARE(changed.count(), 1);
}

void TestNumberEdit::arrowsStepAndReport()
{
    NumberEdit repeat(1, 99, 99);
    QSignalSpy changed(&repeat, &NumberEdit::valueChanged);
    // Stepping up from the maximum, 99, wraps to the minimum, 1, and is reported like a typed
    // change.
    repeat.upDown()->stepUp(); // wraps to the minimum
    QCOMPARE(repeat.text(), QStringLiteral("1"));
    QCOMPARE(changed.count(), 1);
    repeat.upDown()->stepDown();
    // Stepping down from the minimum wraps back to the maximum.
    QCOMPARE(repeat.value(), 99);
}

QTEST_MAIN(TestNumberEdit)
#include "tst_numberedit.moc"
