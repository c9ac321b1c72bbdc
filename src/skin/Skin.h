// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one in-memory skin: pictures, glyph strips, element groups, buttons,
// animation and window shape. The built-in skin and the skin file reader both
// fill every field; the face drawing, the buttons and the window shape only
// read it.
#include <QImage>
#include <QPoint>
#include <QString>

#include <array>

namespace vp {

// How an element group is drawn. Stored skins may hold any integer; values
// other than these four mean "not drawn".
namespace DrawMode {
constexpr int Opaque = 1;
constexpr int Transparent = 2;          // cell's bottom-left colour is see-through
constexpr int OpaqueUntilCountdown = 3; // as 1, hidden while the quick countdown shows
constexpr int TransparentUntilCountdown = 4;

inline bool isDrawn(int mode)
{
    return mode >= 1 && mode <= 4;
}
inline bool isTransparent(int mode)
{
    return mode == Transparent || mode == TransparentUntilCountdown;
}
inline bool hidesForCountdown(int mode)
{
    return mode == OpaqueUntilCountdown || mode == TransparentUntilCountdown;
}
} // namespace DrawMode

// Window shape rule, kept with the skin file header.
namespace ShapeMode {
constexpr int Rectangle = 0; // 0 and 1: the whole background rectangle
constexpr int RectangleAlt = 1;
constexpr int KeyTopLeft = 2;    // cut out the colour of the background's top-left pixel
constexpr int KeyBottomLeft = 3; // the same with the bottom-left pixel

inline bool cutsOutColour(int mode)
{
    return mode == KeyTopLeft || mode == KeyBottomLeft;
}
} // namespace ShapeMode

// A picture as loaded and the copy the face drawing uses (colour adjustment
// rewrites only the copy).
struct SkinImage {
    QImage source;
    QImage displayCopy;

    void resetDisplayCopy() { displayCopy = source; }
};

// Number groups, string groups and the countdown display share this shape.
// `set` is 1-based as stored; anything outside 1..3 means the group is skipped.
struct TextGroup {
    QString format; // five two-character tokens; only the first ten characters count
    int drawMode = 0;
    int set = 1;
    QPoint pos; // where the first glyph's top-left corner goes
};

struct AnalogDial {
    QString handSpec;
    QString capSpec;
    QString markSpec;
    QString pictureSpec;
    int drawMode = 0;
    QPoint pos; // top-left corner of the dialWidth x dialHeight rectangle
};

struct SkinButton {
    int enabled = 0; // exactly 1 = the button exists
    QPoint pos;      // top-left corner
};

struct AnimationStep {
    int image = 0;    // base image number, 0..9
    int duration = 0; // in half-seconds; 0 = never shown
};

enum class ImageKind { Base, Digit, String, Hand, Button };

struct Skin {
    static constexpr int BaseImageCount = 10;
    static constexpr int SetCount = 3;
    static constexpr int ButtonImageCount = 13;
    static constexpr int NumberGroupCount = 6;
    static constexpr int StringGroupCount = 3;
    static constexpr int DialCount = 3;
    static constexpr int ButtonCount = 9;
    static constexpr int AnimationStepCount = 10;
    static constexpr int DialColourCount = 162;
    static constexpr int MetricArrayCount = 11; // arrays of three, in file order
    static constexpr int ElementTextCount = 22; // in file order
    static constexpr int SwitchCount = 52;      // switches and numbers, in file order
    static constexpr int PositionCount = 22;    // (x, y) pairs, in file order

    // --- skin file header (the built-in skin leaves them 0 / empty)
    QString headerText1;
    QString headerText2;
    int sectionMark = 0;
    QString headerText3;
    QString headerText4;
    int skinKind = 0;
    QString headerText5;
    QString headerText6;
    int shapeMode = ShapeMode::Rectangle;

    // --- pictures
    std::array<SkinImage, BaseImageCount> baseImages;     // 0 = background, 1..9 animation frames
    std::array<SkinImage, SetCount> digitStrips;          // 0-9, slash, colon, dimmed colon
    std::array<SkinImage, SetCount> stringStrips;         // Sun..Sat, 24H, AM, PM
    std::array<QImage, DialCount> handPictures;           // never recoloured, no display copy
    std::array<SkinImage, ButtonImageCount> buttonImages; // normal | hover | pressed

    // --- set metrics (per digit set, string set or dial)
    std::array<int, SetCount> digitWidth{};
    std::array<int, SetCount> slashWidth{};
    std::array<int, SetCount> colonWidth{};
    std::array<int, SetCount> weekdayWidth{};
    std::array<int, SetCount> ampmWidth{};
    std::array<int, SetCount> digitHeight{};
    std::array<int, SetCount> stringHeight{};
    std::array<int, SetCount> digitSpace{};  // advance of "__" in digit groups
    std::array<int, SetCount> stringSpace{}; // advance of "__" in string groups
    std::array<int, DialCount> dialWidth{};
    std::array<int, DialCount> dialHeight{};

    // --- element groups
    std::array<TextGroup, NumberGroupCount> numberGroups;
    std::array<TextGroup, StringGroupCount> stringGroups;
    TextGroup countdownDisplay;
    std::array<AnalogDial, DialCount> dials;
    std::array<SkinButton, ButtonCount> buttons;
    std::array<AnimationStep, AnimationStepCount> animation;

    // Channel values 0..255 (low 8 bits used); dial d, block b, element e,
    // channel c is entry 27*b + 9*e + 3*c + d.
    std::array<int, DialColourCount> dialColours{};

    // --- lookup for renderers and tools
    // Source image or display copy of a kind and number; a null image for a
    // number out of range (hand pictures have only a source).
    const QImage &image(ImageKind kind, int number, bool display) const;
    SkinImage *skinImage(ImageKind kind, int number);
    static int imageCount(ImageKind kind);

    // Every display copy becomes its source image again (done by each load).
    void resetDisplayCopies();

    // Stored order of the skin file body, so a reader, a writer and a dump
    // walk the same fields: metric array i (0..10), element text i (0..21),
    // switch/number i (0..51), position i (0..21).
    std::array<int, SetCount> &metricArray(int i);
    const std::array<int, SetCount> &metricArray(int i) const;
    QString &elementText(int i);
    const QString &elementText(int i) const;
    int &switchValue(int i);
    int switchValue(int i) const;
    QPoint &position(int i);
    QPoint position(int i) const;

    static int dialColourIndex(int dial, int block, int element, int channel)
    {
        return 27 * block + 9 * element + 3 * channel + dial;
    }
};

} // namespace vp
