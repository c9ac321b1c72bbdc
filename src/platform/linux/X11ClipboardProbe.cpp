// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11ClipboardProbe.h"

#include <QDeadlineTimer>
#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>

namespace vp {

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

// The owner's answer to the conversion; false on timeout or a broken link.
bool waitForNotify(xcb_connection_t *c, xcb_window_t window, int timeoutMs,
                   xcb_selection_notify_event_t *out)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            const bool found =
                (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
                reinterpret_cast<xcb_selection_notify_event_t *>(e)->requestor == window;
            if (found)
                std::memcpy(out, e, sizeof *out);
            std::free(e);
            if (found)
                return true;
        }
        if (xcb_connection_has_error(c) || deadline.hasExpired())
            return false;
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&p, 1, int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

} // namespace

std::optional<qint64> x11ClipboardTextBytes(int timeoutMs)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    const auto disconnect = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c))
        return std::nullopt;
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screen.rem; ++i)
        xcb_screen_next(&screen);
    if (!screen.rem)
        return std::nullopt;

    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t incr = atom(c, "INCR");
    const xcb_atom_t target = atom(c, "VP_CLIPBOARD_PROBE");
    if (!clipboard || !utf8 || !incr || !target)
        return std::nullopt;

    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(c, window, clipboard, utf8, target, XCB_CURRENT_TIME);
    xcb_flush(c);
    xcb_selection_notify_event_t notify{};
    if (!waitForNotify(c, window, timeoutMs, &notify) || notify.property == XCB_ATOM_NONE)
        return std::nullopt;

    // Only the property's length and type, not its contents. An owner that
    // sends the text in pieces starts only once the property is deleted,
    // which this never does: the window goes with the connection instead.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, target, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
    if (!reply)
        return std::nullopt;
    const auto freeReply = qScopeGuard([reply] { std::free(reply); });
    if (reply->type == incr) {
        if (reply->format != 32 || xcb_get_property_value_length(reply) < 4)
            return std::nullopt;
        quint32 announced = 0;
        std::memcpy(&announced, xcb_get_property_value(reply), 4);
        return qint64(announced);
    }
    if (reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    return qint64(xcb_get_property_value_length(reply)) + qint64(reply->bytes_after);
}

} // namespace vp
