// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxWallpaperService.h"

#include "platform/linux/WallpaperCommands.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>

namespace vp {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Asks the desktop's program for the backdrop properties it knows. Short,
// and bounded, since the clock's thread waits for it.
QStringList listXfceBackdrops()
{
    // Runs synchronously: up to 3 s for the answer, then a kill and up to 0.5 s more, after which
    // the list is empty.
    QProcess p;
    p.start(QStringLiteral("xfconf-query"),
            {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-l")});
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(500);
        return {};
    }
    // One property path per output line.
    return QString::fromLocal8Bit(p.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// One SetWallpaperURI call and the portal's later answer. The answer comes
// as a signal on a request object whose path is known in advance from the
// token, so the signal is watched before the call can make it.
class PortalWallpaperRequest : public QObject {
    Q_OBJECT
public:
    PortalWallpaperRequest(const QDBusConnection &bus, std::function<void()> fallBack,
                           QObject *parent)
        : QObject(parent), bus_(bus), fallBack_(std::move(fallBack))
    {
    }

    void start(const QString &imagePath)
    {
        // Shared by all requests, so every token in the process is different.
        static quint64 serial = 0;
        const QString token = QStringLiteral("vantoro_pendl_%1").arg(++serial);
        // The portal builds the request path from the caller's unique name without its ":" and
        // with "." turned into "_": ":1.42" becomes "1_42".
        QString sender = bus_.baseService().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        // Subscribed before the call, so a Response sent right after the call cannot be missed.
        watchResponse(QStringLiteral("%1/request/%2/%3").arg(kPortalPath, sender, token));

        QDBusMessage m = QDBusMessage::createMethodCall(
            kPortalService, kPortalPath, QStringLiteral("org.freedesktop.portal.Wallpaper"),
            QStringLiteral("SetWallpaperURI"));
        const QVariantMap options{{QStringLiteral("handle_token"), token},
                                  {QStringLiteral("show-preview"), false},
                                  {QStringLiteral("set-on"), QStringLiteral("background")}};
        // An empty parent-window identifier, then the image as an encoded file URI.
        m << QString() << QUrl::fromLocalFile(imagePath).toString(QUrl::FullyEncoded) << options;
        auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(m), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    const QDBusPendingReply<QDBusObjectPath> reply = *w;
                    if (reply.isError()) {
                        // No portal, or none that sets wallpapers here.
                        finish(true);
                        return;
                    }
                    // Portals older than the token choose their own path.
                    if (reply.value().path() != watched_)
                        watchResponse(reply.value().path());
                });
    }

private slots:
    void onResponse(uint response, const QVariantMap &results)
    {
        Q_UNUSED(results);
        // 0: done; 1: the user said no, which stands; anything else: the
        // portal could not, so the desktop's own setting is tried.
        finish(response > 1);
    }

private:
    // Keeps exactly one Response subscription per request.
    void watchResponse(const QString &path)
    {
        if (!watched_.isEmpty())
            bus_.disconnect(kPortalService, watched_, kRequestInterface, QStringLiteral("Response"),
                            this, SLOT(onResponse(uint, QVariantMap)));
        watched_ = path;
        bus_.connect(kPortalService, watched_, kRequestInterface, QStringLiteral("Response"), this,
                     SLOT(onResponse(uint, QVariantMap)));
    }

    void finish(bool fallBack)
    {
        // Both the reply error and a Response can arrive; the guard runs the fallback and
        // deleteLater at most once.
        if (done_)
            return;
        done_ = true;
        if (fallBack && fallBack_)
            fallBack_();
        deleteLater();
    }

    QDBusConnection bus_;
    std::function<void()> fallBack_;
    QString watched_;
    bool done_ = false;
};

LinuxWallpaperService::LinuxWallpaperService(std::optional<QDBusConnection> bus,
                                             ProgramStarter start,
                                             std::function<QString()> desktops)
    : bus_(std::move(bus)), start_(std::move(start)), desktops_(std::move(desktops))
{
    // Default starter: a detached process, so the clock never waits for it.
    if (!start_)
        start_ = [](const ProgramCall &call) {
            return QProcess::startDetached(call.program, call.arguments);
        };
    // Default: the desktop names from XDG_CURRENT_DESKTOP.
    if (!desktops_)
        desktops_ = [] { return qEnvironmentVariable("XDG_CURRENT_DESKTOP"); };
}

QDBusConnection &LinuxWallpaperService::bus()
{
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    return *bus_;
}

bool LinuxWallpaperService::setWallpaper(const QString &imagePath)
{
    const QString desktops = desktops_();
    // When the desktop names do not put the portal first, or there is no session bus, the
    // desktop's own way is used right away.
    if (!wallpaperPortalFirst(desktops) || !bus().isConnected())
        return setThroughDesktop(desktops, imagePath);
    // An empty path stays empty; a relative one is made absolute so it can become a file URI.
    const QString path = imagePath.isEmpty() ? QString() : QFileInfo(imagePath).absoluteFilePath();
    auto *request = new PortalWallpaperRequest(
        bus(), [this, desktops, imagePath] { setThroughDesktop(desktops, imagePath); }, &requests_);
    request->start(path);
    // True means only that the portal was asked; the outcome and any fallback come later.
    return true;
}

bool LinuxWallpaperService::setThroughDesktop(const QString &desktops, const QString &imagePath)
{
    // The plan is chosen from the desktop names, the image, and which programs can be found on
    // PATH.
    WallpaperPlan plan = wallpaperPlanFor(desktops, imagePath, [](const QString &program) {
        return !QStandardPaths::findExecutable(program).isEmpty();
    });
    switch (plan.via) {
    case WallpaperPlan::Via::Nothing:
        return false;
    case WallpaperPlan::Via::PlasmaScript: {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
            QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
        call << plan.plasmaScript;
        // Sent without waiting for a reply; the result only says whether the message could be
        // queued.
        return bus().send(call);
    }
    case WallpaperPlan::Via::XfceProperties:
        // Xfce's calls are worked out from the backdrop properties listed now, which can block the
        // clock for about 3.5 s.
        plan.programs = xfceWallpaperCalls(listXfceBackdrops(), plan.imagePath);
        break;
    case WallpaperPlan::Via::Programs:
        break;
    }
    // An empty plan returns false; start_ is evaluated first in each step, so every call is tried
    // even after one fails.
    bool allStarted = !plan.programs.isEmpty();
    for (const ProgramCall &call : plan.programs)
        allStarted = start_(call) && allStarted;
    return allStarted;
}

} // namespace vp

#include "LinuxWallpaperService.moc"
