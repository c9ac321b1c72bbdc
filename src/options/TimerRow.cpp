// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TimerRow.h"

#include "lang/LanguageTexts.h"
#include "options/ListTexts.h"
#include "timers/ActionCode.h"
#include "timers/TimerEntry.h"

#include <QRegularExpression>

namespace vp {

namespace {

// weekCaption also gives this for a week with every day off, so such a week is written back as the
// no-day mask.
const QString kNoDays = QStringLiteral("-------");

QChar flagChar(bool on)
{
    return on ? u'1' : u'0';
}

QString shownNumber(int value, int width)
{
    // A damaged value shows as `width` asterisks, e.g. -1 at width 4 gives "****"; any other value
    // is the plain unpadded number, so callers pad it.
    return value < 0 ? QString(width, u'*') : QString::number(value);
}

QString shownTwoDigits(int value)
{
    return value < 0 ? QStringLiteral("**") : twoDigits(value);
}

QString weekFromMask(const QString &mask)
{
    // Each of the seven mask characters maps '1' to 'O', '2' to '-', and anything else or a
    // missing character to 'X'; e.g. "1000001" gives "OXXXXXO", and a five-character mask ends in
    // "XX".
    QString week;
    for (int i = 0; i < 7; ++i) {
        const QChar c = i < mask.size() ? mask[i] : QChar();
        week += c == u'1' ? u'O' : c == u'2' ? u'-' : u'X';
    }
    return week;
}

QString maskFromWeek(const QString &week)
{
    // Only the exact no-day caption becomes '2's; otherwise only 'O' writes '1', and both 'X' and
    // '-' write '0', so "O-XXXXX" becomes "1000000".
    if (week == kNoDays)
        return QStringLiteral("2222222");
    QString mask;
    for (int i = 0; i < 7; ++i)
        mask += i < week.size() && week[i] == u'O' ? u'1' : u'0';
    return mask;
}

QChar inUseFromFlag(QChar c)
{
    // The same mapping as weekFromMask, for a single flag.
    return c == u'1' ? u'O' : c == u'2' ? u'-' : u'X';
}

// A code the clock knows, as read; "**" for any other.
QString knownCode(const QString &code)
{
    // Used on read: a code whose decimal value the clock knows is kept as read, whatever its
    // length.
    return actionCodeInfo(decimalValue(code)) ? code : QStringLiteral("**");
}

QString codeField(const QString &action)
{
    // Used on write: stricter than knownCode, the code must also be exactly two characters long,
    // or "**" is written.
    return actionCodeInfo(decimalValue(action)) && action.size() == 2 ? action
                                                                      : QStringLiteral("**");
}

QChar knownMode(QChar mode)
{
    // Only '0'..'3' have labels in modeText; anything else becomes '_', both on read and again on
    // write.
    return mode >= u'0' && mode <= u'3' ? mode : QChar(u'_');
}

// What all four kinds share, read from a record.
template <typename Record> void readCommon(const Record &t, TimerRow &row)
{
    // Only '1' turns the message on; '0', '2' or a blank all read as off.
    row.message = t.messageFlag == u'1';
    row.action = knownCode(t.actionCode);
    row.file = t.fileText;
    row.text = t.messageText;
}

// What all four kinds share, written into a record.
template <typename Record> Record writeCommon(const TimerRow &row)
{
    // Each kind's writer below fills that kind's own fields after this returns.
    Record t;
    t.messageFlag = flagChar(row.message);
    t.actionCode = codeField(row.action);
    t.fileText = row.file;
    t.messageText = row.text;
    return t;
}

TimerRow standardRow(const QString &line)
{
    const StandardTimer t = StandardTimer::read(line);
    TimerRow row;
    readCommon(t, row);
    row.week = weekFromMask(t.weekMask);
    row.hour = t.hour;
    row.minute = t.minute;
    row.second = t.second;
    row.mode = knownMode(t.mode);
    row.repeat = t.repeat;
    return row;
}

TimerRow periodicalRow(const QString &line)
{
    const PeriodicalTimer t = PeriodicalTimer::read(line);
    TimerRow row;
    readCommon(t, row);
    row.week = weekFromMask(t.weekMask);
    // The start time shares hour and minute with the other kinds, so cellText can build one time
    // string for all of them.
    row.hour = t.startHour;
    row.minute = t.startMinute;
    row.endHour = t.endHour;
    row.endMinute = t.endMinute;
    row.interval = t.interval;
    row.repeat = t.repeat;
    return row;
}

TimerRow scheduleRow(const QString &line)
{
    const ScheduleTimer t = ScheduleTimer::read(line);
    TimerRow row;
    readCommon(t, row);
    // '-' keeps a stored "2" visible; on write only 'O' gives '1', so a changed row showing '-' is
    // stored with '0'.
    row.inUse = inUseFromFlag(t.inUse);
    row.year = t.year;
    row.month = t.month;
    row.day = t.day;
    row.hour = t.hour;
    row.minute = t.minute;
    row.second = t.second;
    row.repeat = t.repeat;
    return row;
}

TimerRow countdownRow(const QString &line)
{
    const CountdownTimer t = CountdownTimer::read(line);
    TimerRow row;
    readCommon(t, row);
    row.inUse = inUseFromFlag(t.inUse);
    // Countdown reuses minute and second; minute may reach 9999, which cellText shows at width 4.
    row.minute = t.minutes;
    row.second = t.seconds;
    return row;
}

QString standardLine(const TimerRow &row)
{
    auto t = writeCommon<StandardTimer>(row);
    t.weekMask = maskFromWeek(row.week);
    t.hour = row.hour;
    t.minute = row.minute;
    t.second = row.second;
    t.mode = knownMode(row.mode);
    t.repeat = row.repeat;
    return t.toLine();
}

QString periodicalLine(const TimerRow &row)
{
    auto t = writeCommon<PeriodicalTimer>(row);
    t.weekMask = maskFromWeek(row.week);
    t.startHour = row.hour;
    t.startMinute = row.minute;
    t.endHour = row.endHour;
    t.endMinute = row.endMinute;
    t.interval = row.interval;
    t.repeat = row.repeat;
    return t.toLine();
}

QString scheduleLine(const TimerRow &row)
{
    auto t = writeCommon<ScheduleTimer>(row);
    // Only 'O' writes '1'; 'X' and '-' both write '0'.
    t.inUse = flagChar(row.inUse == u'O');
    t.year = row.year;
    t.month = row.month;
    t.day = row.day;
    t.hour = row.hour;
    t.minute = row.minute;
    t.second = row.second;
    t.repeat = row.repeat;
    return t.toLine();
}

QString countdownLine(const TimerRow &row)
{
    auto t = writeCommon<CountdownTimer>(row);
    t.inUse = flagChar(row.inUse == u'O');
    t.minutes = row.minute;
    t.seconds = row.second;
    return t.toLine();
}

QString offOn(bool on)
{
    return on ? QStringLiteral("O") : QStringLiteral("X");
}

} // namespace

QString weekCaption(const std::array<bool, 7> &days)
{
    QString week;
    // Sunday first; e.g. only Monday on gives "XOXXXXX".
    for (bool d : days)
        week += d ? u'O' : u'X';
    return week == QStringLiteral("XXXXXXX") ? kNoDays : week;
}

std::array<bool, 7> daysOfWeek(const QString &caption)
{
    std::array<bool, 7> days{};
    // A caption shorter than seven leaves the remaining days off; "-------" gives all days off,
    // because only 'O' counts.
    for (int i = 0; i < 7 && i < caption.size(); ++i)
        days[size_t(i)] = caption[i] == u'O';
    return days;
}

int actionNumber(const TimerRow &row)
{
    const int code = decimalValue(row.action);
    // The same test as knownCode, so "**" and any unknown code give -1.
    return actionCodeInfo(code) ? code : -1;
}

TimerRow rowFromLine(TimerKind kind, const QString &line)
{
    TimerRow row;
    // A kind outside the four leaves the row at its defaults.
    switch (kind) {
    case TimerKind::Standard:
        row = standardRow(line);
        break;
    case TimerKind::Periodical:
        row = periodicalRow(line);
        break;
    case TimerKind::Schedule:
        row = scheduleRow(line);
        break;
    case TimerKind::Countdown:
        row = countdownRow(line);
        break;
    }
    // Set after filling, so the row counts as unchanged and lineFromRow hands back this exact
    // line, damaged fields included.
    row.original = line;
    row.changed = false;
    return row;
}

QString lineFromRow(TimerKind kind, const TimerRow &row)
{
    // A new row starts with changed true and an empty original, so it is always built from its
    // fields.
    if (!row.changed)
        return row.original;
    switch (kind) {
    case TimerKind::Standard:
        return standardLine(row);
    case TimerKind::Periodical:
        return periodicalLine(row);
    case TimerKind::Schedule:
        return scheduleLine(row);
    case TimerKind::Countdown:
        return countdownLine(row);
    }
    // Reached only for a kind outside the four.
    return {};
}

QString TimerLabels::actionText(const QString &code) const
{
    // As in codeField, only a known two-character code gets a label; "**" or a one-digit code
    // comes back unchanged.
    const ActionCodeInfo *info = actionCodeInfo(decimalValue(code));
    if (!info || code.size() != 2)
        return code;
    // A non-empty language text wins over the built-in caption.
    if (lang) {
        if (const QString *t = lang->textByKey(QString::fromLatin1(info->listTextKey));
            t && !t->isEmpty())
            return *t;
    }
    QString caption = QString::fromUtf16(info->menuCaption);
    // The built-in caption loses a trailing accelerator such as "(&B)" and gets the code in front:
    // code "12" with caption "Beep(&B)" gives "12-Beep".
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    return code + u'-' + caption;
}

QString TimerLabels::modeText(QChar mode) const
{
    static const char16_t *const builtIn[] = {u"24時間タイマー", u"12時間タイマー",
                                              u"Vantoro-Pendl起動時間", u"Windows起動時間"};
    if (mode < u'0' || mode > u'3')
        return QStringLiteral("_");
    // e.g. mode '2' gives index 2 and the key langOptStandardTimerSort2.
    const int i = mode.unicode() - u'0';
    if (lang) {
        const QString *t = lang->textByKey(QStringLiteral("langOptStandardTimerSort%1").arg(i));
        if (t && !t->isEmpty())
            return *t;
    }
    return QString::fromUtf16(builtIn[i]);
}

int columnCount(TimerKind kind)
{
    // These counts match the array lengths in cellText for each kind.
    switch (kind) {
    case TimerKind::Standard:
        return 8;
    case TimerKind::Periodical:
    case TimerKind::Schedule:
        return 9;
    case TimerKind::Countdown:
        return 6;
    }
    return 0;
}

QString cellText(TimerKind kind, const TimerRow &row, int column, const TimerLabels &labels)
{
    // Built once for every kind: Periodical appends " ->", Standard and Schedule append seconds,
    // and Countdown builds its own minutes and seconds instead.
    const QString time = padHour(shownNumber(row.hour, 2)) + u':' + shownTwoDigits(row.minute);
    switch (kind) {
    case TimerKind::Standard: {
        const QString texts[] = {row.week,
                                 labels.modeText(row.mode),
                                 time + u'.' + shownTwoDigits(row.second),
                                 offOn(row.message),
                                 labels.actionText(row.action),
                                 shownNumber(row.repeat, 2),
                                 row.file,
                                 row.text};
        // A column out of range gives an empty text instead of reading past the array.
        return column >= 0 && column < 8 ? texts[column] : QString();
    }
    case TimerKind::Periodical: {
        const QString texts[] = {row.week,
                                 time + QStringLiteral(" ->"),
                                 padHour(shownNumber(row.endHour, 2)) + u':' +
                                     shownTwoDigits(row.endMinute),
                                 padCount(shownNumber(row.interval, 4)),
                                 offOn(row.message),
                                 labels.actionText(row.action),
                                 shownNumber(row.repeat, 2),
                                 row.file,
                                 row.text};
        return column >= 0 && column < 9 ? texts[column] : QString();
    }
    case TimerKind::Schedule: {
        const QString texts[] = {QString(row.inUse),
                                 shownNumber(row.year, 4),
                                 padHour(shownNumber(row.month, 2)) + u'/' +
                                     padHour(shownNumber(row.day, 2)),
                                 time + u'.' + shownTwoDigits(row.second),
                                 offOn(row.message),
                                 labels.actionText(row.action),
                                 shownNumber(row.repeat, 2),
                                 row.file,
                                 row.text};
        return column >= 0 && column < 9 ? texts[column] : QString();
    }
    case TimerKind::Countdown: {
        const QString texts[] = {
            QString(row.inUse),
            padCount(shownNumber(row.minute, 4)) + u':' + shownTwoDigits(row.second),
            offOn(row.message),
            labels.actionText(row.action),
            row.file,
            row.text};
        return column >= 0 && column < 6 ? texts[column] : QString();
    }
    }
    return {};
}

bool columnCentred(TimerKind kind, int column)
{
    // The action, file and message columns read from the left.
    const int action = kind == TimerKind::Standard ? 4 : kind == TimerKind::Countdown ? 3 : 5;
    // The action column is 4 for Standard, 3 for Countdown and 5 otherwise; columns before it are
    // centred, and so is the repeat count just after it, e.g. Standard centres 0 to 3 and 5.
    // Countdown has no repeat column, so only 0 to 2 are centred.
    return column < action || (kind != TimerKind::Countdown && column == action + 1);
}

int hourMaximum(QChar mode)
{
    // Mode '0' allows 23 and mode '1' allows 11; the run-time, uptime and unknown modes allow 99.
    return mode == u'0' ? 23 : mode == u'1' ? 11 : 99;
}

bool isLeapYear(int year)
{
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An invalid month allows 31 days rather than failing.
    if (month < 1 || month > 12)
        return 31;
    // e.g. February 2024 gives 29 and February 2023 gives 28.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace vp
