// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DisplayChoice.h"

namespace vp {

DisplayEnvironment DisplayEnvironment::fromProcess()
{
    DisplayEnvironment env;
    env.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    env.x11Display = qEnvironmentVariable("DISPLAY");
    env.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    // Only whether WAYLAND_SOCKET is set matters; its value is not kept.
    env.waylandSocket = !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET");
    return env;
}

DisplayChoice chooseDisplay(const DisplayEnvironment &env, const DisplayProbes &probes)
{
    using Kind = DisplayChoice::Kind;
    const auto none = [](const QString &why) { return DisplayChoice{Kind::None, {}, why}; };
    // The default choice is AsChosen with no platform and no message, so a set QT_QPA_PLATFORM is
    // left alone and no probe runs.
    if (!env.qpaPlatform.isEmpty())
        return {};

    QString x11Problem;
    // X11 is tried first; a failed probe is remembered so that every later message starts with it.
    if (!env.x11Display.isEmpty()) {
        if (probes.x11Reachable(env.x11Display))
            return {Kind::X11, "xcb", QString()};
        x11Problem = QStringLiteral("cannot open the X display %1").arg(env.x11Display);
    }

    // With neither Wayland variable set, the X11 failure, if there was one, is the whole message.
    if (!env.waylandSocket && env.waylandDisplay.isEmpty()) {
        if (!x11Problem.isEmpty())
            return none(x11Problem);
        return none(QStringLiteral(
            "no display to show the clock on (neither DISPLAY nor WAYLAND_DISPLAY is set)"));
    }
    // This reason starts each Wayland outcome, e.g. "no XWayland (DISPLAY is not set), and the
    // Wayland display wayland-0 does not answer".
    const QString why =
        x11Problem.isEmpty() ? QStringLiteral("no XWayland (DISPLAY is not set)") : x11Problem;
    // A connection handed over through WAYLAND_SOCKET is there already.
    if (!env.waylandSocket && !probes.waylandReachable(env.waylandDisplay))
        return none(QStringLiteral("%1, and the Wayland display %2 does not answer")
                        .arg(why, env.waylandDisplay));
    if (!probes.waylandPluginInstalled())
        return none(QStringLiteral("%1, and Qt's Wayland platform plugin is not installed "
                                   "(Debian and Ubuntu: qt6-wayland)")
                        .arg(why));
    return {Kind::NativeWayland, "wayland",
            QStringLiteral("%1: running natively on Wayland, where the desktop places the clock")
                .arg(why)};
}

} // namespace vp
