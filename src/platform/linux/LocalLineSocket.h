// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One short line from one process of the user to another over a Unix stream
// socket at a path: a server that hands over the first line each peer sends
// and then closes that peer, and the client that sends a line and waits for
// the server to close. Plain sockets rather than QtNetwork, whose library and
// its Kerberos, proxy and resolver libraries would otherwise be mapped at
// every start for a line that a second start sends now and then.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

namespace vp {

class LocalLineServer : public QObject {
    Q_OBJECT
public:
    // Longer input is not a request of ours: the peer is closed unheard.
    static constexpr int kMaxLineBytes = 64;
    // Peers kept waiting for their line at once; the oldest makes room.
    static constexpr int kMaxPeers = 8;

    explicit LocalLineServer(QObject *parent = nullptr);
    // Closes every connection and removes the socket file, if it is still
    // the one this server made.
    ~LocalLineServer() override;

    // Listens at `path`, replacing a socket file left there by a process
    // that ended. Only this user can connect. False, with the reason in
    // `why`, when it cannot.
    bool listen(const QString &path, QString *why = nullptr);
    bool isListening() const { return listenFd_ >= 0; }
    QString path() const { return path_; }

    // How long a peer may stay connected without sending its line.
    void setPeerTimeoutMs(int ms) { peerTimeoutMs_ = ms; }
    int peerCount() const { return int(peers_.size()); }

signals:
    // A peer sent this line (ending in '\n'); it has been closed already.
    void lineReceived(const QByteArray &line);

private:
    struct Peer {
        int fd = -1;
        QSocketNotifier *notifier = nullptr;
        QByteArray received;
        qint64 deadline = 0; // on the monotonic clock, in ms
    };
    void acceptPeers();
    void readPeer(int fd);
    void dropPeer(std::size_t index);
    void dropExpiredPeers();
    void closeAll();

    int listenFd_ = -1;
    QString path_;
    dev_t socketDev_ = 0;
    ino_t socketIno_ = 0;
    QSocketNotifier *listenNotifier_ = nullptr;
    QTimer *expiry_ = nullptr;
    std::vector<Peer> peers_;
    int peerTimeoutMs_ = 5000;
};

enum class LocalSendResult {
    NoListener, // nothing listens at the path (yet): worth another try
    Sent,       // the whole line went out
    Failed,     // connected, but the line could not be sent
};

// Connects to the server at `path` and sends `line`, each step waiting at
// most `timeoutMs`, then waits up to `replyWaitMs` for the server to close
// the connection (its answer that the line was read).
LocalSendResult sendLocalLine(const QString &path, const QByteArray &line, int timeoutMs,
                              int replyWaitMs);

} // namespace vp
