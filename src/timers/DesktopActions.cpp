// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/DesktopActions.h"

#include "platform/SessionService.h"
#include "platform/ShellService.h"
#include "platform/WallpaperService.h"
#include "timers/ActionCode.h"
#include "timers/ActionSupervisor.h"

#include <QStringList>

#include <algorithm>

namespace vp {

namespace {

DesktopOutcome opened(bool ok, const QString &target)
{
    // A successful open keeps the default outcome (done, nothing named); a failure is not done and
    // names the target for the notice.
    return ok ? DesktopOutcome{} : DesktopOutcome{false, target};
}

DesktopOutcome doneIf(bool ok)
{
    // A session end never names a target: a refusal only marks the action as not done.
    return {ok, {}};
}

// The extension with its dot, lower case: from the last "." after the last
// folder separator.
QString lowerExtension(const QString &path)
{
    // Example: "Music/Song.MP3" gives ".mp3"; "C:\a.b\song" has its dot before the last separator
    // and gives an empty string, as does a name without a dot.
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype sep = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (dot < 0 || dot < sep)
        return {};
    return path.mid(dot).toLower();
}

} // namespace

DesktopOutcome carryOutDesktopAction(int code, const QString &fileText,
                                     const TimerServices &services, TimerHost &host)
{
    // Wallpaper, minimise, skin and unknown codes always report done; their success is not checked
    // here.
    switch (code) {
    case int(ActionCode::RunProgram):
    case int(ActionCode::OpenFile):
        return opened(services.shell.open(fileText, folderPartOf(fileText)), fileText);
    case int(ActionCode::SetWallpaper):
        services.wallpaper.setWallpaper(fileText);
        return {};
    case int(ActionCode::LogOff):
        return doneIf(services.session.end(SessionEnd::LogOff));
    case int(ActionCode::Restart):
        return doneIf(services.session.end(SessionEnd::Reboot));
    case int(ActionCode::PowerOff):
        return doneIf(services.session.end(SessionEnd::PowerOff));
    case int(ActionCode::MinimiseClock):
        // A clock that is not shown normally is left as it is.
        if (host.clockShownNormally())
            host.minimiseClock();
        return {};
    case int(ActionCode::ApplySkin):
        host.applySkinFile(fileText);
        return {};
    case int(ActionCode::OpenWebPage):
        // An address goes to the desktop's handler; it is never started as a program.
        return opened(services.shell.openDocument(fileText), fileText);
    case int(ActionCode::ComposeMail):
        // The shell receives the bare text, but the notice names it with the "mailto:" prefix.
        return opened(services.shell.openMail(fileText), QStringLiteral("mailto:") + fileText);
    case int(ActionCode::RunCommand):
        return opened(services.shell.runCommand(fileText), fileText);
    default:
        return {};
    }
}

bool hasPlayableExtension(const QString &path)
{
    static const QStringList playable = {QStringLiteral(".wav"), QStringLiteral(".wma"),
                                         QStringLiteral(".mid"), QStringLiteral(".mp3"),
                                         QStringLiteral(".avi"), QStringLiteral(".wmv"),
                                         QStringLiteral(".mpg"), QStringLiteral(".mpeg")};
    // The lower-cased extension must match exactly, so "clip.MPEG" plays while "clip.mp4" and
    // names without an extension do not.
    return playable.contains(lowerExtension(path));
}

} // namespace vp
