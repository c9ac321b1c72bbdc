// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wall-clock alarm for tests: it remembers when it was asked to ring and
// rings, or reports a changed clock, only when the test says so.
#include "platform/WallClockAlarm.h"

namespace vptest {

class FakeWallClockAlarm : public vp::WallClockAlarm {
public:
    void ringAt(qint64 epochMs) override
    {
        ringAtMs = epochMs;
        ++armings;
    }
    void ring() { emit rang(); }
    void changeClock() { emit clockChanged(); }

    qint64 ringAtMs = -1;
    int armings = 0;
};

} // namespace vptest
