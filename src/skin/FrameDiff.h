// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part of a frame that differs from the one before it, so the window
// sends only that to the screen: a flashing colon or a second hand is a
// small part of a face.
#include <QImage>
#include <QRect>
#include <QRegion>

namespace vp {

// The smallest rectangle holding every pixel that differs between two frames
// of the same size and format; empty when they are equal, the whole frame
// when their sizes or formats differ.
QRect changedRect(const QImage &before, const QImage &after);
// The same, looking only inside `within`, where the caller knows every
// change lies: a seconds hand need not cost a comparison of the whole face.
QRect changedRect(const QImage &before, const QImage &after, const QRect &within);

// Rows of a changed region's bands: a slanted hand's bounding box is mostly
// pixels that did not change, and each band costs one more request to the
// window system.
inline constexpr int kChangedBandRows = 8;

// Every differing pixel inside `within`, as bands of up to kChangedBandRows
// rows (counted from the frame's top), each as narrow as its own changes.
// Empty when nothing differs, the whole frame when sizes or formats differ.
QRegion changedRegion(const QImage &before, const QImage &after, const QRect &within);

} // namespace vp
