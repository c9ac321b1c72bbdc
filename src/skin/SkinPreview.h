// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file chooser's picture of a skin: its background fitted into the
// preview panel with the aspect ratio kept, the key colour (the colour the
// clock cuts out of its window) replaced by the panel's colour, and smoothed
// by bilinear filtering.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>

namespace vp {

// Where a picture of `picture` size goes in a panel of `panel` size, in
// integer arithmetic: as wide as the panel when the picture is relatively
// wider, as tall when it is relatively taller, centred. An empty rectangle
// for a picture without pixels.
QRect skinPreviewPlacement(QSize picture, QSize panel);

// The colour the window cuts out: top-left pixel for shape mode 2,
// bottom-left for 3, none otherwise (and none for an empty picture).
std::optional<QRgb> skinPreviewKeyColour(const QImage &picture, int shapeMode);

// `picture` resampled to `target`, each of the four source pixels that feed
// a target pixel taken as `panelColour` when it has the key colour.
// A null image when either size is empty.
QImage scaleSkinPreview(const QImage &picture, QSize target, std::optional<QRgb> keyColour,
                        QRgb panelColour);

// The whole preview of a background for a panel: the scaled picture and
// where it goes. Null picture for an empty or undecodable background.
struct PlacedPreview {
    QImage image;
    QRect placement;
};
PlacedPreview skinPreviewFor(const QImage &background, int shapeMode, QSize panel,
                             QRgb panelColour);

} // namespace vp
