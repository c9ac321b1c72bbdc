// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TimerRow.h"

#include "lang/LanguageTexts.h"
#include "options/ListTexts.h"
#include "timers/ActionCode.h"
#include "timers/TimerEntry.h"

#include <QRegularExpression>

namespace vp {

namespace {

const QString kNoDays = QStringLiteral("-------");

QChar flagChar(bool on)
{
    return on ? u'1' : u'0';
}

// Damaged numbers go back as asterisks of the field's width, so the line
// keeps its positions and stays one the clock will not run.
QString numberField(int value, int width)
{
    return value < 0 ? QString(width, u'*') : fixedNumber(value, width);
}

QString shownNumber(int value, int width)
{
    return value < 0 ? QString(width, u'*') : QString::number(value);
}

QString shownTwoDigits(int value)
{
    return value < 0 ? QStringLiteral("**") : twoDigits(value);
}

QString weekFromMask(const TimerEntry &e)
{
    QString week;
    for (int i = 0; i < 7; ++i) {
        const QChar c = e.charAt(1 + i);
        week += c == u'1' ? u'O' : c == u'2' ? u'-' : u'X';
    }
    return week;
}

QString maskFromWeek(const QString &week)
{
    if (week == kNoDays)
        return QStringLiteral("2222222");
    QString mask;
    for (int i = 0; i < 7; ++i)
        mask += i < week.size() && week[i] == u'O' ? u'1' : u'0';
    return mask;
}

QChar inUseFromFlag(QChar c)
{
    return c == u'1' ? u'O' : c == u'2' ? u'-' : u'X';
}

QString codeOf(const TimerEntry &e)
{
    const int code = e.actionNumber();
    return actionCodeInfo(code) ? e.actionCode().toString() : QStringLiteral("**");
}

QString codeField(const QString &action)
{
    return actionCodeInfo(decimalValue(action)) && action.size() == 2 ? action
                                                                      : QStringLiteral("**");
}

QChar messageFlagOf(const TimerRow &row)
{
    // A forced message is always shown.
    return row.action == QLatin1String("42") ? u'1' : flagChar(row.message);
}

void readTexts(const TimerEntry &e, TimerRow &row)
{
    if (e.textsInRange()) {
        row.file = e.fileText().toString();
        row.text = e.messageText().toString();
    } else {
        // Lengths that do not fit: keep whatever follows the header, so an
        // edit of this row loses none of it.
        row.file = e.line().mid(e.layout().header).toString();
        row.text.clear();
    }
}

QString tail(TimerKind kind, const TimerRow &row)
{
    return appendTexts(QString(), kind, row.file.left(fileTextLimit(kind)),
                       row.text.left(messageTextLimit));
}

QString offOn(bool on)
{
    return on ? QStringLiteral("O") : QStringLiteral("X");
}

} // namespace

QString weekCaption(const std::array<bool, 7> &days)
{
    QString week;
    for (bool d : days)
        week += d ? u'O' : u'X';
    return week == QStringLiteral("XXXXXXX") ? kNoDays : week;
}

std::array<bool, 7> daysOfWeek(const QString &caption)
{
    std::array<bool, 7> days{};
    for (int i = 0; i < 7 && i < caption.size(); ++i)
        days[size_t(i)] = caption[i] == u'O';
    return days;
}

int actionNumber(const TimerRow &row)
{
    const int code = decimalValue(row.action);
    return actionCodeInfo(code) ? code : -1;
}

TimerRow rowFromLine(TimerKind kind, const QString &line)
{
    const TimerEntry e(kind, line);
    TimerRow row;
    row.original = line;
    row.changed = false;
    row.message = e.messageFlag() == u'1';
    row.action = codeOf(e);
    row.repeat = e.repeatCount();
    readTexts(e, row);
    switch (kind) {
    case TimerKind::Standard: {
        row.week = weekFromMask(e);
        row.hour = e.number(StandardPos::hour, 2);
        row.minute = e.number(StandardPos::minute, 2);
        row.second = e.number(StandardPos::second, 2);
        const QChar mode = e.charAt(StandardPos::mode);
        row.mode = mode >= u'0' && mode <= u'3' ? mode : QChar(u'_');
        break;
    }
    case TimerKind::Periodical:
        row.week = weekFromMask(e);
        row.hour = e.number(PeriodicalPos::startHour, 2);
        row.minute = e.number(PeriodicalPos::startMinute, 2);
        row.endHour = e.number(PeriodicalPos::endHour, 2);
        row.endMinute = e.number(PeriodicalPos::endMinute, 2);
        row.interval = e.number(PeriodicalPos::interval, 4);
        break;
    case TimerKind::Schedule:
        row.inUse = inUseFromFlag(e.charAt(SchedulePos::inUse));
        row.year = e.number(SchedulePos::year, 4);
        row.month = e.number(SchedulePos::month, 2);
        row.day = e.number(SchedulePos::day, 2);
        row.hour = e.number(SchedulePos::hour, 2);
        row.minute = e.number(SchedulePos::minute, 2);
        row.second = e.number(SchedulePos::second, 2);
        break;
    case TimerKind::Countdown:
        row.inUse = inUseFromFlag(e.charAt(CountdownPos::inUse));
        row.minute = e.number(CountdownPos::minutes, 4);
        row.second = e.number(CountdownPos::seconds, 2);
        row.repeat = 1;
        break;
    }
    return row;
}

QString lineFromRow(TimerKind kind, const TimerRow &row)
{
    if (!row.changed)
        return row.original;
    const QString code = codeField(row.action);
    const QString flag = messageFlagOf(row);
    QString h;
    switch (kind) {
    case TimerKind::Standard:
        h = maskFromWeek(row.week) + u'_' + flag + u'_' + numberField(row.hour, 2) + u'_' +
            numberField(row.minute, 2) + u'_' + numberField(row.second, 2) + u'_' +
            (row.mode >= u'0' && row.mode <= u'3' ? row.mode : QChar(u'_')) + u'_' + code + u'_' +
            numberField(row.repeat, 2) + u'_';
        break;
    case TimerKind::Periodical:
        h = maskFromWeek(row.week) + u'_' + flag + u'_' + numberField(row.hour, 2) + u'_' +
            numberField(row.minute, 2) + u'_' + numberField(row.endHour, 2) + u'_' +
            numberField(row.endMinute, 2) + u'_' + numberField(row.interval, 4) + u'_' + code +
            u'_' + numberField(row.repeat, 2) + u'_';
        break;
    case TimerKind::Schedule:
        h = QString(flagChar(row.inUse == u'O')) + u'_' + flag + u'_' + numberField(row.year, 4) +
            u'_' + numberField(row.month, 2) + u'_' + numberField(row.day, 2) + u'_' +
            numberField(row.hour, 2) + u'_' + numberField(row.minute, 2) + u'_' +
            numberField(row.second, 2) + u'_' + code + u'_' + numberField(row.repeat, 2) + u'_';
        break;
    case TimerKind::Countdown:
        h = QString(flagChar(row.inUse == u'O')) + u'_' + flag + u'_' + numberField(row.minute, 4) +
            u'_' + numberField(row.second, 2) + u'_' + code + u'_';
        break;
    }
    return h + tail(kind, row);
}

QString TimerLabels::actionText(const QString &code) const
{
    const ActionCodeInfo *info = actionCodeInfo(decimalValue(code));
    if (!info || code.size() != 2)
        return code;
    if (lang) {
        if (const QString *t = lang->textByKey(QString::fromLatin1(info->listTextKey));
            t && !t->isEmpty())
            return *t;
    }
    QString caption = QString::fromUtf16(info->menuCaption);
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    return code + u'-' + caption;
}

QString TimerLabels::modeText(QChar mode) const
{
    static const char16_t *const builtIn[] = {u"24時間タイマー", u"12時間タイマー",
                                              u"Vantoro-Pendl起動時間", u"Windows起動時間"};
    if (mode < u'0' || mode > u'3')
        return QStringLiteral("_");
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
    return column < action || (kind != TimerKind::Countdown && column == action + 1);
}

int hourMaximum(QChar mode)
{
    return mode == u'0' ? 23 : mode == u'1' ? 11 : 99;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

int fileTextLimit(TimerKind kind)
{
    // The message start (header + 1 + file length) is written with four digits.
    return 9999 - 1 - layoutOf(kind).header;
}

} // namespace vp
