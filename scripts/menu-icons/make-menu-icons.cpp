// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the sixteen 16x16 pictures of the clock's pop-up menu and writes
// them as resources/menu_NN_name.png. Run through make-menu-icons.sh.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

// Shared outline and fill colours: the grey ink and fill mark the "off" variants of play, pause
// and stop.
const QColor kInk(0x33, 0x33, 0x33);
const QColor kGreyInk(0x9a, 0x9a, 0x9a);
const QColor kGreyFill(0xc8, 0xc8, 0xc8);

// Round caps and joins, 1 pixel wide by default; with a 1-pixel pen, the x.5 coordinates used
// below centre each outline on pixel centres.
QPen pen(const QColor &c, qreal w = 1.0)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a 2 × 2 grid of rounded squares 5.5 pixels wide at origins 1 and 9, each outlined in its
// own fill darkened by 150.
void launcher(QPainter &p)
{
    const QColor fills[] = {QColor(0x3b, 0x7d, 0xd8), QColor(0x2e, 0xa0, 0x5a),
                            QColor(0xe8, 0x9a, 0x1c), QColor(0xd0, 0x45, 0x45)};
    int i = 0;
    // i counts 0 to 3 row by row, picking each square's colour.
    for (int y : {1, 9})
        for (int x : {1, 9}) {
            p.setPen(pen(fills[i].darker(150)));
            p.setBrush(fills[i++]);
            p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, 5.5, 5.5), 1.2, 1.2);
        }
}

// A board, an inset sheet of paper, a clip over the top edge and three lines of text.
void clipboard(QPainter &p)
{
    p.setPen(pen(QColor(0x7a, 0x50, 0x28)));
    p.setBrush(QColor(0xb9, 0x82, 0x4a));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 13), 1.5, 1.5);
    p.setPen(pen(kGreyInk));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 4.5, 7, 9));
    p.setPen(pen(kInk));
    p.setBrush(QColor(0x9a, 0x9a, 0xa8));
    p.drawRoundedRect(QRectF(5.5, 0.5, 5, 3), 1, 1);
    p.setPen(pen(QColor(0x7a, 0x7a, 0x7a)));
    for (qreal y : {7.5, 9.5, 11.5})
        p.drawLine(QPointF(6, y), QPointF(10, y));
}

// dir is the unit direction the arrow points and side is dir turned 90°; for tip (8, 0.5) and dir
// (0, −1), side is (1, 0) and the base corners fall at (10.5, 3.5) and (5.5, 3.5).
void arrowHead(QPainterPath &path, QPointF tip, QPointF dir)
{
    const QPointF side(-dir.y(), dir.x());
    path.moveTo(tip);
    path.lineTo(tip - dir * 3 + side * 2.5);
    path.lineTo(tip - dir * 3 - side * 2.5);
    path.closeSubpath();
}

void move(QPainter &p)
{
    p.setPen(pen(QColor(0x2a, 0x5d, 0xa8), 1.6));
    // The shafts stop at 3 and 13, leaving the last few pixels at each end for the heads.
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
    QPainterPath heads;
    arrowHead(heads, {8, 0.5}, {0, -1});
    arrowHead(heads, {8, 15.5}, {0, 1});
    arrowHead(heads, {0.5, 8}, {-1, 0});
    arrowHead(heads, {15.5, 8}, {1, 0});
    // The heads are filled without a pen, so they keep their exact triangle shape.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x5d, 0xa8));
    p.drawPath(heads);
}

// A window outline with a coloured title strip across its top 2 pixels and a bar near the bottom.
void minimum(QPainter &p)
{
    p.setPen(pen(kInk));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(QColor(0x3b, 0x7d, 0xd8));
    p.drawRect(QRectF(1.5, 2.5, 13, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(4, 10, 8, 2));
}

// The "on" and "off" variants have the same shape; only the pen and brush colours change, here and
// in pause and stop.
void play(QPainter &p, bool on)
{
    QPainterPath tri;
    tri.moveTo(4.5, 2.5);
    tri.lineTo(13.5, 8);
    tri.lineTo(4.5, 13.5);
    tri.closeSubpath();
    p.setPen(pen(on ? QColor(0x1c, 0x7a, 0x3a) : kGreyInk));
    p.setBrush(on ? QColor(0x34, 0xb0, 0x5a) : kGreyFill);
    p.drawPath(tri);
}

void pause(QPainter &p, bool on)
{
    p.setPen(pen(on ? QColor(0x1f, 0x4f, 0x96) : kGreyInk));
    p.setBrush(on ? QColor(0x3b, 0x7d, 0xd8) : kGreyFill);
    p.drawRect(QRectF(3.5, 2.5, 3, 11));
    p.drawRect(QRectF(9.5, 2.5, 3, 11));
}

void stop(QPainter &p, bool on)
{
    p.setPen(pen(on ? QColor(0x96, 0x22, 0x22) : kGreyInk));
    p.setBrush(on ? QColor(0xd8, 0x3b, 0x3b) : kGreyFill);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 1.5, 1.5);
}

// A grey window behind and a front window offset up and to the right; when set, the front one is
// coloured and gets a white up arrow with its shaft from y 9 to 5 and its head tip at y 3.
void top(QPainter &p, bool set)
{
    p.setPen(pen(kGreyInk));
    p.setBrush(QColor(0xe6, 0xe6, 0xe6));
    p.drawRect(QRectF(0.5, 5.5, 9, 9));
    p.setPen(pen(set ? QColor(0xa8, 0x5a, 0x10) : kInk));
    p.setBrush(set ? QColor(0xf0, 0x9a, 0x2a) : Qt::white);
    p.drawRect(QRectF(5.5, 1.5, 9, 9));
    if (set) {
        QPainterPath up;
        arrowHead(up, {10, 3}, {0, -1});
        p.setPen(pen(Qt::white, 1.4));
        p.drawLine(QPointF(10, 5), QPointF(10, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(up);
    }
}

void padlock(QPainter &p, bool locked)
{
    const QColor body = locked ? QColor(0xd9, 0xa4, 0x1e) : QColor(0xe8, 0xc8, 0x70);
    p.setPen(pen(QColor(0x55, 0x55, 0x5a), 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    const qreal right = locked ? 11.5 : 11.5;
    shackle.moveTo(4.5, 8);
    shackle.lineTo(4.5, 5);
    // The rectangle centres the arc at (8, 4.5) with radius 3.5; starting at 180° and sweeping
    // −180° carries it over the top from the left leg to x 11.5.
    shackle.arcTo(QRectF(4.5, 1, 7, 7), 180, -180);
    // When locked, the right leg comes down to 8 into the body; when unlocked it stops at 5.5 and
    // the whole shackle is lifted 1.5 pixels.
    shackle.lineTo(right, locked ? 8 : 5.5);
    if (!locked)
        shackle.translate(0, -1.5);
    p.drawPath(shackle);
    p.setPen(pen(body.darker(160)));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2.5, 7.5, 11, 8), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(body.darker(200));
    // A keyhole: a small dark circle with a slot below it.
    p.drawEllipse(QRectF(7, 10, 2, 2));
    p.drawRect(QRectF(7.5, 11, 1, 2.5));
}

void option(QPainter &p)
{
    QPainterPath gear;
    const QPointF c(8, 8);
    // Each of the 16 half-steps of pi / 8 adds two points at one radius, alternating 7.3 for a
    // tooth and 5.3 for a gap; with the −pi / 16 offset, step 0 runs from about −11.25° to 11.23°,
    // and the 0.999 keeps its end just short of the next step's start.
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal r = (i % 2 == 0) ? 7.3 : 5.3;
        for (int k = 0; k < 2; ++k) {
            const qreal a = (i + k * 0.999) * M_PI / teeth - M_PI / (teeth * 2);
            const QPointF pt = c + QPointF(qCos(a) * r, qSin(a) * r);
            if (i == 0 && k == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
    }
    gear.closeSubpath();
    gear.addEllipse(c, 2.2, 2.2);
    // With odd-even filling, the circle added at the centre becomes a hole in the gear.
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(pen(QColor(0x44, 0x4a, 0x55)));
    p.setBrush(QColor(0x8a, 0x94, 0xa4));
    p.drawPath(gear);
}

void exitIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x3a, 0x3a));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(pen(Qt::white, 1.8));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree: the arc starts at 120° and spans 300°, ending
    // at 60°, which leaves a gap at the top where the vertical line from y 3 to 8 sits.
    p.drawArc(QRectF(4, 4.5, 8, 8), 120 * 16, 300 * 16);
    p.drawLine(QPointF(8, 3), QPointF(8, 8));
}

} // namespace

int main(int argc, char **argv)
{
    // QGuiApplication takes Qt's own options out of argc and argv before argv[1] is read as the
    // output folder.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-menu-icons OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The position in this table becomes the NN in each file name, so reordering entries renames
    // the files.
    const std::pair<const char *, std::function<void(QPainter &)>> icons[] = {
        {"launcher", launcher},
        {"clipboard", clipboard},
        {"move", move},
        {"minimum", minimum},
        {"start_on", [](QPainter &p) { play(p, true); }},
        {"start_off", [](QPainter &p) { play(p, false); }},
        {"pause_on", [](QPainter &p) { pause(p, true); }},
        {"pause_off", [](QPainter &p) { pause(p, false); }},
        {"stop_on", [](QPainter &p) { stop(p, true); }},
        {"stop_off", [](QPainter &p) { stop(p, false); }},
        {"top_set", [](QPainter &p) { top(p, true); }},
        {"top_clear", [](QPainter &p) { top(p, false); }},
        {"locked", [](QPainter &p) { padlock(p, true); }},
        {"unlocked", [](QPainter &p) { padlock(p, false); }},
        {"option", option},
        {"exit", exitIcon},
    };
    int index = 0;
    for (const auto &[name, draw] : icons) {
        // Each icon is drawn antialiased onto a transparent premultiplied image and converted to
        // straight ARGB32 only when it is saved.
        QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        p.end();
        // The index is padded to two digits, so the fifth entry (index 4) is written as
        // menu_04_start_on.png.
        const QString file = out.filePath(QStringLiteral("menu_%1_%2.png")
                                              .arg(index++, 2, 10, QLatin1Char('0'))
                                              .arg(QLatin1String(name)));
        // The first failed write stops the program with status 1; files already written stay in
        // place.
        if (!img.convertToFormat(QImage::Format_ARGB32).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
