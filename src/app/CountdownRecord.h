// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Read-only view of one Countdown list line, as far as the quick countdown
// and its menu need it. Fields sit at fixed 1-based character positions;
// free texts are located by the stored numbers, never by separators.
#include <QString>

namespace vp {

// Stands in for the first record while the Countdown list is empty: not in
// use, ten seconds.
inline const QString kBuiltInCountdownRecord = QStringLiteral("0_0_0000_10_00_0000_0000_0000_****");

class CountdownRecord {
public:
    explicit CountdownRecord(QString line) : line_(std::move(line)) {}

    const QString &line() const { return line_; }
    bool inUse() const { return line_.mid(0, 1) == QLatin1String("1"); }
    // -1 when the field is not a decimal number.
    int minutes() const { return number(5, 4); }
    int seconds() const { return number(10, 2); }
    // The minutes field as the menu shows it (no leading zeros).
    QString minutesText() const;
    QString secondsText() const { return line_.mid(9, 2); }
    QString fileText() const;
    QString messageText() const;

    // Seconds the countdown starts with, or -1 when the record's numbers
    // are damaged.
    int startRemaining() const;

private:
    int number(int pos, int width) const;
    QString line_;
};

} // namespace vp
