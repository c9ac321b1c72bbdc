// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/Skin.h"

namespace vp {

namespace {
const QImage &nullImage()
{
    // A null image, so image() can return a reference for a number out of range.
    static const QImage none;
    return none;
}
} // namespace

int Skin::imageCount(ImageKind kind)
{
    // Digit, string and hand images each come one per set.
    switch (kind) {
    case ImageKind::Base:
        return BaseImageCount;
    case ImageKind::Digit:
    case ImageKind::String:
    case ImageKind::Hand:
        return SetCount;
    case ImageKind::Button:
        return ButtonImageCount;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

SkinImage *Skin::skinImage(ImageKind kind, int number)
{
    if (number < 0 || number >= imageCount(kind))
        return nullptr;
    switch (kind) {
    case ImageKind::Base:
        return &baseImages[number];
    case ImageKind::Digit:
        return &digitStrips[number];
    case ImageKind::String:
        return &stringStrips[number];
    case ImageKind::Button:
        return &buttonImages[number];
    case ImageKind::Hand:
        // Hand pictures are plain images in handPictures, not SkinImage entries.
        return nullptr;
    }
    return nullptr;
}

const QImage &Skin::image(ImageKind kind, int number, bool display) const
{
    if (number < 0 || number >= imageCount(kind))
        return nullImage();
    // Hands are taken before skinImage, which has no entry for them; for the other kinds the range
    // check above means skinImage never returns null here.
    if (kind == ImageKind::Hand)
        return handPictures[number];
    const SkinImage *img = const_cast<Skin *>(this)->skinImage(kind, number);
    return display ? img->displayCopy : img->source;
}

void Skin::resetDisplayCopies()
{
    // Hand pictures have no display copy and are left as they are.
    for (auto &i : baseImages)
        i.resetDisplayCopy();
    for (auto &i : digitStrips)
        i.resetDisplayCopy();
    for (auto &i : stringStrips)
        i.resetDisplayCopy();
    for (auto &i : buttonImages)
        i.resetDisplayCopy();
}

std::array<int, Skin::SetCount> &Skin::metricArray(int i)
{
    // The order of this table sets the metric numbering: 0 is digitWidth and 10 is dialHeight.
    std::array<int, SetCount> *arrays[MetricArrayCount] = {
        &digitWidth,   &slashWidth, &colonWidth,  &weekdayWidth, &ampmWidth, &digitHeight,
        &stringHeight, &digitSpace, &stringSpace, &dialWidth,    &dialHeight};
    Q_ASSERT(i >= 0 && i < MetricArrayCount);
    return *arrays[i];
}

const std::array<int, Skin::SetCount> &Skin::metricArray(int i) const
{
    // The const overloads reuse the writable one through const_cast and only read what it returns.
    return const_cast<Skin *>(this)->metricArray(i);
}

QString &Skin::elementText(int i)
{
    Q_ASSERT(i >= 0 && i < ElementTextCount);
    // Text 0-5 are number group formats, 6-8 string group formats, then hand, cap, mark and
    // picture specs of dials 0-2 in runs of three, and 21 the countdown format; 13 gives
    // dials[1].capSpec.
    if (i < 6)
        return numberGroups[i].format;
    if (i < 9)
        return stringGroups[i - 6].format;
    if (i < 12)
        return dials[i - 9].handSpec;
    if (i < 15)
        return dials[i - 12].capSpec;
    if (i < 18)
        return dials[i - 15].markSpec;
    if (i < 21)
        return dials[i - 18].pictureSpec;
    return countdownDisplay.format;
}

const QString &Skin::elementText(int i) const
{
    return const_cast<Skin *>(this)->elementText(i);
}

int &Skin::switchValue(int i)
{
    Q_ASSERT(i >= 0 && i < SwitchCount);
    // Switches 0-12 are draw modes, 13-21 button enables, 22-31 animation images, 32-41 the sets
    // of number groups, string groups and countdown, and from 42 animation durations; 35 gives
    // numberGroups[3].set.
    if (i < 6)
        return numberGroups[i].drawMode;
    if (i < 9)
        return stringGroups[i - 6].drawMode;
    if (i < 12)
        return dials[i - 9].drawMode;
    if (i < 13)
        return countdownDisplay.drawMode;
    if (i < 22)
        return buttons[i - 13].enabled;
    if (i < 32)
        return animation[i - 22].image;
    if (i < 38)
        return numberGroups[i - 32].set;
    if (i < 41)
        return stringGroups[i - 38].set;
    if (i < 42)
        return countdownDisplay.set;
    return animation[i - 42].duration;
}

int Skin::switchValue(int i) const
{
    return const_cast<Skin *>(this)->switchValue(i);
}

QPoint &Skin::position(int i)
{
    Q_ASSERT(i >= 0 && i < PositionCount);
    // Positions 0-12 follow the draw-mode order of switchValue; from 13 on they are button
    // positions.
    if (i < 6)
        return numberGroups[i].pos;
    if (i < 9)
        return stringGroups[i - 6].pos;
    if (i < 12)
        return dials[i - 9].pos;
    if (i < 13)
        return countdownDisplay.pos;
    return buttons[i - 13].pos;
}

QPoint Skin::position(int i) const
{
    return const_cast<Skin *>(this)->position(i);
}

} // namespace vp
