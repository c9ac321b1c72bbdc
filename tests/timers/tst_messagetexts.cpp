// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TimerRig.h"
#include "timers/MessageBuilder.h"
#include "timers/TimerJob.h"

using namespace vp;
using vptest::countdownLine;
using vptest::everyDay;

namespace {

// Short, distinct markers, so each expected text shows which language field went where. The empty
// schedule suffix makes that caption "Sch#1".
LanguageTexts markers()
{
    LanguageTexts l;
    l.langTimerSetHour = "h";
    l.langTimerSetMinute = "m";
    l.langTimerSetSecond = "s";
    l.langTimerSetYear = "Y";
    l.langTimerSetMonth = "M";
    l.langTimerSetDay = "D";
    l.langTimerCountdownMinute = "min";
    l.langTimerCountdownSecond = "sec";
    l.langMainSetStandardCap1 = "Std#";
    l.langMainSetStandardCap2 = "!";
    l.langMainSetStandardMsg0 = "m0";
    l.langMainSetStandardMsg1 = "m1";
    l.langMainSetStandardMsg2 = "m2";
    l.langMainSetStandardMsg3 = "m3";
    l.langMainSetPeriodicalCap1 = "Per#";
    l.langMainSetPeriodicalCap2 = "?";
    l.langMainSetPeriodicalMsg1 = "pm";
    l.langMainSetScheduleCap1 = "Sch#";
    l.langMainSetScheduleCap2 = "";
    l.langMainSetScheduleMsg1 = "sm";
    l.langMainCountdownExeCap1 = "CD";
    l.langMainCountdownExeMsg1 = "cd1";
    return l;
}

// The index is 0-based, and captions show it plus one: index 9 gives "Std#10".
QString jobFor(TimerKind kind, const QString &line, int index)
{
    return TimerJob::build(TimerEntry(kind, line), index);
}

// Action "01" with the message flag set and a repeat of 1; only the mode, file and message vary.
QString standard(const QTime &at, QChar mode, const QString &file, const QString &message)
{
    return everyDay(at, "01", u'1', file, message, 1, mode);
}

} // namespace

class TestMessageTexts : public QObject {
    Q_OBJECT
private slots:
    void jobTexts_data();
    void jobTexts();
    void silentJobLeavesTheTexts();
    void countdownTexts_data();
    void countdownTexts();
    void firedJobShowsItsTexts();
    void firedTimersOfferASnooze_data();
    void firedTimersOfferASnooze();
};

void TestMessageTexts::jobTexts_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line3");

    const TimerKind S = TimerKind::Standard;
    // The time is zero-padded, followed by two spaces and the file in brackets; underscores and
    // non-ASCII text pass through unchanged.
    QTest::newRow("24-hour with file")
        << jobFor(S, standard(QTime(7, 5, 9), u'0', "/a_b/音.wav", "起きて_下さい"), 0)
        << QTime(7, 5, 9) << "Std#1!"
        << "m0"
        << "07h 05m 09s  [/a_b/音.wav]"
        << "起きて_下さい";
    // AM or PM comes from the current time `now`, not from the line: a 07:15 line met at 19:15
    // says PM.
    QTest::newRow("12-hour in the evening")
        << jobFor(S, standard(QTime(7, 15), u'1', "", "pm"), 4) << QTime(19, 15) << "Std#5!"
        << "m1"
        << "PM 07h 15m 00s"
        << "pm";
    QTest::newRow("12-hour in the morning")
        << jobFor(S, standard(QTime(7, 15), u'1', "", ""), 4) << QTime(7, 15) << "Std#5!"
        << "m1"
        << "AM 07h 15m 00s"
        << "";
    // The line's hour 0 met at noon reads "PM 00h", since hour12 is 12 % 12.
    QTest::newRow("12-hour at noon")
        << jobFor(S, standard(QTime(0, 0), u'1', "", ""), 0) << QTime(12, 0) << "Std#1!"
        << "m1"
        << "PM 00h 00m 00s"
        << "";
    QTest::newRow("12-hour at 11")
        << jobFor(S, standard(QTime(11, 59, 59), u'1', "", ""), 0) << QTime(11, 59, 59) << "Std#1!"
        << "m1"
        << "AM 11h 59m 59s"
        << "";
    // Run time and uptime lines carry no AM or PM marker; the caption suffix and message field
    // follow the mode.
    QTest::newRow("run time") << jobFor(S, standard(QTime(12, 0, 5), u'2', "", ""), 9)
                              << QTime(3, 0) << "Std#10!"
                              << "m2"
                              << "12h 00m 05s"
                              << "";
    // Index 9998 shows as 9999 in the caption.
    QTest::newRow("uptime") << jobFor(S, standard(QTime(1, 2, 3), u'3', "", ""), 9998)
                            << QTime(3, 0) << "Std#9999!"
                            << "m3"
                            << "01h 02m 03s"
                            << "";
    // A file text of blanks alone leaves out the brackets.
    QTest::newRow("blank file text shows no brackets")
        << jobFor(S, standard(QTime(7, 0), u'0', "   ", "x"), 0) << QTime(7, 0) << "Std#1!"
        << "m0"
        << "07h 00m 00s"
        << "x";
    // Trailing blanks are cut, but leading ones are kept.
    QTest::newRow("trailing blanks are cut")
        << jobFor(S, standard(QTime(7, 0), u'0', " a b  ", ""), 0) << QTime(7, 0) << "Std#1!"
        << "m0"
        << "07h 00m 00s  [ a b]"
        << "";

    PeriodicalTimer p;
    p.weekMask = "1111111";
    p.messageFlag = u'1';
    p.startHour = 8;
    p.endHour = 17;
    p.interval = 5;
    p.fileText = "https://example.com/?q=a_b";
    p.messageText = "stretch";
    // A periodical shows the current time, not a time from the line: the hour is unpadded and
    // there are no seconds.
    QTest::newRow("periodical shows the current time")
        << jobFor(TimerKind::Periodical, p.toLine(), 2) << QTime(9, 5, 40) << "Per#3?"
        << "pm"
        << "9h 05m  [https://example.com/?q=a_b]"
        << "stretch";

    ScheduleTimer c;
    c.messageFlag = u'1';
    c.year = 2026;
    c.month = 3;
    c.day = 1;
    c.hour = 8;
    c.minute = 4;
    c.second = 5;
    c.messageText = "会議";
    // The month, day and hour are unpadded, while the minute and second are padded to two digits.
    QTest::newRow("schedule") << jobFor(TimerKind::Schedule, c.toLine(), 0) << QTime(8, 4, 5)
                              << "Sch#1"
                              << "sm"
                              << "2026Y 3M 1D  8h 04m 05s"
                              << "会議";
}

void TestMessageTexts::jobTexts()
{
    QFETCH(QString, job);
    QFETCH(QTime, now);
    QFETCH(QString, caption);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, line3);

    ClockTime t;
    t.hour = now.hour();
    // Mirrors the evaluator's 12-hour field, so noon gives 0.
    t.hour12 = now.hour() % 12;
    t.minute = now.minute();
    t.second = now.second();
    MessageTexts texts;
    // The icon is set beforehand and expected to stay 7, so building these texts leaves the icon
    // unchanged.
    texts.icon = 7;
    QVERIFY(buildMessageTexts(texts, job, markers(), t));
    MessageTexts expected{caption, line1, line2, line3, 7};
    expected.snooze = texts.snooze; // firedTimersOfferASnooze checks the offer
    QCOMPARE(texts, expected);
}

void TestMessageTexts::silentJobLeavesTheTexts()
{
    // Message flag '0': no message is built, so the call returns false.
    const QString job = jobFor(TimerKind::Standard, everyDay(QTime(7, 0), "01", u'0', "f", "m"), 0);
    MessageTexts texts{"c", "1", "2", "3", 0};
    const MessageTexts before = texts;
    QVERIFY(!buildMessageTexts(texts, job, markers(), ClockTime{}));
    QCOMPARE(texts, before);
    QString unknownKind =
        jobFor(TimerKind::Standard, everyDay(QTime(7, 0), "01", u'1', "f", "m"), 0);
    // Replacing the first two characters of the job with "tx" makes its kind unknown, which must
    // also leave the texts untouched.
    unknownKind.replace(0, 2, "tx");
    QVERIFY(!buildMessageTexts(texts, unknownKind, markers(), ClockTime{}));
    QCOMPARE(texts, before);
}

void TestMessageTexts::countdownTexts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line3");
    // Countdown minutes are unpadded, seconds are two digits, and a file follows after two spaces
    // in brackets.
    QTest::newRow("minutes and file")
        << countdownLine(12, 5, "01", u'1', "/c_1.wav", "お茶") << "12min 05sec  [/c_1.wav]"
        << "お茶";
    QTest::newRow("no minutes, no file") << countdownLine(0, 10, "00", u'1') << "0min 10sec"
                                         << "";
    QTest::newRow("blank file") << countdownLine(9999, 59, "00", u'1', "  ", "x") << "9999min 59sec"
                                << "x";
}

void TestMessageTexts::countdownTexts()
{
    QFETCH(QString, line);
    QFETCH(QString, line2);
    QFETCH(QString, line3);
    MessageTexts texts;
    // The caption and first line always come from the countdown fields "CD" and "cd1".
    buildCountdownTexts(texts, line, markers());
    MessageTexts expected{"CD", "cd1", line2, line3, 0};
    expected.snooze = texts.snooze; // firedTimersOfferASnooze checks the offer
    QCOMPARE(texts, expected);
}

// Every fired timer's message may be snoozed, and brings back the media it
// played (audio and video only); a notice made afterwards offers nothing.
void TestMessageTexts::firedTimersOfferASnooze_data()
{
    QTest::addColumn<QString>("kind"); // "job" or "countdown"
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("media");
    // Actions "01" and "02" bring back their file; "03" and the countdown's "41" offer a snooze
    // with no media.
    QTest::newRow("audio") << "job" << everyDay(QTime(7, 0), "01", u'1', "/a b.wav", "x")
                           << "/a b.wav";
    QTest::newRow("video") << "job" << everyDay(QTime(7, 0), "02", u'1', "/v.mp4", "x") << "/v.mp4";
    QTest::newRow("program: not run again")
        << "job" << everyDay(QTime(7, 0), "03", u'1', "/bin/x", "x") << "";
    QTest::newRow("message only") << "job" << everyDay(QTime(7, 0), "00", u'1', "", "x") << "";
    QTest::newRow("countdown with audio")
        << "countdown" << countdownLine(5, 0, "01", u'1', "/c.wav", "tea") << "/c.wav";
    QTest::newRow("countdown, command: not run again")
        << "countdown" << countdownLine(5, 0, "41", u'1', "-c true", "tea") << "";
}

void TestMessageTexts::firedTimersOfferASnooze()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(QString, media);
    MessageTexts texts;
    const bool countdown = kind == QLatin1String("countdown");
    if (countdown)
        buildCountdownTexts(texts, line, markers());
    else
        QVERIFY(
            buildMessageTexts(texts, jobFor(TimerKind::Standard, line, 0), markers(), ClockTime{}));
    QVERIFY(texts.snooze.offered);
    QCOMPARE(texts.snooze.countdown, countdown);
    QCOMPARE(texts.snooze.media, media);
    // Replacing the texts with a notice resets the offer to the default.
    texts.set("n1", "n2", "n3", "nc", IconNotice);
    QCOMPARE(texts.snooze, SnoozeOffer{});
}

void TestMessageTexts::firedJobShowsItsTexts()
{
    // Starts 250 ms before 19:15:00, so the 12-hour line for 07:15 is met in the evening.
    vptest::TimerRig rig(QDateTime(QDate(2026, 3, 2), QTime(19, 14, 59, 750)));
    rig.lang = markers();
    rig.engine.lines(TimerKind::Standard) = {
        everyDay(QTime(7, 15), "03", u'1', "/bin/x.exe", "go", 1, u'1')};
    rig.tick();
    rig.step();
    QCOMPARE(rig.host.shown.size(), 1);
    // "PM" because the clock is past noon; the program's path is shown like any other file.
    MessageTexts expected{"Std#1!", "m1", "PM 07h 15m 00s  [/bin/x.exe]", "go", 3};
    expected.snooze.offered = true; // a program is not run again by a snooze
    QCOMPARE(rig.host.shown[0], expected);
    // A test from the options that follows is not offered a snooze.
    rig.engine.testAction(1, "/good.wav", true);
    QCOMPARE(rig.host.shown.size(), 2);
    QCOMPARE(rig.host.shown[1].snooze, SnoozeOffer{});
}

QTEST_GUILESS_MAIN(TestMessageTexts)
#include "tst_messagetexts.moc"
