#include <QtTest>

#include "platform/SystemClock.h"

class TestSystemClock : public QObject {
    Q_OBJECT
private slots:
    void shiftedClockStartsAtTheGivenInstant()
    {
        const QDateTime start(QDate(2030, 2, 28), QTime(23, 59, 59));
        vp::ShiftedClock clock(start);
        QVERIFY(qAbs(clock.localNow().msecsTo(start)) < 1000);
    }
    void bootCounterNeverGoesBack()
    {
        vp::RealClock clock;
        const qint64 a = clock.millisecondsSinceBoot();
        const qint64 b = clock.millisecondsSinceBoot();
        QVERIFY(a > 0);
        QVERIFY(b >= a);
    }
};

QTEST_GUILESS_MAIN(TestSystemClock)
#include "tst_systemclock.moc"
