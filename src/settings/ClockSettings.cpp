// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ClockSettings.h"

namespace vp {

// 0 and 2 have their own modes, and 1 and every other number read as OwnDrag: a stored 7 moves the
// clock by its own drag.
MoveMode ClockSettings::moveMode() const
{
    switch (frmMoveCheck) {
    case 0:
        return MoveMode::Locked;
    case 2:
        return MoveMode::SystemMove;
    default:
        return MoveMode::OwnDrag;
    }
}

// Only 0 to 2 are ever written, so an unknown stored number lasts until a mode is set.
void ClockSettings::setMoveMode(MoveMode mode)
{
    switch (mode) {
    case MoveMode::Locked:
        frmMoveCheck = 0;
        break;
    case MoveMode::OwnDrag:
        frmMoveCheck = 1;
        break;
    case MoveMode::SystemMove:
        frmMoveCheck = 2;
        break;
    }
}

MoveMode ClockSettings::unlockedMoveMode() const
{
    // Only 1 picks SystemMove and every other value OwnDrag; this never yields Locked.
    return frmMoveWindow == 1 ? MoveMode::SystemMove : MoveMode::OwnDrag;
}

DigitPlacement ClockSettings::digitPlacement() const
{
    // 1 and any unknown number both give Centre, the key's default.
    switch (countDrawPos) {
    case 0:
        return DigitPlacement::Left;
    case 2:
        return DigitPlacement::Right;
    case 3:
        return DigitPlacement::ZeroFill;
    default:
        return DigitPlacement::Centre;
    }
}

MoveDialogOffer ClockSettings::moveDialogOffer() const
{
    // Unlike the other keys, a number outside 0 to 4 does not fall back to the default 0: 5 or -1
    // gives Nothing.
    switch (popMoveCount) {
    case 0:
        return MoveDialogOffer::LastOrOrigin;
    case 1:
        return MoveDialogOffer::Origin;
    case 2:
        return MoveDialogOffer::LastOrClock;
    case 3:
        return MoveDialogOffer::Clock;
    case 4:
        return MoveDialogOffer::StoredPlace;
    default:
        return MoveDialogOffer::Nothing;
    }
}

} // namespace vp
