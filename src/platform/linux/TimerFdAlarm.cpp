// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/TimerFdAlarm.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace vp {

namespace {

// Far enough not to ring, so that the clock-change report stays armed
// while nothing is due.
constexpr qint64 kIdleMs = 24LL * 3600 * 1000;

// What tells one zone file from another: where the link points, when the
// file was written and its size.
QString zoneFingerprint(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return info.symLinkTarget() + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch()) +
           u'|' + QString::number(info.size());
}

} // namespace

TimerFdAlarm::TimerFdAlarm(const QString &zoneFile, QObject *parent)
    : WallClockAlarm(parent), zoneFile_(zoneFile)
{
    fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ >= 0) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &TimerFdAlarm::onReadable);
        arm();
    }
    // The zone file is usually replaced, not written: watch its folder too,
    // and take the file up again after each change.
    zoneSeen_ = zoneFingerprint(zoneFile_);
    zoneWatch_ = new QFileSystemWatcher(this);
    const QFileInfo info(zoneFile_);
    if (info.dir().exists())
        zoneWatch_->addPath(info.absolutePath());
    if (info.exists())
        zoneWatch_->addPath(zoneFile_);
    connect(zoneWatch_, &QFileSystemWatcher::fileChanged, this, &TimerFdAlarm::onZoneFileChanged);
    connect(zoneWatch_, &QFileSystemWatcher::directoryChanged, this,
            &TimerFdAlarm::onZoneFileChanged);
}

TimerFdAlarm::~TimerFdAlarm()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TimerFdAlarm::ringAt(qint64 epochMs)
{
    // Idle and asked to stay idle: the far-off time it is set to still
    // watches for the clock being set, and setting it anew on every tick of
    // a quick face would cost a system call each time.
    if (epochMs < 0 && ringAtMs_ < 0 && armed_)
        return;
    ringAtMs_ = epochMs;
    arm();
}

void TimerFdAlarm::arm()
{
    if (fd_ < 0)
        return;
    qint64 at = ringAtMs_;
    if (at < 0)
        at = QDateTime::currentMSecsSinceEpoch() + kIdleMs;
    itimerspec when{};
    when.it_value.tv_sec = at / 1000;
    when.it_value.tv_nsec = (at % 1000) * 1'000'000;
    if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0)
        when.it_value.tv_nsec = 1; // zero would disarm it
    timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
    armed_ = true;
}

void TimerFdAlarm::onReadable()
{
    quint64 expirations = 0;
    const ssize_t n = ::read(fd_, &expirations, sizeof expirations);
    if (n < 0 && errno == ECANCELED) {
        // The clock was set; the timer has to be set again to watch on.
        arm();
        emit clockChanged();
        return;
    }
    if (n != sizeof expirations)
        return; // spurious: nothing to read yet
    // Rung, the timer no longer watches for the clock being set. Whoever
    // hears the ring usually sets a new time; only if not is it set idle.
    ringAtMs_ = -1;
    armed_ = false;
    emit rang();
    if (!armed_)
        arm();
}

void TimerFdAlarm::onZoneFileChanged()
{
    const QFileInfo info(zoneFile_);
    if (info.exists() && !zoneWatch_->files().contains(zoneFile_))
        zoneWatch_->addPath(zoneFile_);
    // The folder changes for every file in it.
    const QString seen = zoneFingerprint(zoneFile_);
    if (seen == zoneSeen_)
        return;
    zoneSeen_ = seen;
    tzset(); // the C library caches the zone it read
    emit clockChanged();
}

} // namespace vp
