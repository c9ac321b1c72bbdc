// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The range every position and set metric of a skin is held to. A skin file
// stores them as 32-bit numbers; a value near the ends of that range would
// overflow the first sum the layout makes with it. 65,535 is far beyond any
// screen, so holding a value to it never changes what a real skin shows.
#include <QStringList>

namespace vp {

struct Skin;

constexpr int SkinNumberLimit = 65535;

// Holds every position and set metric of `skin` to -SkinNumberLimit ..
// SkinNumberLimit. Returns one English line per value that was changed,
// named as the skin source names it ("[number0] pos y: -2147483648 taken as
// -65535"); empty when nothing was.
QStringList clampSkinNumbers(Skin &skin);

} // namespace vp
