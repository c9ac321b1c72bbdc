#pragma once
// The small pictures beside the launcher's entries.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace vp {

class FileIconSource;
class ShellService;

// The launcher's own pictures, 32 x 32 resources shown scaled.
namespace launcherChip {
inline constexpr const char *background = ":/chip_icon_nl.bmp";
inline constexpr const char *web = ":/chip_Http_nl.bmp";
inline constexpr const char *mail = ":/chip_Mail_nl.bmp";
inline constexpr const char *missing = ":/chip_exe_nl.bmp";
} // namespace launcherChip

inline constexpr int launcherIconSize = 16;

// One entry's picture, `size` pixels square on white: a program's own icon,
// the web or mail picture, the desktop's icon for an existing file, or the
// missing-file picture for anything that names nothing or whose icon could
// not be made.
QImage launcherPicture(const QString &entry, int size, FileIconSource &icons,
                       const ShellService &shell);

// `buildLauncherIcons`: one 16 x 16 picture per entry, in list order.
QList<QImage> buildLauncherIcons(const QStringList &entries, FileIconSource &icons,
                                 const ShellService &shell);

} // namespace vp
