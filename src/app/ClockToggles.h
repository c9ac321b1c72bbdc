// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stay-on-top and move-lock toggles, shared by the pop-up menu and the
// skin's buttons so that both always turn the same way.
#include "settings/ClockSettings.h"

namespace vp {

// Flips stay-on-top; returns whether the clock now stays on top.
inline bool toggleStayOnTop(ClockSettings &s)
{
    s.setStaysOnTop(!s.staysOnTop());
    return s.staysOnTop();
}

// Locks a movable clock; unlocks a locked one into the move style chosen in
// the options (the clock's own drag or the window system's move).
inline void toggleMoveLock(ClockSettings &s)
{
    if (s.moveMode() != MoveMode::Locked)
        s.setMoveMode(MoveMode::Locked);
    else
        s.setMoveMode(s.unlockedMoveMode());
}

} // namespace vp
