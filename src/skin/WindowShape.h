#pragma once
// The window's outline from the skin: the whole background rectangle, or the
// background with every pixel of the key colour cut out.
#include <QRegion>

namespace vp {

struct Skin;

// ShapeMode 2 keys on the background's top-left pixel, 3 on its bottom-left
// pixel; any other mode gives the full rectangle. Built from the source image
// of base image 0, never from the recoloured copy.
QRegion windowShapeRegion(const Skin &skin);

// The same rule for a bare picture and a mode, for previews and tests.
QRegion windowShapeRegion(const QImage &background, int shapeMode);

} // namespace vp
