// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monitor layout as the clock sees it: how many monitors, the virtual
// desktop that spans them, and the primary screen's size and work area.
#include <QRect>
#include <QSize>

namespace vp {

struct ScreenLayout {
    int monitorCount = 1;
    QRect virtualDesktop{0, 0, 1920, 1080};
    QSize primarySize{1920, 1080};
    QRect workArea{0, 0, 1920, 1080}; // primary screen without panels/taskbar
    double logicalDpi = 96.0;         // primary screen's logical dots per inch
};

class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual ScreenLayout layout() const = 0;
};

// Reads QGuiApplication's screens; needs a QGuiApplication.
class QtScreenMetrics : public ScreenMetrics {
public:
    ScreenLayout layout() const override;
};

} // namespace vp
