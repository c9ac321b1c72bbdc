// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/WallpaperService.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vp {

class FakeWallpaperService : public WallpaperService {
public:
    bool setWallpaper(const QString &imagePath) override
    {
        calls << imagePath;
        return !fail;
    }
    QStringList calls; // every image path asked for, in order
    bool fail = false;
};

} // namespace vp
