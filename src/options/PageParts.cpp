// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/PageParts.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace vp {

namespace {

// Builds a frame whose one-pixel border and see-through fill come from a style sheet keyed to its
// object name, so the rule matches only this frame and not the labels (also QFrames) or other
// frames placed inside it.
QFrame *outline(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1 { border: 1px solid %2; background: transparent; }")
            .arg(name, colour.name()));
    return frame;
}

// Keeps the light frame at the dark one's place, shifted, whatever the layout does.
class ShadowFollower : public QObject {
public:
    // Parented to the dark frame, so it is deleted with it; the light frame is in no layout and is
    // placed only by this filter.
    ShadowFollower(QFrame *frame1, QFrame *frame2)
        : QObject(frame1), frame1_(frame1), frame2_(frame2)
    {
        frame1->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == frame1_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
            // Same size as the dark frame, moved 16 right and 4 down, which the holder's right and
            // bottom margins leave room for: a dark frame at (0,0) sized 200×30 puts the light one
            // at (16,4), ending at x 216 inside a holder 216 wide.
            frame2_->setGeometry(frame1_->geometry().translated(16, 4));
            // Keeps the light frame beneath the dark one, so it reads as a shadow.
            frame2_->lower();
        }
        // Never consumes the event, so the dark frame still handles its own resize and move.
        return false;
    }

private:
    QFrame *frame1_;
    QFrame *frame2_;
};

} // namespace

TitleBand makeTitleBand(QWidget *page, const QString &prefix, const QString &caption)
{
    auto *band = new QFrame(page);
    band->setObjectName(prefix + QStringLiteral("_shpTitle"));
    band->setAutoFillBackground(true);
    band->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The same grey as the other pages' bands (OptionsPage::addTitleBand).
    const QColor bandGrey(128, 128, 128);
    QPalette grey = band->palette();
    grey.setColor(QPalette::Window, bandGrey);
    // A Plain box frame is drawn in the WindowText colour, so giving it the fill grey makes the
    // outline and the fill one colour.
    grey.setColor(QPalette::WindowText, bandGrey);
    band->setPalette(grey);

    auto *label = new QLabel(caption, band);
    label->setObjectName(prefix + QStringLiteral("_lblTitle"));
    // Titles come from language files: text, never markup.
    label->setTextFormat(Qt::PlainText);
    QPalette white = label->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(white);
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 1, 8, 1);
    layout->addWidget(label);
    layout->addStretch(1);
    return {band, label};
}

PathRow makePathRow(QWidget *page, const QString &prefix)
{
    auto *holder = new QWidget(page);
    auto *frame2 = outline(holder, prefix + QStringLiteral("_shpFrame2"), QColor(224, 224, 224));
    auto *frame1 = outline(holder, prefix + QStringLiteral("_shpFrame1"), QColor(96, 96, 96));
    auto *outer = new QHBoxLayout(holder);
    // Room below and to the right for the light frame.
    outer->setContentsMargins(0, 0, 16, 4);
    outer->addWidget(frame1);
    auto *row = new QHBoxLayout(frame1);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    new ShadowFollower(frame1, frame2);
    return {holder, frame1, frame2, row};
}

} // namespace vp
