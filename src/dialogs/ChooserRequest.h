// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A request to the file chooser from an options page: where the chosen path
// goes (`chooserTarget`), which action waits for a file (`chooserPending`,
// timer pages only) and the filter text to offer. Where each target puts the
// path is fixed here, so the chooser and the options dialog agree on it.
#include <QString>

namespace vp {

struct ChooserRequest {
    int chooserTarget = 0;
    int chooserPending = 0;
    QString filter;
};

namespace ChooserTarget {
// Timer pages, file edit of the input area: 11, 21, 31, 41.
inline constexpr int StandardEdit = 11, PeriodicalEdit = 21, ScheduleEdit = 31, CountdownEdit = 41;
// Timer pages, the list row being edited: 12, 22, 32, 42.
inline constexpr int StandardRow = 12, PeriodicalRow = 22, ScheduleRow = 32, CountdownRow = 42;
inline constexpr int Launcher = 101, Skin = 102, Language = 103;
} // namespace ChooserTarget

struct ChooserDestination {
    enum class Kind {
        Nothing,   // an unknown target: nothing is delivered
        Edit,      // the path goes into the edit `control`
        TimerEdit, // the same, and the page's action := chooserPending
        ListRow,   // the row being edited of the list `control`
    };
    Kind kind = Kind::Nothing;
    QString control;       // objectName of the edit or list
    int actionColumn = -1; // ListRow: column that takes the action's name
    int pathColumn = -1;   // ListRow: column that takes the path
};

ChooserDestination chooserDestination(int chooserTarget);

// The language key naming the action `chooserPending` (1, 2, 3, 4, 11, 22)
// as a list row shows it; empty for any other value (the row keeps its text).
QString chooserActionTextKey(int chooserPending);

} // namespace vp
