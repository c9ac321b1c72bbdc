// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/ListTexts.h"

#include <algorithm>

namespace vp {

int clampEdit(const QString &text, int minimum, int maximum)
{
    bool ok = false;
    // Leading zeros and surrounding blanks are still a number; signs, other
    // characters and values beyond int are not.
    int n = text.trimmed().toInt(&ok, 10);
    if (!ok)
        n = minimum;
    return std::clamp(n, minimum, std::max(minimum, maximum));
}

QString padHour(const QString &text)
{
    return text.size() == 1 ? u' ' + text : text;
}

QString padHour(int value)
{
    return padHour(QString::number(value));
}

QString padCount(const QString &text)
{
    if (text.isEmpty() || text.size() >= 4)
        return text;
    return QString(4 - text.size(), u' ') + text;
}

QString padCount(int value)
{
    return padCount(QString::number(value));
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace vp
