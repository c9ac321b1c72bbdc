// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A due timer waiting in the job queue, as one text line:
//   1-2 kind tag ("tr", "tp", "ts"), 3-6 list index, 7 message flag,
//   8-9 action code, 10 Standard mode ("0" for the others), 11-14 file
//   length, 15-18 message start (37 + file length), 19-22 message length,
//   23-36 the entry's time, 37.. file text then message text.
#include "timers/TimerEntry.h"

#include <QString>
#include <QStringView>

namespace vp {

class TimerJob {
public:
    static constexpr int kHeader = 36;

    explicit TimerJob(QStringView line) : line_(line) {}

    // The job for entry `index` of a Standard, Periodical or Schedule list.
    // The entry must be runnable(); its time fields are copied as stored.
    static QString build(const TimerEntry &entry, int index);
    static QString kindTag(TimerKind kind);

    QStringView line() const { return line_; }
    QStringView kindTag() const { return field(1, 2); }
    int index() const { return decimalValue(field(3, 4)); }
    QChar messageFlag() const { return charAt(7); }
    QStringView actionCode() const { return field(8, 2); }
    int actionNumber() const { return decimalValue(actionCode()); }
    QChar mode() const { return charAt(10); }
    int fileLength() const { return decimalValue(field(11, 4)); }
    int messageStart() const { return decimalValue(field(15, 4)); }
    int messageLength() const { return decimalValue(field(19, 4)); }
    // The 14 characters of the entry's time.
    QStringView time() const { return field(23, 14); }
    QStringView fileText() const;
    QStringView messageText() const;

private:
    QStringView field(int pos, int width) const;
    QChar charAt(int pos) const { return pos <= line_.size() ? line_[pos - 1] : QChar(); }

    QStringView line_;
};

} // namespace vp
