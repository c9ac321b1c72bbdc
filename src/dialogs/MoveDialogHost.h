// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the move dialog reads from and does to the clock window.
#include <QPoint>
#include <QRect>
#include <QString>

#include "platform/ScreenMetrics.h"
#include "settings/ClockSettings.h"

namespace vp {

class MoveDialogHost {
public:
    virtual ~MoveDialogHost() = default;

    virtual const ClockSettings &settings() const = 0;
    virtual ScreenLayout screenLayout() const = 0;
    // The clock's frame on screen (left, top, width, height).
    virtual QRect clockGeometry() const = 0;
    // Moves the clock, keeping its size. Nothing is saved here.
    virtual void moveClockTo(const QPoint &topLeft) = 0;

    // Caption "move_caption" of section "ctrls" of the language file,
    // "Move" when the key is missing; the language file is resolved first.
    virtual QString moveCaption() = 0;
    // langFontName1 and langFontHeight1 of the loaded language texts.
    virtual QString dialogFontName() const = 0;
    virtual int dialogFontHeight() const = 0;
};

} // namespace vp
