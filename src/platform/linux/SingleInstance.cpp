// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SingleInstance.h"

#include "platform/linux/LocalLineSocket.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vp {

namespace {
const QByteArray kShowRequest = QByteArrayLiteral("show\n");
constexpr int kConnectAttempts = 10;
constexpr int kAttemptWaitMs = 200;
constexpr int kWaitMs = 1000;
constexpr int kReplyWaitMs = 250;
constexpr char kLockFileName[] = ".vantoro-pendl.lock";

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

SingleInstance::SingleInstance(QString runtimeDir, QObject *parent)
    : QObject(parent), runtimeDir_(std::move(runtimeDir))
{
    if (runtimeDir_.isEmpty())
        runtimeDir_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeDir_.isEmpty())
        runtimeDir_ = QDir::tempPath();
}

SingleInstance::~SingleInstance()
{
    // The socket file goes before the lock: once the lock is free, the next
    // clock may put its own socket there.
    delete server_;
    server_ = nullptr;
    // The lock file stays: removing it could let a start that has just
    // opened it lock a file nobody else sees.
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString SingleInstance::keyFor(const QString &dataDir)
{
    const QFileInfo info(dataDir);
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("vantoro-pendl-") + QString::fromLatin1(hash.left(24));
}

QString SingleInstance::lockPath(const QString &dataDir)
{
    return QDir(dataDir).filePath(QLatin1String(kLockFileName));
}

QString SingleInstance::socketPath(const QString &dataDir) const
{
    return runtimeDir_ + QLatin1Char('/') + keyFor(dataDir) + QStringLiteral(".sock");
}

SingleInstance::LockResult SingleInstance::takeLock(const QString &path, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    // Whatever is at the lock path only matters as a file to lock: its
    // contents are never trusted, and a link or other odd entry there (a
    // leftover, a dangling link) is replaced by a plain file. A few rounds
    // cover a start that replaces it at the same moment.
    for (int round = 0; round < 5; ++round) {
        const int fd =
            ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int err = errno;
            struct stat st {};
            if ((err == ELOOP || err == EISDIR || err == ENXIO) &&
                ::lstat(name.constData(), &st) == 0 && !S_ISDIR(st.st_mode) &&
                ::unlink(name.constData()) == 0)
                continue;
            *why = QString::fromLocal8Bit(std::strerror(err));
            return LockResult::Impossible;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            if (::unlink(name.constData()) == 0)
                continue;
            *why = QStringLiteral("it is not a plain file");
            return LockResult::Impossible;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK)
                return LockResult::HeldElsewhere;
            *why = QString::fromLocal8Bit(std::strerror(err));
            return LockResult::Impossible;
        }
        // The file may have been replaced between open and lock.
        struct stat now {};
        if (::lstat(name.constData(), &now) != 0 || !sameFile(now, opened)) {
            ::close(fd);
            continue;
        }
        // Who holds it, for the message of a start that gives way.
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
        }
        lockFd_ = fd;
        return LockResult::Taken;
    }
    *why = QStringLiteral("it keeps being replaced");
    return LockResult::Impossible;
}

QString SingleInstance::holderOf(const QString &lockPath)
{
    QFile f(lockPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    bool ok = false;
    const qint64 pid = f.read(32).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? QString::number(pid) : QString();
}

bool SingleInstance::tryBecomePrimary(const QString &dataDir)
{
    if (primary_)
        return true;
    message_.clear();
    shownOther_ = false;
    const QString socket = socketPath(dataDir);
    const QString lock = lockPath(dataDir);

    QString why;
    switch (takeLock(lock, &why)) {
    case LockResult::HeldElsewhere: {
        shownOther_ = askPrimaryToShow(socket);
        const QString holder = holderOf(lock);
        const QString who = holder.isEmpty()
                                ? QStringLiteral("another clock")
                                : QStringLiteral("another clock (process %1)").arg(holder);
        if (shownOther_)
            message_ = QStringLiteral("%1 already runs on the data folder %2 and was asked to show "
                                      "itself.")
                           .arg(who, native(dataDir));
        else
            message_ = QStringLiteral("%1 already runs on the data folder %2 but cannot be reached "
                                      "from here (another session or user?); this one does not "
                                      "start.")
                           .arg(who, native(dataDir));
        return false;
    }
    case LockResult::Impossible:
        // Run rather than refuse to start (a read-only folder cannot be
        // saved to anyway), but say what is missing.
        message_ = QStringLiteral("cannot lock %1 (%2); a second clock on this data folder "
                                  "would not be noticed.")
                       .arg(native(lock), why);
        break;
    case LockResult::Taken:
        break;
    }

    // A socket left by a clock that was killed has no listener; holding the
    // folder's lock proves no live clock owns it. Without the lock, another
    // clock's socket must not be taken over.
    primary_ = true;
    if (lockFd_ < 0)
        return true;
    QDir().mkpath(runtimeDir_);
    auto *server = new LocalLineServer(this);
    if (!server->listen(socket)) {
        // Later starts cannot reach this clock, but it runs all the same.
        delete server;
        return true;
    }
    server_ = server;
    connect(server_, &LocalLineServer::lineReceived, this, [this](const QByteArray &line) {
        if (line == kShowRequest)
            emit showRequested();
    });
    return true;
}

bool SingleInstance::askPrimaryToShow(const QString &socketPath)
{
    // The first clock takes the lock a moment before it listens; give a
    // clock that is still starting a little time.
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        switch (sendLocalLine(socketPath, kShowRequest, kWaitMs, kReplyWaitMs)) {
        case LocalSendResult::Sent:
            return true;
        case LocalSendResult::Failed:
            return false;
        case LocalSendResult::NoListener:
            QThread::msleep(kAttemptWaitMs);
            break;
        }
    }
    return false;
}

} // namespace vp
