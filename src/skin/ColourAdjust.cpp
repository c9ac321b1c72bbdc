// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ColourAdjust.h"

#include "settings/ClockSettings.h"
#include "skin/Skin.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vp {

namespace {

struct Hls {
    double h; // degrees
    double l; // percent
    double s; // percent
};

Hls toHls(int red, int green, int blue)
{
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    Hls out{0.0, (mx + mn) / 2.0 * 100.0, 0.0};
    if (red == green && green == blue)
        return out;
    const double d = mx - mn;
    out.s = out.l <= 50.0 ? d / (mx + mn) * 100.0 : d / (2.0 - mx - mn) * 100.0;
    if (r == mx)
        out.h = 60.0 * ((g - b) / d);
    else if (g == mx)
        out.h = 60.0 * ((b - r) / d + 2.0);
    else
        out.h = 60.0 * ((r - g) / d + 4.0);
    if (out.h < 0.0)
        out.h += 360.0;
    if (out.h >= 360.0)
        out.h -= 360.0;
    return out;
}

double reduceDegrees(double x)
{
    x = std::fmod(x, 360.0);
    if (x < 0.0)
        x += 360.0;
    return x;
}

// The channel value before truncation. The product is nudged by a few ulps
// before it is cut to an integer: L is carried as a percentage, so a grey
// 128 comes back as 127.99999999999999 and plain truncation would darken
// every grey by one step, against the rule that lightness is kept.
int channel(double m1, double m2, double x)
{
    x = reduceDegrees(x);
    double v;
    if (x < 60.0)
        v = m1 + (m2 - m1) * x / 60.0;
    else if (x < 180.0)
        v = m2;
    else if (x < 240.0)
        v = m1 + (m2 - m1) * (240.0 - x) / 60.0;
    else
        v = m1;
    v = v * 255.0 + 1e-9;
    const double t = std::trunc(v);
    return std::clamp(static_cast<int>(std::clamp(t, -1.0, 256.0)), 0, 255);
}

QRgb fromHls(const Hls &c)
{
    const double l = std::clamp(c.l / 100.0, 0.0, 1.0);
    const double t = std::clamp(c.s / 100.0, 0.0, 1.0);
    const double h = reduceDegrees(c.h);
    const double m2 = l <= 0.5 ? l * (1.0 + t) : l + t - l * t;
    const double m1 = 2.0 * l - m2;
    return qRgb(channel(m1, m2, h + 120.0), channel(m1, m2, h), channel(m1, m2, h - 120.0));
}

} // namespace

QRgb hlsAdjustPixel(QRgb pixel, const HlsShift &shift)
{
    const int red = qRed(pixel), green = qGreen(pixel), blue = qBlue(pixel);
    Hls c = toHls(red, green, blue);
    c.h += shift.hue;
    if (c.h >= 360.0)
        c.h -= 360.0;
    const bool grey = red == green && green == blue;
    if (!(grey && shift.keepGrey)) {
        const double s = shift.saturation;
        if (s >= 0.0)
            c.s = c.s + (100.0 - c.s) * s / 100.0;
        else
            c.s = c.s + s * c.s / 100.0;
    }
    return fromHls(c);
}

QImage hlsAdjustedImage(const QImage &source, const HlsShift &shift)
{
    QImage out = source.convertToFormat(QImage::Format_RGB32);
    if (out.isNull())
        return out;
    // Skin pictures use few colours (flat art, a handful of anti-aliased
    // edges), so a small direct-mapped cache spares most of the HLS work.
    constexpr int cacheSize = 4096;
    std::array<QRgb, cacheSize> keys;
    std::array<QRgb, cacheSize> values;
    keys.fill(0); // never a key: every looked-up pixel is opaque
    values.fill(0);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = row[x] | 0xff000000u;
            const unsigned slot = ((p * 2654435761u) >> 20) & (cacheSize - 1);
            if (keys[slot] != p) {
                keys[slot] = p;
                values[slot] = hlsAdjustPixel(p, shift);
            }
            row[x] = values[slot];
        }
    }
    return out;
}

namespace {

void recompute(SkinImage &image, const HlsShift &shift)
{
    if (!image.source.isNull())
        image.displayCopy = hlsAdjustedImage(image.source, shift);
}

} // namespace

void adjustBaseColours(Skin &skin, const ClockSettings &settings)
{
    if (settings.baseColorCheck != 1 ||
        (settings.baseColorHLS_H == 0 && settings.baseColorHLS_S == 0))
        return;
    const HlsShift shift{settings.baseColorHLS_H, settings.baseColorHLS_S,
                         settings.baseColorGray == 1};
    for (SkinImage &image : skin.baseImages)
        recompute(image, shift);
    for (SkinImage &image : skin.buttonImages)
        recompute(image, shift);
}

void adjustCharacterColours(Skin &skin, const ClockSettings &settings)
{
    if (settings.cstrColorCheck != 1 ||
        (settings.cstrColorHLS_H == 0 && settings.cstrColorHLS_S == 0))
        return;
    const HlsShift shift{settings.cstrColorHLS_H, settings.cstrColorHLS_S, false};
    for (SkinImage &image : skin.digitStrips)
        recompute(image, shift);
    for (SkinImage &image : skin.stringStrips)
        recompute(image, shift);
}

} // namespace vp
