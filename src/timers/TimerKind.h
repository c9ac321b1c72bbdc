// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four kinds of timer and the fixed layout of their lines: where the
// fields every kind shares sit, and how long the header before the two free
// texts is.
#include <QString>
#include <array>

namespace vp {

enum class TimerKind : int { Standard = 0, Periodical = 1, Schedule = 2, Countdown = 3 };

inline constexpr std::array<TimerKind, 4> kAllTimerKinds = {
    TimerKind::Standard, TimerKind::Periodical, TimerKind::Schedule, TimerKind::Countdown};

// 1-based character positions of the fields every line has. repeat is 0 for
// the Countdown, which has no repeat count.
struct TimerLineLayout {
    int header;        // characters before the tail
    int messageFlag;   // one character
    int actionCode;    // two characters
    int repeat;        // two digits, 0 = none
    int fileLength;    // four digits
    int messageStart;  // four digits
    int messageLength; // four digits
};

inline constexpr TimerLineLayout layoutOf(TimerKind kind)
{
    switch (kind) {
    case TimerKind::Standard:
        return {42, 9, 22, 25, 28, 33, 38};
    case TimerKind::Periodical:
        return {48, 9, 28, 31, 34, 39, 44};
    case TimerKind::Schedule:
        return {45, 3, 25, 28, 31, 36, 41};
    case TimerKind::Countdown:
        return {30, 3, 13, 0, 16, 21, 26};
    }
    return {42, 9, 22, 25, 28, 33, 38};
}

// The file in the data folder that holds the kind's list.
QString timerFileName(TimerKind kind);
// Control-name prefix of the kind's options page ("tmr", "tmp", "tms", "tmc").
QString timerControlPrefix(TimerKind kind);
// The options page caption.
QString timerTabCaption(TimerKind kind);

// The most lines of a kind the clock evaluates (and the options dialog keeps).
inline constexpr int kMaxTimerLines = 10000;
inline constexpr int kMaxCountdownLines = 100;

// Not in use, no message, 0 minutes 10 seconds, action 00: stands in for the
// first Countdown line when the list is empty.
inline constexpr char16_t kBuiltInCountdownLine[] = u"0_0_0000_10_00_0000_0000_0000_****";

} // namespace vp
