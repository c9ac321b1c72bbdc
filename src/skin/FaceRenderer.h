#pragma once
// Composes the whole clock face off-screen: background (with its animation),
// the skin's buttons, number groups, string groups, the countdown display and
// the analog dials, in that order. No widgets: the window paints the result.
#include "timers/CountdownState.h"

#include <QImage>
#include <QPoint>

#include <array>
#include <optional>

namespace vp {

struct Skin;
struct ClockTime;
struct ClockSettings;

// Everything besides the skin and the time that decides what the face shows.
struct FaceState {
    // settings
    int countDrawPos = 1; // one-digit numbers: 0 left, 1 centre, 2 right, 3 zero fill
    int hourHalf = 0;     // 1 = 12-hour display
    int colonFrash = 1;   // 1 = colon dims in the second half of each second
    int handsSmooth = 0;
    int frmTopCheck = 0;
    int frmMoveCheck = 1;

    // quick countdown
    CountdownState countdown = CountdownState::Idle;
    int countdownRemaining = 0; // seconds

    // pointer in client coordinates, none while it is away from the clock
    std::optional<QPoint> pointer;
    std::array<int, 9> pressed{}; // 1 from a press inside a button until release

    // written by each redraw
    std::array<int, 9> look{5, 5, 5, 5, 5,
                            5, 5, 5, 5}; // 0 normal, 1 hover/pressed, 5 not drawn yet
    int shownBaseImage = -1;             // background picture the last redraw used

    void takeSettings(const ClockSettings &s);
};

// Base image shown at time `t`: 0 without animation, else the animation step
// whose half-second slot contains the time of day. Steps with a zero (or
// negative) duration or an image number outside 0..9 never show.
int backgroundImageAt(const Skin &skin, const ClockTime &t);

// One complete face, as large as background image 0 (null when the skin has
// no background). Updates state.look and state.shownBaseImage. A failing step
// is left out; the rest of the face is still drawn.
QImage redrawFace(const Skin &skin, const ClockTime &t, FaceState &state);

} // namespace vp
