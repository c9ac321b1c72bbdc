// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which Qt platform the clock starts on, decided before Qt starts: Qt aborts
// the program when its platform cannot connect, so a display that is missing
// or out of reach is found here and told in one line instead.
#include <QByteArray>
#include <QString>

#include <functional>

namespace vp {

// The variables the choice depends on, as the environment holds them.
struct DisplayEnvironment {
    QString qpaPlatform;        // QT_QPA_PLATFORM
    QString x11Display;         // DISPLAY
    QString waylandDisplay;     // WAYLAND_DISPLAY
    bool waylandSocket = false; // WAYLAND_SOCKET: a compositor handed over a connection

    static DisplayEnvironment fromProcess();
};

// What is looked at only when the choice depends on it.
struct DisplayProbes {
    std::function<bool(const QString &display)> x11Reachable;
    std::function<bool(const QString &display)> waylandReachable;
    std::function<bool()> waylandPluginInstalled;
};

struct DisplayChoice {
    enum class Kind {
        AsChosen,      // the user set QT_QPA_PLATFORM: left alone
        X11,           // X11, or XWayland on a Wayland desktop
        NativeWayland, // Wayland without XWayland: the compositor places the clock
        None,          // nothing to show the clock on
    };
    Kind kind = Kind::AsChosen;
    // The value for QT_QPA_PLATFORM; empty to leave it as it is.
    QByteArray platform;
    // One line for standard error, without the program's name; empty when
    // there is nothing to tell.
    QString message;
};

// X11 wherever an X server answers, since only there can the clock put
// itself where it was left; Wayland itself when it is the only display.
DisplayChoice chooseDisplay(const DisplayEnvironment &env, const DisplayProbes &probes);

} // namespace vp
