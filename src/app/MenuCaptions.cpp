// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MenuCaptions.h"

#include "app/CountdownRecord.h"

namespace vp {

namespace {
// Blanks and control characters, the set the trimming removes.
bool isTrimmed(QChar c)
{
    // Blanks and control characters are every code unit up to 0x20, the space.
    return c.unicode() <= 0x20;
}
} // namespace

QString shortenForMenu(const QString &text, int limit)
{
    // A text that already fits is returned as it is, untrimmed.
    if (text.size() <= limit)
        return text;
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isTrimmed(text.at(first)))
        ++first;
    while (last > first && isTrimmed(text.at(last - 1)))
        --last;
    // For example, "  hello world  " (15 characters) with limit 10 trims to "hello world" (11),
    // keeps 10 and gives "hello worl...". A text whose trimmed core fits still gets the "..."
    // because the length test comes before the trimming.
    return text.mid(first, qMin<qsizetype>(limit, last - first)) + QStringLiteral("...");
}

QString countdownItemCaption(int index, const QString &record)
{
    const CountdownRecord r(record);
    // The file and the message are each shortened to 15 characters.
    return QString::number(index) + QStringLiteral(". ") + r.minutesText() + QLatin1Char(':') +
           r.secondsText() + QStringLiteral("  ") + shortenForMenu(r.fileText(), 15) +
           QLatin1Char(' ') + shortenForMenu(r.messageText(), 15);
}

} // namespace vp
