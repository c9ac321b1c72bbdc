// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of a dial drawn over its slow hands (the seconds hand, caps,
// marks, pictures, the hands of later dials), each drawn once on a clear
// canvas and then laid over the frame as a picture: a seconds hand comes
// back to the same sixty places, caps never move, and laying a picture
// costs a fraction of drawing a smoothed shape.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRectF>

#include <bit>
#include <cstdint>
#include <unordered_map>

namespace vp {

// Grows to hold every pixel a dial painter may touch, so a caller can put
// back just that part of a frame. Coordinates are the frame's, before the
// half-pixel shift of the smooth drawing.
class TouchedArea {
public:
    // `spread`: how far the pen reaches past the shape's outline.
    void add(const QRectF &shape, double spread);
    void add(const TouchedArea &other);
    // The touched pixels of a frame of `size`.
    QRect within(const QSize &size) const;

private:
    QRectF rect_;
    bool everywhere_ = false;
};

// Which part of which dial, at which angle of its hand. Everything else a
// part's pixels depend on belongs to the skin: forget the sprites when it
// changes.
struct DialPartKey {
    int dial = 0;
    int slot = 0;
    double degrees = 0.0;

    // The angle bit for bit, as the hash takes it.
    bool operator==(const DialPartKey &o) const
    {
        return dial == o.dial && slot == o.slot &&
               std::bit_cast<std::uint64_t>(degrees) == std::bit_cast<std::uint64_t>(o.degrees);
    }
};

class DialSprites {
public:
    // Lays the part named by `key` over the frame through `frame` (a painter
    // in its untransformed state) and adds where it lies to `touched`. A part
    // not held yet is first drawn by `draw(QPainter &, TouchedArea &)` on a
    // clear canvas of `frameSize`, and held if `keep` says its angle comes
    // back; `draw` must add to the area every pixel it colours, and may
    // throw, in which case nothing is laid or kept.
    template <typename Draw>
    void lay(QPainter &frame, const QSize &frameSize, const DialPartKey &key, bool keep,
             TouchedArea &touched, Draw &&draw)
    {
        const auto found = sprites_.find(key);
        if (found != sprites_.end()) {
            layHeld(frame, found->second, touched);
            return;
        }
        QPainter canvasPainter(&canvasOfSize(frameSize));
        TouchedArea area;
        try {
            draw(canvasPainter, area);
        } catch (...) {
            canvasPainter.end();
            clearCanvas(area.within(frameSize));
            throw;
        }
        canvasPainter.end();
        if (keep && fitsHeld(area.within(frameSize)))
            layHeld(frame, held(key, area, frameSize), touched);
        else
            layPassing(frame, area, frameSize, touched);
    }

    // Drops every sprite, for a changed skin.
    void clear();
    // The memory the sprites hold, for the tests and the benchmarks.
    qsizetype heldBytes() const { return heldBytes_; }
    int heldCount() const { return int(sprites_.size()); }

private:
    struct Sprite {
        QImage image; // null when the part drew nothing
        QPoint at;
        TouchedArea area;
    };
    struct KeyHash {
        size_t operator()(const DialPartKey &k) const;
    };

    QImage &canvasOfSize(const QSize &size);
    void clearCanvas(const QRect &r);
    static bool fitsHeld(const QRect &box);
    const Sprite &held(const DialPartKey &key, const TouchedArea &area, const QSize &frameSize);
    void layPassing(QPainter &frame, const TouchedArea &area, const QSize &frameSize,
                    TouchedArea &touched);
    static void layHeld(QPainter &frame, const Sprite &sprite, TouchedArea &touched);

    std::unordered_map<DialPartKey, Sprite, KeyHash> sprites_;
    // Clear but for the part being drawn on it.
    QImage canvas_;
    qsizetype heldBytes_ = 0;
};

} // namespace vp
