// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LocalLineSocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vp {

namespace {

qint64 monotonicMs()
{
    return QDeadlineTimer::current().deadline();
}

QString errorText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// False when the path does not fit a socket address.
bool fillAddress(const QByteArray &path, sockaddr_un *address)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

// Waits for `events` on `fd`; false on timeout or error.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

LocalLineServer::LocalLineServer(QObject *parent) : QObject(parent) {}

LocalLineServer::~LocalLineServer()
{
    closeAll();
}

void LocalLineServer::closeAll()
{
    while (!peers_.empty())
        dropPeer(peers_.size() - 1);
    if (listenFd_ < 0)
        return;
    delete listenNotifier_;
    listenNotifier_ = nullptr;
    ::close(listenFd_);
    listenFd_ = -1;
    // A clock that took over after this one may have its own socket there.
    const QByteArray name = QFile::encodeName(path_);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && st.st_dev == socketDev_ && st.st_ino == socketIno_)
        ::unlink(name.constData());
}

bool LocalLineServer::listen(const QString &path, QString *why)
{
    QString ignored;
    if (!why)
        why = &ignored;
    closeAll();
    const QByteArray name = QFile::encodeName(path);
    // Bound in a private folder, narrowed to this user and only then moved
    // to its name: the socket is never reachable by others, and a socket file
    // left by a process that was killed is replaced in the same step.
    QByteArray folder =
        QFile::encodeName(QFileInfo(path).absolutePath()) + "/.vantoro-pendl-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        *why = errorText(errno);
        return false;
    }
    const QByteArray bound = folder + "/s";
    sockaddr_un address{};
    sockaddr_un target{};
    if (!fillAddress(bound, &address) || !fillAddress(name, &target)) {
        ::rmdir(folder.constData());
        *why = QStringLiteral("the path is too long for a socket");
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    struct stat st {};
    const bool ok =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::chmod(bound.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd, kMaxPeers) == 0 &&
        ::rename(bound.constData(), name.constData()) == 0 && ::lstat(name.constData(), &st) == 0;
    const int err = errno;
    ::unlink(bound.constData()); // only there when a step failed
    ::rmdir(folder.constData());
    if (!ok) {
        if (fd >= 0)
            ::close(fd);
        *why = errorText(err);
        return false;
    }
    listenFd_ = fd;
    path_ = path;
    socketDev_ = st.st_dev;
    socketIno_ = st.st_ino;
    listenNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, &LocalLineServer::acceptPeers);
    return true;
}

void LocalLineServer::acceptPeers()
{
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The pending peer would wake the notifier again at once:
                // listen again when descriptors may have been freed.
                listenNotifier_->setEnabled(false);
                QTimer::singleShot(1000, listenNotifier_,
                                   [n = listenNotifier_] { n->setEnabled(true); });
            }
            return;
        }
        // Peers that connect and say nothing cannot crowd out a second start.
        if (peers_.size() >= std::size_t(kMaxPeers))
            dropPeer(0);
        Peer peer;
        peer.fd = fd;
        peer.deadline = monotonicMs() + peerTimeoutMs_;
        peer.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(peer.notifier, &QSocketNotifier::activated, this, [this, fd] { readPeer(fd); });
        peers_.push_back(peer);
        if (!expiry_) {
            expiry_ = new QTimer(this);
            connect(expiry_, &QTimer::timeout, this, &LocalLineServer::dropExpiredPeers);
        }
        if (!expiry_->isActive())
            expiry_->start(qMax(10, peerTimeoutMs_ / 4));
        // The line usually arrives with the connection.
        readPeer(fd);
    }
}

void LocalLineServer::readPeer(int fd)
{
    std::size_t index = 0;
    while (index < peers_.size() && peers_[index].fd != fd)
        ++index;
    if (index == peers_.size())
        return;
    Peer &peer = peers_[index];
    bool ended = false;
    char buffer[kMaxLineBytes + 1];
    for (;;) {
        const qsizetype room = kMaxLineBytes + 1 - peer.received.size();
        const ssize_t n = ::read(fd, buffer, std::size_t(room));
        if (n > 0) {
            peer.received.append(buffer, n);
            if (peer.received.size() > kMaxLineBytes) {
                dropPeer(index);
                return;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        ended = true; // the peer closed, or the connection broke
        break;
    }
    const qsizetype newline = peer.received.indexOf('\n');
    if (newline >= 0) {
        const QByteArray line = peer.received.left(newline + 1);
        // Closed first: the client waits for the close, and whatever the
        // receiver does may reach this server again.
        dropPeer(index);
        emit lineReceived(line);
        return;
    }
    if (ended)
        dropPeer(index);
}

void LocalLineServer::dropPeer(std::size_t index)
{
    Peer peer = peers_[index];
    peers_.erase(peers_.begin() + qsizetype(index));
    // The notifier may be the one whose signal is being handled right now.
    peer.notifier->setEnabled(false);
    peer.notifier->deleteLater();
    ::close(peer.fd);
    if (peers_.empty() && expiry_)
        expiry_->stop();
}

void LocalLineServer::dropExpiredPeers()
{
    const qint64 now = monotonicMs();
    for (std::size_t i = peers_.size(); i-- > 0;) {
        if (peers_[i].deadline <= now)
            dropPeer(i);
    }
}

LocalSendResult sendLocalLine(const QString &path, const QByteArray &line, int timeoutMs,
                              int replyWaitMs)
{
    sockaddr_un address{};
    if (!fillAddress(QFile::encodeName(path), &address))
        return LocalSendResult::Failed;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return LocalSendResult::Failed;
    const auto finish = [fd](LocalSendResult result) {
        ::close(fd);
        return result;
    };

    // A full backlog (a server that is busy right now) answers EAGAIN:
    // try again for a while.
    QDeadlineTimer deadline(timeoutMs);
    while (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS) {
            int err = 0;
            socklen_t length = sizeof err;
            if (!waitFor(fd, POLLOUT, deadline) ||
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length) != 0 || err != 0)
                return finish(LocalSendResult::NoListener);
            break;
        }
        if (errno != EAGAIN || deadline.hasExpired())
            return finish(LocalSendResult::NoListener);
        QThread::msleep(10);
    }

    deadline.setRemainingTime(timeoutMs);
    qsizetype sent = 0;
    while (sent < line.size()) {
        const ssize_t n =
            ::send(fd, line.constData() + sent, std::size_t(line.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, deadline))
            continue;
        return finish(LocalSendResult::Failed);
    }

    // The server closes once it has read the line. The line is safe in the
    // socket either way: a server that is busy is not waited for long.
    deadline.setRemainingTime(replyWaitMs);
    char ignored[64];
    while (waitFor(fd, POLLIN, deadline)) {
        const ssize_t n = ::read(fd, ignored, sizeof ignored);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
            break;
    }
    return finish(LocalSendResult::Sent);
}

} // namespace vp
