// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/MessageBuilder.h"

#include "timers/ActionCode.h"
#include "timers/TimerEntry.h"
#include "timers/TimerJob.h"

namespace vp {

namespace {

// Used for the Periodical line's minute field; the hour beside it is written with no padding.
QString twoDigit(int v)
{
    return fixedNumber(v, 2);
}

// A stored two-digit field without its leading zero; kept as stored when it
// is not a number, so a damaged line still shows what it holds.
QString withoutLeadingZero(QStringView digits)
{
    // A negative result from decimalValue means the field is not a number, so the stored text is
    // kept; for example "07" gives "7".
    const int v = decimalValue(digits);
    return v < 0 ? digits.toString() : QString::number(v);
}

// A fired timer's message may be snoozed; it brings back the media it played.
SnoozeOffer snoozeOffer(int actionCode, QStringView fileText, bool countdown)
{
    SnoozeOffer offer;
    offer.offered = true;
    offer.countdown = countdown;
    // Only audio and video actions bring their file back on a snooze; any other action's snooze
    // brings back only the texts.
    if (actionCode == int(ActionCode::PlayAudio) || actionCode == int(ActionCode::PlayVideo))
        offer.media = fileText.toString();
    return offer;
}

} // namespace

QString bracketedFileText(QStringView fileText)
{
    // Only trailing blanks are cut and leading ones stay; for example "song.mp3  " gives "
    // [song.mp3]", and "   " gives an empty string, so line2 gains nothing.
    qsizetype n = fileText.size();
    while (n > 0 && fileText[n - 1].isSpace())
        --n;
    if (n == 0)
        return {};
    return QStringLiteral("  [") + fileText.left(n).toString() + u']';
}

bool buildMessageTexts(MessageTexts &texts, QStringView jobLine, const LanguageTexts &lang,
                       const ClockTime &now)
{
    const TimerJob job(jobLine);
    // When this returns false, `texts` is not touched. That is why every field below is built in
    // locals first.
    if (job.messageFlag() != u'1')
        return false;
    const QStringView tag = job.kindTag();
    // The stored index starts at 0 and the shown number at 1, so index 0 is named "1".
    const QString number = QString::number(job.index() + 1);
    const QString time = job.time().toString();
    QString caption, line1, line2;
    if (tag == u"tr") {
        caption = lang.langMainSetStandardCap1 + number + lang.langMainSetStandardCap2;
        // An unknown mode character leaves line1 empty, but the texts are still built.
        switch (job.mode().unicode()) {
        case u'0':
            line1 = lang.langMainSetStandardMsg0;
            break;
        case u'1':
            line1 = lang.langMainSetStandardMsg1;
            break;
        case u'2':
            line1 = lang.langMainSetStandardMsg2;
            break;
        case u'3':
            line1 = lang.langMainSetStandardMsg3;
            break;
        default:
            break;
        }
        // The AM/PM mark comes from the current hour, not from the job's time: hour 12 or later
        // gives "PM ".
        if (job.mode() == u'1')
            line2 = now.hour > 11 ? QStringLiteral("PM ") : QStringLiteral("AM ");
        // The job time is read as three two-character fields: hour, minute and second, each shown
        // as stored.
        line2 += time.mid(0, 2) + lang.langTimerSetHour + u' ' + time.mid(2, 2) +
                 lang.langTimerSetMinute + u' ' + time.mid(4, 2) + lang.langTimerSetSecond;
    } else if (tag == u"tp") {
        caption = lang.langMainSetPeriodicalCap1 + number + lang.langMainSetPeriodicalCap2;
        line1 = lang.langMainSetPeriodicalMsg1;
        // A Periodical line shows the current time, not a stored one, and has no seconds.
        line2 = QString::number(now.hour) + lang.langTimerSetHour + u' ' + twoDigit(now.minute) +
                lang.langTimerSetMinute;
    } else if (tag == u"ts") {
        caption = lang.langMainSetScheduleCap1 + number + lang.langMainSetScheduleCap2;
        line1 = lang.langMainSetScheduleMsg1;
        // The fields are read by position: year 0–3, month 4–5, day 6–7, hour 8–9, minute 10–11,
        // second 12–13. Month, day and hour lose a leading zero, and two spaces set the date apart
        // from the time.
        line2 = time.mid(0, 4) + lang.langTimerSetYear + u' ' + withoutLeadingZero(time.mid(4, 2)) +
                lang.langTimerSetMonth + u' ' + withoutLeadingZero(time.mid(6, 2)) +
                lang.langTimerSetDay + QStringLiteral("  ") + withoutLeadingZero(time.mid(8, 2)) +
                lang.langTimerSetHour + u' ' + time.mid(10, 2) + lang.langTimerSetMinute + u' ' +
                time.mid(12, 2) + lang.langTimerSetSecond;
    } else {
        return false;
    }
    texts.caption = caption;
    texts.line1 = line1;
    // The file's name, if any, follows the time on the same line.
    texts.line2 = line2 + bracketedFileText(job.fileText());
    texts.line3 = job.messageText().toString();
    texts.snooze = snoozeOffer(job.actionNumber(), job.fileText(), false);
    return true;
}

void buildCountdownTexts(MessageTexts &texts, QStringView countdownLine, const LanguageTexts &lang)
{
    const TimerEntry entry(TimerKind::Countdown, countdownLine);
    texts.caption = lang.langMainCountdownExeCap1;
    texts.line1 = lang.langMainCountdownExeMsg1;
    // The 4-character minutes lose their leading zeros, while the seconds stay as stored: "0005"
    // and "30" read as "5" minutes and "30" seconds.
    texts.line2 = withoutLeadingZero(entry.field(CountdownPos::minutes, 4)) +
                  lang.langTimerCountdownMinute + u' ' +
                  entry.field(CountdownPos::seconds, 2).toString() + lang.langTimerCountdownSecond +
                  bracketedFileText(entry.fileText());
    texts.line3 = entry.messageText().toString();
    texts.snooze = snoozeOffer(entry.actionNumber(), entry.fileText(), true);
}

QString missedTimersText(const QList<MissedTimer> &missed, const LanguageTexts &lang)
{
    constexpr int kShownLines = 20;
    QStringList lines;
    for (const MissedTimer &m : missed) {
        // The check comes before each item is added. With 25 missed, 20 lines are followed by "...
        // (+5)"; with exactly 20, the loop ends and no extra line is added.
        if (lines.size() == kShownLines) {
            lines << QStringLiteral("... (+%1)").arg(missed.size() - kShownLines);
            break;
        }
        // Trimming drops the blank edges left when the item label or the message is empty.
        lines << QStringLiteral("%1 %2  %3")
                     .arg(lang.langMainTimerMissedItem,
                          m.shownTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                          m.messageText)
                     .trimmed();
    }
    return lines.join(u'\n');
}

} // namespace vp
