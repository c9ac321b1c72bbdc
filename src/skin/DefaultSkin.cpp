// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/DefaultSkin.h"

#include "skin/ImageRead.h"
#include "skin/Skin.h"

#include <stdexcept>

namespace vp {

// Reads ":/NAME.bmp" through readImageAs with the format forced to "bmp". A null result throws
// with the name in the message. Success is converted to Format_RGB32, so every source picture has
// one pixel layout whatever depth the bitmap was stored in.
QImage loadResourceImage(const QString &name)
{
    const QImage img = readImageAs(QStringLiteral(":/%1.bmp").arg(name), "bmp");
    if (img.isNull())
        throw std::runtime_error("missing bitmap resource " + name.toStdString());
    return img.convertToFormat(QImage::Format_RGB32);
}

namespace {

// Every field of these dial strings starts with '0'. DialSpecReader counts from 1, so hand k is
// read at 12k+1, cap k at 5k+1, mark k at 11k+1 and picture k at 8k+1, each just after a '_' or at
// the start. Each flag test for '1' therefore fails, and the built-in dials draw nothing.
const char *const kDialHandSpec =
    "01101010101_01101010101_01101010101_01101010101_01101010101_01101010101";
const char *const kDialCapSpec = "0101_0101_0101";
const char *const kDialMarkSpec = "0110010101_0110010101_0110010101";
const char *const kDialPictureSpec = "0100101_0100101_0100101";

// fromLatin1 suits the plain ASCII format literals passed here.
void setGroup(TextGroup &g, const char *format, int mode, int set, QPoint pos)
{
    g.format = QString::fromLatin1(format);
    g.drawMode = mode;
    g.set = set;
    g.pos = pos;
}

} // namespace

void buildDefaultSkin(Skin &skin)
{
    // Load every picture first, so a missing resource leaves the skin untouched.
    const QImage blank = loadResourceImage(QStringLiteral("BLANK2"));
    const QImage base = loadResourceImage(QStringLiteral("BASE_MAIN"));
    const QImage count1 = loadResourceImage(QStringLiteral("COUNT1"));
    const QImage count2 = loadResourceImage(QStringLiteral("COUNT2"));
    const QImage string1 = loadResourceImage(QStringLiteral("STRING1"));
    const QImage mini = loadResourceImage(QStringLiteral("SHORT_MINI"));
    const QImage lockOn = loadResourceImage(QStringLiteral("SHORT_LOCK_ON"));
    const QImage lockOff = loadResourceImage(QStringLiteral("SHORT_LOCK_OF"));
    const QImage opt = loadResourceImage(QStringLiteral("SHORT_OPT"));
    const QImage end = loadResourceImage(QStringLiteral("SHORT_END"));

    skin.headerText1.clear();
    skin.headerText2.clear();
    skin.sectionMark = 0;
    skin.headerText3.clear();
    skin.headerText4.clear();
    skin.skinKind = 0;
    skin.headerText5.clear();
    skin.headerText6.clear();
    skin.shapeMode = ShapeMode::Rectangle;

    // Only base image 0 carries a face; every other base slot gets the blank bitmap, so no source
    // is left null.
    skin.baseImages[0].source = base;
    for (int i = 1; i < Skin::BaseImageCount; ++i)
        skin.baseImages[i].source = blank;
    skin.digitStrips[0].source = count1;
    skin.digitStrips[1].source = count2;
    skin.digitStrips[2].source = blank;
    skin.stringStrips[0].source = string1;
    skin.stringStrips[1].source = blank;
    skin.stringStrips[2].source = blank;
    for (auto &h : skin.handPictures)
        h = blank;
    for (auto &b : skin.buttonImages)
        b.source = blank;
    skin.buttonImages[2].source = mini;
    skin.buttonImages[9].source = lockOn;
    skin.buttonImages[10].source = lockOff;
    skin.buttonImages[11].source = opt;
    skin.buttonImages[12].source = end;
    // Runs only after every source above is assigned, so whatever it derives from them sees the
    // final pictures.
    skin.resetDisplayCopies();

    skin.digitWidth = {30, 8, 2};
    skin.slashWidth = {12, 8, 2};
    skin.colonWidth = {12, 8, 2};
    skin.weekdayWidth = {28, 2, 2};
    skin.ampmWidth = {16, 2, 2};
    skin.digitHeight = {42, 14, 0};
    skin.stringHeight = {12, 0, 0};
    skin.digitSpace = {1, 1, 1};
    skin.stringSpace = {1, 1, 1};
    // Only dial 0 has a size. At pos {0, 0} its rectangle is (0, 0, 170, 85), centred at (85,
    // 42.5).
    skin.dialWidth = {170, 0, 0};
    skin.dialHeight = {85, 0, 0};

    setGroup(skin.numberGroups[0], "Hs::Mi", DrawMode::Opaque, 1, {9, 9});
    // The date group and the countdown display share set 2 and position {37, 61}, so the countdown
    // takes the date's place.
    setGroup(skin.numberGroups[1], "Mh//Dy", DrawMode::OpaqueUntilCountdown, 2, {37, 61});
    for (int g = 2; g < Skin::NumberGroupCount; ++g)
        setGroup(skin.numberGroups[g], "", 0, 1, {0, 0});
    setGroup(skin.stringGroups[0], "2h", DrawMode::Opaque, 1, {11, 62});
    setGroup(skin.stringGroups[1], "Wk", DrawMode::Opaque, 1, {88, 62});
    setGroup(skin.stringGroups[2], "", 0, 1, {0, 0});
    setGroup(skin.countdownDisplay, "Mn::Se", DrawMode::Opaque, 2, {37, 61});

    for (auto &d : skin.dials) {
        d.handSpec = QString::fromLatin1(kDialHandSpec);
        d.capSpec = QString::fromLatin1(kDialCapSpec);
        d.markSpec = QString::fromLatin1(kDialMarkSpec);
        d.pictureSpec = QString::fromLatin1(kDialPictureSpec);
        d.drawMode = 0;
        d.pos = {0, 0};
    }
    // With every colour 0, DialPainter::colour would give black for any dial part.
    skin.dialColours.fill(0);

    for (auto &b : skin.buttons)
        b = SkinButton{};
    // The four shown buttons stack at x 149, twelve pixels apart from y 6 to y 42.
    skin.buttons[2] = {1, {149, 18}}; // Minimise
    skin.buttons[6] = {1, {149, 30}}; // Lock
    skin.buttons[7] = {1, {149, 42}}; // Option
    skin.buttons[8] = {1, {149, 6}};  // Exit

    for (int i = 0; i < Skin::AnimationStepCount; ++i)
        skin.animation[i] = {i, 0};
}

} // namespace vp
