// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CountdownRecord.h"

namespace vp {

// pos is 1-based, so the field starts at index pos-1; a field cut short by the line's end or
// holding any non-digit, sign or space gives -1. Example: number(5, 4) on the built-in record
// reads "0000", which gives 0.
int CountdownRecord::number(int pos, int width) const
{
    const QString field = line_.mid(pos - 1, width);
    if (field.size() != width)
        return -1;
    for (QChar c : field)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return field.toInt();
}

QString CountdownRecord::minutesText() const
{
    const int m = minutes();
    // Falls back to the raw four characters when they aren't all digits.
    return m >= 0 ? QString::number(m) : line_.mid(4, 4);
}

QString CountdownRecord::fileText() const
{
    const int length = number(16, 4);
    if (length <= 0)
        return {};
    // The file text starts at the fixed 0-based index 30; its length is the 4-digit field at
    // position 16.
    return line_.mid(30, length);
}

QString CountdownRecord::messageText() const
{
    const int start = number(21, 4);
    const int length = number(26, 4);
    if (start <= 0 || length <= 0)
        return {};
    // The message start is a stored 1-based position, hence start - 1.
    return line_.mid(start - 1, length);
}

int CountdownRecord::startRemaining() const
{
    const int m = minutes();
    const int s = seconds();
    if (m < 0 || s < 0)
        return -1;
    // One second is taken off and the result floors at 0; the built-in record (0 minutes, 10
    // seconds) starts at 0*60 + 10 - 1 = 9.
    return qMax(0, m * 60 + s - 1);
}

} // namespace vp
