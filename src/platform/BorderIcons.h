// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which buttons a dialog's frame offers. The window system layer reads the
// mark each time the window is made and tells the window manager; Qt's own
// flags cannot say "no close box".
#include <QObject>

namespace vp {

enum class BorderIcons {
    Standard,  // whatever the window manager gives a window of its kind
    None,      // a title and a border, no buttons (closed by its own controls)
    CloseOnly, // a title, a border and a close box
};

void setBorderIcons(QObject *window, BorderIcons icons);
BorderIcons borderIcons(const QObject *window);

} // namespace vp
