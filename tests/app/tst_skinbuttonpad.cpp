// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "app/SkinButtonPad.h"

using vp::ButtonFrame;
using vp::ButtonLook;
using vp::SkinButtonId;
using vp::SkinButtonPad;

namespace {
// Two overlapping buttons (Launcher and Minimise) and a separate Exit; the
// Move button is disabled even though it would cover everything.
vp::ButtonRects layout()
{
    vp::ButtonRects r;
    // Each hit rect is a third of the strip wide, so 48 / 3 = 16: Launcher covers x 10..25 and
    // Minimise covers x 20..35, and the two overlap on x 20..25.
    r[int(SkinButtonId::Launcher)] = vp::buttonHitRect({10, 10}, {48, 12}); // 10..25 x 10..21
    r[int(SkinButtonId::Minimise)] = vp::buttonHitRect({20, 10}, {48, 12}); // 20..35 x 10..21
    r[int(SkinButtonId::Exit)] = vp::buttonHitRect({100, 50}, {49, 12});    // 100..115 x 50..61
    return r;
}
} // namespace

class TestSkinButtonPad : public QObject {
    Q_OBJECT
private slots:
    void hitRectIsOneThirdOfTheStrip()
    {
        // The width is 48 / 3 = 16 and the height is the strip's full 12.
        QCOMPARE(vp::buttonHitRect({149, 6}, {48, 12}), QRect(149, 6, 16, 12));
        // Integer division: a 50-pixel strip has 16-pixel frames.
        QCOMPARE(vp::buttonHitRect({0, 0}, {50, 7}), QRect(0, 0, 16, 7));
    }

    void clicks_data()
    {
        QTest::addColumn<QPoint>("down");
        QTest::addColumn<QPoint>("up");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<QList<SkinButtonId>>("actions");
        QTest::newRow("click on one button") << QPoint(12, 12) << QPoint(13, 13) << true
                                             << QList<SkinButtonId>{SkinButtonId::Launcher};
        // Both rects contain (22, 15), so the press takes both buttons. The release runs them in
        // their order in the id list, not in the order they were drawn.
        QTest::newRow("overlap runs both, in button order")
            << QPoint(22, 15) << QPoint(22, 15) << true
            << QList<SkinButtonId>{SkinButtonId::Launcher, SkinButtonId::Minimise};
        // A release runs only the pressed buttons that still contain the release point.
        QTest::newRow("released outside does nothing")
            << QPoint(12, 12) << QPoint(60, 60) << true << QList<SkinButtonId>{};
        // Exit contains (105, 55) but was never pressed, so releasing over it runs nothing.
        QTest::newRow("released over another button does not run it")
            << QPoint(12, 12) << QPoint(105, 55) << true << QList<SkinButtonId>{};
        // (30, 15) lies in Minimise (20..35) but not in Launcher (10..25), so only Minimise runs.
        QTest::newRow("pressed in the overlap, released on one of them")
            << QPoint(22, 15) << QPoint(30, 15) << true
            << QList<SkinButtonId>{SkinButtonId::Minimise};
        // Exit spans 100..115, so x = 116 is one past its right edge: the rect's right and bottom
        // edges are exclusive.
        QTest::newRow("right and bottom edges are outside")
            << QPoint(116, 50) << QPoint(116, 50) << false << QList<SkinButtonId>{};
        QTest::newRow("last pixel inside") << QPoint(115, 61) << QPoint(115, 61) << true
                                           << QList<SkinButtonId>{SkinButtonId::Exit};
        // The press on the face takes no button, so the later release over Launcher finds nothing
        // pressed.
        QTest::newRow("face, not a button")
            << QPoint(60, 30) << QPoint(12, 12) << false << QList<SkinButtonId>{};
        // No rect is set for Move, and no enabled rect contains (0, 0), so the press finds
        // nothing.
        QTest::newRow("disabled button is never hit")
            << QPoint(0, 0) << QPoint(0, 0) << false << QList<SkinButtonId>{};
    }
    void clicks()
    {
        QFETCH(QPoint, down);
        QFETCH(QPoint, up);
        QFETCH(bool, hit);
        QFETCH(QList<SkinButtonId>, actions);
        SkinButtonPad pad;
        pad.setRects(layout());
        // The disabled Move button would contain (0, 0).
        QCOMPARE(pad.press(down), hit);
        QCOMPARE(pad.release(up), actions);
        // Whatever was pressed, the release leaves no button in the pressed state.
        for (int i = 0; i < vp::kSkinButtonCount; ++i)
            QVERIFY(!pad.isPressed(i));
    }

    // Looks: pressed while under the pointer, normal when it leaves, pressed
    // again when it comes back; hover after the release.
    void looksFollowThePointer_data()
    {
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<QList<ButtonFrame>>("frames"); // Launcher's frame after each move
        QTest::addColumn<QList<int>>("redrawn");        // buttons whose look changed
        // Leaving Launcher drops it to Normal, and coming back restores Pressed. Each move changes
        // only Launcher's look, so one button is redrawn each time.
        QTest::newRow("pressed, leave, come back")
            << QList<QPoint>{{60, 60}, {12, 12}}
            << QList<ButtonFrame>{ButtonFrame::Normal, ButtonFrame::Pressed} << QList<int>{1, 1};
        QTest::newRow("moving inside draws nothing new")
            << QList<QPoint>{{13, 12}, {14, 12}}
            << QList<ButtonFrame>{ButtonFrame::Pressed, ButtonFrame::Pressed} << QList<int>{0, 0};
        // (22, 12) enters Minimise, which was not pressed, so only its look changes. Launcher
        // still contains the point and stays Pressed.
        QTest::newRow("into the overlap changes only Minimise")
            << QList<QPoint>{{22, 12}} << QList<ButtonFrame>{ButtonFrame::Pressed} << QList<int>{1};
    }
    void looksFollowThePointer()
    {
        QFETCH(QList<QPoint>, moves);
        QFETCH(QList<ButtonFrame>, frames);
        QFETCH(QList<int>, redrawn);
        SkinButtonPad pad;
        pad.setRects(layout());
        // After this first hover every look is known, so each later hover returns only the buttons
        // whose look actually changed.
        pad.hover({12, 12}); // every look known
        pad.press({12, 12});
        for (int i = 0; i < moves.size(); ++i) {
            QCOMPARE(int(pad.hover(moves[i]).size()), redrawn[i]);
            // The frame is worked out from the pad's pressed state and the given point, so it
            // follows the pointer.
            QCOMPARE(pad.frameAt(int(SkinButtonId::Launcher), moves[i]), frames[i]);
        }
    }

    void startStateAndRelease()
    {
        SkinButtonPad pad;
        pad.setRects(layout());
        // Unknown look at start: the first movement draws every enabled button.
        QCOMPARE(pad.look(int(SkinButtonId::Exit)), ButtonLook::Unknown);
        // Every look starts Unknown, so even a point outside all buttons redraws the three enabled
        // ones. The disabled Move button is not counted.
        QCOMPARE(pad.hover({500, 500}).size(), 3);
        pad.press({12, 12});
        pad.release({12, 12});
        // The release clears the press, and the pointer is still over Launcher, so it shows Hover
        // and its look is Lit.
        QCOMPARE(pad.frameAt(int(SkinButtonId::Launcher), {12, 12}), ButtonFrame::Hover);
        QCOMPARE(pad.look(int(SkinButtonId::Launcher)), ButtonLook::Lit);
        QCOMPARE(pad.look(int(SkinButtonId::Exit)), ButtonLook::Plain);
    }
};

// The pad needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSkinButtonPad)
#include "tst_skinbuttonpad.moc"
