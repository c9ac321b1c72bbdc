// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What makes a window usable from the keyboard alone, shared by the dialogs:
// a Tab order that follows what the eye sees, Return on a focused button,
// access keys for captions that come without one, and a focus frame that
// shows where the keyboard is.
#include <QString>

class QWidget;

namespace vp {

// Sets the Tab order of the controls inside `root` to the order its layouts
// place them (rows top to bottom, each row left to right), and lets every
// list or table hand Tab on instead of walking its own cells.
void followLayoutTabOrder(QWidget *root);

// Return or Enter on a focused push or tool button inside `root` presses
// it. The dialogs keep no default button, so Return in a text field still
// presses nothing. Buttons made later need another call.
void letReturnPressButtons(QWidget *root);

// Gives push buttons, check boxes, radio buttons, group boxes and tab
// captions inside `root` without an access key one: the first letter of the
// caption that no other caption of the same window uses yet. Captions that
// carry their own '&' keep it. Call again after the captions change.
void addAccessKeys(QWidget *root);

// The caption as shown: access-key marks taken out, "&&" back to "&".
QString shownCaption(const QString &text);

// A wide, clearly coloured frame around the focused control of `window`,
// whatever the style draws for focus.
void showFocusFrame(QWidget *window);

} // namespace vp
