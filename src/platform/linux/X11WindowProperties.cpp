#include "platform/linux/X11WindowProperties.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace vp {

namespace {

// _MOTIF_WM_HINTS as every window manager reads it.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;

xcb_connection_t *x11Connection()
{
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

MotifHints motifHintsFor(BorderIcons icons)
{
    switch (icons) {
    case BorderIcons::None:
        return {kHintsFunctions | kHintsDecorations, kFunctionMove, kDecorBorder | kDecorTitle, 0,
                0};
    case BorderIcons::CloseOnly:
        return {kHintsFunctions | kHintsDecorations, kFunctionMove | kFunctionClose,
                kDecorBorder | kDecorTitle, 0, 0};
    case BorderIcons::Standard:
        break;
    }
    return {0, 0, 0, 0, 0};
}

bool X11WindowProperties::install()
{
    if (!x11Connection())
        return false;
    qGuiApp->installEventFilter(new X11WindowProperties(qGuiApp));
    return true;
}

X11WindowProperties::X11WindowProperties(QObject *parent) : QObject(parent) {}

bool X11WindowProperties::eventFilter(QObject *watched, QEvent *event)
{
    // Qt has just (re)made the window or written its title: both events are
    // sent after Qt's own writes, so what is written here stays.
    const QEvent::Type type = event->type();
    if ((type == QEvent::WinIdChange || type == QEvent::WindowTitleChange ||
         type == QEvent::Show) &&
        watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow())
            apply(w);
    }
    return false;
}

void X11WindowProperties::apply(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    xcb_connection_t *c = x11Connection();
    if (!handle || !handle->handle() || !c)
        return;
    const auto id = xcb_window_t(handle->winId());
    const QByteArray title = handle->title().toUtf8();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                        std::uint32_t(title.size()), title.constData());
    const BorderIcons icons = borderIcons(window);
    if (icons != BorderIcons::Standard) {
        const MotifHints hints = motifHintsFor(icons);
        const xcb_atom_t motif = atom("_MOTIF_WM_HINTS");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                            std::uint32_t(hints.size()), hints.data());
    }
    xcb_flush(c);
}

std::uint32_t X11WindowProperties::atom(const char *name)
{
    const auto known = atoms_.constFind(QByteArray(name));
    if (known != atoms_.constEnd())
        return *known;
    xcb_connection_t *c = x11Connection();
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    atoms_.insert(QByteArray(name), a);
    return a;
}

} // namespace vp
