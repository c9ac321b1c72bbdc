#include "app/MenuIcons.h"

#include <QPixmap>

namespace vp {

namespace {
const char *const kNames[MenuImageCount] = {
    "launcher", "clipboard", "move",      "minimum", "start_on",  "start_off",
    "pause_on", "pause_off", "stop_on",   "stop_off", "top_set",  "top_clear",
    "locked",   "unlocked",  "option",    "exit",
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
    QIcon icon;
    const QPixmap pm(menuImagePath(index));
    if (pm.isNull())
        return icon;
    icon.addPixmap(pm, QIcon::Normal);
    icon.addPixmap(pm, QIcon::Disabled);
    icon.addPixmap(pm, QIcon::Active);
    icon.addPixmap(pm, QIcon::Selected);
    return icon;
}

} // namespace vp
