// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changing the desktop wallpaper (timer action "wallpaper").
#include <QString>
#include <QStringList>

namespace vp {

class WallpaperService {
public:
    virtual ~WallpaperService() = default;
    // Asks the desktop to show the image as its wallpaper. Returns whether
    // the request could be made; the timer action ignores the result.
    virtual bool setWallpaper(const QString &imagePath) = 0;
};

} // namespace vp
