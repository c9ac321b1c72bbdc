// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortalStandIn.h"

#include <QTimer>

namespace vp {

// The bus is kept because serving, the error reply and the later Response signal all go out on it.
PortalStandIn::PortalStandIn(QDBusConnection bus, QObject *parent) : QObject(parent), bus_(bus) {}

// Only slots are exported, and the Response signal is built and sent by hand on the request path.
bool PortalStandIn::serve()
{
    return bus_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                               QDBusConnection::ExportScriptableSlots) &&
           bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
}

QDBusObjectPath PortalStandIn::SetWallpaperURI(const QString &parentWindow, const QString &uri,
                                               const QVariantMap &requestOptions,
                                               const QDBusMessage &message)
{
    Q_UNUSED(parentWindow);
    // The URI and options are recorded before the outcome is decided, so failed calls are recorded
    // as well.
    uris << uri;
    options << requestOptions;
    if (response < 0) {
        // A delayed reply stops QtDBus from sending the empty return value, so the caller gets
        // only the error below.
        message.setDelayedReply(true);
        bus_.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                           QStringLiteral("no wallpaper here")));
        return {};
    }
    // The request object's path, as the portal documents it.
    QString sender = message.service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
            .arg(sender, requestOptions.value(QStringLiteral("handle_token")).toString());
    // After the reply, as the portal answers once the user or backend has.
    const uint answer = uint(response);
    // A zero-delay timer sends Response only after the method's reply with the path has gone out,
    // so a caller that watches that path sees the reply first.
    QTimer::singleShot(0, this, [this, path, answer] {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        // Response carries the answer code and an empty results map.
        signal << answer << QVariantMap{};
        bus_.send(signal);
    });
    return QDBusObjectPath(path);
}

} // namespace vp
