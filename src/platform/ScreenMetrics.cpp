// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace vp {

ScreenLayout QtScreenMetrics::layout() const
{
    ScreenLayout l;
    const auto screens = QGuiApplication::screens();
    QScreen *primary = QGuiApplication::primaryScreen();
    // Without a primary screen or without any screens, the default layout of one 1920x1080 monitor
    // at 96 dpi is returned.
    if (!primary || screens.isEmpty())
        return l;
    l.monitorCount = int(screens.size());
    // virtualGeometry spans all screens; the remaining fields describe the primary screen only.
    l.virtualDesktop = primary->virtualGeometry();
    l.primarySize = primary->geometry().size();
    l.workArea = primary->availableGeometry();
    l.logicalDpi = primary->logicalDotsPerInch();
    return l;
}

} // namespace vp
