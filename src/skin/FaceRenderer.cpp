#include "skin/FaceRenderer.h"

#include "settings/ClockSettings.h"
#include "skin/AnalogDial.h"
#include "skin/ImageBlit.h"
#include "skin/Skin.h"
#include "skin/SkinButtons.h"
#include "timers/ClockTime.h"

#include <cstring>
#include <exception>

namespace vp {

void FaceState::takeSettings(const ClockSettings &s)
{
    digitPlacement = s.digitPlacement();
    twelveHour = s.hourHalf == 1;
    colonFlashes = s.colonFrash == 1;
    smoothHands = s.handsSmooth == 1;
    onTop = s.staysOnTop();
    locked = s.moveMode() == MoveMode::Locked;
}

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
    long long slot =
        t.hour * 7200LL + t.minute * 120LL + t.second * 2LL + (t.isSecondHalf() ? 1 : 0);
    slot %= total;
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

enum class Pad { None, Aligned, AlignedNoTrail };

// Writes the decimal digits of `value` into `buf`, left-padded with zeros to
// `width`; numbers longer than the width keep all their digits.
int formatNumber(char *buf, int value, int width)
{
    char tmp[16];
    int n = 0;
    const bool negative = value < 0;
    long long v = negative ? -static_cast<long long>(value) : value;
    do {
        tmp[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    int len = 0;
    if (negative)
        buf[len++] = '-'; // not a digit: draws nothing
    for (int i = n; i < width; ++i)
        buf[len++] = '0';
    while (n > 0)
        buf[len++] = tmp[--n];
    return len;
}

// Draws the tokens of one element group onto the frame.
class GroupPainter {
public:
    GroupPainter(QImage &frame, const Skin &skin, const FaceState &state)
        : m_frame(frame), m_skin(skin), m_state(state)
    {
    }

    void begin(const TextGroup &g, const QImage &strip, bool transparent)
    {
        m_cursor = g.pos;
        m_strip = &strip;
        m_transparent = transparent;
    }

    void glyph(int x, int width, int height)
    {
        const QRect cell(x, 0, width, height);
        if (m_transparent)
            blitKeyed(m_frame, m_cursor, *m_strip, cell);
        else
            blitOpaque(m_frame, m_cursor, *m_strip, cell);
        m_cursor.rx() += width;
    }

    void digit(char c, int s)
    {
        if (c < '0' || c > '9')
            return;
        glyph((c - '0') * m_skin.digitWidth[s], m_skin.digitWidth[s], m_skin.digitHeight[s]);
    }

    void number(int value, int width, Pad pad, int s)
    {
        char buf[24];
        const int len = formatNumber(buf, value, width);
        if (pad == Pad::None || len != 1) {
            for (int i = 0; i < len; ++i)
                digit(buf[i], s);
            return;
        }
        const int w = m_skin.digitWidth[s];
        switch (m_state.digitPlacement) {
        case DigitPlacement::Left:
            digit(buf[0], s);
            if (pad == Pad::Aligned)
                m_cursor.rx() += w;
            break;
        case DigitPlacement::Centre:
            m_cursor.rx() += w / 2;
            digit(buf[0], s);
            if (pad == Pad::Aligned)
                m_cursor.rx() += w / 2;
            break;
        case DigitPlacement::Right:
            m_cursor.rx() += w;
            digit(buf[0], s);
            break;
        case DigitPlacement::ZeroFill:
            digit('0', s);
            digit(buf[0], s);
            break;
        }
    }

    void slash(int s)
    {
        glyph(10 * m_skin.digitWidth[s], m_skin.slashWidth[s], m_skin.digitHeight[s]);
    }

    void colon(int s, bool dimmed)
    {
        const int x =
            10 * m_skin.digitWidth[s] + m_skin.slashWidth[s] + (dimmed ? m_skin.colonWidth[s] : 0);
        glyph(x, m_skin.colonWidth[s], m_skin.digitHeight[s]);
    }

    void advance(int dx) { m_cursor.rx() += dx; }

private:
    QImage &m_frame;
    const Skin &m_skin;
    const FaceState &m_state;
    const QImage *m_strip = nullptr;
    QPoint m_cursor;
    bool m_transparent = false;
};

bool tokenIs(const QString &format, int i, const char *tok)
{
    const int at = 2 * i;
    return at + 1 < format.size() && format.at(at).unicode() == uchar(tok[0]) &&
           format.at(at + 1).unicode() == uchar(tok[1]);
}

bool validSet(int set)
{
    return set >= 1 && set <= Skin::SetCount;
}

void drawBackground(QImage &frame, const Skin &skin, const ClockTime &t, FaceState &state)
{
    const int index = backgroundImageAt(skin, t);
    state.shownBaseImage = index;
    const QImage &picture = skin.baseImages[index].displayCopy;
    if (picture.size() == frame.size() && picture.format() == QImage::Format_RGB32) {
        frame = picture; // shared until the first glyph is drawn
        return;
    }
    if (index != 0)
        blitOpaque(frame, {0, 0}, skin.baseImages[0].displayCopy,
                   skin.baseImages[0].displayCopy.rect());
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
        const bool inside = state.pointer && buttonContains(skin, b, *state.pointer);
        state.look[b] = inside ? ButtonLook::Lit : ButtonLook::Plain;
        drawSkinButton(frame, skin, b, buttonFrameFor(inside, state.pressed[b] == 1), cond);
    }
}

bool groupShown(const TextGroup &g, CountdownState cd)
{
    if (!DrawMode::isDrawn(g.drawMode) || g.format.isEmpty() || !validSet(g.set))
        return false;
    return !(DrawMode::hidesForCountdown(g.drawMode) && countdownShowing(cd));
}

void drawNumberGroups(GroupPainter &p, const Skin &skin, const ClockTime &t, const FaceState &st)
{
    const int hour = (st.twelveHour && t.hour >= 12) ? t.hour - 12 : t.hour;
    const bool dimColon = st.colonFlashes && t.isSecondHalf();
    for (const TextGroup &g : skin.numberGroups) {
        if (!groupShown(g, st.countdown))
            continue;
        const int s = g.set - 1;
        p.begin(g, skin.digitStrips[s].displayCopy, DrawMode::isTransparent(g.drawMode));
        for (int i = 0; i < 5; ++i) {
            const QString &f = g.format;
            if (tokenIs(f, i, "Y4"))
                p.number(t.year, 4, Pad::None, s);
            else if (tokenIs(f, i, "Y2"))
                p.number(t.year2, 2, Pad::None, s);
            else if (tokenIs(f, i, "Jc"))
                p.number(t.eraYear, 2, Pad::None, s);
            else if (tokenIs(f, i, "Mh"))
                p.number(t.month, 0, Pad::Aligned, s);
            else if (tokenIs(f, i, "Mo"))
                p.number(t.month, 2, Pad::None, s);
            else if (tokenIs(f, i, "Dy"))
                p.number(t.day, 0, Pad::Aligned, s);
            else if (tokenIs(f, i, "Da"))
                p.number(t.day, 2, Pad::None, s);
            else if (tokenIs(f, i, "Hr"))
                p.number(hour, 0, Pad::Aligned, s);
            else if (tokenIs(f, i, "Ho"))
                p.number(hour, 2, Pad::None, s);
            else if (tokenIs(f, i, "Hs"))
                p.number(hour, 0, Pad::AlignedNoTrail, s);
            else if (tokenIs(f, i, "Mn"))
                p.number(t.minute, 0, Pad::Aligned, s);
            else if (tokenIs(f, i, "Mi"))
                p.number(t.minute, 2, Pad::None, s);
            else if (tokenIs(f, i, "Sd"))
                p.number(t.second, 0, Pad::Aligned, s);
            else if (tokenIs(f, i, "Se"))
                p.number(t.second, 2, Pad::None, s);
            else if (tokenIs(f, i, "//"))
                p.slash(s);
            else if (tokenIs(f, i, "::"))
                p.colon(s, dimColon);
            else if (tokenIs(f, i, "__"))
                p.advance(skin.digitSpace[s]);
        }
    }
}

void drawStringGroups(GroupPainter &p, const Skin &skin, const ClockTime &t, const FaceState &st)
{
    for (const TextGroup &g : skin.stringGroups) {
        if (!groupShown(g, st.countdown))
            continue;
        const int s = g.set - 1;
        const int ww = skin.weekdayWidth[s];
        const int aw = skin.ampmWidth[s];
        const int h = skin.stringHeight[s];
        p.begin(g, skin.stringStrips[s].displayCopy, DrawMode::isTransparent(g.drawMode));
        for (int i = 0; i < 5; ++i) {
            if (tokenIs(g.format, i, "Wk")) {
                if (t.weekday >= 1 && t.weekday <= 7)
                    p.glyph((t.weekday - 1) * ww, ww, h);
            } else if (tokenIs(g.format, i, "2h")) {
                int mark = 0; // 24-hour
                if (st.twelveHour)
                    mark = t.hour >= 12 ? 2 : 1;
                p.glyph(7 * ww + mark * aw, aw, h);
            } else if (tokenIs(g.format, i, "__")) {
                p.advance(skin.stringSpace[s]);
            }
        }
    }
}

void drawCountdown(GroupPainter &p, const Skin &skin, const FaceState &st)
{
    const TextGroup &g = skin.countdownDisplay;
    if (!DrawMode::isDrawn(g.drawMode) || !countdownShowing(st.countdown) || g.format.isEmpty() ||
        !validSet(g.set))
        return;
    const int s = g.set - 1;
    const int total = st.countdownRemaining;
    p.begin(g, skin.digitStrips[s].displayCopy, DrawMode::isTransparent(g.drawMode));
    for (int i = 0; i < 5; ++i) {
        const QString &f = g.format;
        if (tokenIs(f, i, "Mn"))
            p.number(total / 60, 0, Pad::Aligned, s);
        else if (tokenIs(f, i, "Mi"))
            p.number(total / 60, 2, Pad::None, s);
        else if (tokenIs(f, i, "Sd"))
            p.number(total % 60, 0, Pad::Aligned, s);
        else if (tokenIs(f, i, "Se"))
            p.number(total % 60, 2, Pad::None, s);
        else if (tokenIs(f, i, "S4"))
            p.number(total, 4, Pad::None, s);
        else if (tokenIs(f, i, "//"))
            p.slash(s);
        else if (tokenIs(f, i, "::"))
            p.colon(s, false);
        else if (tokenIs(f, i, "__"))
            p.advance(skin.digitSpace[s]);
    }
}

// Runs one step; a step that fails is left out of this frame only.
template <typename F> void guarded(F &&step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

QImage blankFrame(const Skin &skin)
{
    QSize size = skin.baseImages[0].displayCopy.size();
    if (size.isEmpty())
        size = skin.baseImages[0].source.size();
    if (size.isEmpty())
        return {};
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    return frame;
}

// Everything under the dials.
void drawUnderDials(QImage &frame, const Skin &skin, const ClockTime &t, FaceState &state)
{
    guarded([&] { drawBackground(frame, skin, t, state); });
    guarded([&] { drawButtons(frame, skin, state); });
    GroupPainter painter(frame, skin, state);
    guarded([&] { drawNumberGroups(painter, skin, t, state); });
    guarded([&] { drawStringGroups(painter, skin, t, state); });
    guarded([&] { drawCountdown(painter, skin, state); });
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
        if (!groupShown(g, st.countdown))
            continue;
        for (int i = 0; i < 5; ++i) {
            if (tokenIs(g.format, i, "Sd") || tokenIs(g.format, i, "Se"))
                used.second = true;
            else if (tokenIs(g.format, i, "::") && st.colonFlashes)
                used.half = true;
        }
    }
    return used;
}

} // namespace

QImage redrawFace(const Skin &skin, const ClockTime &t, FaceState &state)
{
    QImage frame = blankFrame(skin);
    if (frame.isNull())
        return {};
    drawUnderDials(frame, skin, t, state);
    guarded([&] { drawAnalogDials(frame, skin, t, state.countdown, state.smoothHands); });
    return frame;
}

std::vector<int> FaceComposer::slowLayerKey(const Skin &skin, const ClockTime &t,
                                            const FaceState &st) const
{
    const SubMinuteTokens tokens = subMinuteTokens(skin, st);
    std::vector<int> key{
        backgroundImageAt(skin, t), int(st.countdown),
        countdownShowing(st.countdown) ? st.countdownRemaining : 0, int(st.digitPlacement),
        st.twelveHour, st.colonFlashes, st.smoothHands, st.onTop, st.locked, t.year, t.year2,
        t.eraYear, t.month, t.day, t.weekday, t.hour, t.minute,
        // A smooth minute hand moves with the seconds.
        tokens.second || st.smoothHands ? t.second : -1, tokens.half ? int(t.isSecondHalf()) : -1};
    for (int b = 0; b < Skin::ButtonCount; ++b) {
        const bool inside =
            buttonEnabled(skin, b) && st.pointer && buttonContains(skin, b, *st.pointer);
        key.push_back(inside);
        key.push_back(st.pressed[b]);
    }
    return key;
}

QImage FaceComposer::compose(const Skin &skin, const ClockTime &t, FaceState &state)
{
    std::vector<int> key = slowLayerKey(skin, t, state);
    const bool redrawn = !kept_.known || key != kept_.key;
    if (redrawn) {
        lastQuickArea_ = QRect();
        std::swap(kept_, keptBefore_);
        if (!kept_.known || key != kept_.key) {
            kept_.image = blankFrame(skin);
            if (kept_.image.isNull()) {
                kept_ = {};
                changedArea_ = QRect();
                return {};
            }
            drawUnderDials(kept_.image, skin, t, state);
            kept_.dialsFailed = true; // unless the slow hands come through
            guarded([&] {
                kept_.dialsFailed = drawSlowDialLayer(kept_.image, skin, t, state.countdown,
                                                      state.smoothHands) == DialPass::Failed;
            });
            kept_.look = state.look;
            kept_.shownBaseImage = state.shownBaseImage;
            kept_.key = std::move(key);
            kept_.known = true;
        }
        changedArea_ = kept_.image.rect();
        // Whatever the buffers hold, it was drawn over another kept layer.
        for (Canvas &c : canvases_)
            c.drawn = c.image.rect();
    }
    state.look = kept_.look;
    state.shownBaseImage = kept_.shownBaseImage;
    const QImage &slow = kept_.image;
    if (kept_.dialsFailed || firstShownDial(skin, state.countdown) == Skin::DialCount) {
        if (!redrawn)
            changedArea_ = lastQuickArea_;
        lastQuickArea_ = QRect();
        return slow;
    }
    // Drawn while the composer holds the only reference, so not copied again.
    Canvas &canvas = quickLayerCanvas();
    QRect drawn = canvas.image.rect(); // unless the layer says where it drew
    guarded([&] {
        QRect touched;
        drawQuickDialLayer(canvas.image, skin, t, state.countdown, state.smoothHands, &touched,
                           &sprites_);
        drawn = touched;
    });
    canvas.drawn = drawn;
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
    if (r.isEmpty())
        return;
    const qsizetype line = from.bytesPerLine();
    if (r == from.rect()) {
        std::memcpy(to.bits(), from.constBits(), size_t(from.sizeInBytes()));
        return;
    }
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
    Canvas &oldest = canvases_[nextCanvas_];
    nextCanvas_ = 1 - nextCanvas_;
    oldest.image = kept_.image.copy();
    oldest.drawn = QRect();
    return oldest;
}

void FaceComposer::forget()
{
    sprites_.clear();
    kept_ = {};
    keptBefore_ = {};
    canvases_ = {};
    lastQuickArea_ = QRect();
}

} // namespace vp
