// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowModes.h"

#include "settings/ClockSettings.h"
#include "timers/ClockTime.h"

namespace vp {

QString clockText(const ClockTime &t)
{
    return QStringLiteral("%1/%2 %3:%4:%5")
        .arg(t.month)
        .arg(t.day)
        .arg(t.hour)
        .arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'));
}

MinimiseState minimiseTarget(const ClockSettings &s, bool trayAvailable)
{
    // The tray is chosen only when miniTasktray is exactly 1 and a tray exists; any other stored
    // value, or no tray, falls back to the taskbar.
    return s.miniTasktray == 1 && trayAvailable ? MinimiseState::Tray : MinimiseState::Taskbar;
}

MinimisedTitles titlesOnMinimise(MinimiseState target, const ClockSettings &s, const ClockTime &t)
{
    // A window that stays shown, or a titleChange other than 1, gets two empty strings, which
    // callers read as nothing to change.
    if (s.titleChange != 1 || target == MinimiseState::Shown)
        return {};
    const QString text = clockText(t);
    if (target == MinimiseState::Tray)
        return {text, text};
    // In the taskbar there is no tray icon, so only the application title takes the time and the
    // hint stays empty.
    return {text, {}};
}

MinimisedTitles titlesOnTick(MinimiseState state, const ClockSettings &s, const ClockTime &t)
{
    if (s.titleChange != 1)
        return {};
    if (state == MinimiseState::Taskbar)
        return {clockText(t), {}};
    if (state == MinimiseState::Tray) {
        // The tray tick prefixes the program's name, e.g. "Vantoro-Pendl - 3/7 9:05:02", and uses
        // it for both title and hint.
        const QString title = kAppTitle + QStringLiteral(" - ") + clockText(t);
        return {title, title};
    }
    return {};
}

double mainOpacity(const ClockSettings &s)
{
    if (s.transMainCheck != 1)
        return 1.0;
    // Only the low byte counts: a stored 0x1FF gives 255/255 = 1.0, and 128 gives about 0.502.
    return (s.transMainCount & 0xFF) / 255.0;
}

bool sleepDue(const ClockSettings &s, const ClockTime &t)
{
    if (s.sleepCheck != 1 || s.sleepMinute == 0)
        return false;
    // Negative minutes in a hand-edited file would end the clock at once.
    if (s.sleepMinute < 0)
        return false;
    // Minutes are widened to qint64 before multiplying so a large count cannot overflow int; 30
    // minutes ends the run at 1800 seconds.
    return t.runTotalSeconds >= qint64(s.sleepMinute) * 60;
}

} // namespace vp
