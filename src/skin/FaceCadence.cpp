// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/FaceCadence.h"

#include "skin/DialGeometry.h"
#include "skin/GlyphLayout.h"
#include "skin/Skin.h"

#include <algorithm>

namespace vp {

namespace {

// Looks through the five token slots of the format; any one slot holding `token` is enough.
bool hasToken(const QString &format, const char *token)
{
    for (int i = 0; i < 5; ++i)
        if (formatTokenIs(format, i, token))
            return true;
    return false;
}

// Which of the three hands (hour, minute, second) a dial draws, as lines or
// as pictures.
std::array<bool, 3> handsDrawn(const AnalogDial &dial)
{
    std::array<bool, 3> drawn{};
    const DialSpecReader hands(dial.handSpec);
    // The hand spec holds six 12-character fields starting at positions 1, 13, 25 and so on, two
    // per hand, so k / 2 maps fields 0–1 to the hour, 2–3 to the minute and 4–5 to the second
    // hand.
    for (int k = 0; k < 6; ++k)
        if (hands.flag(12 * k + 1, u'1'))
            drawn[k / 2] = true;
    const DialSpecReader pictures(dial.pictureSpec);
    // The picture spec holds three 8-character fields starting at positions 1, 9 and 17, one per
    // hand in the same order.
    for (int k = 0; k < 3; ++k)
        if (pictures.flag(8 * k + 1, u'1'))
            drawn[k] = true;
    return drawn;
}

} // namespace

FaceCadence faceCadence(const Skin &skin, const FaceState &state)
{
    // Starts at the coarsest cadence. The enum runs from finest to coarsest, so std::min keeps
    // whichever of the two is finer.
    FaceCadence c = FaceCadence::Minute;
    auto atLeast = [&c](FaceCadence finer) { c = std::min(c, finer); };

    for (const TextGroup &g : skin.numberGroups) {
        if (!textGroupShown(g, state.countdown))
            continue;
        if (hasToken(g.format, "Se") || hasToken(g.format, "Sd"))
            atLeast(FaceCadence::Second);
        if (state.colonFlashes && hasToken(g.format, "::"))
            atLeast(FaceCadence::HalfSecond);
    }
    const TextGroup &cd = skin.countdownDisplay;
    // The countdown display only ticks while the countdown is started or running, and only if it
    // is drawn and has a format.
    if ((state.countdown == CountdownState::Started ||
         state.countdown == CountdownState::Running) &&
        DrawMode::isDrawn(cd.drawMode) && !cd.format.isEmpty())
        atLeast(FaceCadence::Second);
    for (const AnimationStep &st : skin.animation)
        if (st.duration > 0 && st.image >= 0 && st.image < Skin::BaseImageCount)
            atLeast(FaceCadence::HalfSecond);
    for (const AnalogDial &dial : skin.dials) {
        // A dial that is not drawn, or that hides while a countdown shows, adds nothing.
        if (!DrawMode::isDrawn(dial.drawMode) ||
            (DrawMode::hidesForCountdown(dial.drawMode) && countdownShowing(state.countdown)))
            continue;
        const auto drawn = handsDrawn(dial);
        const bool smooth = state.smoothHands;
        // A second hand moves every second, or in tenths when smooth. A minute hand only moves
        // within a minute when smooth.
        if (drawn[2])
            atLeast(smooth ? FaceCadence::Tenth : FaceCadence::Second);
        if (drawn[1] && smooth)
            atLeast(FaceCadence::Second);
    }
    return c;
}

int msUntilNextStep(FaceCadence cadence, int second, int millisecond)
{
    int ms = 1;
    switch (cadence) {
    case FaceCadence::Tenth:
        // For example, at millisecond 1234 the next tenth is 100 - 34 = 66 ms away.
        ms = 100 - millisecond % 100;
        break;
    case FaceCadence::HalfSecond:
        ms = 500 - millisecond % 500;
        break;
    case FaceCadence::Second:
        ms = 1000 - millisecond;
        break;
    case FaceCadence::Minute:
        // For example, at second 58 and millisecond 300: 1 * 1000 + 1000 - 300 = 1700 ms to the
        // next minute.
        ms = (59 - second) * 1000 + 1000 - millisecond;
        break;
    }
    // Keeps the wait positive, for example for Second at millisecond 1000, where the sum gives 0.
    return std::max(1, ms);
}

} // namespace vp
