// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/linux/SingleInstance.h"

// Tests for vp::SingleInstance. There is one primary per data folder, tracked through a lock file
// and a socket under the given runtime directory. A refused start asks the primary to emit
// showRequested.
class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondClockOnTheSameFolderAsksTheFirst_data();
    void secondClockOnTheSameFolderAsksTheFirst();
    void differentFoldersRunSideBySide();
    void anotherProcessIsRefusedAndACrashedOneDoesNotBlock();
    void helperHoldsTheLock();
    void whateverIsLeftAtTheSocketPathIsReplaced_data();
    void whateverIsLeftAtTheSocketPathIsReplaced();
    void aPeerThatSaysNothingDoesNotHoldUpTheClock();
};

void TestSingleInstance::secondClockOnTheSameFolderAsksTheFirst_data()
{
    QTest::addColumn<QString>("suffix");
    // Each row names the same folder in a different spelling. "@link" is a marker that is replaced
    // below by a symbolic link to the folder.
    QTest::newRow("same path") << QString();
    QTest::newRow("trailing separator") << QStringLiteral("/");
    // This becomes base/data/../data, which steps out of the folder and back in.
    QTest::newRow("dot segments") << QStringLiteral("/../data");
    QTest::newRow("through a symbolic link") << QStringLiteral("@link");
}

void TestSingleInstance::secondClockOnTheSameFolderAsksTheFirst()
{
    QFETCH(QString, suffix);
    QTemporaryDir runtime, base;
    const QString data = base.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(data));
    QString other = data + suffix;
    if (suffix == QLatin1String("@link")) {
        other = base.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(data, other));
    }

    vp::SingleInstance first(runtime.path());
    QVERIFY(first.tryBecomePrimary(data));
    QSignalSpy shows(&first, &vp::SingleInstance::showRequested);

    vp::SingleInstance second(runtime.path());
    // The second instance resolves to the same folder, so it must be refused and must stay
    // non-primary.
    QVERIFY(!second.tryBecomePrimary(other));
    QVERIFY(!second.isPrimary());
    // showRequested arrives through the event loop, so the count is polled until it reaches one.
    QTRY_COMPARE(shows.count(), 1);
}

void TestSingleInstance::differentFoldersRunSideBySide()
{
    QTemporaryDir runtime, a, b;
    vp::SingleInstance first(runtime.path());
    vp::SingleInstance second(runtime.path());
    QSignalSpy shows(&first, &vp::SingleInstance::showRequested);
    QVERIFY(first.tryBecomePrimary(a.path()));
    QVERIFY(second.tryBecomePrimary(b.path()));
    // The 100 ms wait lets any stray show request arrive before the count is checked.
    QTest::qWait(100);
    QCOMPARE(shows.count(), 0);
}

void TestSingleInstance::anotherProcessIsRefusedAndACrashedOneDoesNotBlock()
{
    QTemporaryDir runtime, data;
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VP_TEST_RUNTIME"), runtime.path());
    env.insert(QStringLiteral("VP_TEST_DATA"), data.path());
    helper.setProcessEnvironment(env);
    // The test binary runs itself with a test function name as its argument, so only
    // helperHoldsTheLock runs in the child. The environment passes it the directories.
    helper.start(QCoreApplication::applicationFilePath(), {QStringLiteral("helperHoldsTheLock")});
    QVERIFY(helper.waitForStarted());
    QByteArray said;
    // readAllStandardOutput drains what it returns, so heard collects the output across calls
    // before searching it.
    const auto heard = [&](const char *word) {
        said += helper.readAllStandardOutput();
        return said.contains(word);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(heard("ready\n"), said.constData(), 10000);

    // A running clock in another process refuses the start and is asked to
    // show itself.
    {
        vp::SingleInstance second(runtime.path());
        QVERIFY(!second.tryBecomePrimary(data.path()));
    }
    // The helper prints "show" when its instance receives showRequested, which proves the request
    // crossed processes.
    QTRY_VERIFY2_WITH_TIMEOUT(heard("show\n"), said.constData(), 10000);

    // Killed without a chance to clean up: lock and socket stay behind.
    helper.kill();
    QVERIFY(helper.waitForFinished());
    vp::SingleInstance probe(runtime.path());
    // The lock file stays on disk after the kill.
    QVERIFY(QFile::exists(probe.lockPath(data.path())));

    vp::SingleInstance next(runtime.path());
    // The stale lock and socket must not stop a new primary.
    QVERIFY(next.tryBecomePrimary(data.path()));
    QSignalSpy shows(&next, &vp::SingleInstance::showRequested);
    vp::SingleInstance third(runtime.path());
    QVERIFY(!third.tryBecomePrimary(data.path()));
    QTRY_COMPARE(shows.count(), 1);
}

// Run only as the helper process of the test above.
void TestSingleInstance::helperHoldsTheLock()
{
    // In a normal run the variable is unset, so this function skips.
    const QString runtime = qEnvironmentVariable("VP_TEST_RUNTIME");
    if (runtime.isEmpty())
        QSKIP("helper process for anotherProcessIsRefusedAndACrashedOneDoesNotBlock");
    vp::SingleInstance clock(runtime);
    QVERIFY(clock.tryBecomePrimary(qEnvironmentVariable("VP_TEST_DATA")));
    connect(&clock, &vp::SingleInstance::showRequested, [] {
        std::printf("show\n");
        std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    // The event loop keeps running so the helper can receive show requests until it is killed.
    QTest::qWait(60000); // killed by the parent long before this ends
}

namespace {

sockaddr_un addressOf(const QString &path)
{
    // Value-initialisation zeroes sun_path. Copying at most its size minus one keeps the last byte
    // zero, so a long path is cut short but still terminated.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(),
                 sizeof address.sun_path - 1);
    return address;
}

// A socket file with nobody listening, as a killed clock leaves it.
bool leaveDeadSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    // bind creates the socket file. Closing without ever listening leaves a file that refuses
    // connections.
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A connection that never says anything; -1 when it cannot connect.
int connectSilently(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

void TestSingleInstance::whateverIsLeftAtTheSocketPathIsReplaced_data()
{
    QTest::addColumn<QString>("left");
    QTest::newRow("a killed clock's socket") << QStringLiteral("socket");
    QTest::newRow("a plain file") << QStringLiteral("file");
    QTest::newRow("a dangling link") << QStringLiteral("link");
}

// Each row leaves something at the socket path before the first instance starts, and that instance
// must replace it.
void TestSingleInstance::whateverIsLeftAtTheSocketPathIsReplaced()
{
    QFETCH(QString, left);
    QTemporaryDir runtime, data, elsewhere;
    vp::SingleInstance first(runtime.path());
    const QString socket = first.socketPath(data.path());
    if (left == QLatin1String("socket"))
        QVERIFY(leaveDeadSocket(socket));
    else if (left == QLatin1String("file"))
        QVERIFY(QFile(socket).open(QIODevice::WriteOnly));
    else
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("gone")), socket));

    QVERIFY(first.tryBecomePrimary(data.path()));
    QSignalSpy shows(&first, &vp::SingleInstance::showRequested);
    vp::SingleInstance second(runtime.path());
    QVERIFY(!second.tryBecomePrimary(data.path()));
    // shownOther shows that the second instance actually reached the new primary.
    QVERIFY(second.shownOther());
    QTRY_COMPARE(shows.count(), 1);
    // The link's target is still absent, so the link was replaced rather than written through.
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("gone"))));
}

void TestSingleInstance::aPeerThatSaysNothingDoesNotHoldUpTheClock()
{
    QTemporaryDir runtime, data;
    vp::SingleInstance first(runtime.path());
    QVERIFY(first.tryBecomePrimary(data.path()));
    QSignalSpy shows(&first, &vp::SingleInstance::showRequested);
    const int silent = connectSilently(first.socketPath(data.path()));
    QVERIFY(silent >= 0);
    // The pause gives the primary time to accept the silent connection before the second instance
    // connects.
    QTest::qWait(50);

    vp::SingleInstance second(runtime.path());
    QVERIFY(!second.tryBecomePrimary(data.path()));
    QVERIFY(second.shownOther());
    QTRY_COMPARE(shows.count(), 1);
    ::close(silent);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
