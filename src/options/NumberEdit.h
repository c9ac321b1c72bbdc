// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole-number edit with arrow buttons. Typing is free (digits only); the
// text is brought into range when editing finishes (focus leaves, Enter) or
// whenever the value is read, never per keystroke, so typing "2025" into a
// 1000..9999 edit is not turned into 1000 at the "2".
#include <QWidget>

class QLineEdit;

namespace vp {

class UpDown;

class NumberEdit : public QWidget {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget *parent = nullptr);
    NumberEdit(int minimum, int maximum, int value, QWidget *parent = nullptr);

    // The current text is clamped into the new range right away, so a lower
    // maximum never leaves a value above it.
    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }

    // Clamps the text first: what is read is always in range.
    int value();
    void setValue(int value);
    // The text as typed, without clamping.
    QString text() const;
    // Brings the text into range (clampEdit) and reports a changed value.
    void commit();

    QLineEdit *lineEdit() const { return edit_; }
    UpDown *upDown() const { return upDown_; }

signals:
    // After a commit or a step that changed the value.
    void valueChanged(int value);
    // Enter was pressed in the edit (after the commit).
    void returnPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateMaxLength();

    QLineEdit *edit_;
    UpDown *upDown_;
    int min_ = 0;
    int max_ = 99;
    int lastValue_ = 0;
};

} // namespace vp
