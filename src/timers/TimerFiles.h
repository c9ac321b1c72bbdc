// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four timer list files in the data folder. Lines are kept exactly as
// read (a line the clock cannot make sense of is written back unchanged),
// and each file is written back in the encoding it was read in, only when
// its list changed (see KeptTextFile). A list may hold tens of thousands of
// lines for as long as the clock runs, so they are held as CompactLines.
#include "settings/CompactLines.h"
#include "settings/KeptTextFile.h"
#include "timers/TimerKind.h"

#include <array>

namespace vp {

struct TimerLists {
    std::array<CompactLines, 4> lines;
    std::array<KeptTextFile, 4> files; // what each file on disk holds

    CompactLines &operator[](TimerKind kind) { return lines[size_t(kind)]; }
    const CompactLines &operator[](TimerKind kind) const { return lines[size_t(kind)]; }
};

// Standard, Periodical, Schedule, Countdown in turn: each list is cleared
// and filled from its file. A missing or unreadable file, or one larger than
// kMaxTimerFileBytes, leaves its list empty and the others still load.
void loadTimerLists(const QString &folder, TimerLists &lists);

// Writes the four files in the same order, each replaced whole (never left
// half-written); a list that did not change leaves its file alone. Stops at the first failure,
// leaving the later files as they were, and returns false; the caller then skips the launcher list.
bool saveTimerLists(const QString &folder, TimerLists &lists, QString *error = nullptr);

} // namespace vp
