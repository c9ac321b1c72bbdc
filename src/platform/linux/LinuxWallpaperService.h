// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wallpaper through the running desktop's own setting.
#include "platform/WallpaperService.h"

namespace vp {

class LinuxWallpaperService : public WallpaperService {
public:
    bool setWallpaper(const QString &imagePath) override;
};

} // namespace vp
