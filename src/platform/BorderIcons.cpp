// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/BorderIcons.h"

#include <QVariant>

namespace vp {

namespace {
constexpr char kProperty[] = "vpBorderIcons";
} // namespace

void setBorderIcons(QObject *window, BorderIcons icons)
{
    // Kept as a dynamic property, so any QObject can carry the mark.
    window->setProperty(kProperty, int(icons));
}

BorderIcons borderIcons(const QObject *window)
{
    bool ok = false;
    const int value = window->property(kProperty).toInt(&ok);
    // A missing property, a non-integer or a value outside the enum falls back to Standard.
    if (!ok || value < int(BorderIcons::Standard) || value > int(BorderIcons::CloseOnly))
        return BorderIcons::Standard;
    return BorderIcons(value);
}

} // namespace vp
