// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A notification service of the tests' own: it takes what a program sends
// to org.freedesktop.Notifications, keeps it, and plays the user's part
// (choosing an action, closing a notice).
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace vp {

class NotificationStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notice {
        uint id = 0;
        QString appName;
        QString summary;
        QString body;
        QStringList actions; // key, label, key, label, ...
        QVariantMap hints;
        int expireTimeout = -1;
    };

    using QObject::QObject;
    // Takes the service's name on `bus`; false when that failed.
    bool serveOn(QDBusConnection bus);

    // What it was sent, and which notices were taken back, in order.
    QList<Notice> notices;
    QList<uint> closed;
    // What GetCapabilities answers.
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};

    // The user chose an action of notice `id`; the service closes it after.
    void invokeAction(uint id, const QString &key);

    // For a recorder: a notice came, or one was taken back. (Not signals:
    // every signal of a served object would be offered on the bus.)
    std::function<void(const Notice &)> onNotice;
    std::function<void(uint)> onWithdrawn;

public slots:
    Q_SCRIPTABLE QStringList GetCapabilities();
    Q_SCRIPTABLE uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                             const QString &summary, const QString &body,
                             const QStringList &actions, const QVariantMap &hints,
                             int expireTimeout);
    Q_SCRIPTABLE void CloseNotification(uint id);
    Q_SCRIPTABLE QString GetServerInformation(QString &vendor, QString &version,
                                              QString &specVersion);

signals:
    Q_SCRIPTABLE void ActionInvoked(uint id, const QString &actionKey);
    Q_SCRIPTABLE void NotificationClosed(uint id, uint reason);

private:
    uint lastId_ = 0;
};

} // namespace vp
