// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/SystemClock.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vp {

// A clock that only moves when told to.
class FakeClock : public SystemClock {
public:
    explicit FakeClock(const QDateTime &now = QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                       qint64 bootMs = 3'600'000)
        : now_(now), bootMs_(bootMs)
    {
    }
    QDateTime localNow() const override
    {
        ++localReads_;
        return now_;
    }
    qint64 millisecondsSinceBoot() const override { return bootMs_; }

    void set(const QDateTime &now) { now_ = now; }
    // How often the local time was read.
    int localReads() const { return localReads_; }
    void setBootMs(qint64 ms) { bootMs_ = ms; }
    // Moves both the local time and the boot counter.
    void advanceMs(qint64 ms)
    {
        now_ = now_.addMSecs(ms);
        bootMs_ += ms;
    }

private:
    QDateTime now_;
    qint64 bootMs_;
    mutable int localReads_ = 0;
};

} // namespace vp
