#include "app/PlaceholderFace.h"

#include "timers/ClockTime.h"

#include <QPainter>

namespace vp {

ButtonRects PlaceholderFace::buttonRects() const
{
    ButtonRects r;
    // Each strip image is 48 wide, so buttonHitRect makes 16 x 12 hit areas. They stack at x 149,
    // y 6, 18, 30 and 42, ending at x 165 inside the 170-wide face.
    const QSize strip(48, 12);
    r[int(SkinButtonId::Exit)] = buttonHitRect({149, 6}, strip);
    r[int(SkinButtonId::Minimise)] = buttonHitRect({149, 18}, strip);
    r[int(SkinButtonId::Lock)] = buttonHitRect({149, 30}, strip);
    r[int(SkinButtonId::Option)] = buttonHitRect({149, 42}, strip);
    return r;
}

QImage PlaceholderFace::compose(const FaceFrameInput &in)
{
    QImage img(backgroundSize(), QImage::Format_RGB32);
    img.fill(QColor(32, 40, 48));
    QPainter p(&img);
    p.setPen(QColor(200, 200, 200));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    const ButtonRects rects = buttonRects();
    for (int i = 0; i < kSkinButtonCount; ++i) {
        if (!rects[i])
            continue;
        // Pressed draws dark and hover light; a strip without the pointer draws mid grey.
        const ButtonFrame f = in.buttons.frameAt(i, in.pointer);
        p.fillRect(*rects[i], f == ButtonFrame::Pressed ? QColor(90, 90, 90)
                              : f == ButtonFrame::Hover ? QColor(230, 230, 230)
                                                        : QColor(170, 170, 170));
    }
    const ClockTime &t = in.time;
    QFont font = p.font();
    font.setPixelSize(30);
    p.setFont(font);
    p.drawText(QRect(8, 8, 136, 44), Qt::AlignCenter,
               QStringLiteral("%1:%2").arg(t.hour).arg(t.minute, 2, 10, QLatin1Char('0')));
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRect(8, 58, 136, 18), Qt::AlignCenter,
               QStringLiteral("%1/%2").arg(t.month).arg(t.day));
    return img;
}

} // namespace vp
