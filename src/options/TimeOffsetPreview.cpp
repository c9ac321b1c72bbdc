// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TimeOffsetPreview.h"

#include "lang/LanguageTexts.h"

namespace vp {

// Adds field by field, then carries once from seconds to minutes and from minutes to hours, and
// wraps the hour: 23:59:50 shifted by 1 h, 0 min, 15 s gives 24:59:65, then 24:60:05, then
// 25:00:05, and finally 1:00:05.
ClockReading offsetReading(const ClockReading &now, int hours, int minutes, int seconds)
{
    ClockReading t{now.hour + hours, now.minute + minutes, now.second + seconds};
    // One carry each is enough: every sum stays within one unit of its range.
    if (t.second > 59) {
        ++t.minute;
        t.second -= 60;
    } else if (t.second < 0) {
        --t.minute;
        t.second += 60;
    }
    if (t.minute > 59) {
        ++t.hour;
        t.minute -= 60;
    } else if (t.minute < 0) {
        --t.hour;
        t.minute += 60;
    }
    // Hours reach at most 23 + 23 + 1 = 47 and at least 0 − 23 − 1 = −24, so a single step of 24
    // brings them into 0..23.
    if (t.hour > 23)
        t.hour -= 24;
    else if (t.hour < 0)
        t.hour += 24;
    return t;
}

QString offsetPreviewLine(const QString &title, const ClockReading &t, const LanguageTexts &texts)
{
    // Pads to two digits with zeros, so 5 becomes "05"; the hour stays unpadded, so 7:05:03 shows
    // "7", "05" and "03" between the language's words.
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return title + QStringLiteral("  ") + QString::number(t.hour) + texts.langOptDifferenceHour +
           u' ' + two(t.minute) + texts.langOptDifferenceMinute + u' ' + two(t.second) +
           texts.langOptDifferenceSecond;
}

} // namespace vp
