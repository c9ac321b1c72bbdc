// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled into the media module only, never into the program.
#include "platform/linux/MediaModule.h"
#include "platform/linux/QtMediaPlayer.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) vp::MediaPlayer *
vp_media_module_create_player(int version, const vp::MediaModuleOptions *options)
{
    // The check keeps the signature and the name above in step.
    static_assert(std::is_same_v<decltype(&vp_media_module_create_player), vp::MediaModuleFactory>);
    if (version != vp::kMediaModuleVersion || !options)
        return nullptr;
    auto *player = new vp::QtMediaPlayer;
    player->setOpenTimeoutMs(options->openTimeoutMs);
    player->setVideoHost(options->videoHost);
    return player;
}
