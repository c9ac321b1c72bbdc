// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/TimerEntry.h"

#include <algorithm>

namespace vp {

int decimalValue(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    int value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return -1;
        value = value * 10 + (u - u'0');
    }
    return value;
}

QString fixedNumber(int value, int width)
{
    int top = 1;
    for (int i = 0; i < width; ++i)
        top *= 10;
    value = std::clamp(value, 0, top - 1);
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QStringView TimerEntry::field(int pos, int width) const
{
    if (pos < 1 || pos > line_.size())
        return {};
    return line_.mid(pos - 1, width);
}

bool TimerEntry::textsInRange() const
{
    if (!hasHeader())
        return false;
    const int f = fileLength();
    const int start = messageStart();
    const int m = messageLength();
    if (f < 0 || start < 0 || m < 0)
        return false;
    if (layout_.header + f > line_.size())
        return false;
    // An empty message needs no place of its own.
    if (m == 0)
        return true;
    return start >= 1 && start - 1 + m <= line_.size();
}

bool TimerEntry::runnable() const
{
    if (!hasHeader() || actionNumber() < 0 || !textsInRange())
        return false;
    return layout_.repeat == 0 || repeatCount() >= 0;
}

QStringView TimerEntry::fileText() const
{
    if (!textsInRange())
        return {};
    return line_.mid(layout_.header, fileLength());
}

QStringView TimerEntry::messageText() const
{
    if (!textsInRange() || messageLength() == 0)
        return {};
    return line_.mid(messageStart() - 1, messageLength());
}

QString lineSafeText(const QString &text)
{
    QString out = text.left(9999);
    for (QChar &c : out) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return out;
}

QString appendTexts(QString header, TimerKind kind, const QString &fileText,
                    const QString &messageText)
{
    const QString file = lineSafeText(fileText);
    const QString message = lineSafeText(messageText);
    const int h = layoutOf(kind).header;
    header += fixedNumber(int(file.size()), 4) + u'_' + fixedNumber(h + 1 + int(file.size()), 4) +
              u'_' + fixedNumber(int(message.size()), 4) + u'_';
    return header + file + message;
}

namespace {

// A single-character field; anything but one character becomes "_" so the
// positions after it stay put.
QChar oneChar(QChar c)
{
    return c.isNull() ? QChar(u'_') : c;
}

// A forced message always has its message shown.
QChar flagFor(QChar flag, const QString &code)
{
    return code == QLatin1String("42") ? QChar(u'1') : oneChar(flag);
}

QString twoChars(const QString &code)
{
    return code.size() == 2 ? code : QStringLiteral("**");
}

QString sevenChars(const QString &mask)
{
    return mask.size() == 7 ? mask : QStringLiteral("2222222");
}

bool textsOf(const TimerEntry &e, QString &file, QString &message)
{
    if (!e.textsInRange())
        return false;
    file = e.fileText().toString();
    message = e.messageText().toString();
    return true;
}

bool allValid(std::initializer_list<int> values)
{
    return std::all_of(values.begin(), values.end(), [](int v) { return v >= 0; });
}

} // namespace

QString StandardTimer::weekMaskOf(const std::array<bool, 7> &days)
{
    if (std::none_of(days.begin(), days.end(), [](bool d) { return d; }))
        return QStringLiteral("2222222");
    QString mask;
    for (bool d : days)
        mask += d ? u'1' : u'0';
    return mask;
}

QString StandardTimer::toLine() const
{
    const QString header = sevenChars(weekMask) + u'_' + flagFor(messageFlag, actionCode) + u'_' +
                           fixedNumber(hour, 2) + u'_' + fixedNumber(minute, 2) + u'_' +
                           fixedNumber(second, 2) + u'_' + oneChar(mode) + u'_' +
                           twoChars(actionCode) + u'_' + fixedNumber(repeat, 2) + u'_';
    return appendTexts(header, TimerKind::Standard, fileText, messageText);
}

std::optional<StandardTimer> StandardTimer::fromLine(QStringView line)
{
    const TimerEntry e(TimerKind::Standard, line);
    StandardTimer t;
    if (!textsOf(e, t.fileText, t.messageText))
        return std::nullopt;
    t.weekMask = e.field(StandardPos::weekMask, 7).toString();
    t.messageFlag = e.messageFlag();
    t.hour = e.number(StandardPos::hour, 2);
    t.minute = e.number(StandardPos::minute, 2);
    t.second = e.number(StandardPos::second, 2);
    t.mode = e.charAt(StandardPos::mode);
    t.actionCode = e.actionCode().toString();
    t.repeat = e.repeatCount();
    if (!allValid({t.hour, t.minute, t.second, t.repeat}))
        return std::nullopt;
    return t;
}

QString PeriodicalTimer::toLine() const
{
    const QString header = sevenChars(weekMask) + u'_' + flagFor(messageFlag, actionCode) + u'_' +
                           fixedNumber(startHour, 2) + u'_' + fixedNumber(startMinute, 2) + u'_' +
                           fixedNumber(endHour, 2) + u'_' + fixedNumber(endMinute, 2) + u'_' +
                           fixedNumber(interval, 4) + u'_' + twoChars(actionCode) + u'_' +
                           fixedNumber(repeat, 2) + u'_';
    return appendTexts(header, TimerKind::Periodical, fileText, messageText);
}

std::optional<PeriodicalTimer> PeriodicalTimer::fromLine(QStringView line)
{
    const TimerEntry e(TimerKind::Periodical, line);
    PeriodicalTimer t;
    if (!textsOf(e, t.fileText, t.messageText))
        return std::nullopt;
    t.weekMask = e.field(PeriodicalPos::weekMask, 7).toString();
    t.messageFlag = e.messageFlag();
    t.startHour = e.number(PeriodicalPos::startHour, 2);
    t.startMinute = e.number(PeriodicalPos::startMinute, 2);
    t.endHour = e.number(PeriodicalPos::endHour, 2);
    t.endMinute = e.number(PeriodicalPos::endMinute, 2);
    t.interval = e.number(PeriodicalPos::interval, 4);
    t.actionCode = e.actionCode().toString();
    t.repeat = e.repeatCount();
    if (!allValid({t.startHour, t.startMinute, t.endHour, t.endMinute, t.interval, t.repeat}))
        return std::nullopt;
    return t;
}

QString ScheduleTimer::toLine() const
{
    const QString header = QString(oneChar(inUse)) + u'_' + flagFor(messageFlag, actionCode) +
                           u'_' + fixedNumber(year, 4) + u'_' + fixedNumber(month, 2) + u'_' +
                           fixedNumber(day, 2) + u'_' + fixedNumber(hour, 2) + u'_' +
                           fixedNumber(minute, 2) + u'_' + fixedNumber(second, 2) + u'_' +
                           twoChars(actionCode) + u'_' + fixedNumber(repeat, 2) + u'_';
    return appendTexts(header, TimerKind::Schedule, fileText, messageText);
}

std::optional<ScheduleTimer> ScheduleTimer::fromLine(QStringView line)
{
    const TimerEntry e(TimerKind::Schedule, line);
    ScheduleTimer t;
    if (!textsOf(e, t.fileText, t.messageText))
        return std::nullopt;
    t.inUse = e.charAt(SchedulePos::inUse);
    t.messageFlag = e.messageFlag();
    t.year = e.number(SchedulePos::year, 4);
    t.month = e.number(SchedulePos::month, 2);
    t.day = e.number(SchedulePos::day, 2);
    t.hour = e.number(SchedulePos::hour, 2);
    t.minute = e.number(SchedulePos::minute, 2);
    t.second = e.number(SchedulePos::second, 2);
    t.actionCode = e.actionCode().toString();
    t.repeat = e.repeatCount();
    if (!allValid({t.year, t.month, t.day, t.hour, t.minute, t.second, t.repeat}))
        return std::nullopt;
    return t;
}

QString CountdownTimer::toLine() const
{
    const QString header = QString(oneChar(inUse)) + u'_' + flagFor(messageFlag, actionCode) +
                           u'_' + fixedNumber(minutes, 4) + u'_' + fixedNumber(seconds, 2) + u'_' +
                           twoChars(actionCode) + u'_';
    return appendTexts(header, TimerKind::Countdown, fileText, messageText);
}

std::optional<CountdownTimer> CountdownTimer::fromLine(QStringView line)
{
    const TimerEntry e(TimerKind::Countdown, line);
    CountdownTimer t;
    if (!textsOf(e, t.fileText, t.messageText))
        return std::nullopt;
    t.inUse = e.charAt(CountdownPos::inUse);
    t.messageFlag = e.messageFlag();
    t.minutes = e.number(CountdownPos::minutes, 4);
    t.seconds = e.number(CountdownPos::seconds, 2);
    t.actionCode = e.actionCode().toString();
    if (!allValid({t.minutes, t.seconds}))
        return std::nullopt;
    return t;
}

} // namespace vp
