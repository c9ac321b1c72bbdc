// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MenuIcons.h"

namespace vp {

namespace {
const char *const kNames[MenuImageCount] = {
    "launcher", "clipboard", "move",    "minimum",  "start_on", "start_off",
    "pause_on", "pause_off", "stop_on", "stop_off", "top_set",  "top_clear",
    "locked",   "unlocked",  "option",  "exit",
};
} // namespace

QString menuImagePath(int index)
{
    if (index < 0 || index >= MenuImageCount)
        return {};
    return QStringLiteral(":/menu_%1_%2.png")
        .arg(index, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kNames[index]));
}

QIcon menuIcon(int index)
{
    // A disabled item greys its picture, as menus do for any picture.
    return QIcon(menuImagePath(index));
}

} // namespace vp
