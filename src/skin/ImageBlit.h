// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Raw copies between 32-bit images for the face drawing: a plain copy and a
// keyed copy that leaves out one colour. Both clip against source and target.
#include <QImage>
#include <QPoint>
#include <QRect>

namespace vp {

// The part of cell `from`, copied to `to`, that falls inside `clip`: `to`
// becomes where that part goes and `from` the part. False when none does.
// Worked out in 64 bits, so a cell anywhere in int's range is safe.
bool clipCell(QPoint &to, QRect &from, const QRect &clip);

// Copies `src` rectangle `from` of `source` to `to` in `target`.
void blitOpaque(QImage &target, QPoint to, const QImage &source, const QRect &from);

// Copies an opaque (RGB32) picture's rectangle `from` to `to` in a target of
// any 32-bit format, with or without alpha, as fully opaque pixels: what a
// painter would draw, without setting one up.
void blitAsOpaque(QImage &target, QPoint to, const QImage &source, const QRect &from);

// The same as blitOpaque, but pixels equal to the bottom-left pixel of `from` (the glyph
// cell's own key colour) are left out.
void blitKeyed(QImage &target, QPoint to, const QImage &source, const QRect &from);
// The same, writing only inside `clip` of the target; the key still comes
// from the whole cell.
void blitKeyed(QImage &target, QPoint to, const QImage &source, const QRect &from,
               const QRect &clip);

} // namespace vp
