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

// The owner's next piece of a transfer in pieces: a new value of the
// property; false on timeout or a broken link.
bool waitForPiece(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property,
                  const QDeadlineTimer &deadline)
{
    for (;;) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            const auto *change = reinterpret_cast<xcb_property_notify_event_t *>(e);
            const bool found = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                               change->window == window && change->atom == property &&
                               change->state == XCB_PROPERTY_NEW_VALUE;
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

// Up to `bytes` of the property's value from its start, and its type,
// format and whole length.
struct PropertyStart {
    xcb_atom_t type = XCB_ATOM_NONE;
    int format = 0;
    qint64 length = 0;
    QByteArray value;
};

std::optional<PropertyStart> readPropertyStart(xcb_connection_t *c, xcb_window_t window,
                                               xcb_atom_t property, qint64 bytes)
{
    const auto longs = std::uint32_t(std::clamp<qint64>((bytes + 3) / 4, 1, 1 << 20));
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs), nullptr);
    if (!reply)
        return std::nullopt;
    const auto freeReply = qScopeGuard([reply] { std::free(reply); });
    PropertyStart start;
    start.type = reply->type;
    start.format = reply->format;
    const int length = xcb_get_property_value_length(reply);
    start.length = qint64(length) + qint64(reply->bytes_after);
    start.value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                             std::clamp<qint64>(bytes, 0, length));
    return start;
}

// A connection of its own to the display in $DISPLAY, a window on it, and
// the owner's answer to the conversion of CLIPBOARD to `target`, left in the
// window's property `property`.
class Conversion {
public:
    Conversion(const char *target, int timeoutMs)
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return;
        int screenNumber = 0;
        c_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c_))
            return;
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber && screen.rem; ++i)
            xcb_screen_next(&screen);
        if (!screen.rem)
            return;
        const xcb_atom_t clipboard = atom(c_, "CLIPBOARD");
        const xcb_atom_t wanted = atom(c_, target);
        incr = atom(c_, "INCR");
        property = atom(c_, "VP_CLIPBOARD_PROBE");
        if (!clipboard || !wanted || !incr || !property)
            return;
        window = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, screen.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_convert_selection(c_, window, clipboard, wanted, property, XCB_CURRENT_TIME);
        xcb_flush(c_);
        xcb_selection_notify_event_t notify{};
        answered_ =
            waitForNotify(c_, window, timeoutMs, &notify) && notify.property != XCB_ATOM_NONE;
    }
    // The window goes with the connection: an owner still sending pieces
    // is left waiting for a deletion that never comes.
    ~Conversion()
    {
        if (c_)
            xcb_disconnect(c_);
    }
    Conversion(const Conversion &) = delete;
    Conversion &operator=(const Conversion &) = delete;

    bool answered() const { return answered_; }
    xcb_connection_t *connection() const { return c_; }

    xcb_window_t window = 0;
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_atom_t incr = XCB_ATOM_NONE;

private:
    xcb_connection_t *c_ = nullptr;
    bool answered_ = false;
};

// The announced size of a transfer in pieces.
std::optional<qint64> announcedBytes(const PropertyStart &start)
{
    if (start.format != 32 || start.value.size() < 4)
        return std::nullopt;
    quint32 announced = 0;
    std::memcpy(&announced, start.value.constData(), 4);
    return qint64(announced);
}

} // namespace

std::optional<qint64> x11ClipboardTextBytes(int timeoutMs)
{
    Conversion conversion("UTF8_STRING", timeoutMs);
    if (!conversion.answered())
        return std::nullopt;
    // Only the property's length and type, not its contents. An owner that
    // sends the text in pieces starts only once the property is deleted,
    // which this never does.
    const std::optional<PropertyStart> start =
        readPropertyStart(conversion.connection(), conversion.window, conversion.property, 4);
    if (!start || start->type == XCB_ATOM_NONE)
        return std::nullopt;
    if (start->type == conversion.incr)
        return announcedBytes(*start);
    return start->length;
}

std::optional<X11ClipboardStart> x11ClipboardStart(const QByteArray &target, qint64 headBytes,
                                                   int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    Conversion conversion(target.constData(), timeoutMs);
    if (!conversion.answered())
        return std::nullopt;
    xcb_connection_t *c = conversion.connection();
    const std::optional<PropertyStart> start =
        readPropertyStart(c, conversion.window, conversion.property, headBytes);
    if (!start || start->type == XCB_ATOM_NONE)
        return std::nullopt;
    if (start->type != conversion.incr)
        return X11ClipboardStart{start->length, start->value};

    const std::optional<qint64> announced = announcedBytes(*start);
    if (!announced)
        return std::nullopt;
    X11ClipboardStart result{*announced, {}};
    // Each deletion of the property asks for the next piece; only as many
    // are taken as the head needs.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, conversion.window, XCB_CW_EVENT_MASK, &events);
    while (result.head.size() < headBytes) {
        xcb_delete_property(c, conversion.window, conversion.property);
        xcb_flush(c);
        if (!waitForPiece(c, conversion.window, conversion.property, deadline))
            return std::nullopt;
        const std::optional<PropertyStart> piece = readPropertyStart(
            c, conversion.window, conversion.property, headBytes - result.head.size());
        if (!piece)
            return std::nullopt;
        if (piece->value.isEmpty())
            break; // the last piece
        result.head += piece->value;
    }
    return result;
}

} // namespace vp
