// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SkinFace.h"

#include "settings/ClockSettings.h"
#include "skin/ColourAdjust.h"
#include "skin/DefaultSkin.h"
#include "skin/SkinButtons.h"
#include "skin/SkinFileReader.h"
#include "skin/WindowShape.h"

#include <cstdio>

namespace vp {

void SkinFace::buildDefault()
{
    // shapeNoted_ is cleared so that a new skin whose shape is cut on blocks gets its own note.
    composer_.forget();
    shapeNoted_ = false;
    buildDefaultSkin(skin_);
}

bool SkinFace::loadFile(const QString &path)
{
    composer_.forget();
    shapeNoted_ = false;
    // True only for SkinLoadStatus::Loaded. Any other status returns false, with skin_ as
    // loadSkinFile left it.
    return loadSkinFile(skin_, path).status == SkinLoadStatus::Loaded;
}

void SkinFace::adjustColours(const ClockSettings &s)
{
    composer_.forget();
    adjustBaseColours(skin_, s);
    adjustCharacterColours(skin_, s);
}

QSize SkinFace::backgroundSize() const
{
    // The first base image's size is the background size.
    return skin_.baseImages[0].source.size();
}

ButtonRects SkinFace::buttonRects() const
{
    ButtonRects rects;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        // Disabled buttons stay absent, so SkinButtonPad neither hits nor draws them.
        if (buttonEnabled(skin_, i))
            rects[i] = buttonHitRect(skin_, i);
    }
    return rects;
}

QRegion SkinFace::shapeRegion() const
{
    const WindowShape shape = windowShape(skin_.baseImages[0].source, skin_.shapeMode);
    // Once per skin: the shape is made again at every change of window mode.
    if (shape.block != 1 && !shapeNoted_) {
        shapeNoted_ = true;
        std::fprintf(stderr,
                     "vantoro-pendl: the skin's window shape has more than %d rectangles, more "
                     "than the X server takes; it is cut on blocks of %d x %d pixels instead\n",
                     MaxShapeRectangles, shape.block, shape.block);
    }
    return shape.region;
}

QImage SkinFace::compose(const FaceFrameInput &in)
{
    state_.takeSettings(in.settings);
    state_.countdown = in.countdown;
    state_.countdownRemaining = in.countdownRemaining;
    state_.pointer = in.pointer;
    for (int i = 0; i < kSkinButtonCount; ++i)
        state_.pressed[i] = in.buttons.isPressed(i) ? 1 : 0;
    return composer_.compose(skin_, in.time, state_);
}

FaceCadence SkinFace::cadence(const FaceFrameInput &in) const
{
    // cadence works on a copy, so state_ is left alone. It takes the settings and countdown from
    // the new input but keeps the pointer, pressed flags and remaining time of the last compose.
    FaceState state = state_;
    state.takeSettings(in.settings);
    state.countdown = in.countdown;
    return faceCadence(skin_, state);
}

} // namespace vp
