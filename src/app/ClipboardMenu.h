// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Text and Bitmap submenus of the main menu's Clipboard item.
#include <QString>

class QMenu;

namespace vp {

class ClipboardHistory;

// Replaces the menu's items with the text history, number 1 first, captioned
// by clipTextCaption; choosing one copies its whole text back. With no entry,
// one item captioned `noneCaption` that does nothing.
void fillClipTextMenu(QMenu *menu, ClipboardHistory &history, bool shortenTexts,
                      const QString &noneCaption);

// Replaces the menu's items with the picture history, number 1 first: items
// without caption, `thumbnailSize` pixels square, each showing its thumbnail;
// choosing one copies its picture back.
void fillClipPictureMenu(QMenu *menu, ClipboardHistory &history, int thumbnailSize,
                         const QString &noneCaption);

} // namespace vp
