// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock window as the move dialog sees it: answers from fields the test
// sets, and moves its clock frame where the dialog says, noting each move.
#include "dialogs/MoveDialogHost.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace vp {

class FakeMoveHost : public MoveDialogHost {
public:
    const ClockSettings &settings() const override { return s; }
    ScreenLayout screenLayout() const override { return screens; }
    QRect clockGeometry() const override { return clock; }
    void moveClockTo(const QPoint &topLeft) override
    {
        moves << topLeft;
        clock.moveTopLeft(topLeft);
    }
    QString moveCaption() override { return caption; }
    QString dialogFontName() const override { return fontName; }
    int dialogFontHeight() const override { return fontHeight; }

    ClockSettings s;
    ScreenLayout screens;
    QRect clock{100, 100, 200, 100};
    QList<QPoint> moves;
    QString caption = QStringLiteral("Move");
    QString fontName;
    int fontHeight = 0;
};

} // namespace vp
