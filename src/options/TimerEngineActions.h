// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timer pages' test button and notices carried out by the clock's timer
// engine: the options dialog hands one of these to every timer page.
#include "options/TimerPageHost.h"

namespace vp {

class TimerEngine;

class TimerEngineActions : public TimerTester, public TimerNotices {
public:
    explicit TimerEngineActions(TimerEngine &engine) : engine_(engine) {}

    void testAction(int actionCode, const QString &fileText, bool messageChecked) override;
    void showNotice(const TimerNotice &notice) override;

private:
    TimerEngine &engine_;
};

} // namespace vp
