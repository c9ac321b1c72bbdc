#pragma once
// What the move dialog reads from and does to the clock window.
#include <QPoint>
#include <QRect>

#include "lang/LanguageTexts.h"
#include "platform/ScreenMetrics.h"
#include "settings/ClockSettings.h"
#include "settings/DataPaths.h"

namespace vp {

class MoveDialogHost {
public:
    virtual ~MoveDialogHost() = default;

    // The live settings; the dialog reads the popMove keys, taskbarPos and
    // frmTopCheck, and may replace a missing langFileName by the fallback.
    virtual ClockSettings &settings() = 0;
    // The loaded language texts (the dialog's font face and height).
    virtual const LanguageTexts &languageTexts() const = 0;
    // Where the fallback language file is looked up.
    virtual const DataPaths &dataPaths() const { return DataPaths::current(); }
    virtual ScreenLayout screenLayout() const = 0;
    // The clock's frame on screen (left, top, width, height).
    virtual QRect clockGeometry() const = 0;
    // Moves the clock, keeping its size. Nothing is saved here.
    virtual void moveClockTo(const QPoint &topLeft) = 0;
};

} // namespace vp
