// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Breaking a text into lines that fit a width, for windows that must not
// grow past the screen.
#include <QFont>
#include <QString>

namespace vp {

// `text` with line breaks so that no line is wider than `width` pixels in
// `font`: at word boundaries where it can, inside a word that is too long
// for a line of its own. At most `maxLines` lines (at least one); a text
// that needs more ends its last line with an ellipsis. Breaks that were in
// the text are kept.
QString wrapToWidth(const QString &text, const QFont &font, int width, int maxLines);

} // namespace vp
