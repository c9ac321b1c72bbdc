// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as a stored skin file. The reader must
// refuse or accept them without reading past the end, crashing or allocating
// without bound; an accepted skin must also survive colour adjustment, the
// window shape and the whole face drawing.
//
// Bytes that do not parse as a skin file rarely would, so they are read as
// the numbers and texts of the built-in skin instead: every metric, switch,
// position and format, a small background and the face's state, so the
// fuzzer reaches the layout, the blits, the dials and the window shape with
// any value, held to range by the reader's rule or not.
#include "settings/ClockSettings.h"
#include "skin/AnalogDial.h"
#include "skin/ColourAdjust.h"
#include "skin/DefaultSkin.h"
#include "skin/FaceRenderer.h"
#include "skin/Skin.h"
#include "skin/SkinFileFormat.h"
#include "skin/SkinFileReader.h"
#include "skin/SkinRanges.h"
#include "skin/WindowShape.h"
#include "timers/ClockTime.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

QGuiApplication *app = nullptr;

// Takes the input a piece at a time; zeros once it runs out.
class Bytes {
public:
    Bytes(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t int32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(byte()) << (8 * i);
        int32_t out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    // Mostly small values, now and then any 32-bit value: what a skin holds
    // and what a damaged one might.
    int number()
    {
        const uint8_t kind = byte();
        if (kind < 160)
            return int(int8_t(byte())) * (kind % 4 + 1);
        if (kind < 224)
            return int(int16_t(byte() | (byte() << 8)));
        return int32();
    }
    QString text(int most)
    {
        const int n = byte() % (most + 1);
        QString t;
        // Mostly the characters of tokens and dial specs.
        static constexpr char16_t common[] = u"0123456789YMDHSJWkhcinoraesd_/:2.-+ ";
        for (int i = 0; i < n; ++i)
            t += QChar(byte() % 2 ? common[byte() % (std::size(common) - 1)] : char16_t(byte()));
        return t;
    }

private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

const vp::Skin &builtInSkin()
{
    static const vp::Skin skin = [] {
        vp::Skin s;
        vp::buildDefaultSkin(s);
        return s;
    }();
    return skin;
}

// A background of up to 96 x 96 pixels in a few colours, with the key
// colour where the input says.
QImage background(Bytes &in)
{
    const int w = 1 + in.byte() % 96, h = 1 + in.byte() % 96;
    QImage img(w, h, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 255), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(1, 2, 3)};
    const uint8_t pattern = in.byte();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, colours[(pattern & 1 ? (x ^ y) : (x * y + pattern)) % 4]);
    return img;
}

vp::Skin skinFromNumbers(Bytes &in)
{
    vp::Skin skin = builtInSkin();
    skin.shapeMode = in.byte() % 5;
    for (int i = 0; i < vp::Skin::MetricArrayCount; ++i)
        for (int &v : skin.metricArray(i))
            v = in.number();
    for (int i = 0; i < vp::Skin::SwitchCount; ++i)
        skin.switchValue(i) = in.byte() % 8 == 0 ? in.number() : in.byte() % 6;
    for (int i = 0; i < vp::Skin::PositionCount; ++i)
        skin.position(i) = QPoint(in.number(), in.number());
    for (int i = 0; i < vp::Skin::ElementTextCount; ++i)
        if (in.byte() % 2)
            skin.elementText(i) = in.text(24);
    for (int &c : skin.dialColours)
        c = in.byte();
    if (in.byte() % 2) {
        skin.baseImages[0].source = background(in);
        skin.resetDisplayCopies();
    }
    // Mostly as a skin file gives them, now and then straight from memory:
    // the drawing must not trust either.
    if (in.byte() % 4 != 0)
        (void)vp::clampSkinNumbers(skin);
    return skin;
}

// The face at a few instants and states, drawn whole and composed.
void drawFaces(const vp::Skin &skin, Bytes &in)
{
    vp::FaceComposer composer;
    for (int step = 0; step < 4; ++step) {
        vp::FaceState st;
        st.digitPlacement = static_cast<vp::DigitPlacement>(in.byte() % 4);
        st.twelveHour = in.byte() % 2;
        st.colonFlashes = in.byte() % 2;
        st.smoothHands = in.byte() % 2;
        st.onTop = in.byte() % 2;
        st.locked = in.byte() % 2;
        st.countdown = static_cast<vp::CountdownState>(in.byte() % 5);
        st.countdownRemaining = in.byte() % 2 ? in.int32() : in.byte() * 37;
        if (in.byte() % 2)
            st.pointer = QPoint(in.number(), in.number());
        for (int &p : st.pressed)
            p = in.byte() % 3;
        vp::ClockTime t;
        t.year = 2000 + in.byte();
        t.year2 = t.year % 100;
        t.eraYear = in.byte();
        t.month = 1 + in.byte() % 12;
        t.day = 1 + in.byte() % 31;
        t.weekday = in.byte() % 9;
        t.hour = in.byte() % 24;
        t.minute = in.byte() % 60;
        t.second = in.byte() % 60;
        t.millisecond = in.byte() * 4 % 1000;
        t.tickInSecond = in.byte() % 10;
        vp::FaceState whole = st;
        const QImage full = vp::redrawFace(skin, t, whole);
        const QImage composed = composer.compose(skin, t, st);
        // The composer gives the very frames the whole drawing does.
        if (full != composed)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const vp::SkinParseResult parsed = vp::parseSkinFile(bytes);
    vp::Skin skin;
    Bytes in(data, size);
    if (parsed.content) {
        // what parses must write back to the same bytes
        if (vp::serialiseSkinFile(*parsed.content) != bytes)
            std::abort();
        QString problem;
        if (!vp::skinFromContent(*parsed.content, skin, &problem))
            return 0;
        in = Bytes(data + size / 2, size - size / 2);
    } else {
        skin = skinFromNumbers(in);
    }
    vp::ClockSettings settings;
    settings.baseColorCheck = settings.cstrColorCheck = 1;
    settings.baseColorHLS_H = 100;
    settings.cstrColorHLS_S = -50;
    vp::adjustBaseColours(skin, settings);
    vp::adjustCharacterColours(skin, settings);
    // Exact, and with a limit small enough to take the coarser shapes.
    const vp::WindowShape exact = vp::windowShape(skin.baseImages[0].source, skin.shapeMode);
    const vp::WindowShape coarse =
        vp::windowShape(skin.baseImages[0].source, skin.shapeMode, 1 + in.byte() % 64);
    // A coarser shape still holds every pixel of the exact one.
    if (!(exact.region - coarse.region).isEmpty())
        std::abort();
    drawFaces(skin, in);
    return 0;
}
