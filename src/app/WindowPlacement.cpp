// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowPlacement.h"

namespace vp {

namespace {

// One axis of the start-up and drag clamp: below the low edge snaps to it,
// past the high edge snaps so the far edge touches it.
int clampAxis(int wanted, int extent, int low, int high)
{
    // The low edge is tested first, so a window larger than the bounds that is wanted below `low`
    // stays at `low` instead of going flush with the far edge.
    if (wanted < low)
        return low;
    // Example: low 0, high 1920, extent 200, wanted 1800: since 1720 < 1800, the result is 1720,
    // so the far edge touches 1920.
    if (high - extent < wanted)
        return high - extent;
    return wanted;
}

} // namespace

QRect placementBounds(const ScreenLayout &screens, bool inWorkArea)
{
    if (inWorkArea)
        return screens.workArea;
    return QRect(QPoint(0, 0), screens.primarySize);
}

QPoint placeAtStart(QPoint stored, QSize size, const ScreenLayout &screens, bool inWorkArea)
{
    // Any count other than one, zero included, leaves the stored position untouched.
    if (screens.monitorCount != 1)
        return stored;
    const QRect b = placementBounds(screens, inWorkArea);
    // QRect::right() is inclusive; the clamp works with the exclusive edge.
    return {clampAxis(stored.x(), size.width(), b.left(), b.left() + b.width()),
            clampAxis(stored.y(), size.height(), b.top(), b.top() + b.height())};
}

QPoint dragTo(QPoint current, QPoint delta, QSize size, const ScreenLayout &screens,
              bool inWorkArea)
{
    // The delta is applied first, so the clamp judges the new position, not the old one.
    const QPoint wanted = current + delta;
    if (screens.monitorCount != 1)
        return wanted;
    const QRect b = placementBounds(screens, inWorkArea);
    return {clampAxis(wanted.x(), size.width(), b.left(), b.left() + b.width()),
            clampAxis(wanted.y(), size.height(), b.top(), b.top() + b.height())};
}

QPoint clampAfterSystemMove(QPoint current, QSize size, const ScreenLayout &screens,
                            bool inWorkArea)
{
    if (screens.monitorCount != 1)
        return current;
    const QRect b = placementBounds(screens, inWorkArea);
    // The same clamp as at start-up and while dragging, so a system move cannot leave the window
    // where the clock's own drag could not put it.
    return {clampAxis(current.x(), size.width(), b.left(), b.left() + b.width()),
            clampAxis(current.y(), size.height(), b.top(), b.top() + b.height())};
}

QPoint keepOnScreenAfterResize(QPoint current, QSize size, const ScreenLayout &screens)
{
    if (screens.monitorCount != 1)
        return current;
    QPoint p = current;
    // This checks against the primary screen from (0, 0), whatever the work-area setting. Example:
    // width 1920, x 1800, window 300 wide gives x 1620.
    if (p.x() + size.width() > screens.primarySize.width())
        p.setX(screens.primarySize.width() - size.width());
    if (p.y() + size.height() > screens.primarySize.height())
        p.setY(screens.primarySize.height() - size.height());
    return p;
}

} // namespace vp
