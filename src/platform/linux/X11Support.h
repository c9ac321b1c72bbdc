// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's own X11 connection, and atoms looked up once each.
#include <QByteArray>
#include <QHash>

#include <xcb/xcb.h>

namespace vp {

// Null when the application does not run on X11.
xcb_connection_t *x11Connection();
// The root window of the application's screen.
xcb_window_t x11Root();

class X11Atoms {
public:
    xcb_atom_t operator()(const char *name);

private:
    QHash<QByteArray, xcb_atom_t> known_;
};

} // namespace vp
