// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/NumberEdit.h"

#include "dialogs/UpDown.h"
#include "options/ListTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vp {

// The default range is 0..99, with a value of 0.
NumberEdit::NumberEdit(QWidget *parent) : NumberEdit(0, 99, 0, parent) {}

NumberEdit::NumberEdit(int minimum, int maximum, int value, QWidget *parent) : QWidget(parent)
{
    edit_ = new QLineEdit(this);
    // Only digits pass by default; updateMaxLength allows a leading minus when the minimum is
    // below zero.
    edit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_));
    // The filter catches focus loss and Enter, where typed text is committed.
    edit_->installEventFilter(this);
    upDown_ = new UpDown(this);
    upDown_->setBuddy(edit_);
    upDown_->setFixedWidth(16);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(edit_);
    row->addWidget(upDown_);
    setFocusProxy(edit_);
    // Typing leaves the text alone until editing finishes; a text written
    // by the arrows or the program is committed at once.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (!edit_->hasFocus() || !edit_->isModified())
            commit();
    });
    min_ = minimum;
    // A reversed range collapses to its minimum: 5..2 becomes 5..5.
    max_ = std::max(minimum, maximum);
    upDown_->setRange(min_, max_);
    updateMaxLength();
    // lastValue_ is set before the text. The commit that setText triggers then finds no change,
    // and construction emits no valueChanged.
    lastValue_ = clampEdit(QString::number(value), min_, max_);
    edit_->setText(QString::number(lastValue_));
}

void NumberEdit::setRange(int minimum, int maximum)
{
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    upDown_->setRange(min_, max_);
    updateMaxLength();
    // Clamps the current text at once into the new range.
    commit();
}

int NumberEdit::value()
{
    commit();
    return lastValue_;
}

void NumberEdit::setValue(int value)
{
    // setText already commits through textChanged. The second commit finds nothing new, so
    // valueChanged fires at most once.
    edit_->setText(QString::number(clampEdit(QString::number(value), min_, max_)));
    commit();
}

QString NumberEdit::text() const
{
    return edit_->text();
}

void NumberEdit::commit()
{
    const int n = clampEdit(edit_->text(), min_, max_);
    const QString text = QString::number(n);
    // The rewrite is signal-blocked so that it does not re-enter commit. In 0..99, "007" becomes
    // "7", "150" becomes "99", and empty text becomes "0".
    if (edit_->text() != text) {
        const QSignalBlocker block(edit_);
        edit_->setText(text);
    }
    // Clearing the modified flag lets later writes by the arrows or the program commit at once.
    edit_->setModified(false);
    // Only a real change emits: committing "7" when the value is already 7 is silent.
    if (n != lastValue_) {
        lastValue_ = n;
        emit valueChanged(n);
    }
}

void NumberEdit::updateMaxLength()
{
    // A range below zero lets the edit take a leading minus sign (time
    // offsets, places left of or above the primary screen).
    if (auto *v = qobject_cast<QRegularExpressionValidator *>(
            const_cast<QValidator *>(edit_->validator())))
        v->setRegularExpression(
            QRegularExpression(min_ < 0 ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*")));
    // The maximum length is the wider of the two bounds as text: -720..720 gives 4, counting the
    // minus; 0..99 gives 2.
    edit_->setMaxLength(int(std::max(QString::number(max_).size(), QString::number(min_).size())));
}

bool NumberEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit_) {
        if (event->type() == QEvent::FocusOut) {
            commit();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commit();
                // Enter commits, then emits returnPressed. The event is not consumed, so the edit
                // and its parents still see it.
                emit returnPressed();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vp
