// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the timer engine asks of the clock window: the message window, the
// clock's own window state and its skin. ClockHosts implements it for the
// running clock; tests use RecordingTimerHost from tests/fakes.
#include "timers/MessageTexts.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vp {

class TimerHost {
public:
    virtual ~TimerHost() = default;

    // Brings the message window to the top (top-most, neither moved nor
    // resized) and shows it, not modal, with these texts. Layout runs when
    // it goes from hidden to shown.
    virtual void showMessageWindow(const MessageTexts &texts) = 0;
    virtual void closeMessageWindow() = 0;
    // Whether the message window is open (a message the user has not closed).
    virtual bool messageWindowShown() const = 0;
    // Whether the clock is shown normally (not minimised to the taskbar or tray).
    virtual bool clockShownNormally() const = 0;
    virtual void minimiseClock() = 0;
    // The whole skin change of the skin action: remember the file as the
    // main skin, load it (built-in skin and an empty name when it fails),
    // resize, reshape, recolour and redraw the clock.
    virtual void applySkinFile(const QString &path) = 0;
};

} // namespace vp
