// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two-digit action codes a timer line carries and what goes with each:
// the message icon, the action chooser's menu item and the language key of
// the text that names the action in the option lists.
#include <QString>
#include <QStringView>
#include <vector>

namespace vp {

enum class ActionCode : int {
    Nothing = 0,
    PlayAudio = 1,
    PlayVideo = 2,
    RunProgram = 3,
    OpenFile = 4,
    SetWallpaper = 11,
    LogOff = 12,
    Restart = 13,
    PowerOff = 14,
    MinimiseClock = 21,
    ApplySkin = 22,
    OpenWebPage = 31,
    ComposeMail = 32,
    RunCommand = 41,
    ForceMessage = 42,
};

struct ActionCodeInfo {
    ActionCode code;
    int icon;             // message window icon when the timer fires
    const char *menuItem; // the action chooser's item name
    const char16_t *menuCaption;
    const char *listTextKey; // language key of the option lists' text, which begins "NN-"
};

// Every code, in menu order.
const std::vector<ActionCodeInfo> &actionCodeTable();
// nullptr for a code that does not exist (05..10, 15..20, 99, ...).
const ActionCodeInfo *actionCodeInfo(int code);
// The code as the two digits written into a line.
QString actionCodeText(ActionCode code);
// The code a list text names by its first three characters ("01-..."), or -1.
int actionCodeFromListText(QStringView text);

} // namespace vp
