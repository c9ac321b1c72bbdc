#pragma once
// The part of a frame that differs from the one before it, so the window
// sends only that to the screen: a flashing colon or a second hand is a
// small part of a face.
#include <QImage>
#include <QRect>

namespace vp {

// The smallest rectangle holding every pixel that differs between two frames
// of the same size and format; empty when they are equal, the whole frame
// when their sizes or formats differ.
QRect changedRect(const QImage &before, const QImage &after);
// The same, looking only inside `within`, where the caller knows every
// change lies: a seconds hand need not cost a comparison of the whole face.
QRect changedRect(const QImage &before, const QImage &after, const QRect &within);

} // namespace vp
