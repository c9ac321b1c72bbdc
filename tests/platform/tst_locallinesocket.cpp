// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line socket between a second start and the running clock: what a
// peer sends and what the server makes of it, peers that never finish, and
// what the client sees of servers that are gone.
#include <QtTest>

#include "platform/linux/LocalLineSocket.h"

#include <QTemporaryDir>

#include <thread>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using vp::LocalLineServer;
using vp::LocalSendResult;

namespace {

// A raw client that sends exactly what a test says, when it says.
int connectTo(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once the server has closed the connection.
bool closedByServer(int fd)
{
    char c;
    return ::recv(fd, &c, 1, MSG_DONTWAIT) == 0;
}

} // namespace

class TestLocalLineSocket : public QObject {
    Q_OBJECT
private slots:
    void thePeersFirstLineIsHandedOver_data()
    {
        QTest::addColumn<QByteArrayList>("pieces"); // sent one after another
        QTest::addColumn<QByteArray>("heard");      // empty: nothing
        QTest::newRow("one line") << QByteArrayList{"show\n"} << QByteArray("show\n");
        QTest::newRow("in pieces") << QByteArrayList{"sh", "ow", "\n"} << QByteArray("show\n");
        QTest::newRow("only the first line")
            << QByteArrayList{"show\nshow\n"} << QByteArray("show\n");
        QTest::newRow("no line end, then gone") << QByteArrayList{"show"} << QByteArray();
        QTest::newRow("empty line") << QByteArrayList{"\n"} << QByteArray("\n");
        QTest::newRow("64 bytes") << QByteArrayList{QByteArray(63, 'x') + '\n'}
                                  << QByteArray(QByteArray(63, 'x') + '\n');
        QTest::newRow("65 bytes") << QByteArrayList{QByteArray(64, 'x') + '\n'} << QByteArray();
        QTest::newRow("endless") << QByteArrayList{QByteArray(4096, 'x'), "\n"} << QByteArray();
    }
    void thePeersFirstLineIsHandedOver()
    {
        QFETCH(QByteArrayList, pieces);
        QFETCH(QByteArray, heard);
        QTemporaryDir runtime;
        LocalLineServer server;
        QVERIFY(server.listen(runtime.filePath(QStringLiteral("s.sock"))));
        QSignalSpy lines(&server, &LocalLineServer::lineReceived);
        const int fd = connectTo(server.path());
        QVERIFY(fd >= 0);
        for (const QByteArray &piece : pieces) {
            ::send(fd, piece.constData(), std::size_t(piece.size()), MSG_NOSIGNAL);
            QTest::qWait(20);
        }
        ::shutdown(fd, SHUT_WR);
        // Whatever was sent, the server closes the connection.
        QTRY_VERIFY(closedByServer(fd));
        ::close(fd);
        QTRY_COMPARE(server.peerCount(), 0);
        QCOMPARE(lines.count(), heard.isEmpty() ? 0 : 1);
        if (!heard.isEmpty())
            QCOMPARE(lines.first().first().toByteArray(), heard);
    }

    // Clients that connect and say nothing: each is closed after its time,
    // and however many there are, a real request still gets through.
    void silentPeersCannotCrowdOutARequest()
    {
        QTemporaryDir runtime;
        LocalLineServer server;
        server.setPeerTimeoutMs(300);
        QVERIFY(server.listen(runtime.filePath(QStringLiteral("s.sock"))));
        QSignalSpy lines(&server, &LocalLineServer::lineReceived);
        std::vector<int> silent;
        for (int i = 0; i < LocalLineServer::kMaxPeers + 4; ++i) {
            silent.push_back(connectTo(server.path()));
            QVERIFY(silent.back() >= 0);
            QTest::qWait(10); // the server accepts before the backlog fills
        }
        QTRY_VERIFY(server.peerCount() > 0);
        QVERIFY(server.peerCount() <= LocalLineServer::kMaxPeers);

        // The client waits for the answer; the server answers from this
        // thread's event loop.
        LocalSendResult result = LocalSendResult::Failed;
        std::thread client([&] {
            result = vp::sendLocalLine(server.path(), QByteArrayLiteral("show\n"), 2000, 2000);
        });
        QTRY_COMPARE(lines.count(), 1);
        client.join();
        QCOMPARE(result, LocalSendResult::Sent);

        QTRY_COMPARE_WITH_TIMEOUT(server.peerCount(), 0, 3000);
        for (int fd : silent) {
            QTRY_VERIFY(closedByServer(fd));
            ::close(fd);
        }
    }

    void theSocketIsThisUsersAloneAndGoesWithTheServer()
    {
        QTemporaryDir runtime;
        const QString path = runtime.filePath(QStringLiteral("s.sock"));
        {
            LocalLineServer server;
            QVERIFY(server.listen(path));
            struct stat st {};
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
            QVERIFY(S_ISSOCK(st.st_mode));
            QCOMPARE(st.st_mode & 077, 0u);
            // Nothing else is left in the folder.
            QCOMPARE(QDir(runtime.path())
                         .entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                    QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("s.sock")});
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    // A server that ended leaves nobody to answer: the client says so at
    // once instead of waiting, and a new server takes the path over.
    void aDeadSocketFileIsNoListener()
    {
        QTemporaryDir runtime;
        const QString path = runtime.filePath(QStringLiteral("s.sock"));
        QCOMPARE(vp::sendLocalLine(path, "show\n", 1000, 1000), LocalSendResult::NoListener);
        const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, QFile::encodeName(path).constData());
        QCOMPARE(::bind(dead, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(dead);
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(vp::sendLocalLine(path, "show\n", 1000, 1000), LocalSendResult::NoListener);
        QVERIFY(waited.elapsed() < 900);

        LocalLineServer server;
        QVERIFY(server.listen(path));
        QSignalSpy lines(&server, &LocalLineServer::lineReceived);
        const int fd = connectTo(path);
        QVERIFY(fd >= 0);
        ::send(fd, "show\n", 5, MSG_NOSIGNAL);
        QTRY_COMPARE(lines.count(), 1);
        ::close(fd);
    }

    // Nothing of the server's or the client's leaks into programs the clock
    // starts.
    void everyDescriptorIsClosedOnExec()
    {
        QTemporaryDir runtime;
        LocalLineServer server;
        QVERIFY(server.listen(runtime.filePath(QStringLiteral("s.sock"))));
        const int peer = connectTo(server.path());
        QVERIFY(peer >= 0);
        QTRY_COMPARE(server.peerCount(), 1);
        int sockets = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString &name : fds.entryList(QDir::Files | QDir::System)) {
            const int fd = name.toInt();
            char target[64] = {};
            if (::readlink(QFile::encodeName(fds.filePath(name)).constData(), target,
                           sizeof target - 1) <= 0 ||
                std::strncmp(target, "socket:", 7) != 0)
                continue;
            ++sockets;
            QVERIFY2(::fcntl(fd, F_GETFD) & FD_CLOEXEC, qPrintable(name));
        }
        QVERIFY(sockets >= 3); // listening, accepted, and the test's own
        ::close(peer);
    }
};

QTEST_GUILESS_MAIN(TestLocalLineSocket)
#include "tst_locallinesocket.moc"
