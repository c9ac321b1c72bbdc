// SPDX-License-Identifier: GPL-3.0-or-later
// The clock's D-Bus services against stand-ins on a private session bus:
// notifications reach the notification service with their texts and actions,
// the user's choices come back, a notice taken back at any moment is closed,
// and a missing service is reported; the wallpaper goes to the desktop
// portal first where the desktop's portal sets it, and to the desktop's own
// setting when there is no portal or it cannot. No real wallpaper changes:
// the portal is a stand-in and the desktop's programs are only recorded.
#include "dbus/NotificationStandIn.h"
#include "dbus/PortalStandIn.h"
#include "dbus/PrivateBus.h"
#include "platform/linux/DBusNotifications.h"
#include "platform/linux/LinuxWallpaperService.h"

#include <QDBusMessage>
#include <QtTest>

#include <memory>

using namespace vp;

namespace {

DesktopNotice alarm(const QString &body = QStringLiteral("It is time.\nStand up"))
{
    return {QStringLiteral("Standard timer (1)"),
            body,
            {{QStringLiteral("snooze"), QStringLiteral("Snooze")},
             {QStringLiteral("dismiss"), QStringLiteral("Dismiss")}}};
}

} // namespace

class TestDesktopBus : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> bus_;
    int round_ = 0;
    QString clientName_, serverName_;

    // A pair of fresh connections per test: the clock's and the desktop's.
    QDBusConnection client() { return QDBusConnection(clientName_); }
    QDBusConnection server() { return QDBusConnection(serverName_); }

    // Everything the desktop side sent before now has reached the client.
    void settle()
    {
        QDBusMessage ping = QDBusMessage::createMethodCall(
            server().baseService(), QStringLiteral("/"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        client().call(ping, QDBus::Block, 5000);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        bus_ = std::make_unique<PrivateBus>();
        if (bus_->address().isEmpty())
            QSKIP("no dbus-daemon to run a private session bus");
    }
    void init()
    {
        ++round_;
        clientName_ = QStringLiteral("clock%1").arg(round_);
        serverName_ = QStringLiteral("desktop%1").arg(round_);
        QVERIFY(bus_->connect(clientName_).isConnected());
        QVERIFY(bus_->connect(serverName_).isConnected());
    }
    void cleanup()
    {
        QDBusConnection::disconnectFromBus(clientName_);
        QDBusConnection::disconnectFromBus(serverName_);
    }

    // --- notifications

    void noticeArrivesAndTheUsersChoiceComesBack()
    {
        NotificationStandIn service;
        QVERIFY(service.serveOn(server()));
        DBusNotifications notifications(client());
        QSignalSpy chosen(&notifications, &DesktopNotifications::actionInvoked);
        QSignalSpy missing(&notifications, &DesktopNotifications::unavailable);
        const quint32 key = notifications.notify(alarm());
        QVERIFY(key != 0);
        QTRY_COMPARE(service.notices.size(), 1);
        const NotificationStandIn::Notice n = service.notices.first();
        QCOMPARE(n.appName, QStringLiteral("Vantoro-Pendl"));
        QCOMPARE(n.summary, QStringLiteral("Standard timer (1)"));
        QCOMPARE(n.body, QStringLiteral("It is time.\nStand up"));
        QCOMPARE(n.actions, (QStringList{"snooze", "Snooze", "dismiss", "Dismiss"}));
        // Critical (sent as a byte, the type notification services expect) and
        // never expiring: the clock takes it back itself.
        QCOMPARE(n.hints.value(QStringLiteral("urgency")).metaType().id(), int(QMetaType::UChar));
        QCOMPARE(n.hints.value(QStringLiteral("urgency")).toInt(), 2);
        QCOMPARE(n.expireTimeout, 0);

        service.invokeAction(n.id, QStringLiteral("snooze"));
        QTRY_COMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().at(0).value<quint32>(), key);
        QCOMPARE(chosen.first().at(1).toString(), QStringLiteral("snooze"));
        // Another program's notice with another id is not ours.
        service.invokeAction(n.id + 100, QStringLiteral("dismiss"));
        settle();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(missing.count(), 0);
    }

    // A service that reads markup would take the user's "<" and "&" as
    // markup; one that does not must get them as they are.
    void bodyIsEscapedOnlyForServicesThatReadMarkup_data()
    {
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("received");
        QTest::newRow("plain text service") << false << "Tea & <biscuits>";
        QTest::newRow("markup service") << true << "Tea &amp; &lt;biscuits&gt;";
    }
    void bodyIsEscapedOnlyForServicesThatReadMarkup()
    {
        QFETCH(bool, markup);
        QFETCH(QString, received);
        NotificationStandIn service;
        if (markup)
            service.capabilities << QStringLiteral("body-markup");
        QVERIFY(service.serveOn(server()));
        DBusNotifications notifications(client());
        notifications.notify(alarm(QStringLiteral("Tea & <biscuits>")));
        QTRY_COMPARE(service.notices.size(), 1);
        QCOMPARE(service.notices.first().body, received);
    }

    // Taken back before the service heard of it, while it was on its way,
    // or once shown: the service never keeps it.
    void withdrawnAtAnyMoment_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("before the service answered at all") << "waiting";
        QTest::newRow("while its id is on the way") << "sending";
        QTest::newRow("once shown") << "shown";
    }
    void withdrawnAtAnyMoment()
    {
        QFETCH(QString, when);
        NotificationStandIn service;
        QVERIFY(service.serveOn(server()));
        DBusNotifications notifications(client());
        if (when != QLatin1String("waiting")) {
            // Once one notice has gone out, the service's answer is known
            // and the next is sent at once.
            notifications.notify(alarm(QStringLiteral("first")));
            QTRY_COMPARE(service.notices.size(), 1);
            settle();
        }
        const qsizetype before = service.notices.size();
        const quint32 key = notifications.notify(alarm());
        if (when == QLatin1String("shown")) {
            QTRY_COMPARE(service.notices.size(), before + 1);
            settle();
        }
        notifications.withdraw(key);
        if (when == QLatin1String("waiting")) {
            settle();
            settle();
            QCOMPARE(service.notices.size(), 0);
            return;
        }
        QTRY_COMPARE(service.closed.size(), 1);
        QCOMPARE(service.notices.size(), before + 1);
        QCOMPARE(service.closed.first(), service.notices.last().id);
    }

    void clearedByTheUserIsReported()
    {
        NotificationStandIn service;
        QVERIFY(service.serveOn(server()));
        DBusNotifications notifications(client());
        QSignalSpy closed(&notifications, &DesktopNotifications::closedByDesktop);
        const quint32 key = notifications.notify(alarm());
        QTRY_COMPARE(service.notices.size(), 1);
        settle();
        emit service.NotificationClosed(service.notices.first().id, 2);
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().value<quint32>(), key);
    }

    // No service: said by unavailable(), the notice dropped; a service that
    // starts later gets the next one.
    void missingServiceIsReportedAndAskedAgainLater()
    {
        DBusNotifications notifications(client());
        QSignalSpy missing(&notifications, &DesktopNotifications::unavailable);
        notifications.notify(alarm());
        QTRY_COMPARE(missing.count(), 1);
        notifications.probe();
        QTRY_COMPARE(missing.count(), 2);

        NotificationStandIn service;
        QVERIFY(service.serveOn(server()));
        notifications.notify(alarm(QStringLiteral("later")));
        QTRY_COMPARE(service.notices.size(), 1);
        QCOMPARE(service.notices.first().body, QStringLiteral("later"));
        QCOMPARE(missing.count(), 2);
    }

    // --- wallpaper

    void wallpaperPortalFirst_data()
    {
        QTest::addColumn<QString>("desktops");
        QTest::addColumn<int>("portal"); // its answer; -1 an error, -2 no portal at all
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("programs"); // the desktop's own, in order

        const QStringList gnome{"gsettings", "gsettings"};
        QTest::newRow("GNOME, the portal sets it") << "ubuntu:GNOME" << 0 << true << QStringList();
        QTest::newRow("GNOME, the user says no") << "GNOME" << 1 << true << QStringList();
        QTest::newRow("GNOME, the portal cannot") << "GNOME" << 2 << true << gnome;
        QTest::newRow("GNOME, the portal refuses") << "GNOME" << -1 << true << gnome;
        QTest::newRow("GNOME, no portal") << "GNOME" << -2 << false << gnome;
        QTest::newRow("KDE, the portal sets it") << "KDE" << 0 << true << QStringList();
        QTest::newRow("MATE: its own setting only")
            << "MATE" << 0 << false << QStringList{"gsettings"};
        QTest::newRow("Budgie: its own setting only") << "Budgie:GNOME" << 0 << false << gnome;
    }
    void wallpaperPortalFirst()
    {
        QFETCH(QString, desktops);
        QFETCH(int, portal);
        QFETCH(bool, asked);
        QFETCH(QStringList, programs);
        PortalStandIn stand(server());
        stand.response = portal;
        if (portal > -2)
            QVERIFY(stand.serve());
        QStringList started;
        LinuxWallpaperService wallpaper(
            client(),
            [&](const ProgramCall &call) {
                started << call.program;
                return true;
            },
            [desktops] { return desktops; });

        QVERIFY(wallpaper.setWallpaper(QStringLiteral("/pics/my sea.png")));
        if (asked) {
            QTRY_COMPARE(stand.uris.size(), 1);
            QCOMPARE(stand.uris.first(), QStringLiteral("file:///pics/my%20sea.png"));
            const QVariantMap options = stand.options.first();
            QCOMPARE(options.value(QStringLiteral("show-preview")), QVariant(false));
            QCOMPARE(options.value(QStringLiteral("set-on")), QVariant("background"));
            QVERIFY(!options.value(QStringLiteral("handle_token")).toString().isEmpty());
        }
        if (programs.isEmpty()) {
            settle();
            settle();
        } else {
            QTRY_COMPARE(started.size(), programs.size());
        }
        QCOMPARE(started, programs);
        QCOMPARE(stand.uris.size(), asked ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestDesktopBus)
#include "tst_desktopbus.moc"
