// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages snoozed from the message window, each with the instant it
// comes back. Kept in a small file of its own, replaced whole at each
// change, so a restart or a crash loses none; one that fell due while the
// clock was not running is handed over as a missed timer instead of shown
// late.
#include "timers/DueTimes.h"
#include "timers/MessageTexts.h"

#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace vp {

struct SnoozedAlarm {
    qint64 dueSecond = 0; // seconds since 1970 (UTC)
    MessageTexts texts;   // as shown, with what a snooze brings back

    bool operator==(const SnoozedAlarm &) const = default;
};

class SnoozeList {
public:
    // The file in the data folder. Its name is one the safe writer knows, so
    // a save cut short leaves no temporary behind after the next start.
    static QString fileName() { return QStringLiteral("s004Snze.dat"); }
    // More are not kept: a snooze beyond them is refused.
    static constexpr int kMaxAlarms = 64;
    // A file larger than this is not read.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    SnoozeList() = default;
    explicit SnoozeList(QString path) : path_(std::move(path)) {}
    QString path() const { return path_; }

    // Reads the file. A missing file is an empty list. A file that cannot be
    // read or understood gives an empty list, false and the reason; its
    // bytes are first kept aside ("<name>.undecodable"), so the next save
    // loses nothing.
    bool load(QString *error = nullptr);
    // Replaces the file with the list (removes it when the list is empty).
    bool save(QString *error = nullptr) const;

    // The message comes back `minutes` after `nowSecond`. False when the
    // list is full.
    bool add(const MessageTexts &texts, qint64 nowSecond, int minutes);
    bool add(const SnoozedAlarm &alarm);
    const QList<SnoozedAlarm> &alarms() const { return alarms_; }
    bool isEmpty() const { return alarms_.isEmpty(); }
    // The earliest instant one comes back, -1 for none.
    qint64 nextDueSecond() const;

    // Removes those due more than `lateSeconds` before `nowSecond` and gives
    // them as missed timers, as the face showed their instant (`zone` plus
    // the user's offset of `offsetSeconds`), oldest first.
    QList<MissedTimer> takeOverdue(qint64 nowSecond, qint64 lateSeconds, const QTimeZone &zone,
                                   int offsetSeconds);
    // Removes and gives the earliest one due by `nowSecond`.
    std::optional<SnoozedAlarm> takeFirstDue(qint64 nowSecond);

    // The file's contents, and back (false for anything not understood).
    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray &bytes, QList<SnoozedAlarm> *alarms);

private:
    QString path_;
    QList<SnoozedAlarm> alarms_; // by due instant, earliest first
};

} // namespace vp
