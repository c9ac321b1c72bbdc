// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for a media module that loads but makes no player: built once
// without the factory (a shared object that is not the media module) and
// once with a factory that refuses every version (a module of another build).
#ifdef VP_FIXTURE_WITH_FACTORY
#include "platform/linux/MediaModule.h"

extern "C" __attribute__((visibility("default"))) vp::MediaPlayer *
vp_media_module_create_player(int, const vp::MediaModuleOptions *)
{
    return nullptr;
}
#else
extern "C" __attribute__((visibility("default"))) int vp_media_module_fixture_marker()
{
    return 1;
}
#endif
