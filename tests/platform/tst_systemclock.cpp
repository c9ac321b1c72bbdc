// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "platform/SystemClock.h"

// Tests for vp::RealClock and vp::ShiftedClock through the vp::SystemClock interface.
class TestSystemClock : public QObject {
    Q_OBJECT
private slots:
    void shiftedClockStartsAtTheGivenInstant()
    {
        const QDateTime start(QDate(2030, 2, 28), QTime(23, 59, 59));
        vp::ShiftedClock clock(start);
        // Right after construction, a shifted clock reads within one second of its start instant.
        QVERIFY(qAbs(clock.localNow().msecsTo(start)) < 1000);
    }
    // The seconds since 1970 are those of the local time read with them,
    // for the machine's clock and for a shifted one.
    void aReadingIsOneInstant()
    {
        vp::RealClock real;
        // The start is one millisecond before a change of second, minute, hour and day. Readings
        // taken from two moments would then disagree.
        vp::ShiftedClock shifted(QDateTime(QDate(2030, 2, 28), QTime(23, 59, 59, 999)));
        for (const vp::SystemClock *clock : {static_cast<const vp::SystemClock *>(&real),
                                             static_cast<const vp::SystemClock *>(&shifted)}) {
            for (int i = 0; i < 50; ++i) {
                const vp::SystemClock::LocalReading r = clock->readLocal();
                QCOMPARE(r.local.timeSpec(), Qt::LocalTime);
                // epochSecond must be the seconds of the local time in the same reading, not of a
                // second look at the clock.
                QCOMPARE(r.epochSecond, r.local.toSecsSinceEpoch());
            }
            QVERIFY(qAbs(clock->readLocal().local.msecsTo(clock->localNow())) < 1000);
        }
    }
    void bootCounterNeverGoesBack()
    {
        vp::RealClock clock;
        const qint64 a = clock.millisecondsSinceBoot();
        const qint64 b = clock.millisecondsSinceBoot();
        // The boot counter is positive, and a later reading is never smaller.
        QVERIFY(a > 0);
        QVERIFY(b >= a);
    }
};

QTEST_GUILESS_MAIN(TestSystemClock)
#include "tst_systemclock.moc"
