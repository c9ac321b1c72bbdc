// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "options/OptionTexts.h"
#include "skin/SkinFilePeek.h"

using namespace vp;

// Data-driven checks of runningTimeText and skinDescriptionLines, all against the fixed English
// strings built by english().
class TestOptionTexts : public QObject {
    Q_OBJECT

    static LanguageTexts english()
    {
        // Fills only the running-time and skin-view strings these tests read; every other field
        // keeps its default value.
        LanguageTexts t;
        t.langOptStartingVpTitle = QStringLiteral("Running:");
        t.langOptStartingVpHour = QStringLiteral("h");
        t.langOptStartingVpMinute = QStringLiteral("m");
        t.langOptStartingVpSecond = QStringLiteral("s");
        t.langOptStartingWinTitle = QStringLiteral("Uptime:");
        t.langOptStartingWinHour = QStringLiteral("H");
        t.langOptStartingWinMinute = QStringLiteral("M");
        t.langOptStartingWinSecond = QStringLiteral("S");
        t.langOptSkinViewMsg11 = QStringLiteral("Skin");
        t.langOptSkinViewMsg12 = QStringLiteral("Author:");
        t.langOptSkinViewMsg21 = QStringLiteral("standard");
        t.langOptSkinViewMsg22 = QStringLiteral("extended");
        t.langOptSkinViewMsg23 = QStringLiteral("unknown");
        t.langOptSkinViewMsgNone = QStringLiteral("No readable skin file.");
        return t;
    }

private slots:
    void runningTimeLabels_data()
    {
        QTest::addColumn<bool>("withLanguage");
        QTest::addColumn<int>("which");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // 7509999 ms is 2 h 5 m 9 s plus 999 ms, so the rows expect 09 seconds: leftover
        // milliseconds are dropped, not rounded up.
        const qint64 t = (2 * 3600 + 5 * 60 + 9) * 1000 + 999;
        QTest::newRow("program") << true << 0 << t << "Running: 2h 05m 09s";
        QTest::newRow("system") << true << 1 << t << "Uptime: 2H 05M 09S";
        // A default LanguageTexts has empty titles and units, so only the numbers and their
        // separating spaces remain, the leading space included.
        QTest::newRow("no language file: three numbers") << false << 0 << t << " 2 05 09";
        // 123 h 0 m 59 s: the hour count stays 123, with no wrap at 24 and no zero padding, while
        // minutes still get two digits.
        QTest::newRow("hours are not padded or wrapped")
            << true << 1 << qint64(123 * 3600 + 59) * 1000 << "Uptime: 123H 00M 59S";
        QTest::newRow("just started") << true << 0 << qint64(0) << "Running: 0h 00m 00s";
    }
    void runningTimeLabels()
    {
        QFETCH(bool, withLanguage);
        QFETCH(int, which);
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        // The which column picks the clock: 0 for Program, anything else for System.
        QCOMPARE(runningTimeText(which == 0 ? RunningClock::Program : RunningClock::System, ms,
                                 withLanguage ? english() : LanguageTexts()),
                 text);
    }

    void skinDescription_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind"); // -1: no header
        QTest::addColumn<QStringList>("lines");
        // The header is still set here (kind 1), yet an empty path gives only the bare line
        // numbers, so an empty path wins over a present header.
        QTest::newRow("empty path") << "" << 1 << QStringList{"1.", "2.", "3."};
        QTest::newRow("standard") << "/x.gm1" << 1
                                  << QStringList{"1. Skin Wood.3    Author: Ann", "2. standard",
                                                 "3. A wooden clock"};
        QTest::newRow("extended") << "/x.gm1" << 2
                                  << QStringList{"1. Skin Wood.3    Author: Ann", "2. extended",
                                                 "3. A wooden clock"};
        QTest::newRow("other kind")
            << "/x.gm1" << 7
            << QStringList{"1. Skin Wood.3    Author: Ann", "2. unknown", "3. A wooden clock"};
        // With no header, the first line carries the none message and the other two stay bare.
        QTest::newRow("nothing readable")
            << "/x.gm" << -1 << QStringList{"1. No readable skin file.", "2.", "3."};
    }
    void skinDescription()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(QStringList, lines);
        std::optional<SkinFileHeader> header;
        if (kind >= 0) {
            header = SkinFileHeader();
            // Only entries 0, 1, 2 and 4 show up in the expected lines; the empty entries are
            // never displayed.
            header->texts = {"Wood", "3", "Ann", "", "A wooden clock", ""};
            header->skinKind = kind;
        }
        const auto got = skinDescriptionLines(path, header, english());
        // Only the first three lines are compared, whatever else the result holds.
        QCOMPARE((QStringList{got[0], got[1], got[2]}), lines);
    }

    void halfTypedPathsAreDescribedQuietly()
    {
        // Every prefix of a path, as typed: folders, missing files and
        // devices read nothing and never fail loudly.
        const QString typed = QStringLiteral("/dev/zero");
        // Prefixes run from "/" to "/dev/zero", passing a folder, paths that do not exist and a
        // device; this overload takes no header and reads the path itself.
        for (int n = 1; n <= typed.size(); ++n) {
            const auto lines = skinDescriptionLines(typed.left(n), english());
            QCOMPARE(lines[0], QStringLiteral("1. No readable skin file."));
        }
    }
};

QTEST_GUILESS_MAIN(TestOptionTexts)
#include "tst_optiontexts.moc"
