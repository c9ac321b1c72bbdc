// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/SnoozeList.h"

#include "settings/KeptTextFile.h"
#include "settings/SafeFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace vp {

namespace {

// This is written into each file, and fromBytes refuses any file holding another value.
constexpr int kFormat = 1;

QJsonObject toJson(const SnoozedAlarm &a)
{
    QJsonObject o;
    // Written as a string: a double would round a far instant.
    o[QStringLiteral("due")] = QString::number(a.dueSecond);
    o[QStringLiteral("caption")] = a.texts.caption;
    o[QStringLiteral("line1")] = a.texts.line1;
    o[QStringLiteral("line2")] = a.texts.line2;
    o[QStringLiteral("line3")] = a.texts.line3;
    // `offered` is not written, because reading sets it back to true.
    o[QStringLiteral("icon")] = a.texts.icon;
    o[QStringLiteral("countdown")] = a.texts.snooze.countdown;
    o[QStringLiteral("media")] = a.texts.snooze.media;
    return o;
}

bool fromJson(const QJsonValue &v, SnoozedAlarm *a)
{
    if (!v.isObject())
        return false;
    const QJsonObject o = v.toObject();
    bool ok = false;
    // The instant must be a string holding an integer. A plain JSON number reads as an empty
    // string and fails.
    a->dueSecond = o.value(QStringLiteral("due")).toString().toLongLong(&ok);
    if (!ok)
        return false;
    // A text key may be missing, which reads as empty, but a key holding a non-string value
    // rejects the entry.
    for (const char *key : {"caption", "line1", "line2", "line3", "media"}) {
        const QJsonValue text = o.value(QLatin1String(key));
        if (!text.isUndefined() && !text.isString())
            return false;
    }
    a->texts.caption = o.value(QStringLiteral("caption")).toString();
    a->texts.line1 = o.value(QStringLiteral("line1")).toString();
    a->texts.line2 = o.value(QStringLiteral("line2")).toString();
    a->texts.line3 = o.value(QStringLiteral("line3")).toString();
    // Out-of-range icons are held to the strip: 40 gives 12 and -3 gives 0. A value that is not a
    // number reads as 0.
    a->texts.icon = std::clamp(o.value(QStringLiteral("icon")).toInt(), 0, int(IconForcedMessage));
    a->texts.snooze.offered = true;
    a->texts.snooze.countdown = o.value(QStringLiteral("countdown")).toBool();
    a->texts.snooze.media = o.value(QStringLiteral("media")).toString();
    return true;
}

} // namespace

QByteArray SnoozeList::toBytes() const
{
    QJsonArray list;
    for (const SnoozedAlarm &a : alarms_)
        list.append(toJson(a));
    QJsonObject root;
    root[QStringLiteral("format")] = kFormat;
    root[QStringLiteral("snoozed")] = list;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool SnoozeList::fromBytes(const QByteArray &bytes, QList<SnoozedAlarm> *alarms)
{
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toInt() != kFormat ||
        !root.value(QStringLiteral("snoozed")).isArray())
        return false;
    QList<SnoozedAlarm> out;
    for (const QJsonValue &v : root.value(QStringLiteral("snoozed")).toArray()) {
        SnoozedAlarm a;
        // One bad entry rejects the whole file; the entry is not just dropped.
        if (!fromJson(v, &a))
            return false;
        out << a;
    }
    // The list must be sorted by instant for add, takeOverdue and takeFirstDue. A stable sort
    // keeps the file's order among equal instants.
    std::stable_sort(out.begin(), out.end(), [](const SnoozedAlarm &x, const SnoozedAlarm &y) {
        return x.dueSecond < y.dueSecond;
    });
    *alarms = out;
    return true;
}

bool SnoozeList::load(QString *error)
{
    // The list is cleared first, so every failure below leaves it empty.
    alarms_.clear();
    QFile file(path_);
    if (!file.exists())
        return true;
    auto fail = [&](const QString &why) {
        // Kept aside before anything replaces it.
        const QString aside = KeptTextFile::keepAside(path_);
        if (error)
            *error = aside.isEmpty() ? QStringLiteral("%1: %2").arg(path_, why)
                                     : QStringLiteral("%1: %2; kept as %3").arg(path_, why, aside);
        // The file is removed only when a copy was kept aside; without a copy the file stays in
        // place.
        if (!aside.isEmpty())
            removeFile(path_);
        return false;
    };
    // The size is checked before anything is read.
    if (file.size() > kMaxFileBytes)
        return fail(QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes));
    // An open failure keeps nothing aside and leaves the file where it is.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path_, file.errorString());
        return false;
    }
    QList<SnoozedAlarm> read;
    if (!fromBytes(file.readAll(), &read))
        return fail(QStringLiteral("not a list of snoozed alarms"));
    // A file with more entries keeps only the earliest kMaxAlarms after sorting.
    alarms_ = read.mid(0, kMaxAlarms);
    return true;
}

bool SnoozeList::save(QString *error) const
{
    // An empty list removes the file instead of writing one with no entries.
    if (alarms_.isEmpty())
        return removeFile(path_, error);
    return writeFileAtomically(path_, toBytes(), error);
}

bool SnoozeList::add(const MessageTexts &texts, qint64 nowSecond, int minutes)
{
    SnoozedAlarm a;
    // Fewer than 1 minute counts as 1: a value of 0 brings the message back 60 seconds later.
    a.dueSecond = nowSecond + qint64(std::max(1, minutes)) * 60;
    a.texts = texts;
    a.texts.snooze.offered = true;
    return add(a);
}

bool SnoozeList::add(const SnoozedAlarm &alarm)
{
    if (alarms_.size() >= kMaxAlarms)
        return false;
    // upper_bound places the new alarm after any with the same instant, so alarms that share an
    // instant keep the order they were added in.
    const auto at =
        std::upper_bound(alarms_.begin(), alarms_.end(), alarm.dueSecond,
                         [](qint64 due, const SnoozedAlarm &a) { return due < a.dueSecond; });
    alarms_.insert(at, alarm);
    return true;
}

qint64 SnoozeList::nextDueSecond() const
{
    return alarms_.isEmpty() ? -1 : alarms_.first().dueSecond;
}

QList<MissedTimer> SnoozeList::takeOverdue(qint64 nowSecond, qint64 lateSeconds,
                                           const QTimeZone &zone, int offsetSeconds)
{
    QList<MissedTimer> out;
    // Only alarms more than lateSeconds late are taken: with now 1000 and late 60, an instant of
    // 939 is taken and 940 is left for takeFirstDue.
    while (!alarms_.isEmpty() && alarms_.first().dueSecond < nowSecond - lateSeconds) {
        const SnoozedAlarm a = alarms_.takeFirst();
        // An invalid zone falls back to UTC.
        const QDateTime local =
            QDateTime::fromSecsSinceEpoch(a.dueSecond, zone.isValid() ? zone : QTimeZone::utc());
        MissedTimer m;
        // The local wall time is relabelled as UTC and then shifted by the user's offset: 08:00
        // with an offset of 3600 shows as 09:00.
        m.shownTime =
            QDateTime(local.date(), local.time(), QTimeZone::utc()).addSecs(offsetSeconds);
        // The missed line shows the message, or the caption when the message is empty.
        m.messageText = a.texts.line3.isEmpty() ? a.texts.caption : a.texts.line3;
        m.epochSecond = a.dueSecond;
        out << m;
    }
    return out;
}

std::optional<SnoozedAlarm> SnoozeList::takeFirstDue(qint64 nowSecond)
{
    // Because the list is sorted, only the first alarm has to be checked. An alarm due exactly at
    // nowSecond counts as due.
    if (alarms_.isEmpty() || alarms_.first().dueSecond > nowSecond)
        return std::nullopt;
    return alarms_.takeFirst();
}

} // namespace vp
