// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces the launcher, clipboard and other-settings pages share: named
// controls, the grey title band, and the two offset frames around a path row.
#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;

namespace vp {

// Controls are found by their names (captions, tests), so every one gets it.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

struct TitleBand {
    QFrame *band;  // "<prefix>_shpTitle": grey fill and outline
    QLabel *label; // "<prefix>_lblTitle": white text on it
};
TitleBand makeTitleBand(QWidget *page, const QString &prefix, const QString &caption);

// A row framed by a dark grey rectangle ("<prefix>_shpFrame1") with a light
// grey one ("<prefix>_shpFrame2") 16 pixels right and 4 down behind it.
// Put `holder` in the page's layout and the row's controls into `row`,
// parented to `frame1`.
struct PathRow {
    QWidget *holder;
    QFrame *frame1;
    QFrame *frame2;
    QHBoxLayout *row;
};
PathRow makePathRow(QWidget *page, const QString &prefix);

} // namespace vp
