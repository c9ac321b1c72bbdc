// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/ThemeFileIconSource.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace vp {

ThemeFileIconSource::ThemeFileIconSource() = default;
ThemeFileIconSource::~ThemeFileIconSource() = default;

void ThemeFileIconSource::refresh()
{
    // Dropping the index makes the next programIcon rebuild it, so desktop entries added or
    // removed since are seen.
    index_.reset();
}

QIcon ThemeFileIconSource::programIcon(const QString &path)
{
    if (!index_)
        index_ = std::make_unique<DesktopEntryIndex>(
            QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
    const QString name = index_->iconNameFor(path);
    QIcon icon;
    // Fallback order: the entry's icon (an absolute name is a file, any other a theme name), the
    // theme's generic executable icon, then the file icon.
    if (!name.isEmpty())
        icon = QFileInfo(name).isAbsolute() ? QIcon(name) : QIcon::fromTheme(name);
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    if (icon.isNull())
        icon = fileIcon(path);
    return icon;
}

QIcon ThemeFileIconSource::fileIcon(const QString &path)
{
    return provider_.icon(QFileInfo(path));
}

} // namespace vp
