// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Caption rules shared by the pop-up menu's rebuilt submenus.
#include <QString>

namespace vp {

// A text longer than `limit` characters is trimmed of blanks and control
// characters at both ends, cut to `limit` characters and marked with "...".
// Shorter texts are returned unchanged.
QString shortenForMenu(const QString &text, int limit);

// "i. m:ss  file message" for Countdown list record i.
QString countdownItemCaption(int index, const QString &record);

} // namespace vp
