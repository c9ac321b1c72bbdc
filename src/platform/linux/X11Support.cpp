// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11Support.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace vp {

xcb_connection_t *x11Connection()
{
    // Null before the QGuiApplication exists, or when Qt's native interface reports no X11
    // application.
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t x11Root()
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return XCB_WINDOW_NONE;
    // The first screen in the connection's setup gives the root; with no screens listed the result
    // is XCB_WINDOW_NONE.
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Answers from the cache when it can, otherwise asks the server and blocks on the reply.
xcb_atom_t X11Atoms::operator()(const char *name)
{
    const QByteArray key(name);
    const auto found = known_.constFind(key);
    if (found != known_.constEnd())
        return *found;
    xcb_connection_t *c = x11Connection();
    if (!c)
        return XCB_ATOM_NONE;
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(key.size()), key.constData()), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    // Only answered lookups are cached, so a failed one is retried on the next call.
    known_.insert(key, atom);
    return atom;
}

} // namespace vp
