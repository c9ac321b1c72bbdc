// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program gets the time from. Everything that reads the local time
// or the time since boot goes through a SystemClock, so tests and the
// --at option can stand at any instant.
#include <QDateTime>
#include <QtGlobal>

namespace vp {

class SystemClock {
public:
    virtual ~SystemClock() = default;
    // The current local date and time, to the millisecond.
    virtual QDateTime localNow() const = 0;
    // Milliseconds since the system started (CLOCK_BOOTTIME); 64-bit, no wrap.
    virtual qint64 millisecondsSinceBoot() const = 0;

    // The local time and the same instant in seconds since 1970 (UTC).
    struct LocalReading {
        QDateTime local;
        qint64 epochSecond = 0;
    };
    // One reading as both: a converting clock need not convert back.
    virtual LocalReading readLocal() const { return readingOf(localNow()); }

protected:
    static LocalReading readingOf(const QDateTime &local)
    {
        return {local, local.toSecsSinceEpoch()};
    }
};

// The machine's own clock.
class RealClock : public SystemClock {
public:
    QDateTime localNow() const override;
    // Each conversion of a local time makes the C library look at the zone
    // file again (glibc, TZ unset): the instant is read in UTC and converted once.
    LocalReading readLocal() const override;
    qint64 millisecondsSinceBoot() const override;
};

// The machine's clock shifted so that it read `start` when it was created;
// it then runs on in real time.
class ShiftedClock : public RealClock {
public:
    explicit ShiftedClock(const QDateTime &start);
    QDateTime localNow() const override;
    // Converted from the shifted time: RealClock's reading is the machine's.
    LocalReading readLocal() const override { return readingOf(localNow()); }

private:
    qint64 shiftMs_ = 0;
};

} // namespace vp
