// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxWallpaperService.h"

#include "platform/linux/WallpaperCommands.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>

namespace vp {

namespace {

// Asks the desktop's program for the backdrop properties it knows. Short,
// and bounded, since the clock's thread waits for it.
QStringList listXfceBackdrops()
{
    QProcess p;
    p.start(QStringLiteral("xfconf-query"),
            {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-l")});
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(500);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

bool LinuxWallpaperService::setWallpaper(const QString &imagePath)
{
    const QString desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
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
        return QDBusConnection::sessionBus().send(call);
    }
    case WallpaperPlan::Via::XfceProperties:
        plan.programs = xfceWallpaperCalls(listXfceBackdrops(), plan.imagePath);
        break;
    case WallpaperPlan::Via::Programs:
        break;
    }
    bool allStarted = !plan.programs.isEmpty();
    for (const ProgramCall &call : plan.programs)
        allStarted = QProcess::startDetached(call.program, call.arguments) && allStarted;
    return allStarted;
}

} // namespace vp
