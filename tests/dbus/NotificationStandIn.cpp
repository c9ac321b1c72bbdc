// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotificationStandIn.h"

namespace vp {

// The object is registered first, exporting only Q_SCRIPTABLE slots and signals, and the
// well-known name is claimed after it. Because of &&, the name is not taken if registering the
// path fails.
bool NotificationStandIn::serveOn(QDBusConnection bus)
{
    return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                              QDBusConnection::ExportScriptableSlots |
                                  QDBusConnection::ExportScriptableSignals) &&
           bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

QStringList NotificationStandIn::GetCapabilities()
{
    return capabilities;
}

uint NotificationStandIn::Notify(const QString &appName, uint replacesId, const QString &appIcon,
                                 const QString &summary, const QString &body,
                                 const QStringList &actions, const QVariantMap &hints,
                                 int expireTimeout)
{
    Q_UNUSED(appIcon);
    // A nonzero replacesId is reused as the id; zero takes the next counter value, which starts at
    // 1. A replacement is appended as a new Notice, and the earlier one stays in notices.
    Notice n{
        replacesId ? replacesId : ++lastId_, appName, summary, body, actions, hints, expireTimeout};
    notices << n;
    if (onNotice)
        onNotice(n);
    return n.id;
}

void NotificationStandIn::CloseNotification(uint id)
{
    closed << id;
    if (onWithdrawn)
        onWithdrawn(id);
    // Reason 3 is the notification spec's "closed by a CloseNotification call".
    emit NotificationClosed(id, 3);
}

// QtDBus sends the non-const reference parameters as extra reply values after the returned name.
QString NotificationStandIn::GetServerInformation(QString &vendor, QString &version,
                                                  QString &specVersion)
{
    vendor = QStringLiteral("Vantoro-Pendl tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("notification stand-in");
}

// The order is ActionInvoked, then NotificationClosed with reason 2, "dismissed by the user".
// Neither closed nor onWithdrawn records this close.
void NotificationStandIn::invokeAction(uint id, const QString &key)
{
    emit ActionInvoked(id, key);
    emit NotificationClosed(id, 2);
}

} // namespace vp
