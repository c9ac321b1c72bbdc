// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock face drawn from the one in-memory Skin: the built-in skin or a
// skin file, recoloured by the colour settings.
#include "app/ClockFace.h"
#include "skin/FaceRenderer.h"
#include "skin/Skin.h"

namespace vp {

class SkinFace : public ClockFace {
public:
    void buildDefault() override;
    bool loadFile(const QString &path) override;
    void adjustColours(const ClockSettings &s) override;
    QSize backgroundSize() const override;
    ButtonRects buttonRects() const override;
    int shapeMode() const override { return skin_.shapeMode; }
    QRegion shapeRegion() const override;
    QImage compose(const FaceFrameInput &in) override;
    std::optional<QRect> changedArea() const override { return composer_.changedArea(); }
    FaceCadence cadence(const FaceFrameInput &in) const override;

    const Skin &skin() const { return skin_; }

private:
    Skin skin_;
    FaceState state_;
    FaceComposer composer_;
    mutable bool shapeNoted_ = false; // the coarser shape was told on stderr
};

} // namespace vp
