// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vp {

// What the running timer action is, as the clock tick supervises it. The
// numbers are kept because an interrupted action is remembered by its value.
enum class ActionState : int {
    Idle = 0,
    Notice = 1,             // a notice in the message window
    Playing = 2,            // media playing, no message window
    PlayingWithMessage = 3, // media playing with the message window
    Running = 4,            // any other action, or a message only
    Testing = 5,            // media started by a test button of the options dialog
};

} // namespace vp
