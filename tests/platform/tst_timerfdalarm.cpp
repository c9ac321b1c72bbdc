// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "platform/linux/TimerFdAlarm.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace vp;

// Tests for vp::TimerFdAlarm. It is given the path of a zone file inside a temporary folder. It
// emits rang once an absolute epoch millisecond arrives, and clockChanged when the zone file is
// replaced.
class TestTimerFdAlarm : public QObject {
    Q_OBJECT
private slots:
    void ringsAtItsTime();
    void aNewTimeReplacesTheOld();
    void aTimePassedRingsAtOnce();
    void aTimeSetWhileRingingRings();
    void aChangedZoneFileIsReported();
};

void TestTimerFdAlarm::ringsAtItsTime()
{
    QTemporaryDir dir;
    // No zone file exists at this path, yet the alarm must still be valid.
    TimerFdAlarm alarm(dir.filePath("localtime"));
    QVERIFY(alarm.isValid());
    QSignalSpy rang(&alarm, &WallClockAlarm::rang);
    // The alarm is set to 150 ms from now, and rang must not come before that instant.
    const qint64 at = QDateTime::currentMSecsSinceEpoch() + 150;
    alarm.ringAt(at);
    QVERIFY(rang.wait(5000));
    QVERIFY(QDateTime::currentMSecsSinceEpoch() >= at);
    QCOMPARE(rang.size(), 1);
    // Once only.
    QVERIFY(!rang.wait(400));
}

void TestTimerFdAlarm::aNewTimeReplacesTheOld()
{
    QTemporaryDir dir;
    TimerFdAlarm alarm(dir.filePath("localtime"));
    QSignalSpy rang(&alarm, &WallClockAlarm::rang);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    alarm.ringAt(now + 100);
    alarm.ringAt(now + 600);
    // By 350 ms the first time (+100) has passed. An empty spy here shows the second call replaced
    // the first.
    QTest::qWait(350);
    QCOMPARE(rang.size(), 0);
    QVERIFY(rang.wait(5000));
    QVERIFY(QDateTime::currentMSecsSinceEpoch() >= now + 600);
}

void TestTimerFdAlarm::aTimePassedRingsAtOnce()
{
    QTemporaryDir dir;
    TimerFdAlarm alarm(dir.filePath("localtime"));
    QSignalSpy rang(&alarm, &WallClockAlarm::rang);
    // A time one minute in the past must ring within a second.
    alarm.ringAt(QDateTime::currentMSecsSinceEpoch() - 60'000);
    QVERIFY(rang.wait(1000));
}

void TestTimerFdAlarm::aTimeSetWhileRingingRings()
{
    QTemporaryDir dir;
    TimerFdAlarm alarm(dir.filePath("localtime"));
    QSignalSpy rang(&alarm, &WallClockAlarm::rang);
    qint64 next = 0;
    // Set again by whoever hears the ring (the spy heard it first).
    connect(&alarm, &WallClockAlarm::rang, &alarm, [&] {
        if (rang.size() == 1) {
            next = QDateTime::currentMSecsSinceEpoch() + 200;
            alarm.ringAt(next);
        }
    });
    alarm.ringAt(QDateTime::currentMSecsSinceEpoch() + 50);
    QVERIFY(rang.wait(5000));
    // The second ring may already have arrived during the first wait, so wait again only if the
    // count is still 1.
    QVERIFY(rang.size() == 2 || rang.wait(5000));
    QCOMPARE(rang.size(), 2);
    QVERIFY(QDateTime::currentMSecsSinceEpoch() >= next);
}

void TestTimerFdAlarm::aChangedZoneFileIsReported()
{
    QTemporaryDir dir;
    const QString zone = dir.filePath("localtime");
    {
        QFile f(zone);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only changes to this file matter, not whether its contents are a valid zone.
        f.write("TZif one");
    }
    TimerFdAlarm alarm(zone);
    QSignalSpy changed(&alarm, &WallClockAlarm::clockChanged);
    // Another file in the same folder is no change of zone.
    {
        QFile other(dir.filePath("hostname"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("box");
    }
    // Writing another file in the same folder must not emit clockChanged within 500 ms.
    QVERIFY(!changed.wait(500));
    // The zone file replaced, as the system's tools do.
    {
        QFile f(dir.filePath("localtime.new"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("TZif two, longer");
    }
    // Removing the file and renaming a new one to its name puts a different file at the watched
    // path.
    QVERIFY(QFile::remove(zone));
    QVERIFY(QFile::rename(dir.filePath("localtime.new"), zone));
    QVERIFY(changed.wait(5000));
}

QTEST_GUILESS_MAIN(TestTimerFdAlarm)
#include "tst_timerfdalarm.moc"
