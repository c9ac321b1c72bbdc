// SPDX-License-Identifier: GPL-3.0-or-later
// A fired timer's message in the desktop's notifications: sent only when the
// user asked for it and only for a timer that fired, with the window's
// texts; its Snooze and Dismiss act on the window; whichever way the window
// closes, the notice is taken back; a new message replaces the notice; a
// missing service is reported once and leaves the window as it was.
#include "app/AlarmNotifier.h"
#include "dialogs/MessageWindow.h"
#include "fakes/FakeDesktopNotifications.h"
#include "lang/LanguageTexts.h"
#include "settings/ClockSettings.h"

#include <QPushButton>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace vp;

namespace {

MessageTexts firedTimer(const QString &line3 = QStringLiteral("Stand up & <stretch>"))
{
    MessageTexts t;
    t.caption = QStringLiteral("Standard timer (1)");
    t.line1 = QStringLiteral("It is time.");
    t.line2 = QStringLiteral("07 h 30 m 00 s");
    t.line3 = line3;
    t.snooze.offered = true;
    return t;
}

struct Rig {
    ClockSettings settings;
    LanguageTexts language;
    FakeDesktopNotifications service;
    Tfrm_msg window{settings, language};
    AlarmNotifier notifier{service, settings, language};

    Rig()
    {
        settings.desktopNotify = 1;
        window.setScale(1.0);
        window.setAnchorProvider([] {
            return MessageAnchor{QRect(100, 100, 200, 80), QRect(0, 0, 1920, 1080), {}};
        });
        notifier.watch(&window);
    }
    // As the clock shows a message: the window first, then its notice.
    void show(const MessageTexts &t)
    {
        window.showMessage(t);
        notifier.messageShown();
    }
    quint32 onlyShown() const { return service.shown.size() == 1 ? service.shown.firstKey() : 0; }
};

// Standard error, kept in a file while it lives.
class StderrCapture {
public:
    StderrCapture()
    {
        file_.open();
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QString text()
    {
        restore();
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll());
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace

class TestAlarmNotifier : public QObject {
    Q_OBJECT

private slots:
    void sentOnlyWhenAskedForAndForFiredTimers_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("fired");
        QTest::addColumn<bool>("sent");
        QTest::newRow("on, fired timer") << 1 << true << true;
        QTest::newRow("on, notice") << 1 << false << false;
        QTest::newRow("off, fired timer") << 0 << true << false;
        QTest::newRow("stored as another number") << 2 << true << false;
    }
    void sentOnlyWhenAskedForAndForFiredTimers()
    {
        QFETCH(int, option);
        QFETCH(bool, fired);
        QFETCH(bool, sent);
        Rig rig;
        rig.settings.desktopNotify = option;
        MessageTexts t = firedTimer();
        t.snooze.offered = fired;
        rig.show(t);
        QCOMPARE(rig.service.notifyCalls, sent ? 1 : 0);
        QVERIFY(rig.window.isVisible()); // the window shows either way
    }

    // The same words as the window, the summary its title; empty lines are
    // left out; user text goes as it is (the service escapes what it must).
    void theNoticeSaysWhatTheWindowSays_data()
    {
        QTest::addColumn<QString>("line3");
        QTest::addColumn<bool>("countdown");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("snoozeLabel");
        QTest::newRow("timer") << "Stand up & <stretch>" << false
                               << "It is time.\n07 h 30 m 00 s\nStand up & <stretch>"
                               << "Snooze";
        QTest::newRow("no message text") << "" << false << "It is time.\n07 h 30 m 00 s"
                                         << "Snooze";
        QTest::newRow("countdown") << "tea" << true << "It is time.\n07 h 30 m 00 s\ntea"
                                   << "7 more minutes";
    }
    void theNoticeSaysWhatTheWindowSays()
    {
        QFETCH(QString, line3);
        QFETCH(bool, countdown);
        QFETCH(QString, body);
        QFETCH(QString, snoozeLabel);
        Rig rig;
        rig.settings.snoozeMinutes = 7;
        rig.language.langMainNotifyDismiss = QStringLiteral("Dismiss");
        MessageTexts t = firedTimer(line3);
        t.snooze.countdown = countdown;
        rig.show(t);
        QVERIFY(rig.onlyShown());
        const DesktopNotice n = rig.service.shown.first();
        QCOMPARE(n.summary, QStringLiteral("Standard timer (1)"));
        QCOMPARE(n.body, body);
        const QList<DesktopNotice::Action> actions{
            {QStringLiteral("snooze"), snoozeLabel},
            {QStringLiteral("dismiss"), QStringLiteral("Dismiss")}};
        QCOMPARE(n.actions, actions);
    }

    // The notice's actions do what the window's buttons do, and the notice
    // is not taken back a second time (the desktop closes it itself).
    void actionsActOnTheWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("snoozedMinutes"); // -1: not snoozed
        QTest::addColumn<bool>("open");
        QTest::newRow("snooze") << "snooze" << 5 << false;
        QTest::newRow("dismiss") << "dismiss" << -1 << false;
        QTest::newRow("unknown action") << "default" << -1 << true;
    }
    void actionsActOnTheWindow()
    {
        QFETCH(QString, action);
        QFETCH(int, snoozedMinutes);
        QFETCH(bool, open);
        Rig rig;
        QSignalSpy snoozed(&rig.window, &Tfrm_msg::snoozed);
        QSignalSpy ok(&rig.window, &Tfrm_msg::okPressed);
        rig.show(firedTimer());
        const quint32 key = rig.onlyShown();
        QVERIFY(key);
        emit rig.service.actionInvoked(key, action);
        QCOMPARE(rig.window.isVisible(), open);
        QCOMPARE(snoozed.count(), snoozedMinutes < 0 ? 0 : 1);
        if (snoozedMinutes >= 0)
            QCOMPARE(snoozed.first().first().toInt(), snoozedMinutes);
        QCOMPARE(ok.count(), open ? 0 : 1);
        QVERIFY(rig.service.withdrawn.isEmpty());
    }

    // An action on a notice of a message already gone does nothing to the
    // message now open.
    void staleActionsAreIgnored()
    {
        Rig rig;
        rig.show(firedTimer());
        const quint32 old = rig.onlyShown();
        rig.show(firedTimer(QStringLiteral("second")));
        QCOMPARE(rig.service.withdrawn, QList<quint32>{old});
        QCOMPARE(rig.service.shown.size(), 1);
        QCOMPARE(rig.service.shown.first().body.section(QLatin1Char('\n'), 2),
                 QStringLiteral("second"));
        QSignalSpy ok(&rig.window, &Tfrm_msg::okPressed);
        emit rig.service.actionInvoked(old, QStringLiteral("dismiss"));
        QVERIFY(rig.window.isVisible());
        QCOMPARE(ok.count(), 0);
    }

    // However the window closes, its notice goes with it; a notice the user
    // cleared from the desktop's list leaves the window open.
    void closingTheWindowTakesTheNoticeBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK button") << "ok";
        QTest::newRow("the engine closes it") << "engine";
        QTest::newRow("dismiss") << "dismiss";
        QTest::newRow("snooze") << "snooze";
        QTest::newRow("a notice replaces it") << "notice";
    }
    void closingTheWindowTakesTheNoticeBack()
    {
        QFETCH(QString, how);
        Rig rig;
        rig.show(firedTimer());
        const quint32 key = rig.onlyShown();
        if (how == QLatin1String("ok"))
            rig.window.findChild<QPushButton *>(QStringLiteral("msg_btnOk"))->click();
        else if (how == QLatin1String("engine"))
            rig.window.closeWindow();
        else if (how == QLatin1String("dismiss"))
            rig.window.dismiss();
        else if (how == QLatin1String("snooze"))
            rig.window.snooze();
        else {
            MessageTexts notice;
            notice.set(QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c"),
                       IconNotice);
            rig.show(notice);
        }
        QCOMPARE(rig.service.withdrawn, QList<quint32>{key});
        QVERIFY(rig.service.shown.isEmpty());
    }

    void clearedNoticeLeavesTheWindow()
    {
        Rig rig;
        rig.show(firedTimer());
        const quint32 key = rig.onlyShown();
        rig.service.shown.clear();
        emit rig.service.closedByDesktop(key);
        QVERIFY(rig.window.isVisible());
        rig.window.closeWindow();
        QVERIFY(rig.service.withdrawn.isEmpty()); // nothing left to take back
    }

    // Without a service the window is all there is; the clock says so once,
    // keeps asking at later alarms (a service may start), and asks at once
    // when the user turns the option on.
    void missingServiceIsToldOnce()
    {
        Rig rig;
        rig.service.missing = true;
        QVERIFY(!rig.notifier.serviceMissing());
        StderrCapture err;
        rig.show(firedTimer());
        QVERIFY(rig.window.isVisible());
        QVERIFY(rig.notifier.serviceMissing());
        rig.window.closeWindow();
        QVERIFY(rig.service.withdrawn.isEmpty());
        rig.show(firedTimer());
        QCOMPARE(rig.service.notifyCalls, 2);
        rig.notifier.checkService();
        QCOMPARE(rig.service.probes, 1);
        QVERIFY(rig.notifier.serviceMissing());
        const QStringList told = err.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QLatin1String("no desktop notification service")),
                 qPrintable(told.first()));
        rig.service.missing = false;
        rig.notifier.checkService();
        QVERIFY(!rig.notifier.serviceMissing());
    }
};

QTEST_MAIN(TestAlarmNotifier)
#include "tst_alarmnotifier.moc"
