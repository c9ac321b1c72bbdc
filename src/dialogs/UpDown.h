// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pair of arrow buttons stepping the integer in a buddy line edit, with
// limits and wrap-around at either end; the buddy's Up and Down keys step
// it too.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vp {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    void setBuddy(QLineEdit *edit);
    QLineEdit *buddy() const { return buddy_; }
    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    bool wrapping() const { return true; }

public slots:
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void step(int delta);

    QLineEdit *buddy_ = nullptr;
    QToolButton *up_;
    QToolButton *down_;
    int min_ = 0;
    int max_ = 100;
};

} // namespace vp
