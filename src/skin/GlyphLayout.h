// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the face's number groups, string groups and countdown display put
// their glyphs, apart from drawing them: two faces over the same ground
// differ only where their glyph runs differ, so a new minute can redraw a
// few cells instead of the face.
#include "timers/CountdownState.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <vector>

namespace vp {

struct Skin;
struct TextGroup;
struct ClockTime;
struct FaceState;

// One glyph as drawn: the cell `from` of `strip`, copied to `to`, leaving
// out the cell's own key colour when keyed.
struct GlyphCell {
    QPoint to;
    QRect from;
    const QImage *strip = nullptr;
    bool keyed = false;

    QRect area() const { return {to, from.size()}; }
    bool operator==(const GlyphCell &) const = default;
};
using GlyphRun = std::vector<GlyphCell>;

// Whether token `i` (0..4) of a group's format is `token`.
bool formatTokenIs(const QString &format, int i, const char *token);
// Whether a group is drawn at all while the countdown is in state `cd`.
bool textGroupShown(const TextGroup &g, CountdownState cd);

// Every glyph of the shown number groups, string groups and the countdown
// display, in drawing order. A group kind that cannot be laid out is left
// out; the others still are.
GlyphRun layOutGlyphs(const Skin &skin, const ClockTime &t, const FaceState &state);

// Draws the run onto the frame, only inside `clip`: each pixel inside gets
// exactly what drawing the whole run would give it.
void paintGlyphs(QImage &frame, const GlyphRun &run, const QRect &clip);

// Every pixel in which run `a` and run `b`, each drawn over the same
// picture, may differ: the cells in which they differ, in either run.
QRegion glyphRunsDiffer(const GlyphRun &a, const GlyphRun &b);

} // namespace vp
