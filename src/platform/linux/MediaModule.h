// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media module: the QtMultimedia player built as a shared object of its
// own (vantoro-pendl-media.so), which the program loads when it first opens
// a sound or video. A clock that never plays anything never maps
// QtMultimedia, GStreamer and the sound server's libraries. The module is
// built with the program: it takes the player's base class from the program
// that loads it, and the version keeps a module from another build out.
class QWidget;

namespace vp {

class MediaPlayer;

struct MediaModuleOptions {
    // Shows video inside this widget, filling it, instead of in a window of
    // the player's own.
    QWidget *videoHost = nullptr;
    // How long open() waits for the media to load.
    int openTimeoutMs = 5000;
};

inline constexpr int kMediaModuleVersion = 1;
inline constexpr char kMediaModuleFileName[] = "vantoro-pendl-media.so";
inline constexpr char kMediaModuleFactoryName[] = "vp_media_module_create_player";

// The module's one entry point: a new player, which the caller deletes, or
// null when `version` is not the module's own.
using MediaModuleFactory = MediaPlayer *(*)(int version, const MediaModuleOptions *options);

} // namespace vp
