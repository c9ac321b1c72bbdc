// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The launcher's entries as menu items, for the launcher pop-up at the skin's
// Launcher button and for the main menu's Launcher submenu.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

namespace vp {

// `fillLauncherMenu`: replaces the menu's items with one item per entry,
// captioned "i. entry" (i from 0) with icon i, whose click calls `run` with
// the entry. An empty list gives one item captioned `noneCaption` that does
// nothing.
void fillLauncherMenu(QMenu *menu, const QStringList &entries, const QList<QImage> &icons,
                      const QString &noneCaption, const std::function<void(const QString &)> &run);

// A caption shown as written: "&" would otherwise mark a shortcut and a tab
// would split the caption.
QString literalMenuCaption(const QString &text);

} // namespace vp
