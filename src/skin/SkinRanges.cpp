// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinRanges.h"

#include "skin/Skin.h"

#include <algorithm>

namespace vp {

namespace {

// Order follows the index Skin::metricArray takes, so each note names the right key of the
// [metrics] section.
const char *const metricNames[Skin::MetricArrayCount] = {
    "digitWidth",   "slashWidth", "colonWidth",  "weekdayWidth", "ampmWidth", "digitHeight",
    "stringHeight", "digitSpace", "stringSpace", "dialWidth",    "dialHeight"};

// Maps a position index to its skin.ini section: 0–5 number groups, 6–8 string groups, 9–11 dials,
// 12 the countdown, and the rest buttons from button0 upward.
QString positionSection(int i)
{
    if (i < 6)
        return QStringLiteral("number%1").arg(i);
    if (i < 9)
        return QStringLiteral("string%1").arg(i - 6);
    if (i < 12)
        return QStringLiteral("dial%1").arg(i - 9);
    if (i < 13)
        return QStringLiteral("countdown");
    return QStringLiteral("button%1").arg(i - 13);
}

// Holds `value` to the range; notes the change under `name`.
void hold(int &value, const QString &name, QStringList &notes)
{
    const int held = std::clamp(value, -SkinNumberLimit, SkinNumberLimit);
    if (held == value)
        return;
    // For example, 70000 under "[number0] pos x" gives "[number0] pos x: 70000 taken as 65535".
    notes << QStringLiteral("%1: %2 taken as %3").arg(name).arg(value).arg(held);
    value = held;
}

} // namespace

QStringList clampSkinNumbers(Skin &skin)
{
    QStringList notes;
    for (int i = 0; i < Skin::MetricArrayCount; ++i) {
        auto &values = skin.metricArray(i);
        for (int k = 0; k < Skin::SetCount; ++k)
            hold(values[k],
                 QStringLiteral("[metrics] %1 value %2")
                     .arg(QLatin1String(metricNames[i]))
                     .arg(k + 1),
                 notes);
    }
    for (int i = 0; i < Skin::PositionCount; ++i) {
        QPoint &p = skin.position(i);
        // QPoint coordinates are copied out, held, and then written back as a whole point.
        int x = p.x(), y = p.y();
        hold(x, QStringLiteral("[%1] pos x").arg(positionSection(i)), notes);
        hold(y, QStringLiteral("[%1] pos y").arg(positionSection(i)), notes);
        p = QPoint(x, y);
    }
    return notes;
}

} // namespace vp
