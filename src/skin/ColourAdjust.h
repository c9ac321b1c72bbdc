// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hue and saturation shifts of the skin's display copies through the
// hue-lightness-saturation model. Lightness never changes, so black stays
// black and white stays white.
#include <QImage>

namespace vp {

struct ClockSettings;
struct Skin;

struct HlsShift {
    int hue = 0;           // degrees, 0..320 from the options
    int saturation = 0;    // percent, -100..100
    bool keepGrey = false; // grey pixels skip the saturation step
};

// One pixel; alpha is ignored and the result is opaque.
QRgb hlsAdjustPixel(QRgb pixel, const HlsShift &shift);

// The source image recomputed pixel by pixel as a 24-bit picture (kept in
// QImage::Format_RGB32, whose fourth byte is always 0xff).
QImage hlsAdjustedImage(const QImage &source, const HlsShift &shift);

// Recompute the display copies of the base and button images, when the
// settings ask for it (check box on and a shift that is not 0).
void adjustBaseColours(Skin &skin, const ClockSettings &settings);

// The same for the digit and string strips, with no grey exception.
void adjustCharacterColours(Skin &skin, const ClockSettings &settings);

} // namespace vp
