// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "dialogs/TextWrap.h"

#include <QFontMetrics>

class TestTextWrap : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a text, a pixel width and a line cap; an empty expected list skips the exact
    // comparison and leaves only the width, cap and character checks below.
    void linesFitTheWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QStringList>("expected"); // empty: only check the widths
        QTest::newRow("fits: unchanged") << "short text" << 400 << 5 << QStringList{"short text"};
        QTest::newRow("empty") << "" << 100 << 5 << QStringList{""};
        QTest::newRow("kept breaks") << "one\ntwo" << 400 << 5 << QStringList{"one", "two"};
        QTest::newRow("at blanks")
            << "alpha beta gamma delta epsilon zeta eta theta" << 120 << 20 << QStringList();
        QTest::newRow("inside a long word")
            << QString(200, QLatin1Char('x')) << 150 << 20 << QStringList();
        // At one pixel no character fits, so each line holds one character, which the width check
        // skips; the cap of 20 must still hold.
        QTest::newRow("a narrow width still gives lines") << "abc def" << 1 << 20 << QStringList();
    }
    void linesFitTheWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, maxLines);
        QFETCH(QStringList, expected);
        // The same default QFont is used for wrapping and for measuring, so the checks hold
        // whatever the platform's default font is.
        const QFont font;
        const QFontMetrics metrics(font);
        const QString wrapped = vp::wrapToWidth(text, font, width, maxLines);
        // Lines are read back by splitting at newlines, so an empty input comes back as one empty
        // line, as the "empty" row expects.
        const QStringList lines = wrapped.split(QLatin1Char('\n'));
        if (!expected.isEmpty())
            QCOMPARE(lines, expected);
        QVERIFY(lines.size() <= maxLines);
        for (const QString &line : lines) {
            if (line.size() > 1) // a single character is never split
                QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
        }
        // Nothing is lost but the blanks at the breaks.
        QCOMPARE(QString(wrapped).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                 QString(text).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')));
    }

    // A hundred copies of "word " need far more than three lines at 100 pixels, so the third line
    // is cut, must end in an ellipsis and must still fit the width.
    void tooManyLinesEndWithAnEllipsis()
    {
        const QFont font;
        const QString text = QStringLiteral("word ").repeated(100);
        const QStringList lines = vp::wrapToWidth(text, font, 100, 3).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(font).horizontalAdvance(lines.last()) <= 100);
    }
};

QTEST_MAIN(TestTextWrap)
#include "tst_textwrap.moc"
