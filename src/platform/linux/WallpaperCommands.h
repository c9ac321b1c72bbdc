// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How each Linux desktop is asked to change its wallpaper. Pure construction,
// so the argument lists can be checked without running anything.
#include "platform/ShellService.h"

#include <functional>

namespace vp {

struct WallpaperPlan {
    enum class Via { Nothing, Programs, PlasmaScript, XfceProperties };
    Via via = Via::Nothing;
    QVector<ProgramCall> programs; // Programs: run in this order
    QString plasmaScript;          // PlasmaScript: evaluated by the Plasma shell
    QString imagePath;             // XfceProperties: set on every backdrop's image
};

// `desktops` is XDG_CURRENT_DESKTOP (a ":"-separated list, first known name
// wins); `installed` tells whether a program can be found on the PATH.
WallpaperPlan wallpaperPlanFor(const QString &desktops, const QString &imagePath,
                               const std::function<bool(const QString &)> &installed);

// Whether the desktop portal is asked first: only where the desktop's own
// portal sets the wallpaper the desktop shows (GNOME's and KDE's). Others'
// portals may store a setting no running desktop reads, and report success.
bool wallpaperPortalFirst(const QString &desktops);

// A text as a GVariant string literal, as gsettings parses its value argument.
QString gvariantStringLiteral(const QString &text);

// The Plasma shell script that puts the image on every desktop; the URL is
// embedded as a properly escaped string literal.
QString plasmaWallpaperScript(const QString &imagePath);

// xfconf-query calls that set the image on every backdrop listed by
// "xfconf-query -c xfce4-desktop -l" (`listedProperties`); when none is listed,
// the first monitor's first workspace.
QVector<ProgramCall> xfceWallpaperCalls(const QStringList &listedProperties,
                                        const QString &imagePath);

} // namespace vp
