// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock window as a screen reader sees it: a clock whose name is the
// time it shows (and the quick countdown while that is shown), with the
// skin's buttons as buttons that can be pressed. Everything is read when
// the reader asks; nothing here makes the clock tick more often.
#include <QAccessibleWidget>
#include <QHash>

namespace vp {

class Tfrm_main;

class ClockAccessible : public QAccessibleWidget {
public:
    explicit ClockAccessible(Tfrm_main *window);
    ~ClockAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    Tfrm_main *clock() const;

private:
    // The skin's buttons that are on the face, in button order.
    QList<int> shownButtons() const;

    mutable QHash<int, QAccessible::Id> buttons_;
};

// Installs the factory that gives the clock window its interface. Harmless
// to call more than once.
void installClockAccessibility();

} // namespace vp
