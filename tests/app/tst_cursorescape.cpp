// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "app/CursorEscape.h"

using vp::CursorEscape;
using vp::EscapeState;

// One event on the state machine: what happens and the window shift expected.
struct EscapeEvent {
    // kind chooses which CursorEscape call transitions() makes. shift is the window move that call
    // must return; Press and Release return nothing, so their rows expect 0. after is the state
    // required once the call is done.
    enum Kind { Hover, Press, Release, PointerAt, MenuClosed, Save } kind;
    // Ignored by every kind except PointerAt. It is relative to the window's current left edge, so
    // after an escape to the right, a negative x lies over the spot the clock has just left.
    QPoint pointer; // client coordinates, for PointerAt
    int shift;
    EscapeState after;
};
Q_DECLARE_METATYPE(QList<EscapeEvent>)

namespace {
// The clock's size, passed to every call. Each escape and each return in the rows below moves the
// window by its width, 170.
const QSize kClock(170, 85);
// Screen width that pointerOverClock uses to decide which side has room. For example, 1580 + 2 *
// 170 = 1920 still fits on the right, but 1620 + 340 = 1960 does not.
constexpr int kScreenWidth = 1920;

// Row builders that fill the unused fields with defaults: an empty point, and shift 0 for events
// that return nothing.
EscapeEvent hover(int shift, EscapeState s)
{
    return {EscapeEvent::Hover, {}, shift, s};
}
EscapeEvent press(EscapeState s)
{
    return {EscapeEvent::Press, {}, 0, s};
}
EscapeEvent release(EscapeState s)
{
    return {EscapeEvent::Release, {}, 0, s};
}
EscapeEvent pointerAt(QPoint p, int shift, EscapeState s)
{
    return {EscapeEvent::PointerAt, p, shift, s};
}
EscapeEvent menuClosed(int shift, EscapeState s)
{
    return {EscapeEvent::MenuClosed, {}, shift, s};
}
EscapeEvent save(int shift, EscapeState s)
{
    return {EscapeEvent::Save, {}, shift, s};
}
} // namespace

class TestCursorEscape : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the window's starting left edge and a sequence of events checked one by one
    // against one CursorEscape.
    void transitions_data()
    {
        QTest::addColumn<int>("windowLeft");
        QTest::addColumn<QList<EscapeEvent>>("events");
        using S = EscapeState;
        // Trace: starting at 100, the hover moves the window to 270, and the zone becomes x
        // -170..169. Point (-50, 40) is inside it, so nothing moves. Point (-171, 40) is one pixel
        // outside, so the window shifts -170 back home.
        QTest::newRow("room on the right: escapes right, returns when the pointer leaves")
            << 100
            << QList<EscapeEvent>{hover(170, S::EscapedRight),
                                  // the pointer stands where the clock was: inside the zone
                                  pointerAt({-50, 40}, 0, S::EscapedRight),
                                  pointerAt({-171, 40}, -170, S::Home)};
        // Starting at 1620, the clock escapes left and the zone becomes (0, 0, 340, 85). x 200 at
        // y 40 is inside; y 90 is below the 85-pixel height, so it returns with +170.
        QTest::newRow("near the right edge: escapes left")
            << 1920 - 300
            << QList<EscapeEvent>{hover(-170, S::EscapedLeft),
                                  pointerAt({200, 40}, 0, S::EscapedLeft),
                                  pointerAt({200, 90}, 170, S::Home)};
        QTest::newRow("exactly two widths from the edge still escapes right")
            << 1920 - 340 << QList<EscapeEvent>{hover(170, S::EscapedRight)};
        QTest::newRow("escaped clock does not run again on hover")
            << 100 << QList<EscapeEvent>{hover(170, S::EscapedRight), hover(0, S::EscapedRight)};
        // After the release, a pointer still in the zone keeps the state Released. Once the
        // pointer leaves, the state goes Home with shift 0, so the dropped position stands, and
        // the next hover escapes from there.
        QTest::newRow("caught, released, stays where dropped once the pointer leaves")
            << 100
            << QList<EscapeEvent>{
                   hover(170, S::EscapedRight),         press(S::Caught),
                   pointerAt({500, 500}, 0, S::Caught), release(S::Released),
                   pointerAt({10, 10}, 0, S::Released), pointerAt({500, 500}, 0, S::Home),
                   hover(170, S::EscapedRight)};
        QTest::newRow("menu closed brings an escaped clock home")
            << 100 << QList<EscapeEvent>{hover(170, S::EscapedRight), menuClosed(-170, S::Home)};
        QTest::newRow("menu closed on the left side")
            << 1800 << QList<EscapeEvent>{hover(-170, S::EscapedLeft), menuClosed(170, S::Home)};
        QTest::newRow("saving brings it home first")
            << 1800 << QList<EscapeEvent>{hover(-170, S::EscapedLeft), save(170, S::Home)};
        QTest::newRow("press and release at home change nothing")
            << 100 << QList<EscapeEvent>{press(S::Home), release(S::Home), save(0, S::Home)};
        QTest::newRow("a caught clock is not sent home by the menu")
            << 100
            << QList<EscapeEvent>{hover(170, S::EscapedRight), press(S::Caught),
                                  menuClosed(0, S::Caught)};
    }
    // left accumulates every returned shift, so a later Hover passes the window's moved position,
    // as the real window would. MenuClosed and Save both end in comeHome; only the row labels tell
    // them apart.
    void transitions()
    {
        QFETCH(int, windowLeft);
        QFETCH(QList<EscapeEvent>, events);
        CursorEscape e;
        int left = windowLeft;
        for (int i = 0; i < events.size(); ++i) {
            const EscapeEvent &ev = events[i];
            int shift = 0;
            switch (ev.kind) {
            case EscapeEvent::Hover:
                shift = e.pointerOverClock(left, kClock, kScreenWidth);
                break;
            case EscapeEvent::Press:
                e.caught();
                break;
            case EscapeEvent::Release:
                e.released();
                break;
            case EscapeEvent::PointerAt:
                shift = e.returnCheck(ev.pointer, kClock);
                break;
            case EscapeEvent::MenuClosed:
            case EscapeEvent::Save:
                shift = e.comeHome(kClock);
                break;
            }
            left += shift;
            // The messages name the index of the failing event, so a long sequence shows which
            // step diverged.
            QVERIFY2(shift == ev.shift,
                     qPrintable(QStringLiteral("event %1: shift %2").arg(i).arg(shift)));
            QVERIFY2(e.state() == ev.after,
                     qPrintable(QStringLiteral("event %1: state %2").arg(i).arg(int(e.state()))));
        }
    }

    // The zone always covers the clock and its home, two widths wide.
    void zoneCoversClockAndHome()
    {
        CursorEscape e;
        e.pointerOverClock(100, kClock, kScreenWidth);
        // Escaped right by 170, the home position lies at client x -170, so the zone spans from
        // there across both widths.
        QCOMPARE(e.zone(), QRect(-170, 0, 340, 85));
        CursorEscape l;
        l.pointerOverClock(1800, kClock, kScreenWidth);
        // Escaped left, the home position lies at client x +170, so the zone starts at the
        // window's own left edge.
        QCOMPARE(l.zone(), QRect(0, 0, 340, 85));
    }
};

// Uses a non-GUI application object, because CursorEscape is only fed numbers here.
QTEST_GUILESS_MAIN(TestCursorEscape)
#include "tst_cursorescape.moc"
