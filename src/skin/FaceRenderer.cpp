// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/FaceRenderer.h"

#include "settings/ClockSettings.h"
#include "skin/AnalogDial.h"
#include "skin/ImageBlit.h"
#include "skin/Skin.h"
#include "skin/SkinButtons.h"
#include "timers/ClockTime.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>

namespace vp {

// Each flag is true only when its setting is exactly 1.
void FaceState::takeSettings(const ClockSettings &s)
{
    digitPlacement = s.digitPlacement();
    twelveHour = s.hourHalf == 1;
    colonFlashes = s.colonFrash == 1;
    smoothHands = s.handsSmooth == 1;
    onTop = s.staysOnTop();
    locked = s.moveMode() == MoveMode::Locked;
}

// Time is counted in half-second slots. The day's slot, taken modulo the summed durations of the
// shown steps, picks the step whose running end first passes it. For example, with durations 3 and
// 5 (total 8) at 00:00:05 in the second half, the slot is 11 and 11 % 8 = 3. The first step ends
// at 3, which is not above 3, so the second step's image shows.
int backgroundImageAt(const Skin &skin, const ClockTime &t)
{
    auto shown = [](const AnimationStep &st) {
        return st.duration > 0 && st.image >= 0 && st.image < Skin::BaseImageCount;
    };
    long long total = 0;
    for (const auto &st : skin.animation)
        if (shown(st))
            total += st.duration;
    if (total <= 0)
        return 0;
    // A day has 7200 half-second slots per hour, 120 per minute and 2 per second, plus 1 in the
    // second half of a second.
    long long slot =
        t.hour * 7200LL + t.minute * 120LL + t.second * 2LL + (t.isSecondHalf() ? 1 : 0);
    slot %= total;
    // The C++ remainder of a negative slot is negative; adding total brings it into 0..total-1.
    if (slot < 0)
        slot += total;
    long long end = 0;
    for (const auto &st : skin.animation) {
        if (!shown(st))
            continue;
        end += st.duration;
        if (slot < end)
            return st.image;
    }
    return 0;
}

namespace {

// Uses the display copy's size, and falls back to the source picture's size when the display copy
// is empty.
QSize faceSize(const Skin &skin)
{
    const QSize size = skin.baseImages[0].displayCopy.size();
    return size.isEmpty() ? skin.baseImages[0].source.size() : size;
}

QImage blankFrame(const Skin &skin)
{
    const QSize size = faceSize(skin);
    if (size.isEmpty())
        return {};
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    return frame;
}

// The background picture at `index` when it covers the face by itself.
const QImage *wholeBackground(const Skin &skin, int index)
{
    // Only a picture of exactly the face's size and of RGB32 can become the frame by plain
    // assignment, with no conversion or blending.
    const QImage &picture = skin.baseImages[index].displayCopy;
    if (picture.size() != faceSize(skin) || picture.format() != QImage::Format_RGB32)
        return nullptr;
    return &picture;
}

// Replaces the frame with the background.
void drawBackground(QImage &frame, const Skin &skin, const ClockTime &t, FaceState &state)
{
    const int index = backgroundImageAt(skin, t);
    state.shownBaseImage = index;
    if (const QImage *whole = wholeBackground(skin, index)) {
        frame = *whole; // shared until the first glyph is drawn
        return;
    }
    frame = blankFrame(skin);
    const QImage &picture = skin.baseImages[index].displayCopy;
    // Image 0 is laid first, so any part of the face the step's picture does not cover shows image
    // 0.
    if (index != 0)
        blitOpaque(frame, {0, 0}, skin.baseImages[0].displayCopy,
                   skin.baseImages[0].displayCopy.rect());
    // The picture is converted to the frame's RGB32 format; an RGB32 picture is used as it is.
    const QImage converted = picture.format() == QImage::Format_RGB32
                                 ? picture
                                 : picture.convertToFormat(QImage::Format_RGB32);
    blitOpaque(frame, {0, 0}, converted, converted.rect());
}

void drawButtons(QImage &frame, const Skin &skin, FaceState &state)
{
    const ButtonConditions cond{state.countdown, state.onTop, state.locked};
    for (int b = 0; b < Skin::ButtonCount; ++b) {
        if (!buttonEnabled(skin, b))
            continue;
        // A button is lit only while the pointer is present and inside it. The look is written to
        // state for the caller.
        const bool inside = state.pointer && buttonContains(skin, b, *state.pointer);
        state.look[b] = inside ? ButtonLook::Lit : ButtonLook::Plain;
        drawSkinButton(frame, skin, b, buttonFrameFor(inside, state.pressed[b] == 1), cond);
    }
}

// Runs one step; a step that fails is left out of this frame only.
template <typename F> bool guarded(F &&step)
{
    try {
        // Only std::exception is caught; anything else thrown passes through to the caller.
        step();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Everything under the dials, onto a frame made here. Whether every step
// was drawn.
bool drawUnderDials(QImage &frame, const Skin &skin, const ClockTime &t, FaceState &state,
                    const GlyphRun &glyphs)
{
    // A failed background may leave the frame null. A blank frame is then tried, so buttons and
    // glyphs still draw, but whole stays false.
    bool whole = guarded([&] { drawBackground(frame, skin, t, state); });
    if (frame.isNull())
        guarded([&] { frame = blankFrame(skin); });
    // With no face size nothing can be drawn, and the null frame tells the caller so.
    if (frame.isNull())
        return false;
    // &= keeps false once any step has failed, while the later steps still run.
    whole &= guarded([&] { drawButtons(frame, skin, state); });
    whole &= guarded([&] { paintGlyphs(frame, glyphs, frame.rect()); });
    return whole;
}

// Whether a shown number group has a token that changes within a minute:
// the seconds, or (for a flashing colon) the half-second.
struct SubMinuteTokens {
    bool second = false;
    bool half = false;
};

SubMinuteTokens subMinuteTokens(const Skin &skin, const FaceState &st)
{
    SubMinuteTokens used;
    for (const TextGroup &g : skin.numberGroups) {
        if (!textGroupShown(g, st.countdown))
            continue;
        // Seconds tokens count whatever the settings. The colon counts only when it flashes.
        for (int i = 0; i < 5; ++i) {
            if (formatTokenIs(g.format, i, "Sd") || formatTokenIs(g.format, i, "Se"))
                used.second = true;
            else if (formatTokenIs(g.format, i, "::") && st.colonFlashes)
                used.half = true;
        }
    }
    return used;
}

} // namespace

// Draws every layer anew on each call and keeps nothing between calls. A failing dial pass leaves
// the face without its dials.
QImage redrawFace(const Skin &skin, const ClockTime &t, FaceState &state)
{
    QImage frame;
    drawUnderDials(frame, skin, t, state, layOutGlyphs(skin, t, state));
    if (frame.isNull())
        return {};
    guarded([&] { drawAnalogDials(frame, skin, t, state.countdown, state.smoothHands); });
    return frame;
}

FaceComposer::GroundKey FaceComposer::groundKey(const Skin &skin, const ClockTime &t,
                                                const FaceState &st)
{
    // Four fixed fields, then a pointer field and a press field for each button.
    static_assert(std::tuple_size_v<GroundKey> == 4 + 2 * Skin::ButtonCount);
    GroundKey key{backgroundImageAt(skin, t), int(st.countdown), st.onTop, st.locked};
    for (int b = 0; b < Skin::ButtonCount; ++b) {
        // Counts as inside only for an enabled button, as drawButtons lights only those.
        const bool inside =
            buttonEnabled(skin, b) && st.pointer && buttonContains(skin, b, *st.pointer);
        key[4 + 2 * b] = inside;
        key[5 + 2 * b] = st.pressed[b];
    }
    return key;
}

FaceComposer::LayerKey FaceComposer::slowLayerKey(const GroundKey &ground, const Skin &skin,
                                                  const ClockTime &t, const FaceState &st)
{
    const SubMinuteTokens tokens = subMinuteTokens(skin, st);
    // Fields the shown face does not use are fixed (-1, or 0 for a hidden countdown), so the key
    // changes only when something shown changes. For example, with no seconds token and no smooth
    // hands, the second is -1 and the key changes once a minute.
    const int rest[] = {countdownShowing(st.countdown) ? st.countdownRemaining : 0,
                        int(st.digitPlacement), st.twelveHour, st.colonFlashes, st.smoothHands,
                        t.year, t.year2, t.eraYear, t.month, t.day, t.weekday, t.hour, t.minute,
                        // A smooth minute hand moves with the seconds.
                        tokens.second || st.smoothHands ? t.second : -1,
                        tokens.half ? int(t.isSecondHalf()) : -1};
    static_assert(std::size(rest) + std::tuple_size_v<GroundKey> == std::tuple_size_v<LayerKey>);
    LayerKey key;
    std::copy(ground.begin(), ground.end(), key.begin());
    std::copy(std::begin(rest), std::end(rest), key.begin() + ground.size());
    return key;
}

bool FaceComposer::redrawGlyphsOnly(const Skin &skin, int background, const GroundKey &ground,
                                    const GlyphRun &glyphs)
{
    QImage &image = kept_.image;
    // Held elsewhere, it would be copied whole by the first cell drawn.
    if (!kept_.known || !kept_.whole || kept_.ground != ground || !image.isDetached())
        return false;
    const QImage *picture = wholeBackground(skin, background);
    // The kept image must match the whole background picture, since differing cells are restored
    // from it.
    if (!picture || image.size() != picture->size() || image.format() != picture->format())
        return false;
    const QRegion differ = glyphRunsDiffer(kept_.glyphs, glyphs);
    // Buttons lie between the background and the glyphs.
    for (int b = 0; b < Skin::ButtonCount; ++b) {
        // A differing cell over an enabled button would need the button drawn again between
        // background and glyphs, so the whole layer is redrawn instead.
        if (buttonEnabled(skin, b) && differ.intersects(buttonHitRect(skin, b)))
            return false;
    }
    // For each differing rectangle, the background is put back and then the glyphs are painted,
    // clipped to it.
    for (const QRect &r : differ) {
        blitOpaque(image, r.topLeft(), *picture, r);
        paintGlyphs(image, glyphs, r);
    }
    return true;
}

bool FaceComposer::renewKeptLayer(const Skin &skin, const ClockTime &t, FaceState &state,
                                  const GroundKey &ground, const LayerKey &key, bool dialsShown)
{
    GlyphRun glyphs = layOutGlyphs(skin, t, state);
    // Dials lie over the glyphs, so with dials shown the whole layer is drawn anew.
    const bool onlyGlyphs =
        !dialsShown && redrawGlyphsOnly(skin, backgroundImageAt(skin, t), ground, glyphs);
    if (!onlyGlyphs) {
        // Reset first, so nothing from the layer before survives into the new one.
        kept_ = {};
        kept_.whole = drawUnderDials(kept_.image, skin, t, state, glyphs);
        if (kept_.image.isNull()) {
            kept_ = {};
            return false;
        }
        kept_.dialsFailed = true; // unless the slow hands come through
        guarded([&] {
            kept_.dialsFailed = drawSlowDialLayer(kept_.image, skin, t, state.countdown,
                                                  state.smoothHands) == DialPass::Failed;
        });
        // Saved because the glyph-only path runs neither drawButtons nor drawBackground. compose
        // copies these back into state on every call.
        kept_.look = state.look;
        kept_.shownBaseImage = state.shownBaseImage;
    }
    // Glyphs, ground and key are updated on both paths.
    kept_.glyphs = std::move(glyphs);
    kept_.ground = ground;
    kept_.key = key;
    kept_.known = true;
    return true;
}

QImage FaceComposer::compose(const Skin &skin, const ClockTime &t, FaceState &state)
{
    const GroundKey ground = groundKey(skin, t, state);
    const LayerKey key = slowLayerKey(ground, skin, t, state);
    const bool redrawn = !kept_.known || key != kept_.key;
    const bool dialsShown = firstShownDial(skin, state.countdown) != Skin::DialCount;
    if (redrawn) {
        lastQuickArea_ = QRect();
        // The current layer becomes the one before. When the new key equals the key of the layer
        // before, the swap alone brings it back with no drawing. For example, a flashing colon
        // alternating keys A and B draws each only once.
        std::swap(kept_, keptBefore_);
        if ((!kept_.known || key != kept_.key) &&
            !renewKeptLayer(skin, t, state, ground, key, dialsShown)) {
            changedArea_ = QRect();
            return {};
        }
        changedArea_ = kept_.image.rect();
        // Over one ground, with nothing drawn over the glyphs, only differing
        // cells can differ.
        if (!dialsShown && kept_.whole && keptBefore_.known && keptBefore_.whole &&
            keptBefore_.ground == kept_.ground)
            changedArea_ = glyphRunsDiffer(keptBefore_.glyphs, kept_.glyphs).boundingRect();
        // Whatever the buffers hold, it was drawn over another kept layer.
        for (Canvas &c : canvases_)
            c.drawn = c.image.rect();
    }
    state.look = kept_.look;
    state.shownBaseImage = kept_.shownBaseImage;
    const QImage &slow = kept_.image;
    // With no quick layer, the kept image is the face. Without a redraw, only what the quick layer
    // drew last frame has gone away.
    if (kept_.dialsFailed || !dialsShown) {
        if (!redrawn)
            changedArea_ = lastQuickArea_;
        lastQuickArea_ = QRect();
        return slow;
    }
    // Drawn while the composer holds the only reference, so not copied again.
    Canvas &canvas = quickLayerCanvas();
    // If drawQuickDialLayer throws, drawn stays the whole rectangle, so the next reuse puts back
    // the whole buffer.
    QRect drawn = canvas.image.rect(); // unless the layer says where it drew
    guarded([&] {
        QRect touched;
        drawQuickDialLayer(canvas.image, skin, t, state.countdown, state.smoothHands, &touched,
                           &sprites_);
        drawn = touched;
    });
    canvas.drawn = drawn;
    // The union covers the pixels the previous quick layer drew, now put back, and those drawn
    // this time.
    if (!redrawn)
        changedArea_ = drawn.isEmpty()            ? lastQuickArea_
                       : lastQuickArea_.isEmpty() ? drawn
                                                  : lastQuickArea_.united(drawn);
    lastQuickArea_ = drawn;
    return canvas.image;
}

namespace {

// Copies one rectangle of `from` onto `to`, both of one size and layout.
void copyRect(QImage &to, const QImage &from, const QRect &r)
{
    // The caller ensures both images share size, format and bytesPerLine, so row offsets match.
    if (r.isEmpty())
        return;
    const qsizetype line = from.bytesPerLine();
    if (r == from.rect()) {
        std::memcpy(to.bits(), from.constBits(), size_t(from.sizeInBytes()));
        return;
    }
    // Bytes per pixel come from the depth, for example 32 / 8 = 4 for RGB32.
    const int bytesPerPixel = from.depth() / 8;
    uchar *dst = to.bits();
    const uchar *src = from.constBits();
    const size_t offset = size_t(r.left()) * bytesPerPixel;
    const size_t width = size_t(r.width()) * bytesPerPixel;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(dst + y * line + offset, src + y * line + offset, width);
}

} // namespace

// One of two buffers kept for the quick layer, made equal to the kept layer
// by putting back only what the quick layer drew on it last: the window
// holds the frame before, and a new buffer each frame would be allocated and
// paged in anew every second.
FaceComposer::Canvas &FaceComposer::quickLayerCanvas()
{
    // Reuses the first buffer of matching layout that nothing else holds. Only its drawn part is
    // copied back from the kept layer.
    for (Canvas &c : canvases_) {
        QImage &buffer = c.image;
        const QImage &slow = kept_.image;
        if (buffer.size() != slow.size() || buffer.format() != slow.format() ||
            buffer.bytesPerLine() != slow.bytesPerLine() || !buffer.isDetached())
            continue;
        copyRect(buffer, slow, c.drawn.intersected(buffer.rect()));
        c.drawn = QRect();
        return c;
    }
    // Otherwise the two buffers take turns, as nextCanvas_ flips between 0 and 1, and the chosen
    // one becomes a fresh copy of the kept layer.
    Canvas &oldest = canvases_[nextCanvas_];
    nextCanvas_ = 1 - nextCanvas_;
    oldest.image = kept_.image.copy();
    oldest.drawn = QRect();
    return oldest;
}

// The sprites are dropped too, since their pixels depend on the skin.
void FaceComposer::forget()
{
    sprites_.clear();
    kept_ = {};
    keptBefore_ = {};
    canvases_ = {};
    lastQuickArea_ = QRect();
}

} // namespace vp
