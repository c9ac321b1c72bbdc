// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two pop-up menus of the timer pages: the Standard mode menu `opt_pop1`
// and the action chooser `opt_pop2`. The dialog builds one pair and hands it
// to all four pages, so the language file's captions reach every page.
#include <QString>

class QMenu;
class QWidget;

namespace vp {

struct TimerMenus {
    QMenu *modes = nullptr;   // items tagged 1..4 (24-hour, 12-hour, run time, uptime)
    QMenu *actions = nullptr; // items tagged with their ActionCode
};

TimerMenus buildTimerMenus(QWidget *owner);
// Shows or hides `opt_popFor00` and the separator below it: a list cell may
// choose "none", the edit area has its own clear button.
void showNoneItem(const TimerMenus &menus, bool visible);

// The file-open filter for an action that takes a file; empty for the others.
QString actionFileFilter(int actionCode);
// What choosing an action without a file puts into the file text ("http://"
// for a web page, "/c " for a command, else empty).
QString actionPresetText(int actionCode);
bool actionTakesFile(int actionCode);

} // namespace vp
