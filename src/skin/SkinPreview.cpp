// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinPreview.h"

#include <cmath>

namespace vp {

// Works in qint64 so the products of two int sizes cannot overflow. For a 200×100 picture in a
// 100×100 panel, a = 200 and b = 50; the panel is narrower than a, so the result is 100×50 at (0,
// 25).
QRect skinPreviewPlacement(QSize picture, QSize panel)
{
    const qint64 w = picture.width(), h = picture.height();
    const qint64 pw = panel.width(), ph = panel.height();
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return QRect();
    const qint64 a = w * ph / h; // width when as tall as the panel
    const qint64 b = h * pw / w; // height when as wide as the panel
    qint64 tw = pw, th = ph;
    // pw < a means the picture, scaled to the panel's height, would be too wide; when neither test
    // holds, the aspect ratios match within integer division and the whole panel is used.
    if (pw < a)
        th = b;
    else if (ph < b)
        tw = a;
    // Integer division can round a thin side to zero (a 10000×1 picture in a 100×100 panel gives b
    // = 0), which yields no placement rather than a zero-height picture.
    if (tw <= 0 || th <= 0)
        return QRect();
    return QRect(int((pw - tw) / 2), int((ph - th) / 2), int(tw), int(th));
}

std::optional<QRgb> skinPreviewKeyColour(const QImage &picture, int shapeMode)
{
    if (picture.isNull())
        return std::nullopt;
    // Alpha is forced opaque so the colour compares equal to the pixels scaleSkinPreview reads,
    // which are made opaque the same way.
    if (shapeMode == 2)
        return picture.pixel(0, 0) | 0xff000000u;
    if (shapeMode == 3)
        return picture.pixel(0, picture.height() - 1) | 0xff000000u;
    return std::nullopt;
}

QImage scaleSkinPreview(const QImage &picture, QSize target, std::optional<QRgb> keyColour,
                        QRgb panelColour)
{
    if (picture.isNull() || target.isEmpty())
        return QImage();
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    const int w = src.width(), h = src.height();
    const int tw = target.width(), th = target.height();
    QImage out(target, QImage::Format_RGB32);
    // Key-coloured pixels are replaced before blending, so the edges of the cut-out shade towards
    // the panel colour and not towards the key colour.
    auto at = [&](int x, int y) {
        const QRgb p = src.pixel(x, y) | 0xff000000u;
        return keyColour && p == *keyColour ? panelColour : p;
    };
    auto blend = [](double p00, double p10, double p01, double p11, double fx, double fy) {
        const double top = p00 * (1 - fx) + p10 * fx;
        const double bottom = p01 * (1 - fx) + p11 * fx;
        // Adding 0.5 and truncating rounds the non-negative channel value to nearest, halves up.
        return int(std::trunc(top * (1 - fy) + bottom * fy + 0.5));
    };
    for (int y = 0; y < th; ++y) {
        // The sample position is y·h/th with no half-pixel offset: halving 200 rows to 100 samples
        // rows 0, 2, 4… with fy = 0. On the last source row y1 repeats y0.
        const double sy = double(y) * h / th;
        const int y0 = qMin(int(sy), h - 1);
        const double fy = sy - int(sy);
        const int y1 = y0 + 1 < h ? y0 + 1 : y0;
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < tw; ++x) {
            const double sx = double(x) * w / tw;
            const int x0 = qMin(int(sx), w - 1);
            const double fx = sx - int(sx);
            const int x1 = x0 + 1 < w ? x0 + 1 : x0;
            const QRgb p00 = at(x0, y0), p10 = at(x1, y0), p01 = at(x0, y1), p11 = at(x1, y1);
            line[x] = qRgb(blend(qRed(p00), qRed(p10), qRed(p01), qRed(p11), fx, fy),
                           blend(qGreen(p00), qGreen(p10), qGreen(p01), qGreen(p11), fx, fy),
                           blend(qBlue(p00), qBlue(p10), qBlue(p01), qBlue(p11), fx, fy));
        }
    }
    return out;
}

PlacedPreview skinPreviewFor(const QImage &background, int shapeMode, QSize panel, QRgb panelColour)
{
    const QRect place = skinPreviewPlacement(background.size(), panel);
    if (place.isEmpty())
        return {};
    return {scaleSkinPreview(background, place.size(), skinPreviewKeyColour(background, shapeMode),
                             panelColour),
            place};
}

} // namespace vp
