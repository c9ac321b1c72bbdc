// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vp {

// The quick countdown's state; the numbers are the ones the timer engine and
// the face drawing compare against.
enum class CountdownState : int { Idle = 0, Started = 1, Running = 2, Elapsed = 3, Paused = 4 };

// Started, Running or Paused: the countdown display is shown and elements
// with draw mode 3 or 4 give way to it.
inline bool countdownShowing(CountdownState s)
{
    return s == CountdownState::Started || s == CountdownState::Running ||
           s == CountdownState::Paused;
}

} // namespace vp
