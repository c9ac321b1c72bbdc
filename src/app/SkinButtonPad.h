// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pressed and look flags of the skin's nine buttons and the decisions the
// mouse handlers take with them. Geometry comes in as hit rectangles, so the
// rules can be exercised without a skin or a window.
#include "skin/SkinButtons.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

namespace vp {

constexpr int kSkinButtonCount = 9;

// Hit rectangle of every button; an absent entry is a disabled button, which
// is neither drawn nor hit-tested.
using ButtonRects = std::array<std::optional<QRect>, kSkinButtonCount>;

// The hit rectangle of a button at `pos` whose hit-area image is `imageSize`:
// one third of the strip wide (integer division), as high as the strip.
QRect buttonHitRect(QPoint pos, QSize imageSize);

class SkinButtonPad {
public:
    void setRects(const ButtonRects &rects) { rects_ = rects; }
    const ButtonRects &rects() const { return rects_; }

    // Back to the start-up state: nothing pressed, every look unknown.
    void reset();

    // Mouse-down at a client point, any mouse button: every enabled button
    // containing the point is pressed. True when at least one was hit, which
    // stops dragging and the pop-up menu.
    bool press(QPoint p);

    // Mouse-up at a client point: the buttons whose action runs, in button
    // order (pressed and still under the pointer). Every pressed flag is
    // cleared and every look follows the pointer.
    QList<SkinButtonId> release(QPoint p);

    // Pointer movement: updates the looks and returns the buttons whose look
    // changed (the only ones that need drawing).
    QList<SkinButtonId> hover(QPoint p);

    // Frame to draw for a button with the pointer at `p` (ignores disabled).
    ButtonFrame frameAt(int index, QPoint p) const;

    bool isPressed(int index) const { return pressed_[index] != 0; }
    ButtonLook look(int index) const { return look_[index]; }
    bool contains(int index, QPoint p) const;

private:
    ButtonRects rects_;
    std::array<int, kSkinButtonCount> pressed_{};
    std::array<ButtonLook, kSkinButtonCount> look_{
        ButtonLook::Unknown, ButtonLook::Unknown, ButtonLook::Unknown,
        ButtonLook::Unknown, ButtonLook::Unknown, ButtonLook::Unknown,
        ButtonLook::Unknown, ButtonLook::Unknown, ButtonLook::Unknown};
};

} // namespace vp
