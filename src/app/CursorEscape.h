// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock that runs away from the pointer. A pure state machine: each event
// returns how far the window has to move sideways, so the rules can be tested
// without a window.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vp {

enum class EscapeState { Home = 0, EscapedLeft = 1, EscapedRight = 2, Caught = 3, Released = 4 };

class CursorEscape {
public:
    EscapeState state() const { return state_; }
    // The rectangle (client coordinates) the pointer must leave before an
    // escaped clock comes home; it covers the clock's place and its home.
    QRect zone() const { return zone_; }

    void reset()
    {
        state_ = EscapeState::Home;
        zone_ = {};
    }

    bool isEscaped() const
    {
        return state_ == EscapeState::EscapedLeft || state_ == EscapeState::EscapedRight;
    }

    // The pointer moved over the clock. From Home the clock jumps one width
    // left when one more width to the right would not fit on the primary
    // screen, else one width right. Returns the horizontal shift.
    int pointerOverClock(int windowLeft, QSize size, int primaryScreenWidth);

    // Left button pressed on the face (not on a skin button): an escaped
    // clock is caught and stops running.
    void caught();

    // Any mouse button released on the clock.
    void released();

    // The fast tick's return check with the pointer in client coordinates.
    // Returns the horizontal shift.
    int returnCheck(QPoint clientPointer, QSize size);

    // The right-click menu closed, or everything is about to be saved: an
    // escaped clock goes back home. Returns the horizontal shift.
    int comeHome(QSize size);

private:
    EscapeState state_ = EscapeState::Home;
    QRect zone_;
};

} // namespace vp
