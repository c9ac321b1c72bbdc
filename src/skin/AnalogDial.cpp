// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/AnalogDial.h"

#include "skin/DialGeometry.h"
#include "skin/DialSprites.h"
#include "skin/Skin.h"
#include "timers/ClockTime.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QScopeGuard>

#include <array>
#include <cmath>

namespace vp {

namespace {

// Thrown when a field of a dial string cannot be used; ends this dial and the
// later ones.
struct DialFailure {};

double need(std::optional<double> v)
{
    if (!v || !std::isfinite(*v))
        throw DialFailure{};
    return *v;
}

// A point no picture reaches: far inside int, far outside any face.
constexpr double PointLimit = 1 << 24;

QPoint truncated(const QPointF &p)
{
    // A dial placed or sized past any picture would give a point no int
    // holds; such a dial is not drawn.
    if (!(std::abs(p.x()) <= PointLimit && std::abs(p.y()) <= PointLimit))
        throw DialFailure{};
    return {static_cast<int>(std::trunc(p.x())), static_cast<int>(std::trunc(p.y()))};
}

QRectF pointsBox(const QPolygon &poly)
{
    const QRect r = poly.boundingRect();
    return QRectF(r.left(), r.top(), r.width(), r.height());
}

class DialPainter {
public:
    // With `sprites`, every part but the first dial's slow hands is laid over
    // the frame as a sprite.
    DialPainter(QPainter &painter, const Skin &skin, int dial, const ClockTime &t, bool smooth,
                TouchedArea &touched, DialSprites *sprites = nullptr)
        : frame_(painter), p_(&painter), skin_(skin), d_(dial), smooth_(smooth), outer_(touched),
          touched_(&touched), sprites_(sprites)
    {
        const AnalogDial &dialSkin = skin.dials[dial];
        rect_ =
            QRectF(dialSkin.pos.x(), dialSkin.pos.y(), skin.dialWidth[dial], skin.dialHeight[dial]);
        centre_ = QPointF(rect_.x() + rect_.width() * 0.5, rect_.y() + rect_.height() * 0.5);
        for (int h = 0; h < 3; ++h)
            angles_[h] = handAngle(static_cast<DialHand>(h), t, smooth);
    }

    // The hour and minute hands, under everything else of the dial.
    void paintSlowHands() { paintHands(DialSpecReader(skin_.dials[d_].handSpec), 0, 4); }

    // The seconds hand, then the caps, marks and pictures over all hands.
    void paintRest()
    {
        const AnalogDial &dialSkin = skin_.dials[d_];
        paintHands(DialSpecReader(dialSkin.handSpec), 4, 6);
        paintCaps(DialSpecReader(dialSkin.capSpec));
        paintMarks(DialSpecReader(dialSkin.markSpec));
        paintPictures(DialSpecReader(dialSkin.pictureSpec));
    }

private:
    // Slots of the parts in a sprite's key.
    enum : int { HandSlots = 0, CapSlots = 10, MarkSlots = 20, PictureSlots = 30 };

    // One part of the dial, drawn by `draw` straight onto the frame, or
    // through its sprite; `hand` is the hand it moves with, -1 for none.
    template <typename Draw> void part(int slot, int hand, Draw &&draw)
    {
        if (!sprites_) {
            draw();
            return;
        }
        const HandAngle angle = hand < 0 ? HandAngle{} : angles_[hand];
        const DialPartKey key{d_, slot * 2 + (angle.quarterTurn ? 1 : 0), angle.degrees};
        // Smoothly moving minute and seconds hands hardly come back to an angle.
        const bool keep = hand <= 0 || !smooth_;
        sprites_->lay(frame_, frameSize(), key, keep, *touched_,
                      [&](QPainter &p, TouchedArea &area) {
                          p_ = &p;
                          touched_ = &area;
                          const auto back = qScopeGuard([&] {
                              p_ = &frame_;
                              touched_ = &outer_;
                          });
                          draw();
                      });
    }

    QSize frameSize() const
    {
        const QPaintDevice *device = frame_.device();
        return device ? QSize(device->width(), device->height()) : QSize();
    }

    QColor colour(int block, int element) const
    {
        auto c = [&](int channel) {
            return skin_.dialColours[Skin::dialColourIndex(d_, block, element, channel)] & 0xff;
        };
        return QColor(c(0), c(1), c(2));
    }

    // The anti-aliased renderer puts pixel centres on whole coordinates, as
    // the skins' authors drew against; Qt puts them on halves.
    void beginSmooth()
    {
        p_->save();
        p_->setRenderHint(QPainter::Antialiasing, true);
        p_->translate(0.5, 0.5);
    }
    void end() { p_->restore(); }

    // Hands `from` to `to` - 1 in the hand string's order: hour, its tail, minute,
    // its tail, second, its tail.
    void paintHands(const DialSpecReader &fields, int from, int to)
    {
        for (int k = from; k < to; ++k) {
            const int at = 12 * k + 1;
            if (!fields.flag(at, u'1'))
                continue;
            part(HandSlots + k, k / 2, [&] { paintHand(fields, k); });
        }
    }

    void paintHand(const DialSpecReader &fields, int k)
    {
        const int at = 12 * k + 1;
        const bool outlineOnly = fields.flag(at + 1, u'2');
        const QChar shape = fields.at(at + 2);
        const double penWidth = need(fields.number(at + 3)) + 0.5;
        const double r = need(fields.number(at + 5));
        const double q = need(fields.ratio(at + 7, at + 9));
        const int hand = k / 2;
        HandAngle angle = angles_[hand];
        if (k % 2 == 1)
            angle.degrees += 180.0;
        const QPointF tip = handTip(rect_, q, angle);
        const double a = angle.degrees;
        const QColor outline = colour(0, hand);
        const QColor fill = colour(1, hand);
        if (shape == u'1') {
            beginSmooth();
            QPen pen(outline, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
            touched_->add(QRectF(centre_, tip), penWidth / 2);
            p_->setPen(pen);
            p_->drawLine(centre_, tip);
            end();
            return;
        }
        QPolygon poly;
        const QPointF c = centre_;
        if (shape == u'2') {
            poly << truncated(tip) << truncated(sideOffset(c, r, a, +1))
                 << truncated(sideOffset(c, r, a, -1));
        } else if (shape == u'3') {
            poly << truncated(c) << truncated(sideOffset(tip, r, a, +1))
                 << truncated(sideOffset(tip, r, a, -1));
        } else if (shape == u'4' || shape == u'5') {
            const QPointF mid = c + (tip - c) / (shape == u'4' ? 2.0 : 4.0);
            poly << truncated(c) << truncated(sideOffset(mid, r, a, +1)) << truncated(tip)
                 << truncated(sideOffset(mid, r, a, -1));
        } else {
            return;
        }
        smoothPolygon(poly, outlineOnly, fill, outline, penWidth);
    }

    void smoothPolygon(const QPolygon &poly, bool outlineOnly, const QColor &fill,
                       const QColor &outline, double penWidth)
    {
        // A mitred corner reaches out up to the pen's miter limit (2) times its width.
        touched_->add(pointsBox(poly), 2 * penWidth);
        beginSmooth();
        if (!outlineOnly) {
            p_->setPen(Qt::NoPen);
            p_->setBrush(fill);
            p_->drawPolygon(poly);
        }
        p_->setPen(QPen(outline, penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p_->setBrush(Qt::NoBrush);
        p_->drawPolygon(poly);
        end();
    }

    void smoothEllipse(const QRectF &box, bool outlineOnly, const QColor &fill,
                       const QColor &outline)
    {
        touched_->add(box, 0.5);
        beginSmooth();
        if (!outlineOnly) {
            p_->setPen(Qt::NoPen);
            p_->setBrush(fill);
            p_->drawEllipse(box);
        }
        p_->setPen(QPen(outline, 1.0));
        p_->setBrush(Qt::NoBrush);
        p_->drawEllipse(box);
        end();
    }

    void paintCaps(const DialSpecReader &fields)
    {
        for (int k = 0; k < 3; ++k) {
            const int at = 5 * k + 1;
            if (!fields.flag(at, u'1'))
                continue;
            // Caps sit still whatever the time.
            part(CapSlots + k, -1, [&] {
                const double d = need(fields.number(at + 2));
                smoothEllipse(QRectF(centre_.x() - d / 2, centre_.y() - d / 2, d, d),
                              fields.flag(at + 1, u'2'), colour(3, k), colour(2, k));
            });
        }
    }

    void paintMarks(const DialSpecReader &fields)
    {
        for (int k = 0; k < 3; ++k) {
            const int at = 11 * k + 1;
            if (!fields.flag(at, u'1'))
                continue;
            part(MarkSlots + k, k, [&] { paintMark(fields, k); });
        }
    }

    void paintMark(const DialSpecReader &fields, int k)
    {
        const int at = 11 * k + 1;
        const QChar side = fields.at(at + 3);
        if (side != u'0' && side != u'1')
            return;
        const bool outlineOnly = fields.flag(at + 1, u'2');
        const QChar shape = fields.at(at + 2);
        const double d = need(fields.number(at + 4));
        const double q = need(fields.ratio(at + 6, at + 8));
        const double theta = angles_[k].degrees;
        const QPointF centre = pointOnDial(rect_, q, side == u'0' ? theta : theta + 180.0);
        const double rho = d / 2.0;
        auto vertex = [&](double beta) {
            return truncated(QPointF(centre.x() + rho * sinDegrees(theta + beta),
                                     centre.y() - rho * cosDegrees(theta + beta)));
        };
        const QColor outline = colour(4, k);
        const QColor fill = colour(5, k);
        if (shape == u'1') {
            smoothEllipse(QRectF(centre.x() - rho, centre.y() - rho, d, d), outlineOnly, fill,
                          outline);
        } else if (shape == u'2') {
            smoothPolygon(QPolygon{vertex(0), vertex(120), vertex(240)}, outlineOnly, fill, outline,
                          1.0);
        } else if (shape == u'5') {
            smoothPolygon(QPolygon{vertex(0), vertex(90), vertex(180), vertex(270)}, outlineOnly,
                          fill, outline, 1.0);
        } else if (shape == u'3') {
            rasterPolygon(QPolygon{vertex(60), vertex(180), vertex(300)});
        } else if (shape == u'4') {
            rasterPolygon(QPolygon{vertex(45), vertex(135), vertex(225), vertex(315)});
        }
    }

    // The frame's plain canvas: default black 1-pixel pen, white brush, no
    // smoothing, whatever the mark's colours say.
    void rasterPolygon(const QPolygon &poly)
    {
        touched_->add(pointsBox(poly), 1.0);
        p_->save();
        p_->setRenderHint(QPainter::Antialiasing, false);
        p_->setPen(QPen(Qt::black, 0));
        p_->setBrush(Qt::white);
        p_->drawPolygon(poly);
        p_->restore();
    }

    void paintPictures(const DialSpecReader &fields)
    {
        for (int k = 0; k < 3; ++k) {
            const int at = 8 * k + 1;
            if (!fields.flag(at, u'1'))
                continue;
            part(PictureSlots + k, k, [&] { paintPicture(fields, k); });
        }
    }

    void paintPicture(const DialSpecReader &fields, int k)
    {
        const int at = 8 * k + 1;
        const QChar which = fields.at(at + 1);
        if (which < u'1' || which > u'3')
            return;
        const QImage &picture = skin_.handPictures[which.unicode() - u'1'];
        const double q = need(fields.ratio(at + 3, at + 5));
        if (picture.isNull())
            return;
        const double theta = angles_[k].degrees;
        const QPointF centre =
            pointOnDial(rect_, q, fields.flag(at + 2, u'0') ? theta : theta + 180.0);
        const QPoint corner = truncated(
            QPointF(centre.x() - picture.width() / 2.0, centre.y() - picture.height() / 2.0));
        touched_->add(QRectF(corner, QSizeF(picture.size())), 0.0);
        p_->drawImage(corner, keyedPicture(picture));
    }

    // Transparent where a pixel has the colour of the picture's bottom-left pixel.
    static QImage keyedPicture(const QImage &picture)
    {
        QImage out = picture.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = out.pixel(0, out.height() - 1) | 0xff000000u;
        for (int y = 0; y < out.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                row[x] = (row[x] | 0xff000000u) == key ? 0u : (row[x] | 0xff000000u);
        }
        return out;
    }

    QPainter &frame_;
    // Where the part being drawn goes: the frame, or a sprite's canvas.
    QPainter *p_;
    const Skin &skin_;
    int d_;
    bool smooth_;
    TouchedArea &outer_;
    TouchedArea *touched_;
    DialSprites *sprites_;
    QRectF rect_;
    QPointF centre_;
    std::array<HandAngle, 3> angles_;
};

} // namespace

namespace {

bool dialShown(const Skin &skin, int dial, CountdownState cd)
{
    const int mode = skin.dials[dial].drawMode;
    return DrawMode::isDrawn(mode) && !(DrawMode::hidesForCountdown(mode) && countdownShowing(cd));
}

} // namespace

int firstShownDial(const Skin &skin, CountdownState cd)
{
    for (int d = 0; d < Skin::DialCount; ++d) {
        if (dialShown(skin, d, cd))
            return d;
    }
    return Skin::DialCount;
}

DialPass drawSlowDialLayer(QImage &frame, const Skin &skin, const ClockTime &t, CountdownState cd,
                           bool smoothHands)
{
    const int d = firstShownDial(skin, cd);
    if (frame.isNull() || d == Skin::DialCount)
        return DialPass::Drawn;
    QPainter painter(&frame);
    TouchedArea touched;
    try {
        DialPainter(painter, skin, d, t, smoothHands, touched).paintSlowHands();
    } catch (const DialFailure &) {
        return DialPass::Failed;
    }
    return DialPass::Drawn;
}

bool drawQuickDialLayer(QImage &frame, const Skin &skin, const ClockTime &t, CountdownState cd,
                        bool smoothHands, QRect *touchedArea, DialSprites *sprites)
{
    // Drawn through sprites whether they are kept or not, so that a frame
    // drawn whole has the very pixels of one composed a layer at a time.
    DialSprites ownSprites;
    if (!sprites)
        sprites = &ownSprites;
    TouchedArea touched;
    const auto report = [&] {
        if (touchedArea)
            *touchedArea = touched.within(frame.size());
    };
    const int first = firstShownDial(skin, cd);
    if (frame.isNull() || first == Skin::DialCount) {
        report();
        return true;
    }
    QPainter painter(&frame);
    for (int d = first; d < Skin::DialCount; ++d) {
        if (!dialShown(skin, d, cd))
            continue;
        try {
            DialPainter dial(painter, skin, d, t, smoothHands, touched, sprites);
            if (d != first)
                dial.paintSlowHands();
            dial.paintRest();
        } catch (const DialFailure &) {
            report();
            return false;
        }
    }
    report();
    return true;
}

bool drawAnalogDials(QImage &frame, const Skin &skin, const ClockTime &t, CountdownState cd,
                     bool smoothHands)
{
    if (drawSlowDialLayer(frame, skin, t, cd, smoothHands) == DialPass::Failed)
        return false;
    return drawQuickDialLayer(frame, skin, t, cd, smoothHands);
}

} // namespace vp
