// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decisions of the clock's window modes that do not need a window: the title
// clock, the minimised presentation, opacity and the sleep function.
#include <QString>

namespace vp {

struct ClockTime;
struct ClockSettings;

enum class MinimiseState { Shown = 0, Taskbar = 1, Tray = 2 };

inline const QString kAppTitle = QStringLiteral("Vantoro-Pendl");

// "M/D H:MM:SS" with month, day and hour unpadded: 3/7 9:05:02.
QString clockText(const ClockTime &t);

// Where minimising goes: the tray when asked for and one exists, else the
// taskbar.
MinimiseState minimiseTarget(const ClockSettings &s, bool trayAvailable);

// The titles shown while minimised. `appTitle` is what the application (and
// in the taskbar state the window caption) shows, `trayHint` the tray icon's
// hint. Empty when nothing changes.
struct MinimisedTitles {
    QString appTitle;
    QString trayHint;
};
// Titles set by minimising itself.
MinimisedTitles titlesOnMinimise(MinimiseState target, const ClockSettings &s, const ClockTime &t);
// Titles set by the fast tick twice a second while minimised.
MinimisedTitles titlesOnTick(MinimiseState state, const ClockSettings &s, const ClockTime &t);

// Window opacity 0..1, or 1 when translucency is off. Only the low 8 bits of
// the stored count are used.
double mainOpacity(const ClockSettings &s);

// The sleep function: the program ends once its run time has reached
// `sleepMinute` minutes.
bool sleepDue(const ClockSettings &s, const ClockTime &t);

} // namespace vp
