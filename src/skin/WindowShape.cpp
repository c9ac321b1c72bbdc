#include "skin/WindowShape.h"

#include "skin/Skin.h"

#include <QImage>
#include <vector>

namespace vp {

QRegion windowShapeRegion(const QImage &background, int shapeMode)
{
    const QRect full(0, 0, background.width(), background.height());
    if (background.isNull() || !ShapeMode::cutsOutColour(shapeMode))
        return QRegion(full);
    const QImage img = background.convertToFormat(QImage::Format_RGB32);
    const int w = img.width();
    const QRgb key =
        img.pixel(0, shapeMode == ShapeMode::KeyTopLeft ? 0 : img.height() - 1) & 0xffffffu;
    // Rows with the same runs as the row above only make that band taller;
    // QRegion::setRects then takes the bands as they are, which keeps the
    // region in its canonical form (so equal shapes compare equal) without
    // the band merge of a union per run.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> bandRuns, rowRuns;
    size_t bandFirst = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        rowRuns.clear();
        int start = -1;
        for (int x = 0; x < w; ++x) {
            const bool isKey = (row[x] & 0xffffffu) == key;
            if (!isKey && start < 0) {
                start = x;
            } else if (isKey && start >= 0) {
                rowRuns.emplace_back(start, x);
                start = -1;
            }
        }
        if (start >= 0)
            rowRuns.emplace_back(start, w);
        if (y > 0 && rowRuns == bandRuns) {
            for (size_t i = bandFirst; i < rects.size(); ++i)
                rects[i].setBottom(y);
            continue;
        }
        bandRuns = rowRuns;
        bandFirst = rects.size();
        for (const auto &[from, to] : rowRuns)
            rects.emplace_back(from, y, to - from, 1);
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
QRegion windowShapeRegion(const Skin &skin)
{
    return windowShapeRegion(skin.baseImages[0].source, skin.shapeMode);
}

} // namespace vp
