// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real answers behind DisplayProbes: whether a display answers, and
// whether Qt has the platform plugin for it. Used before Qt starts.
#include "platform/DisplayChoice.h"

namespace vp {

// An X server accepts a connection at that display name (with the user's
// X authority).
bool x11DisplayReachable(const QString &display);
// A Wayland compositor listens at that name: a socket of that name in
// $XDG_RUNTIME_DIR, or at that path when it is absolute.
bool waylandDisplayReachable(const QString &display);
// Qt finds a Wayland platform plugin in one of its plugin folders.
bool qtWaylandPluginInstalled();

DisplayProbes systemDisplayProbes();

} // namespace vp
