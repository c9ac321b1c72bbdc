// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The other-settings page's preview of the time offset: the current time and
// the time the clock shows with the offsets applied, in the language's words.
#include <QString>

namespace vp {

struct LanguageTexts;

struct ClockReading {
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int second = 0; // 0..59
    bool operator==(const ClockReading &) const = default;
};

// The reading shifted by the offsets (each within -23..23 and -59..59):
// seconds carry into the minutes, minutes into the hours, and the hours
// wrap around the day.
ClockReading offsetReading(const ClockReading &now, int hours, int minutes, int seconds);

// title + two blanks + hour (unpadded) + hour word + " " + minute (two
// digits) + minute word + " " + second (two digits) + second word.
QString offsetPreviewLine(const QString &title, const ClockReading &t, const LanguageTexts &texts);

} // namespace vp
