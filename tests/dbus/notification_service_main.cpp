// SPDX-License-Identifier: GPL-3.0-or-later
// vp-test-notifications --log FILE: the notification stand-in as a program
// of its own on the session bus, for the smoke tests. Every notice it gets
// and every one taken back is a line in FILE:
//   notify ID<TAB>SUMMARY<TAB>BODY<TAB>ACTION KEYS  (body lines joined by "\n")
//   close ID
// A test plays the user through its control object, on the same bus name:
// method InvokeLast(KEY) of interface org.vantoro_pendl.tests.Control at
// path /control (with dbus-send: --dest=org.freedesktop.Notifications).
#include "NotificationStandIn.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

class Control : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vantoro_pendl.tests.Control")
public:
    explicit Control(vp::NotificationStandIn &service) : service_(service) {}

public slots:
    // Chooses an action of the newest notice; false when there is none.
    Q_SCRIPTABLE bool InvokeLast(const QString &key)
    {
        if (service_.notices.isEmpty())
            return false;
        service_.invokeAction(service_.notices.last().id, key);
        return true;
    }

private:
    vp::NotificationStandIn &service_;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--log"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: vp-test-notifications --log FILE\n");
        return 2;
    }
    QFile log(args.at(at + 1));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "vp-test-notifications: cannot write %s\n",
                     qPrintable(log.fileName()));
        return 2;
    }
    auto write = [&log](const QString &line) {
        log.write(line.toUtf8() + '\n');
        log.flush();
    };

    vp::NotificationStandIn service;
    Control control(service);
    service.onNotice = [&](const vp::NotificationStandIn::Notice &n) {
        QStringList keys;
        for (qsizetype i = 0; i < n.actions.size(); i += 2)
            keys << n.actions.at(i);
        QString body = n.body;
        body.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        write(QStringLiteral("notify %1\t%2\t%3\t%4")
                  .arg(n.id)
                  .arg(n.summary, body, keys.join(QLatin1Char(','))));
    };
    service.onWithdrawn = [&](uint id) { write(QStringLiteral("close %1").arg(id)); };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/control"), &control,
                            QDBusConnection::ExportScriptableSlots) ||
        !service.serveOn(bus)) {
        std::fprintf(stderr, "vp-test-notifications: cannot serve on the session bus\n");
        return 1;
    }
    write(QStringLiteral("ready"));
    return app.exec();
}

#include "notification_service_main.moc"
