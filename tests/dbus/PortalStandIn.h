// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop portal's wallpaper interface as the tests' own stand-in: it
// keeps each request and answers it as told, never touching a wallpaper.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace vp {

class PortalStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Wallpaper")
public:
    // The request's answer: 0 done, 1 cancelled by the user, 2 failed;
    // -1 answers the call with an error instead.
    int response = 0;

    explicit PortalStandIn(QDBusConnection bus, QObject *parent = nullptr);
    bool serve();

    QStringList uris;
    QList<QVariantMap> options;

public slots:
    Q_SCRIPTABLE QDBusObjectPath SetWallpaperURI(const QString &parentWindow, const QString &uri,
                                                 const QVariantMap &options,
                                                 const QDBusMessage &message);

private:
    QDBusConnection bus_;
};

} // namespace vp
