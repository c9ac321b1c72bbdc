// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/DialSprites.h"

#include <cmath>
#include <functional>

namespace vp {

namespace {

// Sixty seconds-hand pictures of a large dial, with their tails, marks and
// pictures, fit several times over; smoothly moving hands, whose angles never
// come back, start afresh when they reach it.
constexpr qsizetype kHeldBytesLimit = qsizetype{4} * 1024 * 1024;

} // namespace

void TouchedArea::add(const QRectF &shape, double spread)
{
    // Anti-aliasing colours one pixel past the outline, the half-pixel
    // shift moves it by another half.
    const double m = std::abs(spread) + 2.0;
    const QRectF r = shape.normalized().adjusted(-m, -m, m, m);
    if (!std::isfinite(r.left()) || !std::isfinite(r.top()) || !std::isfinite(r.right()) ||
        !std::isfinite(r.bottom()))
        everywhere_ = true;
    else
        rect_ = rect_.isNull() ? r : rect_.united(r);
}

void TouchedArea::add(const TouchedArea &other)
{
    everywhere_ = everywhere_ || other.everywhere_;
    if (!other.rect_.isNull())
        rect_ = rect_.isNull() ? other.rect_ : rect_.united(other.rect_);
}

QRect TouchedArea::within(const QSize &size) const
{
    const QRect frame(QPoint(0, 0), size);
    if (everywhere_)
        return frame;
    if (rect_.isNull())
        return {};
    // Clipped while still in floating point: a shape far outside the
    // frame has coordinates no int can hold.
    return rect_.intersected(QRectF(frame)).toAlignedRect().intersected(frame);
}

size_t DialSprites::KeyHash::operator()(const DialPartKey &k) const
{
    const auto bits = std::bit_cast<std::uint64_t>(k.degrees);
    return std::hash<std::uint64_t>{}(bits ^ (std::uint64_t(k.dial) << 56) ^
                                      (std::uint64_t(k.slot) << 48));
}

void DialSprites::clear()
{
    sprites_.clear();
    heldBytes_ = 0;
    canvas_ = QImage();
}

QImage &DialSprites::canvasOfSize(const QSize &size)
{
    if (canvas_.size() != size) {
        canvas_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        canvas_.fill(Qt::transparent);
    }
    return canvas_;
}

void DialSprites::clearCanvas(const QRect &r)
{
    const QRect area = r.intersected(canvas_.rect());
    if (area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memset(canvas_.scanLine(y) + size_t(area.left()) * 4, 0, size_t(area.width()) * 4);
}

void DialSprites::layPassing(QPainter &frame, const TouchedArea &area, const QSize &frameSize,
                             TouchedArea &touched)
{
    const QRect box = area.within(frameSize);
    touched.add(area);
    if (box.isEmpty())
        return;
    frame.drawImage(box.topLeft(), canvas_, box);
    clearCanvas(box);
}

bool DialSprites::fitsHeld(const QRect &box)
{
    return qsizetype(box.width()) * box.height() * 4 <= kHeldBytesLimit;
}

const DialSprites::Sprite &DialSprites::held(const DialPartKey &key, const TouchedArea &area,
                                             const QSize &frameSize)
{
    const QRect box = area.within(frameSize);
    Sprite sprite{box.isEmpty() ? QImage() : canvas_.copy(box), box.topLeft(), area};
    clearCanvas(box);
    const qsizetype bytes = sprite.image.sizeInBytes();
    if (heldBytes_ + bytes > kHeldBytesLimit) {
        sprites_.clear();
        heldBytes_ = 0;
    }
    heldBytes_ += bytes;
    return sprites_.emplace(key, std::move(sprite)).first->second;
}

void DialSprites::layHeld(QPainter &frame, const Sprite &sprite, TouchedArea &touched)
{
    touched.add(sprite.area);
    if (!sprite.image.isNull())
        frame.drawImage(sprite.at, sprite.image);
}

} // namespace vp
