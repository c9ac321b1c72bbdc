// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File and program icons from the desktop: desktop entries and the icon
// theme for programs, the file manager's icons (QFileIconProvider) for files.
#include "platform/FileIconSource.h"
#include "platform/linux/DesktopEntryIndex.h"

#include <QFileIconProvider>

#include <memory>

namespace vp {

class ThemeFileIconSource : public FileIconSource {
public:
    // Needs a QApplication (QFileIconProvider is a widgets class).
    ThemeFileIconSource();
    ~ThemeFileIconSource() override;

    void refresh() override;
    QIcon programIcon(const QString &path) override;
    QIcon fileIcon(const QString &path) override;

private:
    QFileIconProvider provider_;
    std::unique_ptr<DesktopEntryIndex> index_; // made when first needed
};

} // namespace vp
