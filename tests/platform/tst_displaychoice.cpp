// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "platform/DisplayChoice.h"
#include "platform/linux/DisplayProbes.h"

#include <QTemporaryDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using vp::DisplayChoice;
using Kind = vp::DisplayChoice::Kind;

// The slots are only declared here; their bodies follow the Listener helper.
class TestDisplayChoice : public QObject {
    Q_OBJECT
private slots:
    void choosesPlatform_data();
    void choosesPlatform();
    void findsWaylandSocket();
};

namespace {

// A listening Unix socket at `path`, closed with the object.
class Listener {
public:
    // The address starts zeroed, so the copied name stays NUL-terminated; listening() is true only
    // if both bind and listen succeeded, and bind leaves a socket file at the path.
    explicit Listener(const QString &path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        std::memcpy(address.sun_path, p.constData(), size_t(p.size()));
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 4) == 0;
    }
    // Closing the descriptor does not remove the socket file, which findsWaylandSocket relies on.
    ~Listener() { ::close(fd_); }
    bool listening() const { return listening_; }

private:
    int fd_ = -1;
    bool listening_ = false;
};

} // namespace

// Inputs are the user's chosen platform, the DISPLAY and WAYLAND_DISPLAY values, a handed-over
// Wayland connection, and what each probe answers; the expected outputs are the kind, the platform
// name and a part of the message.
void TestDisplayChoice::choosesPlatform_data()
{
    QTest::addColumn<QString>("qpa");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("waylandSocket");
    QTest::addColumn<bool>("x11Up");
    QTest::addColumn<bool>("waylandUp");
    QTest::addColumn<bool>("plugin");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QString>("message"); // a part of it; empty: no message at all

    // The kinds are stored as ints because the data column is an int.
    const auto as = int(Kind::AsChosen), x11 = int(Kind::X11), native = int(Kind::NativeWayland),
               none = int(Kind::None);
    // A chosen platform is taken as it is: AsChosen, an empty platform and no message, whatever
    // the probes would say.
    QTest::newRow("the user's platform, even without a display")
        << "offscreen"
        << ""
        << "" << false << false << false << false << as << QByteArray() << "";
    QTest::newRow("the user's Wayland on a Wayland desktop")
        << "wayland"
        << ":0"
        << "wayland-0" << false << true << true << true << as << QByteArray() << "";
    // An X display that answers gives xcb, even when a Wayland display is also named and
    // answering.
    QTest::newRow("X11") << ""
                         << ":0"
                         << "" << false << true << false << false << x11 << QByteArray("xcb") << "";
    QTest::newRow("XWayland on a Wayland desktop")
        << ""
        << ":0"
        << "wayland-0" << false << true << true << true << x11 << QByteArray("xcb") << "";
    // With no display named, or an X display that does not answer and no Wayland, the result is
    // None.
    QTest::newRow("no display at all")
        << ""
        << ""
        << "" << false << false << false << true << none << QByteArray()
        << "neither DISPLAY nor WAYLAND_DISPLAY is set";
    QTest::newRow("an X server that does not answer")
        << ""
        << ":7"
        << "" << false << false << false << true << none << QByteArray()
        << "cannot open the X display :7";
    // Native Wayland is chosen only when the Wayland display answers and the plugin is installed,
    // and the message says why X was passed over.
    QTest::newRow("Wayland without XWayland")
        << ""
        << ""
        << "wayland-0" << false << false << true << true << native << QByteArray("wayland")
        << "no XWayland (DISPLAY is not set): running natively";
    QTest::newRow("XWayland gone, Wayland answering")
        << ""
        << ":1"
        << "wayland-1" << false << false << true << true << native << QByteArray("wayland")
        << "cannot open the X display :1: running natively";
    // A handed-over connection alone is enough for native Wayland, with no display names at all.
    QTest::newRow("a connection handed over by the compositor")
        << ""
        << ""
        << "" << true << false << false << true << native << QByteArray("wayland")
        << "running natively";
    // Wayland answers but the plugin is missing: None, with a message that names the qt6-wayland
    // package.
    QTest::newRow("Wayland without Qt's plugin for it")
        << ""
        << ""
        << "wayland-0" << false << false << true << false << none << QByteArray() << "qt6-wayland";
    // A Wayland display that is named but does not answer gives None.
    QTest::newRow("a Wayland display that does not answer")
        << ""
        << ""
        << "wayland-9" << false << false << false << true << none << QByteArray()
        << "the Wayland display wayland-9 does not answer";
}

void TestDisplayChoice::choosesPlatform()
{
    QFETCH(QString, qpa);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, waylandSocket);
    QFETCH(bool, x11Up);
    QFETCH(bool, waylandUp);
    QFETCH(bool, plugin);
    QFETCH(int, kind);
    QFETCH(QByteArray, platform);
    QFETCH(QString, message);

    // Every probe call is recorded, so the checks below can tell which displays were contacted.
    QStringList asked;
    vp::DisplayProbes probes;
    probes.x11Reachable = [&](const QString &d) {
        asked << QStringLiteral("x11 ") + d;
        return x11Up;
    };
    probes.waylandReachable = [&](const QString &d) {
        asked << QStringLiteral("wayland ") + d;
        return waylandUp;
    };
    probes.waylandPluginInstalled = [&] { return plugin; };
    // The fields go in the order: chosen platform, DISPLAY, WAYLAND_DISPLAY, handed-over socket.
    const DisplayChoice choice = vp::chooseDisplay({qpa, display, wayland, waylandSocket}, probes);

    QCOMPARE(int(choice.kind), kind);
    QCOMPARE(choice.platform, platform);
    if (message.isEmpty())
        QVERIFY2(choice.message.isEmpty(), qPrintable(choice.message));
    else
        QVERIFY2(choice.message.contains(message), qPrintable(choice.message));
    // The message must fit on one line.
    QVERIFY(!choice.message.contains(u'\n'));
    // A platform the user chose is taken as it is, without connecting anywhere;
    // otherwise only the displays that are named are tried.
    for (const QString &a : asked) {
        // With a chosen platform, a single recorded probe fails the row.
        QVERIFY2(qpa.isEmpty(), qPrintable(a));
        QVERIFY2(a == QStringLiteral("x11 ") + display || a == QStringLiteral("wayland ") + wayland,
                 qPrintable(a));
    }
    // A named X display must always be tried before any fallback.
    if (qpa.isEmpty() && !display.isEmpty())
        QVERIFY(asked.contains(QStringLiteral("x11 ") + display));
}

// A bare name is looked up under XDG_RUNTIME_DIR and a full path is used as it is; a display
// counts as reachable only when something there accepts connections.
void TestDisplayChoice::findsWaylandSocket()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Before any listener exists there is no socket, so the display is not reachable.
    QVERIFY(!vp::waylandDisplayReachable(QStringLiteral("wayland-vp")));
    {
        Listener compositor(runtime.filePath(QStringLiteral("wayland-vp")));
        QVERIFY(compositor.listening());
        QVERIFY(vp::waylandDisplayReachable(QStringLiteral("wayland-vp")));
        QVERIFY(vp::waylandDisplayReachable(runtime.filePath(QStringLiteral("wayland-vp"))));
        // Another name in the same folder is not reachable, even while wayland-vp is listening.
        QVERIFY(!vp::waylandDisplayReachable(QStringLiteral("wayland-other")));
    }
    // The socket file stays behind a compositor that has gone: nobody answers.
    QVERIFY(QFileInfo::exists(runtime.filePath(QStringLiteral("wayland-vp"))));
    // The socket file still exists, but nothing is listening on it, so the display is not
    // reachable.
    QVERIFY(!vp::waylandDisplayReachable(QStringLiteral("wayland-vp")));
    // Without XDG_RUNTIME_DIR a bare name cannot be resolved, so the check fails even though the
    // file is still there.
    qunsetenv("XDG_RUNTIME_DIR");
    QVERIFY(!vp::waylandDisplayReachable(QStringLiteral("wayland-vp")));
}

QTEST_GUILESS_MAIN(TestDisplayChoice)
#include "tst_displaychoice.moc"
