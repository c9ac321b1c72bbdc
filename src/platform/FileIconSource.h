// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons the desktop shows for programs and files, for the launcher's menu.
#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

namespace vp {

class FileIconSource {
public:
    virtual ~FileIconSource() = default;
    // Forget anything cached, so that programs installed since are seen.
    virtual void refresh() {}
    // The icon of a program file: the one its desktop entry names, else the
    // icon theme's icon for executables. Null when none can be made.
    virtual QIcon programIcon(const QString &path) = 0;
    // The icon the file manager shows for a file or folder. Null when none.
    virtual QIcon fileIcon(const QString &path) = 0;
};

} // namespace vp
