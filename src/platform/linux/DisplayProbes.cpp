// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DisplayProbes.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vp {

bool x11DisplayReachable(const QString &display)
{
    xcb_connection_t *c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // Reachable only when a connection object exists and reports no error.
    const bool ok = c && xcb_connection_has_error(c) == 0;
    // xcb_connect hands back a connection object even when it failed.
    if (c)
        xcb_disconnect(c);
    return ok;
}

bool waylandDisplayReachable(const QString &display)
{
    QString path = display;
    // A relative name such as "wayland-0" is looked for under $XDG_RUNTIME_DIR; without that
    // variable it cannot be found.
    if (!QDir::isAbsolutePath(path)) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + u'/' + display;
    }
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    // sun_path must also hold the terminating zero, which the zero-initialised address supplies; a
    // longer path fails instead of being cut short.
    if (encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    // The socket only tests whether something accepts connections; it is closed at once, and
    // CLOEXEC keeps it out of any program started meanwhile.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

bool qtWaylandPluginInstalled()
{
    // The folders Qt itself searches for platform plugins.
    QStringList folders;
    const QString platformPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platformPath.isEmpty())
        folders << platformPath;
    // Each QT_PLUGIN_PATH entry is a plugin root; platform plugins lie in its "platforms"
    // subfolder.
    for (const QString &p : qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        folders << p + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    // A matching file name is enough; the plugin is not loaded here.
    for (const QString &f : folders)
        if (!QDir(f).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    return false;
}

DisplayProbes systemDisplayProbes()
{
    return {x11DisplayReachable, waylandDisplayReachable, qtWaylandPluginInstalled};
}

} // namespace vp
