// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/WindowShape.h"

#include "skin/Skin.h"

#include <QImage>

#include <algorithm>
#include <optional>
#include <vector>

namespace vp {

namespace {

using Runs = std::vector<std::pair<int, int>>;

// Collects rectangles a row of runs at a time. Rows with the same runs as
// the row above only make that band taller; QRegion::setRects then takes the
// bands as they are, which keeps the region in its canonical form (so equal
// shapes compare equal) without the band merge of a union per run.
class BandBuilder {
public:
    explicit BandBuilder(int limit) : limit_(limit) {}

    // Adds rows top .. top + height - 1 with these runs. False once the
    // shape has more rectangles than the limit.
    bool addRows(const Runs &runs, int top, int height)
    {
        if (!rects_.empty() && top > 0 && runs == bandRuns_ && bandBottom_ == top - 1) {
            for (size_t i = bandFirst_; i < rects_.size(); ++i)
                rects_[i].setBottom(top + height - 1);
            bandBottom_ = top + height - 1;
            return true;
        }
        if (rects_.size() + runs.size() > size_t(limit_))
            return false;
        bandRuns_ = runs;
        bandFirst_ = rects_.size();
        bandBottom_ = top + height - 1;
        for (const auto &[from, to] : runs)
            rects_.emplace_back(from, top, to - from, height);
        return true;
    }

    QRegion region() const
    {
        QRegion region;
        region.setRects(rects_.data(), static_cast<int>(rects_.size()));
        return region;
    }

private:
    int limit_;
    std::vector<QRect> rects_;
    Runs bandRuns_;
    size_t bandFirst_ = 0;
    int bandBottom_ = -1;
};

// Runs of set cells in `cells`, each cell `cell` pixels wide, cut at `width`.
void runsOf(const std::vector<uchar> &cells, int cell, int width, Runs &runs)
{
    runs.clear();
    int start = -1;
    const int n = int(cells.size());
    for (int i = 0; i <= n; ++i) {
        const bool set = i < n && cells[i];
        if (set && start < 0) {
            start = i;
        } else if (!set && start >= 0) {
            runs.emplace_back(start * cell, std::min(i * cell, width));
            start = -1;
        }
    }
}

// The exact shape, or nothing when it has more rectangles than `limit`.
std::optional<QRegion> exactShape(const QImage &img, QRgb key, int limit)
{
    const int w = img.width();
    BandBuilder bands(limit);
    std::vector<uchar> kept(static_cast<size_t>(w));
    Runs runs;
    for (int y = 0; y < img.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            kept[size_t(x)] = (row[x] & 0xffffffu) != key;
        runsOf(kept, 1, w, runs);
        if (!bands.addRows(runs, y, 1))
            return std::nullopt;
    }
    return bands.region();
}

// Which 2 x 2 blocks of the picture hold a pixel that is not the key.
struct BlockGrid {
    int columns = 0;
    int rows = 0;
    std::vector<uchar> cells;

    uchar at(int x, int y) const
    {
        return x < columns && y < rows ? cells[size_t(y) * size_t(columns) + size_t(x)] : 0;
    }

    static BlockGrid ofPicture(const QImage &img, QRgb key)
    {
        BlockGrid g{(img.width() + 1) / 2, (img.height() + 1) / 2, {}};
        g.cells.assign(size_t(g.columns) * size_t(g.rows), 0);
        for (int y = 0; y < img.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            uchar *cells = g.cells.data() + size_t(y / 2) * size_t(g.columns);
            for (int x = 0; x < img.width(); ++x)
                cells[x / 2] |= uchar((row[x] & 0xffffffu) != key);
        }
        return g;
    }

    // Each cell of the result covers 2 x 2 cells of this grid.
    BlockGrid halved() const
    {
        BlockGrid g{(columns + 1) / 2, (rows + 1) / 2, {}};
        g.cells.resize(size_t(g.columns) * size_t(g.rows));
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.columns; ++x)
                g.cells[size_t(y) * size_t(g.columns) + size_t(x)] =
                    at(2 * x, 2 * y) | at(2 * x + 1, 2 * y) | at(2 * x, 2 * y + 1) |
                    at(2 * x + 1, 2 * y + 1);
        return g;
    }
};

// The grid's shape, each cell `block` pixels square, cut to the picture.
std::optional<QRegion> blockShape(const BlockGrid &g, int block, QSize size, int limit)
{
    BandBuilder bands(limit);
    std::vector<uchar> row(size_t(g.columns));
    Runs runs;
    for (int y = 0; y < g.rows; ++y) {
        std::copy_n(g.cells.begin() + std::ptrdiff_t(size_t(y) * size_t(g.columns)), g.columns,
                    row.begin());
        runsOf(row, block, size.width(), runs);
        const int top = y * block;
        if (!bands.addRows(runs, top, std::min(block, size.height() - top)))
            return std::nullopt;
    }
    return bands.region();
}

} // namespace

WindowShape windowShape(const QImage &background, int shapeMode, int maxRectangles)
{
    const QRect full(0, 0, background.width(), background.height());
    if (background.isNull() || !ShapeMode::cutsOutColour(shapeMode))
        return {QRegion(full), 1};
    const QImage img = background.convertToFormat(QImage::Format_RGB32);
    const QRgb key =
        img.pixel(0, shapeMode == ShapeMode::KeyTopLeft ? 0 : img.height() - 1) & 0xffffffu;
    if (auto exact = exactShape(img, key, maxRectangles))
        return {*exact, 1};
    // Coarser and coarser blocks until the shape fits; a grid of one cell is
    // at most one rectangle, so this ends.
    BlockGrid grid = BlockGrid::ofPicture(img, key);
    for (int block = 2;; block *= 2) {
        if (auto coarse = blockShape(grid, block, img.size(), maxRectangles))
            return {*coarse, block};
        if (grid.columns <= 1 && grid.rows <= 1)
            return {QRegion(full), block};
        grid = grid.halved();
    }
}

QRegion windowShapeRegion(const QImage &background, int shapeMode)
{
    return windowShape(background, shapeMode).region;
}

QRegion windowShapeRegion(const Skin &skin)
{
    return windowShapeRegion(skin.baseImages[0].source, skin.shapeMode);
}

} // namespace vp
