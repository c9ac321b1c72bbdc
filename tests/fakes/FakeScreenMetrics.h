// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/ScreenMetrics.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vp {

// Reports the screen layout it was given or last set; without one it starts from a default-built
// layout.
class FakeScreenMetrics : public ScreenMetrics {
public:
    explicit FakeScreenMetrics(ScreenLayout l = {}) : layout_(l) {}
    ScreenLayout layout() const override { return layout_; }
    void set(const ScreenLayout &l) { layout_ = l; }

private:
    ScreenLayout layout_;
};

} // namespace vp
