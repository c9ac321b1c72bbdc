// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of a timer list in the options dialog, for all four kinds. The
// mode and the action code are kept as data (the list shows them through
// language texts, which may be empty or lack the "NN-" start), so writing a
// row back never depends on what a label says. A row remembers the line it
// came from and is written back as that exact line until it is changed.
#include "timers/TimerEntry.h"
#include "timers/TimerKind.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace vp {

struct LanguageTexts;

// A number read from a damaged line; written back as asterisks, which the
// clock treats as a line it cannot run.
inline constexpr int kDamagedNumber = -1;

struct TimerRow {
    QString original;    // the line it was filled from; empty for a new row
    bool changed = true; // false only while it is exactly `original`

    // Standard, Periodical: seven characters Sunday first, "O" on, "X" off;
    // "-------" for the stored "no day" mask.
    QString week = QStringLiteral("OOOOOOO");
    // Schedule, Countdown: 'O' in use, 'X' not, '-' for a stored "2".
    QChar inUse = u'O';
    bool message = true;
    // Two digits of an existing code, or "**" when the line's code is not one.
    QString action = QStringLiteral("00");
    int repeat = 1;
    QString file;
    QString text; // the message text

    // Standard: '0' 24-hour, '1' 12-hour, '2' run time, '3' uptime, '_' unknown.
    QChar mode = u'0';
    // Standard and Schedule time; Periodical start; Countdown: minute holds
    // the minutes (0..9999), second the seconds.
    int hour = 0, minute = 0, second = 0;
    int endHour = 0, endMinute = 0, interval = 10; // Periodical
    int year = 2000, month = 1, day = 1;           // Schedule

    bool operator==(const TimerRow &) const = default;
};

// Never fails: a short, blank or non-numeric line gives a row whose damaged
// fields are kDamagedNumber and which still writes back the same line.
TimerRow rowFromLine(TimerKind kind, const QString &line);
// The original line while unchanged; otherwise a line built from the row by
// the kind's record (timers/TimerEntry.h), the writer of every timer line.
QString lineFromRow(TimerKind kind, const TimerRow &row);

// The week captions of a row: "O"/"X" per day, "-------" for none.
QString weekCaption(const std::array<bool, 7> &days);
std::array<bool, 7> daysOfWeek(const QString &caption);

// The action code as a number, -1 for "**".
int actionNumber(const TimerRow &row);

// --- texts the list shows

struct TimerLabels {
    // Language texts; an empty one falls back to a built-in label so the
    // list is readable without a language file.
    const LanguageTexts *lang = nullptr;

    QString actionText(const QString &code) const;
    QString modeText(QChar mode) const;
};

int columnCount(TimerKind kind);
QString cellText(TimerKind kind, const TimerRow &row, int column, const TimerLabels &labels);
// Column alignment in the list.
bool columnCentred(TimerKind kind, int column);

// --- ranges

int hourMaximum(QChar mode); // 23, 11 or 99
bool isLeapYear(int year);
int daysInMonth(int year, int month);

} // namespace vp
