// SPDX-License-Identifier: GPL-3.0-or-later
// Lines held as UTF-8 come back exactly as they went in, whatever they hold,
// and edits anywhere in the list keep every other line where it was.
#include "settings/CompactLines.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace vp;

namespace {

// Puts one raw UTF-16 code unit between two strings, so a NUL or an unpaired surrogate can be
// placed where a literal cannot hold it.
QString withUnit(const QString &before, char16_t unit, const QString &after)
{
    return before + QChar(unit) + after;
}

// The lines of the round-trip table, one per row, by name.
QList<std::pair<const char *, QString>> awkwardLines()
{
    // An ASCII prefix shaped like a stored timer line; the rows add text after it or put non-ASCII
    // characters inside the part it covers.
    const QString head = QStringLiteral("1111111_1_07_30_00_0_41_01_0010_0053_0004_");
    return {
        {"empty", QString()},
        {"a timer line", head + QStringLiteral("/c echo a_b wake")},
        {"Japanese texts", head + QStringLiteral("/音楽/朝.mp3起きて")},
        {"Japanese in the head", QStringLiteral("日本111111_1_07_30_00_0_41_01_0010")},
        {"outside ASCII only past the head", QString(48, u'x') + QStringLiteral("é")},
        {"outside ASCII just inside the head", QString(47, u'x') + QStringLiteral("é")},
        {"a character beyond the BMP", QStringLiteral("a😀b")},
        {"starts with U+FEFF", withUnit({}, 0xFEFF, QStringLiteral("abc"))},
        {"starts with U+FEFF twice", withUnit({}, 0xFEFF, QString(QChar(0xFEFF)) + "x")},
        {"a NUL character", withUnit(QStringLiteral("a"), 0, QStringLiteral("b"))},
        {"an unpaired high surrogate at the end", withUnit(QStringLiteral("cut"), 0xD83D, {})},
        {"an unpaired low surrogate", withUnit(QStringLiteral("a"), 0xDE00, QStringLiteral("b"))},
        {"surrogates in the wrong order",
         withUnit(QString(QChar(0xDE00)), 0xD83D, QStringLiteral("z"))},
    };
}

// Gives the asciiHead value a line should have: true only when the line is valid UTF-16 and none
// of its first kAsciiHead UTF-8 bytes (all its bytes if it is shorter) is 0x80 or above.
bool headIsAscii(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    for (qsizetype k = 0; k < std::min<qsizetype>(utf8.size(), CompactLines::kAsciiHead); ++k) {
        if (uchar(utf8[k]) >= 0x80)
            return false;
    }
    return QStringView(line).isValidUtf16();
}

} // namespace

class TestCompactLines : public QObject {
    Q_OBJECT
private slots:
    void linesComeBackExactly_data();
    void linesComeBackExactly();
    void editsKeepTheOtherLines();
    void equalTextsAreEqualLists();
    void fileBytesBecomeTheLines_data();
    void fileBytesBecomeTheLines();
};

void TestCompactLines::linesComeBackExactly_data()
{
    QTest::addColumn<QString>("line");
    for (const auto &[name, line] : awkwardLines())
        QTest::newRow(name) << line;
}

// Each line alone and between others: the neighbours must not bleed into it.
void TestCompactLines::linesComeBackExactly()
{
    QFETCH(QString, line);
    // The line sits between neighbours and also last, so a middle slot and the final slot are both
    // read back.
    const QStringList list{QStringLiteral("before"), line, QStringLiteral("after"), line};
    const CompactLines lines(list);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.toStringList(), list);
    // Comparing lengths first reports a line that gained or lost code units, such as a dropped
    // NUL.
    QCOMPARE(lines.at(1).size(), line.size());
    QCOMPARE(lines.at(1), line);
    QCOMPARE(lines.last(), line);
    // The stored flag must match headIsAscii, also for the rows whose é falls just inside or just
    // past the head.
    QCOMPARE(lines.asciiHead(1), headIsAscii(line));
    // Unpaired surrogates have no UTF-8 form, so the byte view is compared only for valid UTF-16.
    if (QStringView(line).isValidUtf16())
        QCOMPARE(lines.utf8(1).toByteArray(), line.toUtf8());
}

// A long run of random edits, checked after each against a QStringList
// doing the same: every line's start moves by what changed before it.
void TestCompactLines::editsKeepTheOtherLines()
{
    QStringList pool;
    for (const auto &entry : awkwardLines())
        pool << entry.second;
    pool << QString(300, u'w') << QStringLiteral("short");
    // A fixed seed makes the 2000 edits the same on every run, so a failure can be replayed.
    QRandomGenerator random(16);
    CompactLines lines;
    QStringList model;
    for (int step = 0; step < 2000; ++step) {
        // Appending the step number makes each new line distinct, so a line that lands in the
        // wrong slot is noticed.
        const QString line = pool[random.bounded(int(pool.size()))] + QString::number(step);
        const int at = model.isEmpty() ? 0 : random.bounded(int(model.size()));
        // While the list is empty only an append is possible, because every other edit needs an
        // existing index.
        switch (model.isEmpty() ? 0 : random.bounded(5)) {
        case 0:
            lines.append(line);
            model.append(line);
            break;
        case 1:
            lines.insert(at, line);
            model.insert(at, line);
            break;
        case 2:
            lines[at] = line;
            model[at] = line;
            break;
        case 3:
            lines.removeAt(at);
            model.removeAt(at);
            break;
        case 4: {
            const QString other = pool[random.bounded(int(pool.size()))];
            // replace and the indexed assignment above are two routes to the same change, and both
            // must leave the same line stored.
            lines.replace(at, other);
            model[at] = other;
            break;
        }
        }
        // Checked after every step, so the first edit that goes wrong is the one reported.
        QCOMPARE(lines.toStringList(), model);
    }
    QVERIFY(lines == model);
    // Two of the five edits add a line and one removes a line, so the list grows over the run;
    // more than 100 lines means the later edits work on a long list.
    QVERIFY(lines.size() > 100);
}

// Lists are compared to see whether a file must be written again: the same
// lines must compare equal however each list was made.
void TestCompactLines::equalTextsAreEqualLists()
{
    QStringList list;
    for (const auto &entry : awkwardLines())
        list << entry.second;
    CompactLines appended;
    for (const QString &line : list)
        appended << line;
    // Insertions and changes that are undone again must leave a list equal to one built directly,
    // so equality compares the lines and not how they are laid out.
    CompactLines edited(list);
    edited.insert(3, QStringLiteral("gone again"));
    edited.removeAt(3);
    edited[5] = QStringLiteral("changed");
    edited[5] = list[5];
    QVERIFY(CompactLines(list) == appended);
    QVERIFY(CompactLines(list) == edited);
    // Joining with '\n' and reading the text back with fromText gives the same list; the empty
    // first line survives as a leading separator.
    QVERIFY(CompactLines(list) == CompactLines::fromText(list.join(u'\n')));
    edited[5] = QStringLiteral("changed");
    QVERIFY(!(CompactLines(list) == edited));
    // The edited list is also unequal to a plain QStringList holding the original lines.
    QVERIFY(!(edited == list));
}

void TestCompactLines::fileBytesBecomeTheLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // A final line end adds no empty last line, so "\r\n" alone is one empty line.
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("one line end") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("crlf, lf and lone cr")
        << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    // "\n\r" is not a pair: the "\r" ends a second line, which is empty.
    QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb\n") << QStringList{"a", "", "b"};
    QTest::newRow("Japanese") << QString("日本\r\n時計\r\n").toUtf8()
                              << QStringList{"日本", "時計"};
    // The UTF-8 bytes of U+FEFF at the start of a later line stay part of that line's text.
    QTest::newRow("a later line opening with U+FEFF")
        << QByteArray("a\r\n\xEF\xBB\xBF"
                      "b\r\n")
        << QStringList{"a", QString(QChar(0xFEFF)) + "b"};
}

void TestCompactLines::fileBytesBecomeTheLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const CompactLines read = CompactLines::fromUtf8Text(bytes);
    QCOMPARE(read.toStringList(), lines);
    QVERIFY(read == CompactLines(lines));
    // Held without the line ends and without room to spare.
    QVERIFY(read.heldBytes() <= bytes.size() + lines.size() * qsizetype(sizeof(quint32)));
}

QTEST_GUILESS_MAIN(TestCompactLines)
#include "tst_compactlines.moc"
