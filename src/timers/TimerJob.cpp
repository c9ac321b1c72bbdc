// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/TimerJob.h"

namespace vp {

QString TimerJob::kindTag(TimerKind kind)
{
    switch (kind) {
    case TimerKind::Standard:
        return QStringLiteral("tr");
    case TimerKind::Periodical:
        return QStringLiteral("tp");
    case TimerKind::Schedule:
        return QStringLiteral("ts");
    case TimerKind::Countdown:
        break;
    }
    return QStringLiteral("tc");
}

QString TimerJob::build(const TimerEntry &entry, int index)
{
    const QStringView file = entry.fileText();
    const QStringView message = entry.messageText();
    QString job;
    job.reserve(kHeader + file.size() + message.size());
    job += kindTag(entry.kind());
    job += fixedNumber(index, 4);
    job += entry.messageFlag();
    job += entry.actionCode();
    job += entry.kind() == TimerKind::Standard ? entry.charAt(StandardPos::mode) : QChar(u'0');
    job += fixedNumber(int(file.size()), 4);
    job += fixedNumber(kHeader + 1 + int(file.size()), 4);
    job += fixedNumber(int(message.size()), 4);
    switch (entry.kind()) {
    case TimerKind::Standard:
        job += entry.field(StandardPos::hour, 2);
        job += entry.field(StandardPos::minute, 2);
        job += entry.field(StandardPos::second, 2);
        job += QStringLiteral("00000000");
        break;
    case TimerKind::Schedule:
        job += entry.field(SchedulePos::year, 4);
        job += entry.field(SchedulePos::month, 2);
        job += entry.field(SchedulePos::day, 2);
        job += entry.field(SchedulePos::hour, 2);
        job += entry.field(SchedulePos::minute, 2);
        job += entry.field(SchedulePos::second, 2);
        break;
    default:
        job += QStringLiteral("00000000000000");
        break;
    }
    job += file;
    job += message;
    return job;
}

QStringView TimerJob::field(int pos, int width) const
{
    if (pos < 1 || pos > line_.size())
        return {};
    return line_.mid(pos - 1, width);
}

QStringView TimerJob::fileText() const
{
    const int f = fileLength();
    if (f <= 0 || kHeader + f > line_.size())
        return {};
    return line_.mid(kHeader, f);
}

QStringView TimerJob::messageText() const
{
    const int start = messageStart();
    const int m = messageLength();
    if (m <= 0 || start < 1 || start - 1 + m > line_.size())
        return {};
    return line_.mid(start - 1, m);
}

} // namespace vp
