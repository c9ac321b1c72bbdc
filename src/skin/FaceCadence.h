// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How often a face can change by itself as time goes on, so the window
// redraws exactly when something new would show. The pointer, the buttons
// and the countdown's state change by their own events and are not counted.
#include "skin/FaceRenderer.h"

namespace vp {

struct Skin;

enum class FaceCadence {
    Tenth,      // a smooth second hand: ten steps a second, as the fast tick drew it
    HalfSecond, // a flashing colon or a background animation
    Second,     // seconds in digits or on a hand, a smooth minute hand
    Minute,     // nothing finer than the minute
};

FaceCadence faceCadence(const Skin &skin, const FaceState &state);

// Milliseconds from a time of `second` (0..59) and `millisecond` to the next
// step of the cadence: at least 1.
int msUntilNextStep(FaceCadence cadence, int second, int millisecond);

} // namespace vp
