// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTimer>
#include <QtTest>

#include "app/TickScheduler.h"
#include "fakes/FakeWallClockAlarm.h"

#include <map>
#include <vector>

using namespace vp;

namespace {

// Jobs that step on fixed periods of a fake clock (each a little past its
// step, as the clock's own jobs are), and record when they ran. A run can
// tell the scheduler that something changed, as a redraw does.
class PeriodicWork : public TickWork {
public:
    Reading now{1'800'000'000'000, 3'600'000};
    std::map<TickJob, qint64> periodMs; // absent: the job has nothing to do
    std::map<TickJob, std::vector<qint64>> runs;
    TickScheduler *scheduler = nullptr;
    bool newsOnEveryRun = false;
    bool relative = false; // due a period after the question, not on a step

    Reading readClock() override { return now; }
    qint64 nextDue(TickJob job, qint64 nowMs) override
    {
        const auto p = periodMs.find(job);
        if (p == periodMs.end())
            return -1;
        if (relative)
            return nowMs + p->second;
        return (nowMs / p->second + 1) * p->second + 2;
    }
    void run(TickJobs due) override
    {
        for (int i = 0; i < kTickJobCount; ++i)
            if (due.testFlag(TickJob(1u << i)))
                runs[TickJob(1u << i)].push_back(now.wallMs);
        if (newsOnEveryRun)
            scheduler->reconsider();
    }
    // Moves both clocks to the next wake and wakes.
    void stepToNextWake()
    {
        const qint64 next = scheduler->nextWakeAt();
        QVERIFY(next > now.wallMs);
        now.bootMs += next - now.wallMs;
        now.wallMs = next;
        scheduler->wake();
    }
};

} // namespace

class TestTickScheduler : public QObject {
    Q_OBJECT
private slots:
    // Whatever the other jobs do, each job runs at every one of its steps,
    // once, on time: also when each run brings news (a redraw asks for the
    // ticks anew), which once pushed a slower job back for ever.
    void noJobPutsAnotherBack_data()
    {
        QTest::addColumn<int>("fastMs");
        QTest::addColumn<int>("slowMs");
        QTest::addColumn<bool>("news");
        for (const bool news : {false, true}) {
            QTest::addRow("face 1 s, timers 1 s, news %d", int(news)) << 1000 << 1000 << news;
            QTest::addRow("face 0.5 s, timers 1 s, news %d", int(news)) << 500 << 1000 << news;
            QTest::addRow("face 0.1 s, timers 0.25 s, news %d", int(news)) << 100 << 250 << news;
            QTest::addRow("face 1 s, timers 60 s, news %d", int(news)) << 1000 << 60'000 << news;
        }
    }
    void noJobPutsAnotherBack()
    {
        QFETCH(int, fastMs);
        QFETCH(int, slowMs);
        QFETCH(bool, news);
        PeriodicWork work;
        work.periodMs = {{TickJob::Face, fastMs}, {TickJob::Timers, slowMs}};
        work.newsOnEveryRun = news;
        TickScheduler ticks(work, nullptr);
        work.scheduler = &ticks;
        ticks.start();
        const qint64 start = work.now.wallMs;
        while (work.now.wallMs < start + 180'000)
            work.stepToNextWake();
        for (const auto &[job, period] : work.periodMs) {
            const std::vector<qint64> &runs = work.runs[job];
            QCOMPARE(qint64(runs.size()), 180'000 / period);
            for (size_t i = 0; i < runs.size(); ++i)
                QCOMPARE(runs[i], (start / period + 1 + qint64(i)) * period + 2);
        }
    }

    // The fault this guards against: a job asked for anew by another job's
    // news, a period from the question, was pushed back at every question
    // and never ran. Here it runs every period all the same.
    void askingAgainPostponesNothing()
    {
        PeriodicWork work;
        work.relative = true;
        work.newsOnEveryRun = true;
        work.periodMs = {{TickJob::Face, 100}, {TickJob::Timers, 1000}};
        TickScheduler ticks(work, nullptr);
        work.scheduler = &ticks;
        ticks.start();
        const qint64 start = work.now.wallMs;
        while (work.now.wallMs < start + 10'000) {
            // News between wakes too, as the pointer brings.
            const qint64 half = (ticks.nextWakeAt() - work.now.wallMs) / 2;
            work.now.wallMs += half;
            work.now.bootMs += half;
            ticks.reconsider();
            work.stepToNextWake();
        }
        const std::vector<qint64> &runs = work.runs[TickJob::Timers];
        QCOMPARE(runs.size(), size_t(10));
        for (size_t i = 0; i < runs.size(); ++i)
            QCOMPARE(runs[i], start + 1000 * qint64(i + 1));
    }

    // News may bring a job forward, never put it back; a job with nothing
    // left to do is off.
    void newsOnlyBringsJobsForward()
    {
        PeriodicWork work;
        work.periodMs = {{TickJob::Face, 60'000}, {TickJob::Countdown, 1000}};
        TickScheduler ticks(work, nullptr);
        work.scheduler = &ticks;
        ticks.start();
        const qint64 faceDue = ticks.dueAt(TickJob::Face);
        const qint64 countdownDue = ticks.dueAt(TickJob::Countdown);
        work.periodMs[TickJob::Face] = 500;
        work.periodMs[TickJob::Countdown] = 60'000;
        ticks.reconsider();
        QVERIFY(ticks.dueAt(TickJob::Face) < faceDue);
        QCOMPARE(ticks.dueAt(TickJob::Countdown), countdownDue);
        work.periodMs.erase(TickJob::Countdown);
        ticks.reconsider(TickJob::Countdown);
        QCOMPARE(ticks.dueAt(TickJob::Countdown), qint64(-1));
        QCOMPARE(ticks.sleepTimer()->interval(), int(ticks.dueAt(TickJob::Face) - work.now.wallMs));
    }

    // A clock set back or forward without notice: the next wake sees the
    // wall clock part from the time since boot, runs every job and works
    // their instants out from the new time instead of sleeping an hour.
    void aClockSetIsNoticedAtTheNextWake_data()
    {
        QTest::addColumn<qint64>("jumpMs");
        QTest::addRow("back an hour") << qint64(-3'600'000);
        QTest::addRow("forward an hour") << qint64(3'600'000);
        QTest::addRow("back two seconds") << qint64(-2000);
    }
    void aClockSetIsNoticedAtTheNextWake()
    {
        QFETCH(qint64, jumpMs);
        PeriodicWork work;
        work.periodMs = {{TickJob::Face, 60'000}, {TickJob::Timers, 60'000}};
        TickScheduler ticks(work, nullptr);
        work.scheduler = &ticks;
        ticks.start();
        // Half a minute on, the clock is set; the next wake comes from the
        // event loop after the sleep it was given, on the new clock.
        work.now.wallMs += 30'000 + jumpMs;
        work.now.bootMs += 30'000;
        ticks.wake();
        QCOMPARE(work.runs[TickJob::Face].size(), size_t(1));
        QCOMPARE(work.runs[TickJob::Timers].size(), size_t(1));
        const qint64 sleep = ticks.nextWakeAt() - work.now.wallMs;
        QVERIFY2(sleep > 0 && sleep <= 60'002, qPrintable(QString::number(sleep)));
    }

    // Long sleeps wait on the wall clock a little past their instant, short
    // ones on the event loop's timer; the alarm, once used, is set idle
    // again only when a short sleep takes over. A changed clock runs
    // everything at once.
    void longSleepsGoToTheWallClock()
    {
        PeriodicWork work;
        vptest::FakeWallClockAlarm alarm;
        work.periodMs = {{TickJob::Face, 60'000}};
        TickScheduler ticks(work, &alarm);
        work.scheduler = &ticks;
        ticks.start();
        QVERIFY(ticks.sleepsOnWallClock());
        QVERIFY(!ticks.sleepTimer()->isActive());
        const qint64 sleep = ticks.dueAt(TickJob::Face) - work.now.wallMs;
        const qint64 real = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(alarm.ringAtMs >= real + sleep + TickScheduler::kWallClockLagMs - 50);
        QVERIFY(alarm.ringAtMs <= real + sleep + TickScheduler::kWallClockLagMs + 50);
        const int armings = alarm.armings;

        work.periodMs[TickJob::EscapeCheck] = 100;
        ticks.reconsider(TickJob::EscapeCheck);
        QVERIFY(!ticks.sleepsOnWallClock());
        QVERIFY(ticks.sleepTimer()->isActive());
        QCOMPARE(alarm.ringAtMs, qint64(-1));
        QCOMPARE(alarm.armings, armings + 1);
        work.stepToNextWake();
        QCOMPARE(alarm.armings, armings + 1); // idle stays idle

        alarm.ring(); // early: nothing is due yet
        QCOMPARE(work.runs[TickJob::Face].size(), size_t(0));
        alarm.changeClock();
        QCOMPARE(work.runs[TickJob::Face].size(), size_t(1));
        QCOMPARE(work.runs[TickJob::EscapeCheck].size(), size_t(2));

        ticks.stop();
        QVERIFY(!ticks.isRunning());
        QCOMPARE(ticks.nextWakeAt(), qint64(-1));
        alarm.ring();
        QCOMPARE(work.runs[TickJob::Face].size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestTickScheduler)
#include "tst_tickscheduler.moc"
