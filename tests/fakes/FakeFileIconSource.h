// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/FileIconSource.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vp {

// Hands out the icons it was given and notes what was asked.
class FakeFileIconSource : public FileIconSource {
public:
    void refresh() override { ++refreshes; }
    QIcon programIcon(const QString &path) override
    {
        programRequests.append(path);
        return programIcons.value(path);
    }
    QIcon fileIcon(const QString &path) override
    {
        fileRequests.append(path);
        return fileIcons.value(path);
    }

    QHash<QString, QIcon> programIcons;
    QHash<QString, QIcon> fileIcons;
    QStringList programRequests;
    QStringList fileRequests;
    int refreshes = 0;
};

} // namespace vp
