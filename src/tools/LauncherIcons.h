// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small pictures beside the launcher's entries.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace vp {

class FileIconSource;
class ShellService;

// The launcher's own pictures: 32 x 32 resources shown scaled. A picture
// that is missing from the build is left out (null) and its place stays white.
struct LauncherChips {
    QImage background; // "chip_icon_nl": the white ground of every icon
    QImage web;        // "chip_Http_nl"
    QImage mail;       // "chip_Mail_nl"
    QImage missing;    // "chip_exe_nl": names nothing, or no icon could be made

    static LauncherChips fromResources();
};

inline constexpr int launcherIconSize = 16;

// One entry's picture, `size` pixels square on white: a program's own icon,
// the web or mail picture, the desktop's icon for an existing file, or the
// missing-file picture for anything that names nothing or whose icon could
// not be made.
QImage launcherPicture(const QString &entry, int size, FileIconSource &icons,
                       const ShellService &shell, const LauncherChips &chips);

// `buildLauncherIcons`: one 16 x 16 picture per entry, in list order.
QList<QImage> buildLauncherIcons(const QStringList &entries, FileIconSource &icons,
                                 const ShellService &shell,
                                 const LauncherChips &chips = LauncherChips::fromResources());

} // namespace vp
