// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How large the text on the X11 clipboard is, and how a picture on it
// starts, asked of the program that owns it without taking all of it. Qt's
// clipboard fetches data whole before anyone can look at its size; a text or
// picture of hundreds of megabytes would be copied into the clock only to be
// refused.
#include <QByteArray>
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

struct X11ClipboardStart {
    qint64 bytes = 0; // the whole size, as sent or announced
    QByteArray head;  // its first bytes
};

// The first `headBytes` (or fewer, when there are no more) of the
// clipboard's data in `target` (such as "image/png") and its whole size, in
// the same way and with the same limits. Of data sent in pieces only the
// pieces that hold the head are asked for; the transfer is then dropped.
std::optional<X11ClipboardStart> x11ClipboardStart(const QByteArray &target, qint64 headBytes,
                                                   int timeoutMs = 500);

} // namespace vp
