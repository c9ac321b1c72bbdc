#include "platform/linux/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace vp {

namespace {
const QByteArray kShowRequest = QByteArrayLiteral("show\n");
constexpr int kConnectAttempts = 10;
constexpr int kAttemptWaitMs = 200;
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
    if (server_)
        server_->close(); // removes the socket file
    if (lock_)
        lock_->unlock();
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

QString SingleInstance::lockPath(const QString &dataDir) const
{
    return runtimeDir_ + QLatin1Char('/') + keyFor(dataDir) + QStringLiteral(".lock");
}

QString SingleInstance::socketPath(const QString &dataDir) const
{
    return runtimeDir_ + QLatin1Char('/') + keyFor(dataDir) + QStringLiteral(".sock");
}

bool SingleInstance::tryBecomePrimary(const QString &dataDir)
{
    if (primary_)
        return true;
    QDir().mkpath(runtimeDir_);
    const QString socket = socketPath(dataDir);

    auto lock = std::make_unique<QLockFile>(lockPath(dataDir));
    // Only a lock whose owner has died is stale; a live clock keeps it for
    // as long as it runs, however long that is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) {
            askPrimaryToShow(socket);
            return false;
        }
        // The lock cannot be made at all (unwritable runtime folder): run
        // rather than refuse to start, without a socket that could take the
        // place of another clock's.
        primary_ = true;
        return true;
    }
    lock_ = std::move(lock);

    // A socket left by a clock that was killed has no listener; holding the
    // lock proves no live clock owns it.
    QLocalServer::removeServer(socket);
    primary_ = true;
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socket)) {
        // Later starts cannot reach this clock, but it runs all the same.
        delete server;
        return true;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        auto handle = [this, client] {
            // One short line is all a second start ever sends.
            if (client->bytesAvailable() > 64) {
                client->abort();
                return;
            }
            if (!client->canReadLine())
                return;
            const QByteArray line = client->readLine();
            if (line == kShowRequest)
                emit showRequested();
            client->disconnectFromServer();
        };
        connect(client, &QLocalSocket::readyRead, this, handle);
        if (client->bytesAvailable() > 0)
            handle();
    }
}

bool SingleInstance::askPrimaryToShow(const QString &socketPath)
{
    // The first clock takes the lock a moment before it listens; give a
    // clock that is still starting a little time.
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(1000)) {
            socket.write(kShowRequest);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(200);
            return sent;
        }
        QThread::msleep(kAttemptWaitMs);
    }
    return false;
}

} // namespace vp
