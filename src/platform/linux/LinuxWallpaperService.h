// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wallpaper through the desktop portal where the desktop's own portal
// sets it (GNOME, KDE; also on Wayland), else, or when the portal cannot,
// through the running desktop's own setting.
#include "platform/ShellService.h"
#include "platform/WallpaperService.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <optional>

namespace vp {

class LinuxWallpaperService : public WallpaperService {
public:
    // Starts one of the desktop's programs; false when it could not start.
    using ProgramStarter = std::function<bool(const ProgramCall &)>;
    // `start` defaults to a detached process, `desktops` to
    // XDG_CURRENT_DESKTOP, read at each change.
    // `bus` defaults to the session bus, reached on first use only.
    explicit LinuxWallpaperService(std::optional<QDBusConnection> bus = std::nullopt,
                                   ProgramStarter start = {},
                                   std::function<QString()> desktops = {});

    // True when the request could be made; with the portal, the desktop's
    // own setting follows later if the portal turns out unable to do it.
    bool setWallpaper(const QString &imagePath) override;

private:
    QDBusConnection &bus();
    bool setThroughDesktop(const QString &desktops, const QString &imagePath);

    std::optional<QDBusConnection> bus_;
    ProgramStarter start_;
    std::function<QString()> desktops_;
    QObject requests_; // parent of the portal requests still waiting for an answer
};

} // namespace vp
