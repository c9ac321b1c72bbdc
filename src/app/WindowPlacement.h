// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the clock window may stand. Pure functions over a ScreenLayout so that
// placement, dragging and the clamp after a system move can be checked
// without a window or a real screen.
#include "platform/ScreenMetrics.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vp {

// The rectangle a single-monitor clock is kept inside: the work area when
// `inWorkArea`, otherwise the primary screen from (0, 0).
QRect placementBounds(const ScreenLayout &screens, bool inWorkArea);

// Start-up placement of a window of `size` at the stored (left, top).
// Several monitors: unchanged, even off every monitor. One monitor: pulled
// inside the bounds (a window larger than them ends flush with the right or
// bottom edge unless it was stored left of or above them).
QPoint placeAtStart(QPoint stored, QSize size, const ScreenLayout &screens, bool inWorkArea);

// One step of the clock's own drag: the window at `current` moved by `delta`.
// Several monitors: free. One monitor: kept inside the bounds.
QPoint dragTo(QPoint current, QPoint delta, QSize size, const ScreenLayout &screens,
              bool inWorkArea);

// The clamp applied when the system's window move has ended. Several
// monitors: unchanged.
QPoint clampAfterSystemMove(QPoint current, QSize size, const ScreenLayout &screens,
                            bool inWorkArea);

// After a dropped skin changed the window's size on a single monitor: moved
// left/up so that the right and bottom edges stay on the screen. Never moves
// right or down. Several monitors: unchanged.
QPoint keepOnScreenAfterResize(QPoint current, QSize size, const ScreenLayout &screens);

} // namespace vp
