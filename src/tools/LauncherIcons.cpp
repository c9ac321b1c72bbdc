#include "tools/LauncherIcons.h"

#include "platform/FileIconSource.h"
#include "platform/ShellService.h"
#include "tools/LauncherEntry.h"

#include <QPainter>
#include <QPixmap>

namespace vp {

namespace {

// The background is the top-left corner of its resource, which is white; a
// build without the resource still gets white.
QImage backgroundPicture(int size)
{
    const QImage chip{QString::fromLatin1(launcherChip::background)};
    QImage canvas(size, size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (!chip.isNull()) {
        QPainter p(&canvas);
        p.drawImage(QPoint(0, 0), chip, QRect(0, 0, size, size));
    }
    return canvas;
}

bool drawChip(QImage &canvas, const char *resource)
{
    const QImage chip{QString::fromLatin1(resource)};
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
    const QSize size = canvas.size();
    const QPixmap pixmap = icon.pixmap(size);
    if (pixmap.isNull())
        return false;
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn with its transparency, so the clear parts stay white.
    p.drawPixmap(canvas.rect(), pixmap);
    return true;
}

} // namespace

QImage launcherPicture(const QString &entry, int size, FileIconSource &icons,
                       const ShellService &shell)
{
    QImage canvas = backgroundPicture(size);
    const bool exists = entryNamesFile(entry);
    bool drawn = false;
    if (exists && shell.isProgram(entry)) {
        drawn = drawIcon(canvas, icons.programIcon(entry));
    } else if (isWebEntry(entry)) {
        drawn = drawChip(canvas, launcherChip::web);
    } else if (isMailEntry(entry)) {
        drawn = drawChip(canvas, launcherChip::mail);
    } else if (exists) {
        drawn = drawIcon(canvas, icons.fileIcon(entry));
    }
    if (!drawn) {
        canvas = backgroundPicture(size);
        drawChip(canvas, launcherChip::missing);
    }
    return canvas;
}

QList<QImage> buildLauncherIcons(const QStringList &entries, FileIconSource &icons,
                                 const ShellService &shell)
{
    icons.refresh();
    QList<QImage> result;
    result.reserve(entries.size());
    for (const QString &entry : entries)
        result.append(launcherPicture(entry, launcherIconSize, icons, shell));
    return result;
}

} // namespace vp
