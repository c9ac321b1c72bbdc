// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TimerEngineActions.h"

#include "timers/TimerEngine.h"

namespace vp {

// Forwards the test to the engine unchanged.
void TimerEngineActions::testAction(int actionCode, const QString &fileText, bool messageChecked)
{
    engine_.testAction(actionCode, fileText, messageChecked);
}

// Unpacks the notice's three lines, caption and icon, in that order, into the engine's call.
void TimerEngineActions::showNotice(const TimerNotice &notice)
{
    engine_.showNotice(notice.line1, notice.line2, notice.line3, notice.caption, notice.icon);
}

} // namespace vp
