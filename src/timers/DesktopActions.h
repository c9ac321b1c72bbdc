// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the desktop does for the action codes that neither play media nor
// only show a message: open, run, set the wallpaper, end the session, and
// the clock's own window and skin.
#include <QString>

#include <optional>

namespace vp {

struct TimerServices;
class TimerHost;

struct DesktopOutcome {
    bool done = true;
    // Set when the desktop could not open this (a missing file, no handler):
    // it is named in a notice. A refused session end is not done and names
    // nothing.
    std::optional<QString> notOpened;
};

DesktopOutcome carryOutDesktopAction(int code, const QString &fileText,
                                     const TimerServices &services, TimerHost &host);

// A file the test button of an open-file action plays, by its extension.
bool hasPlayableExtension(const QString &path);

} // namespace vp
