// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/GlyphLayout.h"

#include "skin/FaceRenderer.h"
#include "skin/ImageBlit.h"
#include "skin/Skin.h"
#include "timers/ClockTime.h"

#include <algorithm>
#include <exception>

namespace vp {

// Each token is two characters starting at 2 * i, so token 1 of "HrMn" is "Mn"; when the format is
// too short to hold token `i`, the answer is false, so a format with fewer than five tokens simply
// matches nothing for the rest.
bool formatTokenIs(const QString &format, int i, const char *token)
{
    const int at = 2 * i;
    return at + 1 < format.size() && format.at(at).unicode() == uchar(token[0]) &&
           format.at(at + 1).unicode() == uchar(token[1]);
}

namespace {

// Sets are numbered from 1 in a skin; callers subtract 1 to index the per-set metric arrays and
// strips.
bool validSet(int set)
{
    return set >= 1 && set <= Skin::SetCount;
}

// Far beyond any picture a skin may hold, and far inside int.
constexpr qint64 LayoutLimit = qint64(1) << 24;

// LayoutLimit is 2^24, so a sum of two values that pass this test stays well inside int when
// narrowed for a QPoint or QRect.
bool fits(qint64 v)
{
    return v >= -LayoutLimit && v <= LayoutLimit;
}

} // namespace

bool textGroupShown(const TextGroup &g, CountdownState cd)
{
    // A group that is drawn, has a format and names a valid set is hidden only when its draw mode
    // asks to hide it and the countdown is showing.
    if (!DrawMode::isDrawn(g.drawMode) || g.format.isEmpty() || !validSet(g.set))
        return false;
    return !(DrawMode::hidesForCountdown(g.drawMode) && countdownShowing(cd));
}

namespace {

// Pad applies only to a number written as one digit: Aligned gives it the room of two digits, and
// AlignedNoTrail leaves out the room after the digit where a placement would add it.
enum class Pad { None, Aligned, AlignedNoTrail };

// Writes the decimal digits of `value` into `buf`, left-padded with zeros to
// `width`; numbers longer than the width keep all their digits.
int formatNumber(char *buf, int value, int width)
{
    // The value is negated in long long so that the lowest int still turns positive; the do-while
    // writes at least one digit, so 0 gives "0". With width 2, 7 gives "07" and 123 gives "123".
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

// Lays out the tokens of one element group as glyph cells.
class GroupLayout {
public:
    GroupLayout(GlyphRun &run, const Skin &skin, const FaceState &state)
        : m_run(run), m_skin(skin), m_state(state)
    {
    }

    // Called before each group's tokens: it puts the cursor at the group's position and sets the
    // strip and keying its cells will use.
    void begin(const TextGroup &g, const QImage &strip, bool transparent)
    {
        m_x = g.pos.x();
        m_y = g.pos.y();
        m_strip = &strip;
        m_transparent = transparent;
    }

    // Sums are made in 64 bits and a cell beyond any picture is left out, so
    // no metric or position, however large, overflows a rectangle.
    void glyph(qint64 x, qint64 width, qint64 height)
    {
        if (fits(m_x) && fits(m_x + width) && fits(m_y) && fits(m_y + height) && fits(x) &&
            fits(x + width) && fits(height))
            m_run.push_back({QPoint(int(m_x), int(m_y)), QRect(int(x), 0, int(width), int(height)),
                             m_strip, m_transparent});
        // The cursor moves even when the cell is left out, so later cells of the group keep their
        // places.
        advance(width);
    }

    void digit(char c, int s)
    {
        // A character that is not a digit, such as the minus sign, adds no cell and no advance.
        if (c < '0' || c > '9')
            return;
        const qint64 w = m_skin.digitWidth[s];
        // The digit strip holds ten cells side by side, so digit d starts at d times the digit
        // width.
        glyph((c - '0') * w, w, m_skin.digitHeight[s]);
    }

    void number(int value, int width, Pad pad, int s)
    {
        char buf[24];
        const int len = formatNumber(buf, value, width);
        // Several digits, including a negative single digit with its sign, are written plainly
        // whatever the padding.
        if (pad == Pad::None || len != 1) {
            for (int i = 0; i < len; ++i)
                digit(buf[i], s);
            return;
        }
        const qint64 w = m_skin.digitWidth[s];
        // With digit width 10, Centre and Aligned advance 5, draw the digit, then advance 5,
        // taking 20 in all like two digits; Right advances 10 first; ZeroFill draws a real 0 in
        // front.
        switch (m_state.digitPlacement) {
        case DigitPlacement::Left:
            digit(buf[0], s);
            if (pad == Pad::Aligned)
                advance(w);
            break;
        case DigitPlacement::Centre:
            advance(w / 2);
            digit(buf[0], s);
            if (pad == Pad::Aligned)
                advance(w / 2);
            break;
        case DigitPlacement::Right:
            advance(w);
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
        // The slash cell lies right after the ten digit cells.
        glyph(10 * qint64(m_skin.digitWidth[s]), m_skin.slashWidth[s], m_skin.digitHeight[s]);
    }

    void colon(int s, bool dimmed)
    {
        // The colon cells follow the slash; a dimmed colon uses the second colon cell, one colon
        // width further on.
        const qint64 x = 10 * qint64(m_skin.digitWidth[s]) + m_skin.slashWidth[s] +
                         (dimmed ? m_skin.colonWidth[s] : 0);
        glyph(x, m_skin.colonWidth[s], m_skin.digitHeight[s]);
    }

    // The cursor stays far inside 64 bits: at most a few dozen advances of
    // 32-bit values per group.
    void advance(qint64 dx) { m_x += dx; }

private:
    GlyphRun &m_run;
    const Skin &m_skin;
    const FaceState &m_state;
    const QImage *m_strip = nullptr;
    qint64 m_x = 0;
    qint64 m_y = 0;
    bool m_transparent = false;
};

void layOutNumberGroups(GroupLayout &p, const Skin &skin, const ClockTime &t, const FaceState &st)
{
    // In twelve-hour mode hours 12 to 23 become 0 to 11, so 15 shows as 3 and 12 as 0.
    const int hour = (st.twelveHour && t.hour >= 12) ? t.hour - 12 : t.hour;
    const bool dimColon = st.colonFlashes && t.isSecondHalf();
    for (const TextGroup &g : skin.numberGroups) {
        if (!textGroupShown(g, st.countdown))
            continue;
        // Valid here because textGroupShown has checked the set.
        const int s = g.set - 1;
        p.begin(g, skin.digitStrips[s].displayCopy, DrawMode::isTransparent(g.drawMode));
        // Up to five tokens; one that matches nothing is skipped without moving the cursor.
        for (int i = 0; i < 5; ++i) {
            const QString &f = g.format;
            if (formatTokenIs(f, i, "Y4"))
                p.number(t.year, 4, Pad::None, s);
            else if (formatTokenIs(f, i, "Y2"))
                p.number(t.year2, 2, Pad::None, s);
            else if (formatTokenIs(f, i, "Jc"))
                p.number(t.eraYear, 2, Pad::None, s);
            else if (formatTokenIs(f, i, "Mh"))
                p.number(t.month, 0, Pad::Aligned, s);
            else if (formatTokenIs(f, i, "Mo"))
                p.number(t.month, 2, Pad::None, s);
            else if (formatTokenIs(f, i, "Dy"))
                p.number(t.day, 0, Pad::Aligned, s);
            else if (formatTokenIs(f, i, "Da"))
                p.number(t.day, 2, Pad::None, s);
            else if (formatTokenIs(f, i, "Hr"))
                p.number(hour, 0, Pad::Aligned, s);
            else if (formatTokenIs(f, i, "Ho"))
                p.number(hour, 2, Pad::None, s);
            else if (formatTokenIs(f, i, "Hs"))
                p.number(hour, 0, Pad::AlignedNoTrail, s);
            else if (formatTokenIs(f, i, "Mn"))
                p.number(t.minute, 0, Pad::Aligned, s);
            else if (formatTokenIs(f, i, "Mi"))
                p.number(t.minute, 2, Pad::None, s);
            else if (formatTokenIs(f, i, "Sd"))
                p.number(t.second, 0, Pad::Aligned, s);
            else if (formatTokenIs(f, i, "Se"))
                p.number(t.second, 2, Pad::None, s);
            else if (formatTokenIs(f, i, "//"))
                p.slash(s);
            else if (formatTokenIs(f, i, "::"))
                p.colon(s, dimColon);
            else if (formatTokenIs(f, i, "__"))
                p.advance(skin.digitSpace[s]);
        }
    }
}

void layOutStringGroups(GroupLayout &p, const Skin &skin, const ClockTime &t, const FaceState &st)
{
    for (const TextGroup &g : skin.stringGroups) {
        if (!textGroupShown(g, st.countdown))
            continue;
        const int s = g.set - 1;
        // The string strip holds seven weekday cells, then the am/pm cells after them.
        const qint64 ww = skin.weekdayWidth[s];
        const qint64 aw = skin.ampmWidth[s];
        const int h = skin.stringHeight[s];
        p.begin(g, skin.stringStrips[s].displayCopy, DrawMode::isTransparent(g.drawMode));
        for (int i = 0; i < 5; ++i) {
            if (formatTokenIs(g.format, i, "Wk")) {
                // A weekday outside 1..7 adds no cell and no advance.
                if (t.weekday >= 1 && t.weekday <= 7)
                    p.glyph((t.weekday - 1) * ww, ww, h);
            } else if (formatTokenIs(g.format, i, "2h")) {
                // Mark 1 is before noon and 2 is afternoon; with weekday width 30 and am/pm width
                // 20, 15:00 in twelve-hour mode takes the cell at 7 * 30 + 2 * 20 = 250.
                int mark = 0; // 24-hour
                if (st.twelveHour)
                    mark = t.hour >= 12 ? 2 : 1;
                p.glyph(7 * ww + mark * aw, aw, h);
            } else if (formatTokenIs(g.format, i, "__")) {
                p.advance(skin.stringSpace[s]);
            }
        }
    }
}

void layOutCountdown(GroupLayout &p, const Skin &skin, const FaceState &st)
{
    const TextGroup &g = skin.countdownDisplay;
    // The same tests as textGroupShown, except that the countdown display is drawn only while the
    // countdown is showing.
    if (!DrawMode::isDrawn(g.drawMode) || !countdownShowing(st.countdown) || g.format.isEmpty() ||
        !validSet(g.set))
        return;
    const int s = g.set - 1;
    // Seconds remaining: 125 lays out as minutes 2 and seconds "05", or "0125" for S4.
    const int total = st.countdownRemaining;
    p.begin(g, skin.digitStrips[s].displayCopy, DrawMode::isTransparent(g.drawMode));
    for (int i = 0; i < 5; ++i) {
        const QString &f = g.format;
        if (formatTokenIs(f, i, "Mn"))
            p.number(total / 60, 0, Pad::Aligned, s);
        else if (formatTokenIs(f, i, "Mi"))
            p.number(total / 60, 2, Pad::None, s);
        else if (formatTokenIs(f, i, "Sd"))
            p.number(total % 60, 0, Pad::Aligned, s);
        else if (formatTokenIs(f, i, "Se"))
            p.number(total % 60, 2, Pad::None, s);
        else if (formatTokenIs(f, i, "S4"))
            p.number(total, 4, Pad::None, s);
        else if (formatTokenIs(f, i, "//"))
            p.slash(s);
        else if (formatTokenIs(f, i, "::"))
            p.colon(s, false);
        else if (formatTokenIs(f, i, "__"))
            p.advance(skin.digitSpace[s]);
    }
}

} // namespace

GlyphRun layOutGlyphs(const Skin &skin, const ClockTime &t, const FaceState &state)
{
    GlyphRun run;
    GroupLayout layout(run, skin, state);
    // A kind that fails is left out of this face only.
    const auto laidOut = [&](auto &&kind) {
        // On a std::exception the run is cut back to its size before this kind, dropping its
        // partial cells while the earlier kinds stay.
        const size_t before = run.size();
        try {
            kind();
        } catch (const std::exception &) {
            run.resize(before);
        }
    };
    laidOut([&] { layOutNumberGroups(layout, skin, t, state); });
    laidOut([&] { layOutStringGroups(layout, skin, t, state); });
    laidOut([&] { layOutCountdown(layout, skin, state); });
    return run;
}

void paintGlyphs(QImage &frame, const GlyphRun &run, const QRect &clip)
{
    // Cells are drawn in run order, so a later cell overwrites an earlier one where they overlap.
    for (const GlyphCell &cell : run) {
        if (!cell.area().intersects(clip))
            continue;
        if (cell.keyed) {
            // The keyed copy gets the whole cell and the clip, so its key colour still comes from
            // the whole cell.
            blitKeyed(frame, cell.to, *cell.strip, cell.from, clip);
        } else {
            QPoint to = cell.to;
            QRect from = cell.from;
            // An opaque cell is cut to the clip first; nothing is drawn when no part of it is
            // left.
            if (clipCell(to, from, clip))
                blitOpaque(frame, to, *cell.strip, from);
        }
    }
}

QRegion glyphRunsDiffer(const GlyphRun &a, const GlyphRun &b)
{
    // Cells at one place in both runs that are equal cover the same pixels
    // in the same order, so only unequal ones can make a pixel differ.
    QRegion differ;
    const size_t longer = std::max(a.size(), b.size());
    // Cells are matched by index; when one run is longer, its extra cells count as differing.
    // Equality includes the strip pointer and keying, so the same place from another strip also
    // counts.
    for (size_t i = 0; i < longer; ++i) {
        const bool inA = i < a.size(), inB = i < b.size();
        if (inA && inB && a[i] == b[i])
            continue;
        if (inA)
            differ += a[i].area();
        if (inB)
            differ += b[i].area();
    }
    return differ;
}

} // namespace vp
