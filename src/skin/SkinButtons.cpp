// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinButtons.h"

#include "skin/ImageBlit.h"
#include "skin/Skin.h"

#include <limits>

namespace vp {

int buttonHitImage(int button)
{
    // Each button 0..8 maps to the button image that sets its size and hit area. For the four
    // buttons that change with state, this is the image drawn in the off state: StartPause uses 3
    // (drawn as 3 or 4), Stop uses 6 (5 or 6), Top uses 8 (7 or 8) and Lock uses 10 (9 or 10). The
    // area therefore stays the same whatever the state.
    static const int hit[Skin::ButtonCount] = {0, 1, 2, 3, 6, 8, 10, 11, 12};
    return (button >= 0 && button < Skin::ButtonCount) ? hit[button] : -1;
}

int buttonDrawnImage(int button, const ButtonConditions &state)
{
    switch (static_cast<SkinButtonId>(button)) {
    case SkinButtonId::StartPause:
        // Image 4 shows while the countdown is Started or Running, and image 3 in every other
        // countdown state.
        return (state.countdown == CountdownState::Started ||
                state.countdown == CountdownState::Running)
                   ? 4
                   : 3;
    case SkinButtonId::Stop:
        return countdownShowing(state.countdown) ? 5 : 6;
    case SkinButtonId::Top:
        return state.onTop ? 7 : 8;
    case SkinButtonId::Lock:
        return state.locked ? 9 : 10;
    // Move, Launcher, Minimise, Option and Exit always draw their hit image. A number outside 0..8
    // gives -1, which image() treats as out of range.
    default:
        return buttonHitImage(button);
    }
}

bool buttonEnabled(const Skin &skin, int button)
{
    return button >= 0 && button < Skin::ButtonCount && skin.buttons[button].enabled == 1;
}

QRect buttonHitRect(const Skin &skin, int button)
{
    if (!buttonEnabled(skin, button))
        return {};
    const QImage &img = skin.image(ImageKind::Button, buttonHitImage(button), false);
    const QPoint pos = skin.buttons[button].pos;
    // Each frame is a third of the hit strip's width, using integer division: a 100-pixel strip
    // gives a 33 x height rectangle.
    const QSize size(img.width() / 3, img.height());
    // A button whose far edge lies past the range of coordinates is off any
    // face: nothing there to hit or draw.
    constexpr qint64 most = std::numeric_limits<int>::max();
    if (pos.x() + qint64(size.width()) > most || pos.y() + qint64(size.height()) > most)
        return {};
    return QRect(pos, size);
}

bool buttonContains(const Skin &skin, int button, QPoint p)
{
    const QRect r = buttonHitRect(skin, button);
    // The emptiness test also turns away disabled buttons and buttons past the coordinate range,
    // since both get an empty rectangle.
    return !r.isEmpty() && r.contains(p);
}

ButtonFrame buttonFrameFor(bool pointerInside, bool pressed)
{
    if (!pointerInside)
        return ButtonFrame::Normal;
    return pressed ? ButtonFrame::Pressed : ButtonFrame::Hover;
}

QRect buttonFrameRect(const QImage &strip, ButtonFrame frame)
{
    const int w = strip.width() / 3;
    // The frame's enum value picks the third: Hover (1) in a 99-pixel strip starts at x 33, and
    // Pressed (2) starts at x 66.
    return QRect(static_cast<int>(frame) * w, 0, w, strip.height());
}

void drawSkinButton(QImage &target, const Skin &skin, int button, ButtonFrame frame,
                    const ButtonConditions &state)
{
    const QRect hit = buttonHitRect(skin, button);
    if (hit.isEmpty())
        return;
    const QImage &drawn = skin.image(ImageKind::Button, buttonDrawnImage(button, state), true);
    QRect from = buttonFrameRect(drawn, frame);
    // The hit picture sets the button's size; a drawn picture of another
    // size shows only what fits.
    from.setSize(from.size().boundedTo(hit.size()));
    blitOpaque(target, hit.topLeft(), drawn, from);
}

} // namespace vp
