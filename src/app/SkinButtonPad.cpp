// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SkinButtonPad.h"

namespace vp {

QRect buttonHitRect(QPoint pos, QSize imageSize)
{
    // Only the left third of the strip is hit-tested. A 48 x 12 strip at (149, 6) gives QRect(149,
    // 6, 16, 12).
    return QRect(pos, QSize(imageSize.width() / 3, imageSize.height()));
}

void SkinButtonPad::reset()
{
    pressed_.fill(0);
    look_.fill(ButtonLook::Unknown);
}

bool SkinButtonPad::contains(int index, QPoint p) const
{
    // QRect::contains is inclusive of the right/bottom pixel only through
    // right()/bottom(), which are x + width - 1: the same half-open test.
    return rects_[index] && rects_[index]->contains(p);
}

bool SkinButtonPad::press(QPoint p)
{
    bool hit = false;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        // The loop does not stop at the first hit, so every overlapping button under the point is
        // pressed.
        if (contains(i, p)) {
            pressed_[i] = 1;
            look_[i] = ButtonLook::Lit;
            hit = true;
        }
    }
    return hit;
}

QList<SkinButtonId> SkinButtonPad::release(QPoint p)
{
    QList<SkinButtonId> actions;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        if (!rects_[i])
            continue;
        const bool inside = contains(i, p);
        // A button pressed and then released outside runs nothing. A release inside a button never
        // pressed runs nothing either, though that button still turns Lit below.
        if (inside && pressed_[i] == 1)
            actions.append(SkinButtonId(i));
        pressed_[i] = 0;
        look_[i] = inside ? ButtonLook::Lit : ButtonLook::Plain;
    }
    return actions;
}

QList<SkinButtonId> SkinButtonPad::hover(QPoint p)
{
    QList<SkinButtonId> changed;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        if (!rects_[i])
            continue;
        const ButtonLook wanted = contains(i, p) ? ButtonLook::Lit : ButtonLook::Plain;
        // Only changes are reported, so further moves inside the same button return an empty list.
        if (look_[i] != wanted) {
            look_[i] = wanted;
            changed.append(SkinButtonId(i));
        }
    }
    return changed;
}

ButtonFrame SkinButtonPad::frameAt(int index, QPoint p) const
{
    if (!contains(index, p))
        return ButtonFrame::Normal;
    // Pressed draws only while the pointer stays inside. A pressed button with the pointer dragged
    // off it draws Normal.
    return pressed_[index] == 1 ? ButtonFrame::Pressed : ButtonFrame::Hover;
}

} // namespace vp
