// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting a language file's captions and fonts on a dialog's widgets. The
// captions are addressed by objectName, as the language file names them.
#include "lang/DialogCaptions.h"

#include <QFont>

class QWidget;

namespace vp {

// "..._caption" is the window title; a tab page's key its tab title; an
// action's key its text; "<list>C<n>" the header of column n of that list;
// buttons, labels and group boxes get their text or title. A key that names
// no control but "<key>1" and "<key>2" do (the two time windows of the other
// settings tab) labels both.
void applyCaption(QWidget *dialog, const QString &key, const QString &text);
void applyCaptions(QWidget *dialog, const QList<Caption> &captions);

// `base` with the language file's face (unless empty) and a height in the
// file's sense: negative is the character height in pixels; 0 keeps the
// base size.
QFont languageFont(const QFont &base, const QString &face, int height);

} // namespace vp
