// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/LauncherIcons.h"

#include "platform/FileIconSource.h"
#include "platform/ShellService.h"
#include "skin/ImageRead.h"
#include "tools/LauncherEntry.h"

#include <QPainter>
#include <QPixmap>

namespace vp {

namespace {

// The ground is the top-left corner of its picture, which is white.
QImage backgroundPicture(int size, const QImage &chip)
{
    // The chip is drawn at its own pixel size and cut to `size`. With a 32 x 32 chip and size 16,
    // only its top-left 16 x 16 is shown.
    QImage canvas(size, size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (!chip.isNull()) {
        QPainter p(&canvas);
        p.drawImage(QPoint(0, 0), chip, QRect(0, 0, size, size));
    }
    return canvas;
}

// The chip is scaled smoothly to fill the whole canvas. A null chip draws nothing and returns
// false, so the caller can fall back to another picture.
bool drawChip(QImage &canvas, const QImage &chip)
{
    if (chip.isNull())
        return false;
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(canvas.rect(), chip);
    return true;
}

bool drawIcon(QImage &canvas, const QIcon &icon)
{
    if (icon.isNull())
        return false;
    // The pixmap can be null when the icon has no image to give, and that counts as not drawn.
    const QPixmap pixmap = icon.pixmap(canvas.size());
    if (pixmap.isNull())
        return false;
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn with its transparency, so the clear parts stay white.
    p.drawPixmap(canvas.rect(), pixmap);
    return true;
}

} // namespace

LauncherChips LauncherChips::fromResources()
{
    const auto chip = [](const char *name) {
        return readImageAs(QStringLiteral(":/%1.bmp").arg(QLatin1String(name)), "bmp");
    };
    // The names are in the order of LauncherChips' fields: background, web, mail, missing.
    return {chip("chip_icon_nl"), chip("chip_Http_nl"), chip("chip_Mail_nl"), chip("chip_exe_nl")};
}

QImage launcherPicture(const QString &entry, int size, FileIconSource &icons,
                       const ShellService &shell, const LauncherChips &chips)
{
    QImage canvas = backgroundPicture(size, chips.background);
    const bool exists = entryNamesFile(entry);
    bool drawn = false;
    // A program's own icon is used only for an existing file. A program name that names nothing,
    // and is neither web nor mail, ends up with the missing picture.
    if (exists && shell.isProgram(entry)) {
        drawn = drawIcon(canvas, icons.programIcon(entry));
    } else if (isWebEntry(entry)) {
        drawn = drawChip(canvas, chips.web);
    } else if (isMailEntry(entry)) {
        drawn = drawChip(canvas, chips.mail);
    } else if (exists) {
        drawn = drawIcon(canvas, icons.fileIcon(entry));
    }
    if (!drawn) {
        // The missing picture goes on a fresh ground. If that chip is null too, only the ground
        // remains.
        canvas = backgroundPicture(size, chips.background);
        drawChip(canvas, chips.missing);
    }
    return canvas;
}

QList<QImage> buildLauncherIcons(const QStringList &entries, FileIconSource &icons,
                                 const ShellService &shell, const LauncherChips &chips)
{
    // The icon source is refreshed once, before any entry's picture is made.
    icons.refresh();
    QList<QImage> result;
    result.reserve(entries.size());
    for (const QString &entry : entries)
        result.append(launcherPicture(entry, launcherIconSize, icons, shell, chips));
    return result;
}

} // namespace vp
