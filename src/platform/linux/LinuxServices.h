// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real platform services of the running clock, made together once at
// start-up and handed to the engine by reference.
#include "platform/linux/DBusNotifications.h"
#include "platform/linux/LinuxShellService.h"
#include "platform/linux/LinuxWallpaperService.h"
#include "platform/linux/LogindSessionService.h"
#include "platform/linux/ModuleMediaPlayer.h"

namespace vp {

struct LinuxServices {
    LinuxShellService shell;
    ModuleMediaPlayer player; // the clock's single player; owns the video window
    LinuxWallpaperService wallpaper;
    LogindSessionService session;
    DBusNotifications notifications;
};

} // namespace vp
