#include "skin/ImageBlit.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vp {

namespace {

// Shrinks `from` and moves `to` so that both lie inside their images.
// Returns false when nothing is left to copy.
bool clipCopy(const QImage &target, QPoint &to, const QImage &source, QRect &from)
{
    if (from.width() <= 0 || from.height() <= 0 || source.isNull() || target.isNull())
        return false;
    QRect src = from.intersected(source.rect());
    if (src.isEmpty())
        return false;
    to += src.topLeft() - from.topLeft();
    QRect dst(to, src.size());
    QRect dstClipped = dst.intersected(target.rect());
    if (dstClipped.isEmpty())
        return false;
    src.translate(dstClipped.topLeft() - dst.topLeft());
    src.setSize(dstClipped.size());
    to = dstClipped.topLeft();
    from = src;
    return true;
}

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
    const QRect drawn = QRect(to, from.size()).intersected(clip);
    if (drawn.isEmpty())
        return;
    const QRect part(from.topLeft() + (drawn.topLeft() - to), drawn.size());
    if (!source.rect().contains(keyAt)) {
        blitOpaque(target, drawn.topLeft(), source, part);
        return;
    }
    copyKeyed(target, drawn.topLeft(), source, part, source.pixel(keyAt) | 0xff000000u);
}

} // namespace vp
