#include "skin/FrameDiff.h"

#include <algorithm>
#include <cstring>

namespace vp {

QRect changedRect(const QImage &before, const QImage &after)
{
    return changedRect(before, after, after.rect());
}

QRect changedRect(const QImage &before, const QImage &after, const QRect &within)
{
    if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32)
        return after.rect();
    const QRect area = within.intersected(after.rect());
    if (area.isEmpty())
        return {};
    const int first = area.left();
    const int last = area.right();
    const size_t rowBytes = size_t(area.width()) * 4;
    int top = -1, bottom = -1, left = last + 1, right = first - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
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
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace vp
