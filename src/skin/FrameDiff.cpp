// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/FrameDiff.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vp {

namespace {

bool comparable(const QImage &before, const QImage &after)
{
    return before.size() == after.size() && before.format() == after.format() &&
           before.depth() == 32;
}

// Calls `band(top, bottom, left, right)` for each band of `bandRows` rows of
// `area` that holds a differing pixel, with the columns of its outermost
// differences. Frames must be comparable.
template <typename Band>
void scanBands(const QImage &before, const QImage &after, const QRect &area, int bandRows,
               Band &&band)
{
    const int first = area.left();
    const int last = area.right();
    const size_t rowBytes = size_t(area.width()) * 4;
    int top = -1, bottom = -1, left = last + 1, right = first - 1;
    const auto endBand = [&] {
        if (top >= 0)
            band(top, bottom, left, right);
        top = -1;
        left = last + 1;
        right = first - 1;
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (y % bandRows == 0)
            endBand();
        const auto *a = reinterpret_cast<const quint32 *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const quint32 *>(after.constScanLine(y));
        if (std::memcmp(a + first, b + first, rowBytes) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = first;
        while (x < left && a[x] == b[x])
            ++x;
        left = std::min(left, x);
        int r = last;
        while (r > right && a[r] == b[r])
            --r;
        right = std::max(right, r);
    }
    endBand();
}

} // namespace

QRect changedRect(const QImage &before, const QImage &after)
{
    return changedRect(before, after, after.rect());
}

QRect changedRect(const QImage &before, const QImage &after, const QRect &within)
{
    if (!comparable(before, after))
        return after.rect();
    const QRect area = within.intersected(after.rect());
    if (area.isEmpty())
        return {};
    QRect changed;
    // One band as tall as the frame: the outermost differences of all rows.
    scanBands(before, after, area, after.height() + 1, [&](int top, int bottom, int l, int r) {
        changed = QRect(QPoint(l, top), QPoint(r, bottom));
    });
    return changed;
}

QRegion changedRegion(const QImage &before, const QImage &after, const QRect &within)
{
    if (!comparable(before, after))
        return QRegion(after.rect());
    const QRect area = within.intersected(after.rect());
    if (area.isEmpty())
        return {};
    std::vector<QRect> bands;
    scanBands(before, after, area, kChangedBandRows, [&](int top, int bottom, int l, int r) {
        bands.emplace_back(QPoint(l, top), QPoint(r, bottom));
    });
    QRegion region;
    // Bands one under the other, each of one rectangle, as setRects asks.
    region.setRects(bands.data(), int(bands.size()));
    return region;
}

} // namespace vp
