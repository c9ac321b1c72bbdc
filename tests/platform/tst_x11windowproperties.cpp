// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "platform/BorderIcons.h"
#include "platform/linux/X11WindowProperties.h"

using vp::BorderIcons;

// Tests for how BorderIcons maps to Motif hint values, and for the property that marks a window
// with its BorderIcons.
class TestX11WindowProperties : public QObject {
    Q_OBJECT

private slots:
    void motifHintsPerBorderIcons_data()
    {
        // flags: functions 1, decorations 2; functions: move 4, minimise 8,
        // maximise 16, close 32; decorations: border 2, title 8.
        QTest::addColumn<BorderIcons>("icons");
        QTest::addColumn<vp::MotifHints>("hints");
        // For None, flags are 1+2=3, functions are move=4, and decorations are border 2 plus title
        // 8, which is 10.
        QTest::newRow("none: a title and a border, only moved")
            << BorderIcons::None << vp::MotifHints{3, 4, 10, 0, 0};
        // For CloseOnly, functions are move 4 plus close 32, which is 36. Flags and decorations
        // are the same as for None.
        QTest::newRow("close box only")
            << BorderIcons::CloseOnly << vp::MotifHints{3, 36, 10, 0, 0};
        // Standard gives all-zero hints, which leaves decoration to Qt.
        QTest::newRow("standard: left to Qt") << BorderIcons::Standard << vp::MotifHints{};
    }
    void motifHintsPerBorderIcons()
    {
        QFETCH(BorderIcons, icons);
        QFETCH(vp::MotifHints, hints);
        QCOMPARE(vp::motifHintsFor(icons), hints);
    }

    void theMarkTravelsWithTheWindow()
    {
        QObject window;
        // A window with no mark reads back as Standard.
        QCOMPARE(vp::borderIcons(&window), BorderIcons::Standard);
        vp::setBorderIcons(&window, BorderIcons::CloseOnly);
        QCOMPARE(vp::borderIcons(&window), BorderIcons::CloseOnly);
        // A stored value that is not a BorderIcons value reads back as Standard.
        window.setProperty("vpBorderIcons", 99); // a stray value is no mark
        QCOMPARE(vp::borderIcons(&window), BorderIcons::Standard);
    }

    void nothingIsInstalledWithoutX11()
    {
        // The tests run on the offscreen platform.
        QVERIFY(!vp::X11WindowProperties::install());
    }
};

QTEST_MAIN(TestX11WindowProperties)
#include "tst_x11windowproperties.moc"
