// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TextWrap.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace vp {

QString wrapToWidth(const QString &text, const QFont &font, int width, int maxLines)
{
    width = std::max(width, 1);
    maxLines = std::max(maxLines, 1);
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int restStart = -1; // where the text that no longer fits begins
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maxLines) {
            restStart = line.textStart();
            break;
        }
        QString part = flat.mid(line.textStart(), line.textLength());
        // The blank at a break and a kept break belong to no line.
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        lines.append(part);
    }
    layout.endLayout();

    if (restStart >= 0 && !lines.isEmpty()) {
        // Too many lines: the last one shows as much of the rest as fits.
        const QFontMetrics metrics(font);
        QString last = lines.takeLast() + QLatin1Char(' ') + flat.mid(restStart);
        last.replace(QChar::LineSeparator, QLatin1Char(' '));
        lines.append(metrics.elidedText(last, Qt::ElideRight, width));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace vp
