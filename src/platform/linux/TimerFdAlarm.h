// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wall-clock alarm on Linux: a timerfd on CLOCK_REALTIME set to an
// absolute time with TFD_TIMER_CANCEL_ON_SET (it fires after a resume as
// soon as its time has passed, and reports any setting of the clock), plus
// a watch on the file that names the local time zone.
#include "platform/WallClockAlarm.h"

#include <QString>

class QFileSystemWatcher;
class QSocketNotifier;

namespace vp {

class TimerFdAlarm : public WallClockAlarm {
    Q_OBJECT
public:
    // `zoneFile` is the local time zone's file (tests pass their own).
    explicit TimerFdAlarm(const QString &zoneFile = QStringLiteral("/etc/localtime"),
                          QObject *parent = nullptr);
    ~TimerFdAlarm() override;

    void ringAt(qint64 epochMs) override;
    // False when the kernel gave no timerfd; then nothing rings.
    bool isValid() const { return fd_ >= 0; }

private:
    void arm();
    void onReadable();
    void onZoneFileChanged();

    int fd_ = -1;
    qint64 ringAtMs_ = -1;
    bool armed_ = false; // set to a time, far off when idle
    QSocketNotifier *notifier_ = nullptr;
    QFileSystemWatcher *zoneWatch_ = nullptr;
    QString zoneFile_;
    QString zoneSeen_;
};

} // namespace vp
