// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of every desktop fake, handed over as the clock's services.
#include "fakes/FakeClipboardService.h"
#include "fakes/FakeDesktopNotifications.h"
#include "fakes/FakeFileIconSource.h"
#include "fakes/FakeMediaPlayer.h"
#include "fakes/FakeSessionService.h"
#include "fakes/FakeShellService.h"
#include "fakes/FakeWallpaperService.h"
#include "platform/DesktopServices.h"

namespace vp {

// Owns one of each desktop fake, so a test can hand them over as the clock's services and still
// drive them and read what they noted.
struct FakeDesktopServices {
    FakeMediaPlayer player;
    FakeShellService shell;
    FakeWallpaperService wallpaper;
    FakeSessionService session;
    FakeClipboardService clipboard;
    FakeFileIconSource fileIcons;
    FakeDesktopNotifications notifications;

    DesktopServices services()
    {
        // The player, clipboard and notifications are QObjects and cannot be copied, so the result
        // refers to these members and must not outlive this struct.
        return {player, shell, wallpaper, session, clipboard, fileIcons, notifications};
    }
};

} // namespace vp
