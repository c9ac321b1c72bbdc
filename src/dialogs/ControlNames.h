// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Accessible names for the controls that carry no caption of their own
// (edits, lists, sliders, arrow and symbol buttons), made from the captions
// the language file put around them, so a screen reader says what a field
// is for in the dialog's language.
#include <QHash>
#include <QStringList>

class QWidget;

namespace vp {

// Extra words for a control, by the control's objectName: the objectNames of
// the labels, buttons, group boxes or list columns ("<list>C<n>") whose
// captions say what the control belongs to. They come before the control's
// own label.
using NameContexts = QHash<QString, QStringList>;

// Names every control inside `root` that has no name of its own or one
// given by an earlier call, and describes it with the captions of its row.
// Call again after the captions change.
void nameControls(QWidget *root, const NameContexts &contexts = {});

// The caption without access-key marks and without the separators (":",
// ",", "...") that only make sense beside the control.
QString bareCaption(const QString &caption);

} // namespace vp
