// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11WindowManager.h"

#include <QGuiApplication>

#include <cstdlib>

namespace vp {

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> take(T *reply)
{
    return Reply<T>(reply, &std::free);
}

xcb_window_t idOf(const QWindow *window)
{
    return window && window->handle() ? xcb_window_t(window->winId())
                                      : xcb_window_t(XCB_WINDOW_NONE);
}

constexpr std::uint32_t kSourcePager = 2; // EWMH: a request made for the user
constexpr std::uint32_t kSourceApplication = 1;
constexpr int kMaxTreeDepth = 16; // a frame in a frame in ...: guards a broken tree

} // namespace

std::unique_ptr<X11WindowManager> X11WindowManager::create()
{
    if (!x11Connection())
        return nullptr;
    return std::unique_ptr<X11WindowManager>(new X11WindowManager);
}

X11WindowManager::X11WindowManager() : connection_(x11Connection())
{
    qGuiApp->installNativeEventFilter(this);
}

X11WindowManager::~X11WindowManager()
{
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

void X11WindowManager::watch(QWindow *window)
{
    watched_ = window;
    frame_ = XCB_WINDOW_NONE;
    scheduleSync();
}

bool X11WindowManager::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !watched_)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const xcb_window_t own = idOf(watched_);
    const bool synthetic = event->response_type & 0x80;
    switch (event->response_type & 0x7f) {
    case XCB_REPARENT_NOTIFY:
        if (reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window == own)
            scheduleSync();
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (taskbarNudgePending_ && change->window == own &&
            change->atom == atom_("_NET_WM_STATE")) {
            taskbarNudgePending_ = false;
            QMetaObject::invokeMethod(this, &X11WindowManager::nudgeTaskbars, Qt::QueuedConnection);
        }
        break;
    }
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == own)
            scheduleSync();
        break;
    case XCB_CONFIGURE_NOTIFY: {
        // The frame moved, or Qt read the window's place itself (a synthetic
        // event already carries the true place, ours included).
        const xcb_window_t w =
            reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window;
        if ((w == frame_ && frame_ != XCB_WINDOW_NONE) || (w == own && !synthetic))
            scheduleSync();
        break;
    }
    default:
        break;
    }
    return false;
}

void X11WindowManager::scheduleSync()
{
    if (syncPending_)
        return;
    syncPending_ = true;
    QMetaObject::invokeMethod(this, &X11WindowManager::syncPosition, Qt::QueuedConnection);
}

void X11WindowManager::followFrame()
{
    const xcb_window_t own = idOf(watched_);
    const xcb_window_t root = x11Root();
    xcb_window_t top = own;
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
        auto tree =
            take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, top), nullptr));
        if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            break;
        top = tree->parent;
    }
    if (top == own) {
        frame_ = XCB_WINDOW_NONE;
        return;
    }
    if (top == frame_)
        return;
    frame_ = top;
    // The frame belongs to the window manager and may be gone already: an
    // error here is no harm and is dropped.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::free(xcb_request_check(connection_, xcb_change_window_attributes_checked(
                                                 connection_, frame_, XCB_CW_EVENT_MASK, &mask)));
}

// Openbox, for one, reparents the window into a frame still standing at
// (0, 0), moves the frame to the window's place afterwards and sends no
// synthetic ConfigureNotify: Qt, which read the place when the window was
// reparented, then takes (0, 0) for the rest of the run. Sending the event
// the window manager left out puts Qt right, through its own path.
void X11WindowManager::syncPosition()
{
    syncPending_ = false;
    const xcb_window_t own = idOf(watched_);
    if (own == XCB_WINDOW_NONE)
        return;
    followFrame();
    const xcb_window_t root = x11Root();
    auto geometry =
        take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, own), nullptr));
    auto at = take(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, own, root, 0, 0), nullptr));
    if (!geometry || !at)
        return;
    const qreal ratio = watched_->devicePixelRatio();
    const QPoint qtPlace = watched_->geometry().topLeft() * ratio;
    if (qtPlace == QPoint(at->dst_x, at->dst_y))
        return;
    char buffer[32] = {}; // events always travel as 32 bytes
    auto *event = reinterpret_cast<xcb_configure_notify_event_t *>(buffer);
    event->response_type = XCB_CONFIGURE_NOTIFY;
    event->event = own;
    event->window = own;
    event->above_sibling = XCB_WINDOW_NONE;
    event->x = at->dst_x;
    event->y = at->dst_y;
    event->width = geometry->width;
    event->height = geometry->height;
    event->border_width = geometry->border_width;
    xcb_send_event(connection_, 0, own, XCB_EVENT_MASK_STRUCTURE_NOTIFY, buffer);
    xcb_flush(connection_);
}

std::optional<QPoint> X11WindowManager::actualPosition(QWindow *window)
{
    const xcb_window_t id = idOf(window);
    if (id == XCB_WINDOW_NONE)
        return std::nullopt;
    auto at = take(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, id, x11Root(), 0, 0), nullptr));
    if (!at)
        return std::nullopt;
    const qreal ratio = window->devicePixelRatio();
    return QPoint(qRound(at->dst_x / ratio), qRound(at->dst_y / ratio));
}

bool X11WindowManager::isManaged(xcb_window_t window)
{
    // A window manager runs, and has put its mark on the window.
    auto check = take(xcb_get_property_reply(connection_,
                                             xcb_get_property(connection_, 0, x11Root(),
                                                              atom_("_NET_SUPPORTING_WM_CHECK"),
                                                              XCB_ATOM_WINDOW, 0, 1),
                                             nullptr));
    if (!check || xcb_get_property_value_length(check.get()) < 4)
        return false;
    auto state = take(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom_("WM_STATE"), atom_("WM_STATE"), 0, 2),
        nullptr));
    if (!state || xcb_get_property_value_length(state.get()) < 4)
        return false;
    const auto value = *static_cast<const std::uint32_t *>(xcb_get_property_value(state.get()));
    return value != 0; // 0 is Withdrawn
}

void X11WindowManager::changeState(QWindow *window, bool add, xcb_atom_t first, xcb_atom_t second)
{
    const xcb_window_t id = idOf(window);
    if (id == XCB_WINDOW_NONE)
        return;
    const xcb_atom_t netState = atom_("_NET_WM_STATE");
    if (isManaged(id)) {
        char buffer[32] = {};
        auto *message = reinterpret_cast<xcb_client_message_event_t *>(buffer);
        message->response_type = XCB_CLIENT_MESSAGE;
        message->format = 32;
        message->window = id;
        message->type = netState;
        message->data.data32[0] = add ? 1 : 0;
        message->data.data32[1] = first;
        message->data.data32[2] = second;
        message->data.data32[3] = kSourceApplication;
        xcb_send_event(connection_, 0, x11Root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       buffer);
    } else {
        // Not managed (yet): the window manager reads the property when it
        // takes the window, and Qt keeps what it finds there.
        auto reply = take(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, id, netState, XCB_ATOM_ATOM, 0, 64),
            nullptr));
        QList<xcb_atom_t> atoms;
        if (reply && reply->format == 32) {
            const auto *values =
                static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
            atoms =
                QList<xcb_atom_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
        }
        for (xcb_atom_t a : {first, second}) {
            if (a == XCB_ATOM_NONE)
                continue;
            atoms.removeAll(a);
            if (add)
                atoms.append(a);
        }
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, netState, XCB_ATOM_ATOM, 32,
                            std::uint32_t(atoms.size()), atoms.constData());
    }
    xcb_flush(connection_);
}

void X11WindowManager::setSkipTaskbar(QWindow *window, bool skip)
{
    changeState(window, skip, atom_("_NET_WM_STATE_SKIP_TASKBAR"),
                atom_("_NET_WM_STATE_SKIP_PAGER"));
    if (skip || !isManaged(idOf(window)))
        return;
    // Some taskbars (tint2) take on a window only when the window manager's
    // client list changes, never when a listed window stops skipping the
    // taskbar: they are asked to look again once the window manager has
    // taken the mark off (and right away, in case it already has).
    taskbarNudgePending_ = true;
    nudgeTaskbars();
}

void X11WindowManager::nudgeTaskbars()
{
    // Appending nothing to the list changes nothing in it but is announced.
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, x11Root(), atom_("_NET_CLIENT_LIST"),
                        XCB_ATOM_WINDOW, 32, 0, nullptr);
    xcb_flush(connection_);
}

void X11WindowManager::setKeepAbove(QWindow *window, bool above)
{
    changeState(window, above, atom_("_NET_WM_STATE_ABOVE"), XCB_ATOM_NONE);
}

void X11WindowManager::activate(QWindow *window)
{
    const xcb_window_t id = idOf(window);
    if (id == XCB_WINDOW_NONE)
        return;
    auto check = take(xcb_get_property_reply(connection_,
                                             xcb_get_property(connection_, 0, x11Root(),
                                                              atom_("_NET_SUPPORTING_WM_CHECK"),
                                                              XCB_ATOM_WINDOW, 0, 1),
                                             nullptr));
    if (!check || xcb_get_property_value_length(check.get()) < 4) {
        // No window manager: nothing prevents Qt's own way.
        if (window->windowStates() & Qt::WindowMinimized)
            window->showNormal();
        window->raise();
        window->requestActivate();
        return;
    }
    // As a taskbar asks: focus-stealing prevention lets it through, and an
    // iconic window is restored on the way.
    char buffer[32] = {};
    auto *message = reinterpret_cast<xcb_client_message_event_t *>(buffer);
    message->response_type = XCB_CLIENT_MESSAGE;
    message->format = 32;
    message->window = id;
    message->type = atom_("_NET_ACTIVE_WINDOW");
    message->data.data32[0] = kSourcePager;
    message->data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, x11Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   buffer);
    xcb_flush(connection_);
}

std::optional<bool> X11WindowManager::buttonHeld()
{
    auto pointer = take(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, x11Root()), nullptr));
    if (!pointer)
        return std::nullopt;
    constexpr std::uint16_t buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                      XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                      XCB_KEY_BUT_MASK_BUTTON_5;
    return (pointer->mask & buttons) != 0;
}

} // namespace vp
