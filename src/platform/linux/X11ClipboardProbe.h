// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How large the text on the X11 clipboard is, asked of the program that owns
// it without taking the text. Qt's clipboard fetches a text whole before
// anyone can look at its size; a text of hundreds of megabytes would be
// copied into the clock only to be refused.
#include <QtGlobal>

#include <optional>

namespace vp {

// The size in bytes of the clipboard's UTF8_STRING (for a text sent in
// pieces, the size its owner announces), asked on a connection of its own to
// the display in $DISPLAY. Nothing when there is no X11 display, no owner,
// no answer within `timeoutMs`, or the owner has no such text. Never call
// it while this process owns the clipboard: it answers on its own event
// loop, which this call holds up.
std::optional<qint64> x11ClipboardTextBytes(int timeoutMs = 500);

} // namespace vp
