// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <csignal>

#include "platform/linux/QuitSignalBridge.h"

// Tests for vp::QuitSignalBridge. After install it turns SIGTERM, SIGINT and SIGHUP into
// quitRequested, which is emitted later from the event loop rather than from the handler.
class TestSignalBridge : public QObject {
    Q_OBJECT
private slots:
    void signalBecomesQuitRequestOnTheEventLoop_data();
    void signalBecomesQuitRequestOnTheEventLoop();
    void onlyOneBridgeHoldsTheSignals();
    void destroyingTheBridgeRestoresTheHandlers();
};

void TestSignalBridge::signalBecomesQuitRequestOnTheEventLoop_data()
{
    QTest::addColumn<int>("signo");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestSignalBridge::signalBecomesQuitRequestOnTheEventLoop()
{
    QFETCH(int, signo);
    vp::QuitSignalBridge bridge;
    QVERIFY(bridge.install());
    QSignalSpy spy(&bridge, &vp::QuitSignalBridge::quitRequested);
    // std::raise delivers the signal to this thread before it returns, so the handler has already
    // run.
    std::raise(signo);
    // The handler itself only wakes the event loop.
    QCOMPARE(spy.count(), 0);
    // QTRY_COMPARE runs the event loop, letting the deferred emission happen. The extra 50 ms wait
    // then shows the signal is emitted only once.
    QTRY_COMPARE(spy.count(), 1);
    QTest::qWait(50);
    QCOMPARE(spy.count(), 1);

    // A second signal of the same kind would now end the process at once.
    struct sigaction now = {};
    ::sigaction(signo, nullptr, &now);
    // After one delivery, that signal's disposition is back to SIG_DFL.
    QVERIFY(now.sa_handler == SIG_DFL);
}

void TestSignalBridge::onlyOneBridgeHoldsTheSignals()
{
    // The bridge is held in a unique_ptr so it can be destroyed partway through, which releases
    // the signals for the third bridge.
    auto first = std::make_unique<vp::QuitSignalBridge>();
    QVERIFY(first->install());
    vp::QuitSignalBridge second;
    QVERIFY(!second.install());
    // A second install on the bridge that already holds the signals is also refused.
    QVERIFY(!first->install());
    first.reset();
    vp::QuitSignalBridge third;
    QVERIFY(third.install());
    QSignalSpy spy(&third, &vp::QuitSignalBridge::quitRequested);
    std::raise(SIGTERM);
    QTRY_COMPARE(spy.count(), 1);
}

void TestSignalBridge::destroyingTheBridgeRestoresTheHandlers()
{
    struct sigaction before = {};
    ::sigaction(SIGHUP, nullptr, &before);
    {
        vp::QuitSignalBridge bridge;
        QVERIFY(bridge.install());
        struct sigaction during = {};
        ::sigaction(SIGHUP, nullptr, &during);
        // Installing replaces the SIGHUP handler. Leaving the scope must bring back whatever
        // handler was there before.
        QVERIFY(during.sa_handler != before.sa_handler);
    }
    struct sigaction after = {};
    ::sigaction(SIGHUP, nullptr, &after);
    QVERIFY(after.sa_handler == before.sa_handler);
}

QTEST_MAIN(TestSignalBridge)
#include "tst_signalbridge.moc"
