// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sixteen pictures of the pop-up menu, by their image index.
#include <QIcon>

namespace vp {

enum MenuImage : int {
    ImgLauncher = 0,
    ImgClipboard = 1,
    ImgMove = 2,
    ImgMinimum = 3,
    ImgStartOn = 4,
    ImgStartOff = 5,
    ImgPauseOn = 6,
    ImgPauseOff = 7,
    ImgStopOn = 8,
    ImgStopOff = 9,
    ImgTopSet = 10,
    ImgTopClear = 11,
    ImgLocked = 12,
    ImgUnlocked = 13,
    ImgOption = 14,
    ImgExit = 15,
    MenuImageCount = 16
};

// Resource path of image `index` (":/menu_NN_name.png").
QString menuImagePath(int index);

// The picture as an icon.
QIcon menuIcon(int index);

} // namespace vp
