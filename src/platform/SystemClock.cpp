// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemClock.h"

#include <ctime>

namespace vp {

QDateTime RealClock::localNow() const
{
    return QDateTime::currentDateTime();
}

SystemClock::LocalReading RealClock::readLocal() const
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // Reads the instant once, in milliseconds, and derives both halves from it, so the local time
    // and the epoch second always describe the same instant; 1 700 000 000 999 ms gives second 1
    // 700 000 000, since the division truncates.
    return {QDateTime::fromMSecsSinceEpoch(ms), ms / 1000};
}

qint64 RealClock::millisecondsSinceBoot() const
{
    timespec ts{};
    // CLOCK_BOOTTIME counts time spent suspended; if it cannot be read, the monotonic clock is
    // used instead.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

// The shift is the distance from now to `start`: a start one hour ahead gives 3 600 000 ms, added
// back by every localNow.
ShiftedClock::ShiftedClock(const QDateTime &start)
    : shiftMs_(QDateTime::currentDateTime().msecsTo(start))
{
}

QDateTime ShiftedClock::localNow() const
{
    return QDateTime::currentDateTime().addMSecs(shiftMs_);
}

} // namespace vp
