// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's outline from the skin: the whole background rectangle, or the
// background with every pixel of the key colour cut out.
#include <QRegion>

namespace vp {

struct Skin;

// The most rectangles a window shape is made of. The X server takes a shape
// in one request, and a request without BIG-REQUESTS holds about 32,700
// rectangles; a finely broken background (a checkerboard) gives millions,
// which end the connection.
constexpr int MaxShapeRectangles = 32000;

struct WindowShape {
    QRegion region;
    // 1: cut pixel by pixel. n > 1: cut on n x n blocks, a block kept when
    // any of its pixels is, because the exact shape had too many
    // rectangles; every pixel the exact shape holds is still inside.
    int block = 1;
};

// ShapeMode 2 keys on the background's top-left pixel, 3 on its bottom-left
// pixel; any other mode gives the full rectangle. Built from the source image
// of base image 0, never from the recoloured copy. Never more than
// `maxRectangles` rectangles.
WindowShape windowShape(const QImage &background, int shapeMode,
                        int maxRectangles = MaxShapeRectangles);

// The region of windowShape.
QRegion windowShapeRegion(const Skin &skin);
// The same rule for a bare picture and a mode, for previews and tests.
QRegion windowShapeRegion(const QImage &background, int shapeMode);

} // namespace vp
