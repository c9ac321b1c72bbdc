// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace vp {

UpDown::UpDown(QWidget *parent) : QWidget(parent)
{
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    // Neither button takes focus, so clicking keeps the caret in the buddy; holding a button steps
    // repeatedly.
    up_->setFocusPolicy(Qt::NoFocus);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    down_->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setBuddy(QLineEdit *edit)
{
    // The filter moves from the old buddy to the new one, so only the current buddy's arrow keys
    // step.
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = edit;
    if (buddy_)
        buddy_->installEventFilter(this);
}

void UpDown::setRange(int minimum, int maximum)
{
    min_ = minimum;
    // A maximum below the minimum is raised to it: setRange(5, 2) gives the range 5 to 5.
    max_ = qMax(minimum, maximum);
}

void UpDown::step(int delta)
{
    if (!buddy_)
        return;
    bool ok = false;
    int value = buddy_->text().toInt(&ok);
    // Text that is not an integer counts as the minimum: with a range of 0 to 100, "abc" steps up
    // to 1.
    if (!ok)
        value = min_;
    // Stepping past either end wraps to the other.
    if (delta > 0)
        value = value >= max_ ? min_ : qMax(min_, value + 1);
    else
        value = value <= min_ ? max_ : qMin(max_, value - 1);
    // Example with a range of 0 to 100: stepping up from 100 or from 150 gives 0, up from -5 gives
    // 0, and down from 0 gives 100.
    buddy_->setText(QString::number(value));
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up) {
            stepUp();
            // Returning true keeps the arrow key from reaching the line edit.
            return true;
        }
        if (key == Qt::Key_Down) {
            stepDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // An odd height gives the lower button the extra pixel: 21 splits into 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace vp
