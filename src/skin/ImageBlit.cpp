// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ImageBlit.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vp {

namespace {

// A rectangle in 64 bits: positions and sizes from a skin may lie anywhere
// in int's range, where QRect's own sums would overflow.
struct Span {
    qint64 left, top, right, bottom; // right and bottom exclusive

    static Span of(const QRect &r)
    {
        return {r.left(), r.top(), qint64(r.right()) + 1, qint64(r.bottom()) + 1};
    }
    bool isEmpty() const { return left >= right || top >= bottom; }
    Span intersected(const Span &o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
};

// Cuts the copy of `from` to `to` down to where `area` of the target allows;
// false when nothing is left.
bool clipTo(const Span &area, QPoint &to, QRect &from)
{
    const Span cell = Span::of(from);
    if (cell.isEmpty())
        return false;
    const qint64 dx = qint64(to.x()) - cell.left, dy = qint64(to.y()) - cell.top;
    const Span placed{cell.left + dx, cell.top + dy, cell.right + dx, cell.bottom + dy};
    const Span kept = placed.intersected(area);
    if (kept.isEmpty())
        return false;
    // `kept` lies inside `area`, a rectangle of ints, so every value fits.
    to = QPoint(int(kept.left), int(kept.top));
    from = QRect(int(kept.left - dx), int(kept.top - dy), int(kept.right - kept.left),
                 int(kept.bottom - kept.top));
    return true;
}

// Shrinks `from` and moves `to` so that both lie inside their images.
// Returns false when nothing is left to copy.
bool clipCopy(const QImage &target, QPoint &to, const QImage &source, QRect &from)
{
    if (source.isNull() || target.isNull())
        return false;
    QPoint at = from.topLeft();
    QRect part = from;
    // Inside the source first, then the same cut on the target side.
    if (!clipTo(Span::of(source.rect()), at, part))
        return false;
    const Span cell = Span::of(from);
    const qint64 x = qint64(to.x()) + (part.left() - cell.left);
    const qint64 y = qint64(to.y()) + (part.top() - cell.top);
    const Span placed{x, y, x + part.width(), y + part.height()};
    const Span kept = placed.intersected(Span::of(target.rect()));
    if (kept.isEmpty())
        return false;
    to = QPoint(int(kept.left), int(kept.top));
    from = QRect(int(part.left() + (kept.left - x)), int(part.top() + (kept.top - y)),
                 int(kept.right - kept.left), int(kept.bottom - kept.top));
    return true;
}

} // namespace

bool clipCell(QPoint &to, QRect &from, const QRect &clip)
{
    if (clip.isEmpty())
        return false;
    return clipTo(Span::of(clip), to, from);
}

namespace {

bool is32Bit(const QImage &img)
{
    return img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32;
}

} // namespace

void blitOpaque(QImage &target, QPoint to, const QImage &source, const QRect &from)
{
    QRect src = from;
    if (!clipCopy(target, to, source, src))
        return;
    if (!is32Bit(target) || !is32Bit(source))
        return;
    const qsizetype bytes = qsizetype(src.width()) * 4;
    // Rows through one pointer each: scanLine() checks for sharing on every call.
    const uchar *s = source.constBits() + src.top() * source.bytesPerLine() + src.left() * 4;
    uchar *d = target.bits() + to.y() * target.bytesPerLine() + to.x() * 4;
    for (int y = 0; y < src.height(); ++y) {
        std::memcpy(d, s, size_t(bytes));
        s += source.bytesPerLine();
        d += target.bytesPerLine();
    }
}

void blitAsOpaque(QImage &target, QPoint to, const QImage &source, const QRect &from)
{
    const QImage::Format f = target.format();
    if (source.format() != QImage::Format_RGB32 ||
        (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
         f != QImage::Format_ARGB32_Premultiplied))
        return;
    QRect src = from;
    if (!clipCopy(target, to, source, src))
        return;
    const uchar *sourceRow =
        source.constBits() + src.top() * source.bytesPerLine() + src.left() * 4;
    uchar *targetRow = target.bits() + to.y() * target.bytesPerLine() + to.x() * 4;
    const int width = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(sourceRow);
        auto *d = reinterpret_cast<QRgb *>(targetRow);
        int x = 0;
#ifdef __SSE2__
        // Four pixels at a time: a face's changed cells are thousands.
        const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
        for (; x + 4 <= width; x += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + x));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + x), _mm_or_si128(four, opaque));
        }
#endif
        for (; x < width; ++x)
            d[x] = s[x] | 0xff000000u;
        sourceRow += source.bytesPerLine();
        targetRow += target.bytesPerLine();
    }
}

namespace {

void copyKeyed(QImage &target, QPoint to, const QImage &source, QRect src, QRgb key)
{
    if (!clipCopy(target, to, source, src))
        return;
    const uchar *sourceRow =
        source.constBits() + src.top() * source.bytesPerLine() + src.left() * 4;
    uchar *targetRow = target.bits() + to.y() * target.bytesPerLine() + to.x() * 4;
    for (int y = 0; y < src.height(); ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(sourceRow);
        auto *d = reinterpret_cast<QRgb *>(targetRow);
        for (int x = 0; x < src.width(); ++x) {
            if ((s[x] | 0xff000000u) != key)
                d[x] = s[x];
        }
        sourceRow += source.bytesPerLine();
        targetRow += target.bytesPerLine();
    }
}

} // namespace

void blitKeyed(QImage &target, QPoint to, const QImage &source, const QRect &from)
{
    blitKeyed(target, to, source, from, target.rect());
}

void blitKeyed(QImage &target, QPoint to, const QImage &source, const QRect &from,
               const QRect &clip)
{
    if (!is32Bit(target) || !is32Bit(source))
        return;
    // The key is the cell's own bottom-left pixel, taken before clipping.
    const QPoint keyAt(from.left(), from.bottom());
    QPoint drawnAt = to;
    QRect part = from;
    if (!clipCell(drawnAt, part, clip))
        return;
    if (!source.rect().contains(keyAt)) {
        blitOpaque(target, drawnAt, source, part);
        return;
    }
    copyKeyed(target, drawnAt, source, part, source.pixel(keyAt) | 0xff000000u);
}

} // namespace vp
