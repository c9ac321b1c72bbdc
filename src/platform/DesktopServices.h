// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop facilities the clock acts through, made once by the program
// (or by a test, as fakes) and handed over together. References: a clock
// without one of them cannot be built.
namespace vp {

class MediaPlayer;
class ShellService;
class WallpaperService;
class SessionService;
class ClipboardService;
class FileIconSource;
class DesktopNotifications;

struct DesktopServices {
    MediaPlayer &player;
    ShellService &shell;
    WallpaperService &wallpaper;
    SessionService &session;
    ClipboardService &clipboard;
    FileIconSource &fileIcons;
    DesktopNotifications &notifications;
};

} // namespace vp
