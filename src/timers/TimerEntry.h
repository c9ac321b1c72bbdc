// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One timer is one line of text: fixed-position fields separated by "_",
// then the file text and the message text, located by the lengths and the
// start written into the line. The line is the working form everywhere (the
// tick reads it by position), so TimerEntry is a view over a line. The
// per-kind records below read a line whole and are the one writer of lines:
// the options dialog's rows and the tests build their lines through them.
#include "timers/TimerKind.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace vp {

// Field positions (1-based) of each kind's own fields.
namespace StandardPos {
inline constexpr int weekMask = 1, hour = 11, minute = 14, second = 17, mode = 20;
}
namespace PeriodicalPos {
inline constexpr int weekMask = 1, startHour = 11, startMinute = 14, endHour = 17, endMinute = 20,
                     interval = 23;
}
namespace SchedulePos {
inline constexpr int inUse = 1, year = 5, month = 10, day = 13, hour = 16, minute = 19, second = 22;
}
namespace CountdownPos {
inline constexpr int inUse = 1, minutes = 5, seconds = 10;
}

// The value of a run of decimal digits; -1 for anything else (empty text,
// signs, blanks, "**").
int decimalValue(QStringView digits);
// value as exactly `width` digits, zero-padded; clamped into what fits.
QString fixedNumber(int value, int width);
// The same, but a negative value (a number read from a damaged line) is
// written as `width` asterisks, which keeps the positions and leaves a line
// the clock will not run.
QString numberField(int value, int width);

class TimerEntry {
public:
    TimerEntry(TimerKind kind, QStringView line) : kind_(kind), line_(line) {}

    TimerKind kind() const { return kind_; }
    QStringView line() const { return line_; }
    const TimerLineLayout &layout() const { return layout_; }

    // At least the whole header is there.
    bool hasHeader() const { return line_.size() >= layout_.header; }
    // `width` characters from 1-based `pos`; shorter or empty past the end.
    QStringView field(int pos, int width) const;
    QChar charAt(int pos) const { return pos <= line_.size() ? line_[pos - 1] : QChar(); }
    // The field as a number, -1 when it is not all decimal digits.
    int number(int pos, int width) const { return decimalValue(field(pos, width)); }

    QChar messageFlag() const { return charAt(layout_.messageFlag); }
    QStringView actionCode() const { return field(layout_.actionCode, 2); }
    int actionNumber() const { return number(layout_.actionCode, 2); }
    int repeatCount() const { return layout_.repeat ? number(layout_.repeat, 2) : 1; }
    int fileLength() const { return number(layout_.fileLength, 4); }
    int messageStart() const { return number(layout_.messageStart, 4); }
    int messageLength() const { return number(layout_.messageLength, 4); }

    // Both texts lie inside the line where its numbers say.
    bool textsInRange() const;
    // Header present, action code and text numbers decimal, texts in range:
    // the line can be run (the kind's own fields are checked where they are used).
    bool runnable() const;
    // Empty unless textsInRange().
    QStringView fileText() const;
    QStringView messageText() const;

private:
    TimerKind kind_;
    QStringView line_;
    TimerLineLayout layout_ = layoutOf(kind_);
};

// Texts may hold any character but a line break; a break would split the
// line in its file, so builders turn breaks into blanks. Longer texts than
// four digits can count are cut.
QString lineSafeText(const QString &text);

// The most characters a file text may have so the message start still fits
// in its four digits; the message text's limit is messageTextLimit.
int fileTextLimit(TimerKind kind);
inline constexpr int messageTextLimit = 9999;

// Builds the common tail of any kind: flag/code fields are the caller's.
// Texts longer than their limits are cut.
QString appendTexts(QString header, TimerKind kind, const QString &fileText,
                    const QString &messageText);

// Each record holds a line's fields as written: numbers that are not
// decimal are -1 (and are written back as asterisks), one-character fields
// and the action code as they stand. read() never fails: texts whose
// numbers do not fit are kept whole as the file text, so writing the record
// back loses nothing of the line. fromLine() takes only a line whose
// numbers all read and whose texts lie where its numbers say.

struct StandardTimer {
    QString weekMask = QStringLiteral("2222222"); // Sunday first; "2222222" = no day
    QChar messageFlag = u'0';
    int hour = 0, minute = 0, second = 0;
    QChar mode = u'0'; // '0' 24-hour, '1' 12-hour, '2' run time, '3' uptime
    QString actionCode = QStringLiteral("00");
    int repeat = 1;
    QString fileText, messageText;

    static QString weekMaskOf(const std::array<bool, 7> &days); // Sunday first
    QString toLine() const;
    static StandardTimer read(QStringView line);
    static std::optional<StandardTimer> fromLine(QStringView line);
    bool operator==(const StandardTimer &) const = default;
};

struct PeriodicalTimer {
    QString weekMask = QStringLiteral("2222222");
    QChar messageFlag = u'0';
    int startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
    int interval = 60;
    QString actionCode = QStringLiteral("00");
    int repeat = 1;
    QString fileText, messageText;

    QString toLine() const;
    static PeriodicalTimer read(QStringView line);
    static std::optional<PeriodicalTimer> fromLine(QStringView line);
    bool operator==(const PeriodicalTimer &) const = default;
};

struct ScheduleTimer {
    QChar inUse = u'1';
    QChar messageFlag = u'0';
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    QString actionCode = QStringLiteral("00");
    int repeat = 1;
    QString fileText, messageText;

    QString toLine() const;
    static ScheduleTimer read(QStringView line);
    static std::optional<ScheduleTimer> fromLine(QStringView line);
    bool operator==(const ScheduleTimer &) const = default;
};

struct CountdownTimer {
    QChar inUse = u'1';
    QChar messageFlag = u'0';
    int minutes = 0, seconds = 0;
    QString actionCode = QStringLiteral("00");
    QString fileText, messageText;

    QString toLine() const;
    static CountdownTimer read(QStringView line);
    static std::optional<CountdownTimer> fromLine(QStringView line);
    bool operator==(const CountdownTimer &) const = default;
};

} // namespace vp
