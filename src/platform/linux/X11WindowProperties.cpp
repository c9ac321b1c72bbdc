// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11WindowProperties.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace vp {

namespace {

// _MOTIF_WM_HINTS as every window manager reads it.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;

} // namespace

// Standard returns all zeros, and apply() never writes hints for Standard. The other two set the
// functions and decorations flags, so the window manager reads both fields. Both keep the border
// and title but limit the functions: None lists moving alone, and CloseOnly adds closing.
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
    // Without an X11 connection nothing is installed and the caller learns it from false.
    if (!x11Connection())
        return false;
    // The filter is a child of the application, so it lives as long as the application. As an
    // application-wide filter it sees the events of every object, not just one window's.
    qGuiApp->installEventFilter(new X11WindowProperties(qGuiApp));
    return true;
}

X11WindowProperties::X11WindowProperties(QObject *parent) : QObject(parent) {}

bool X11WindowProperties::eventFilter(QObject *watched, QEvent *event)
{
    // Qt has just (re)made the window or written its title: both events are
    // sent after Qt's own writes, so what is written here stays.
    const QEvent::Type type = event->type();
    // Each of these events applies the properties again. Both writes replace the property, so
    // applying them several times leaves the same result.
    if ((type == QEvent::WinIdChange || type == QEvent::WindowTitleChange ||
         type == QEvent::Show) &&
        watched->isWidgetType()) {
        // The isWidgetType() check above is what makes this cast hold.
        auto *w = static_cast<QWidget *>(watched);
        // Child widgets are skipped: the properties belong to top-level windows only.
        if (w->isWindow())
            apply(w);
    }
    // False lets Qt go on delivering the event as usual; the filter only adds writes.
    return false;
}

void X11WindowProperties::apply(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    xcb_connection_t *c = x11Connection();
    // With no QWindow or no native window yet there is nothing to write to; a later WinIdChange or
    // Show calls apply() again.
    if (!handle || !handle->handle() || !c)
        return;
    const auto id = xcb_window_t(handle->winId());
    const QByteArray title = handle->title().toUtf8();
    // The length is in bytes of the UTF-8 text, not characters: "Uhr" gives 3, "Zeit für Tee"
    // gives 13 for 12 characters.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom_("_NET_WM_NAME"), atom_("UTF8_STRING"),
                        8, std::uint32_t(title.size()), title.constData());
    const BorderIcons icons = borderIcons(window);
    // For Standard no Motif hints are written, so whatever Qt set stays.
    if (icons != BorderIcons::Standard) {
        const MotifHints hints = motifHintsFor(icons);
        const xcb_atom_t motif = atom_("_MOTIF_WM_HINTS");
        // Format 32 with the array's 5 elements.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                            std::uint32_t(hints.size()), hints.data());
    }
    // The requests are sent now, since the filter hands control back to Qt without waiting for a
    // reply.
    xcb_flush(c);
}

} // namespace vp
