// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wakes the program at a time of the system's wall clock, also when that
// time passed while the machine was suspended, and tells it when the wall
// clock or the local time zone was changed. A timer on a monotonic clock
// knows neither: it stops while the machine sleeps and does not notice the
// clock being set.
#include <QObject>

namespace vp {

class WallClockAlarm : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Rings once at `epochMs` (milliseconds since 1970, UTC), or at once
    // when that has passed; replaces the time given before.
    virtual void ringAt(qint64 epochMs) = 0;

signals:
    void rang();
    // The system clock was set or the local time zone changed: every time
    // worked out before is stale.
    void clockChanged();
};

} // namespace vp
