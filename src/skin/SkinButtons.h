// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skin's nine buttons: which picture gives each its size and hit area,
// which picture is drawn in which clock state, and the three frames.
#include "timers/CountdownState.h"

#include <QPoint>
#include <QRect>

class QImage;

namespace vp {

struct Skin;

enum class SkinButtonId : int {
    Move = 0,
    Launcher = 1,
    Minimise = 2,
    StartPause = 3,
    Stop = 4,
    Top = 5,
    Lock = 6,
    Option = 7,
    Exit = 8,
};

enum class ButtonFrame : int { Normal = 0, Hover = 1, Pressed = 2 };

// How a button was last drawn: lit while the pointer is over it, plain
// otherwise, unknown before it was drawn at all.
enum class ButtonLook { Plain, Lit, Unknown };

// The clock state that picks a button's picture.
struct ButtonConditions {
    CountdownState countdown = CountdownState::Idle;
    bool onTop = false;
    bool locked = false;
};

// Button image number that sets the size and hit area of button 0..8.
int buttonHitImage(int button);
// Button image number drawn for button 0..8 in the given state.
int buttonDrawnImage(int button, const ButtonConditions &state);

// A button exists only when its enable flag is exactly 1.
bool buttonEnabled(const Skin &skin, int button);
// Client rectangle of an enabled button: its position, one third of the hit
// image's width, the hit image's height. Empty for a disabled button.
QRect buttonHitRect(const Skin &skin, int button);
bool buttonContains(const Skin &skin, int button, QPoint p);

// Frame shown for a pointer inside/outside and the pressed flag.
ButtonFrame buttonFrameFor(bool pointerInside, bool pressed);
// Source rectangle of a frame in a strip of three: frames are a third of the
// strip's width each (integer division), the full height.
QRect buttonFrameRect(const QImage &strip, ButtonFrame frame);

// Copies the chosen frame of the drawn picture (display copy) into the
// button's rectangle of `target`, opaquely, clipped to both pictures.
// Does nothing for a disabled button.
void drawSkinButton(QImage &target, const Skin &skin, int button, ButtonFrame frame,
                    const ButtonConditions &state);

} // namespace vp
