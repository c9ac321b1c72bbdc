#pragma once
// A plain face of the built-in skin's size and button layout, drawn with
// QPainter. Stands in until the skin engine draws the face.
#include "app/ClockFace.h"

namespace vp {

class PlaceholderFace : public ClockFace {
public:
    void buildDefault() override {}
    void loadFile(const QString &) override {}
    void adjustColours(const ClockSettings &) override {}
    QSize backgroundSize() const override { return {170, 85}; }
    ButtonRects buttonRects() const override;
    int shapeMode() const override { return 0; }
    QRegion shapeRegion() const override { return QRegion(QRect(QPoint(0, 0), backgroundSize())); }
    QImage compose(const FaceFrameInput &in) override;
};

} // namespace vp
