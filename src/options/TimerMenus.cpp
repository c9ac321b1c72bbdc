// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TimerMenus.h"

#include "timers/ActionCode.h"

#include <QAction>
#include <QMenu>

namespace vp {

// Creates both pop-up menus with `owner` as their parent, so they live as long as it does. The
// mode menu's item data is its tag, 1 to 4. The action menu's item data is the item's ActionCode,
// in the order of actionCodeTable().
TimerMenus buildTimerMenus(QWidget *owner)
{
    TimerMenus menus;
    menus.modes = new QMenu(owner);
    menus.modes->setObjectName(QStringLiteral("opt_pop1"));
    static const char16_t *const modeCaptions[] = {u"24時間タイマー", u"12時間タイマー",
                                                   u"Vantoro-Pendl起動時間", u"Windows起動時間"};
    for (int tag = 1; tag <= 4; ++tag) {
        // The caption index is tag - 1. Tag 1 takes the first caption and tag 4 the last.
        QAction *a = menus.modes->addAction(QString::fromUtf16(modeCaptions[tag - 1]));
        a->setObjectName(QStringLiteral("opt_popSort%1").arg(tag));
        // TimerPage turns this tag into a mode character as '0' + tag - 1, so tag 1 gives '0' and
        // tag 4 gives '3'.
        a->setData(tag);
    }
    menus.actions = new QMenu(owner);
    menus.actions->setObjectName(QStringLiteral("opt_pop2"));
    for (const ActionCodeInfo &info : actionCodeTable()) {
        QAction *a = menus.actions->addAction(QString::fromUtf16(info.menuCaption));
        a->setObjectName(QString::fromLatin1(info.menuItem));
        a->setData(int(info.code));
        // The separator goes right after the Nothing item. showNoneItem hides the first two items,
        // so this pair only lines up with it when Nothing is the table's first entry.
        if (info.code == ActionCode::Nothing)
            menus.actions->addSeparator()->setObjectName(QStringLiteral("opt_popFor00_sep"));
    }
    return menus;
}

void showNoneItem(const TimerMenus &menus, bool visible)
{
    const auto items = menus.actions->actions();
    // Only indexes 0 and 1 are touched. A menu with fewer items changes only the items it has.
    for (int i = 0; i < items.size() && i < 2; ++i)
        items[i]->setVisible(visible);
}

// Each filter is made of "description|pattern" pairs joined by '|'. Any code not listed returns
// empty, and that emptiness is what actionTakesFile tests.
QString actionFileFilter(int actionCode)
{
    switch (ActionCode(actionCode)) {
    case ActionCode::PlayAudio:
        return QStringLiteral("Audio file (*.wav;*.wma;*.mid;*.mp3)|*.wav;*.wma;*.mid;*.mp3|"
                              "Other file (*.*)|*.*");
    case ActionCode::PlayVideo:
        return QStringLiteral("Video file (*.avi;*.wmv;*.mpg;*.mpeg)|*.avi;*.wmv;*.mpg;*.mpeg|"
                              "Other file (*.*)|*.*");
    case ActionCode::RunProgram:
        return QStringLiteral("Execution file (*.exe)|*.exe");
    case ActionCode::OpenFile:
        return QStringLiteral("All file (*.*)|*.*");
    case ActionCode::SetWallpaper:
        return QStringLiteral("Windows Bitmap (*.bmp)|*.bmp|JPEG file (*.jpg)|*.jpg");
    case ActionCode::ApplySkin:
        return QStringLiteral("Vantoro-Pendl skin file (*.gm1)|*.gm1");
    default:
        return {};
    }
}

// Only OpenWebPage and RunCommand get preset text. Any other code, including codes that take a
// file, gets an empty string.
QString actionPresetText(int actionCode)
{
    if (actionCode == int(ActionCode::OpenWebPage))
        return QStringLiteral("http://");
    if (actionCode == int(ActionCode::RunCommand))
        return QStringLiteral("/c ");
    return {};
}

bool actionTakesFile(int actionCode)
{
    // Whether an action asks for a file depends only on it having a filter. Adding a case to
    // actionFileFilter is enough to make the chooser request a file for that code.
    return !actionFileFilter(actionCode).isEmpty();
}

} // namespace vp
