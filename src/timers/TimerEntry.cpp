// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/TimerEntry.h"

#include <algorithm>

namespace vp {

// Reads at most nine digits, so the largest value, 999999999, still fits in an int; "07" gives 7,
// while "", "+7", " 7" and "**" all give -1.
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

// Clamps before padding so the text is never wider than `width`: fixedNumber(123, 2) gives "99",
// fixedNumber(-5, 2) gives "00", fixedNumber(7, 4) gives "0007".
QString fixedNumber(int value, int width)
{
    int top = 1;
    for (int i = 0; i < width; ++i)
        top *= 10;
    value = std::clamp(value, 0, top - 1);
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// A negative value gives "**" for width 2, and decimalValue reads that back as -1.
QString numberField(int value, int width)
{
    return value < 0 ? QString(width, u'*') : fixedNumber(value, width);
}

// `pos` is 1-based and mid() stops at the line's end: a field that starts inside the line but runs
// past it comes back shorter, and one that starts past the end comes back empty.
QStringView TimerEntry::field(int pos, int width) const
{
    if (pos < 1 || pos > line_.size())
        return {};
    return line_.mid(pos - 1, width);
}

// The message start is a 1-based position, while the file text begins at 0-based index `header`,
// right after the header's last "_".
bool TimerEntry::textsInRange() const
{
    if (!hasHeader())
        return false;
    const int f = fileLength();
    const int start = messageStart();
    const int m = messageLength();
    if (f < 0 || start < 0 || m < 0)
        return false;
    // The file text runs from index `header` for `f` characters, so all of it must lie inside the
    // line.
    if (layout_.header + f > line_.size())
        return false;
    // An empty message needs no place of its own.
    if (m == 0)
        return true;
    // A message starting at position 36 with length 4 covers indices 35 to 38, so the line needs
    // at least 39 characters.
    return start >= 1 && start - 1 + m <= line_.size();
}

bool TimerEntry::runnable() const
{
    if (!hasHeader() || actionNumber() < 0 || !textsInRange())
        return false;
    // Kinds whose layout has no repeat field get 1 from repeatCount(); the other kinds need a
    // decimal repeat count.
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

// Each break becomes one blank, so the text keeps its length and the lengths written beside it
// still count it.
QString lineSafeText(const QString &text)
{
    QString out = text.left(9999);
    for (QChar &c : out) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return out;
}

int fileTextLimit(TimerKind kind)
{
    // The message start (header + 1 + file length) is written with four digits.
    return 9999 - 1 - layoutOf(kind).header;
}

// The file text is cut before lineSafeText runs, and that keeps its length, so the four-digit
// numbers below count exactly what is appended.
QString appendTexts(QString header, TimerKind kind, const QString &fileText,
                    const QString &messageText)
{
    const QString file = lineSafeText(fileText.left(fileTextLimit(kind)));
    const QString message = lineSafeText(messageText.left(messageTextLimit));
    const int h = layoutOf(kind).header;
    // The message follows the file text directly, so its 1-based start is header + 1 + file
    // length: with a 30-character header and file text "abc", "0003_0034_" comes first, then the
    // message length.
    header += fixedNumber(int(file.size()), 4) + u'_' + fixedNumber(h + 1 + int(file.size()), 4) +
              u'_' + fixedNumber(int(message.size()), 4) + u'_';
    return header + file + message;
}

namespace {

// A single-character field; anything but one character becomes "_" so the
// positions after it stay put.
QChar oneChar(QChar c)
{
    // charAt() gives a null QChar for a position past the line's end, and that is the case turned
    // into "_".
    return c.isNull() ? QChar(u'_') : c;
}

// A forced message always has its message shown.
QChar flagFor(QChar flag, const QString &code)
{
    // With action code "42" the flag is written as '1', whatever the record holds.
    return code == QLatin1String("42") ? QChar(u'1') : oneChar(flag);
}

QString twoChars(const QString &code)
{
    // "**" is not decimal, so actionNumber() reads -1 and the line is not runnable.
    return code.size() == 2 ? code : QStringLiteral("**");
}

QString sevenChars(const QString &mask)
{
    // "2222222" holds no '1', so a day check for '1' fails on every weekday.
    return mask.size() == 7 ? mask : QStringLiteral("2222222");
}

// Texts whose numbers do not fit are kept as one file text: whatever
// follows the header, so a row edited from it loses none of it.
void readTexts(const TimerEntry &e, QString &file, QString &message)
{
    // Texts where the numbers place them.
    if (e.textsInRange()) {
        file = e.fileText().toString();
        message = e.messageText().toString();
    } else {
        // Everything after the header is kept as the file text, message and all, so writing the
        // record back keeps every character of the line.
        file = e.line().mid(e.layout().header).toString();
        message.clear();
    }
}

// read() always returns a record; this rejects it when the texts are out of range or any field
// listed in `numbers` read -1.
template <typename Record>
std::optional<Record> ifWhole(TimerKind kind, QStringView line, const Record &r,
                              std::initializer_list<int> numbers)
{
    if (!TimerEntry(kind, line).textsInRange() ||
        !std::all_of(numbers.begin(), numbers.end(), [](int v) { return v >= 0; }))
        return std::nullopt;
    return r;
}

} // namespace

QString StandardTimer::weekMaskOf(const std::array<bool, 7> &days)
{
    // No day chosen is written as "2222222", not "0000000".
    if (std::none_of(days.begin(), days.end(), [](bool d) { return d; }))
        return QStringLiteral("2222222");
    QString mask;
    // Sunday first: Sunday and Monday give "1100000".
    for (bool d : days)
        mask += d ? u'1' : u'0';
    return mask;
}

QString StandardTimer::toLine() const
{
    // Each field is followed by "_", so they land at their StandardPos positions: the hour at 11
    // and 12, the mode at 20, the action code at 22 and 23, the repeat count at 25 and 26.
    const QString header = sevenChars(weekMask) + u'_' + flagFor(messageFlag, actionCode) + u'_' +
                           numberField(hour, 2) + u'_' + numberField(minute, 2) + u'_' +
                           numberField(second, 2) + u'_' + oneChar(mode) + u'_' +
                           twoChars(actionCode) + u'_' + numberField(repeat, 2) + u'_';
    return appendTexts(header, TimerKind::Standard, fileText, messageText);
}

StandardTimer StandardTimer::read(QStringView line)
{
    // On a short line the fields past its end read as -1 or as a null character, so the record
    // still comes back and fromLine() rejects it.
    const TimerEntry e(TimerKind::Standard, line);
    StandardTimer t;
    readTexts(e, t.fileText, t.messageText);
    t.weekMask = e.field(StandardPos::weekMask, 7).toString();
    t.messageFlag = e.messageFlag();
    t.hour = e.number(StandardPos::hour, 2);
    t.minute = e.number(StandardPos::minute, 2);
    t.second = e.number(StandardPos::second, 2);
    t.mode = e.charAt(StandardPos::mode);
    t.actionCode = e.actionCode().toString();
    t.repeat = e.repeatCount();
    return t;
}

std::optional<StandardTimer> StandardTimer::fromLine(QStringView line)
{
    const StandardTimer t = read(line);
    // The mode and the week mask are not checked here: they stay as they stand.
    return ifWhole(TimerKind::Standard, line, t, {t.hour, t.minute, t.second, t.repeat});
}

QString PeriodicalTimer::toLine() const
{
    // The interval takes four digits, the hours and minutes two each.
    const QString header = sevenChars(weekMask) + u'_' + flagFor(messageFlag, actionCode) + u'_' +
                           numberField(startHour, 2) + u'_' + numberField(startMinute, 2) + u'_' +
                           numberField(endHour, 2) + u'_' + numberField(endMinute, 2) + u'_' +
                           numberField(interval, 4) + u'_' + twoChars(actionCode) + u'_' +
                           numberField(repeat, 2) + u'_';
    return appendTexts(header, TimerKind::Periodical, fileText, messageText);
}

PeriodicalTimer PeriodicalTimer::read(QStringView line)
{
    const TimerEntry e(TimerKind::Periodical, line);
    PeriodicalTimer t;
    readTexts(e, t.fileText, t.messageText);
    t.weekMask = e.field(PeriodicalPos::weekMask, 7).toString();
    t.messageFlag = e.messageFlag();
    t.startHour = e.number(PeriodicalPos::startHour, 2);
    t.startMinute = e.number(PeriodicalPos::startMinute, 2);
    t.endHour = e.number(PeriodicalPos::endHour, 2);
    t.endMinute = e.number(PeriodicalPos::endMinute, 2);
    t.interval = e.number(PeriodicalPos::interval, 4);
    t.actionCode = e.actionCode().toString();
    t.repeat = e.repeatCount();
    return t;
}

std::optional<PeriodicalTimer> PeriodicalTimer::fromLine(QStringView line)
{
    const PeriodicalTimer t = read(line);
    // An interval of 0 is accepted here.
    return ifWhole(TimerKind::Periodical, line, t,
                   {t.startHour, t.startMinute, t.endHour, t.endMinute, t.interval, t.repeat});
}

QString ScheduleTimer::toLine() const
{
    // The in-use character comes first, then the date and time, with the year as four digits at
    // position 5.
    const QString header = QString(oneChar(inUse)) + u'_' + flagFor(messageFlag, actionCode) +
                           u'_' + numberField(year, 4) + u'_' + numberField(month, 2) + u'_' +
                           numberField(day, 2) + u'_' + numberField(hour, 2) + u'_' +
                           numberField(minute, 2) + u'_' + numberField(second, 2) + u'_' +
                           twoChars(actionCode) + u'_' + numberField(repeat, 2) + u'_';
    return appendTexts(header, TimerKind::Schedule, fileText, messageText);
}

ScheduleTimer ScheduleTimer::read(QStringView line)
{
    const TimerEntry e(TimerKind::Schedule, line);
    ScheduleTimer t;
    readTexts(e, t.fileText, t.messageText);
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
    return t;
}

std::optional<ScheduleTimer> ScheduleTimer::fromLine(QStringView line)
{
    const ScheduleTimer t = read(line);
    return ifWhole(TimerKind::Schedule, line, t,
                   {t.year, t.month, t.day, t.hour, t.minute, t.second, t.repeat});
}

QString CountdownTimer::toLine() const
{
    // This kind has no repeat field: the header ends after the action code.
    const QString header = QString(oneChar(inUse)) + u'_' + flagFor(messageFlag, actionCode) +
                           u'_' + numberField(minutes, 4) + u'_' + numberField(seconds, 2) + u'_' +
                           twoChars(actionCode) + u'_';
    return appendTexts(header, TimerKind::Countdown, fileText, messageText);
}

CountdownTimer CountdownTimer::read(QStringView line)
{
    const TimerEntry e(TimerKind::Countdown, line);
    CountdownTimer t;
    readTexts(e, t.fileText, t.messageText);
    t.inUse = e.charAt(CountdownPos::inUse);
    t.messageFlag = e.messageFlag();
    t.minutes = e.number(CountdownPos::minutes, 4);
    t.seconds = e.number(CountdownPos::seconds, 2);
    // The record has no repeat count.
    t.actionCode = e.actionCode().toString();
    return t;
}

std::optional<CountdownTimer> CountdownTimer::fromLine(QStringView line)
{
    const CountdownTimer t = read(line);
    return ifWhole(TimerKind::Countdown, line, t, {t.minutes, t.seconds});
}

} // namespace vp
