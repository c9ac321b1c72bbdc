// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CursorEscape.h"

namespace vp {

int CursorEscape::pointerOverClock(int windowLeft, QSize size, int primaryScreenWidth)
{
    if (state_ != EscapeState::Home)
        return 0;
    const int w = size.width();
    // Example: a clock at x 1500, 200 wide, on a 1920-wide screen: 1500 + 400 > 1920, so it jumps
    // 200 left.
    if (windowLeft + 2 * w > primaryScreenWidth) {
        // The zone is in client coordinates after the jump: home now lies one width to the right,
        // so the zone spans x 0 to 2w.
        zone_ = QRect(0, 0, 2 * w, size.height());
        state_ = EscapeState::EscapedLeft;
        return -w;
    }
    zone_ = QRect(-w, 0, 2 * w, size.height());
    state_ = EscapeState::EscapedRight;
    return w;
}

void CursorEscape::caught()
{
    if (isEscaped())
        state_ = EscapeState::Caught;
}

void CursorEscape::released()
{
    if (state_ == EscapeState::Caught)
        state_ = EscapeState::Released;
}

int CursorEscape::returnCheck(QPoint clientPointer, QSize size)
{
    // While the pointer stays inside the zone nothing happens, in any state.
    if (zone_.contains(clientPointer))
        return 0;
    const int w = size.width();
    switch (state_) {
    case EscapeState::EscapedLeft:
        // The zone is rewritten for the coordinates after the move back, still covering both the
        // home and the escaped place.
        zone_ = QRect(-w, 0, 2 * w, size.height());
        state_ = EscapeState::Home;
        return w;
    case EscapeState::EscapedRight:
        zone_ = QRect(0, 0, 2 * w, size.height());
        state_ = EscapeState::Home;
        return -w;
    // A released clock stays where it was caught; only the state returns to Home, with no shift.
    case EscapeState::Released:
        state_ = EscapeState::Home;
        return 0;
    case EscapeState::Home:
    case EscapeState::Caught:
        return 0;
    }
    return 0;
}

int CursorEscape::comeHome(QSize size)
{
    // Unlike returnCheck, this ignores the pointer and leaves the zone as it is; Caught and
    // Released clocks are not moved.
    const int w = size.width();
    if (state_ == EscapeState::EscapedLeft) {
        state_ = EscapeState::Home;
        return w;
    }
    if (state_ == EscapeState::EscapedRight) {
        state_ = EscapeState::Home;
        return -w;
    }
    return 0;
}

} // namespace vp
