// SPDX-License-Identifier: GPL-3.0-or-later
// The clock as a screen reader finds it: its name is the time shown (and the
// countdown while it runs), read when asked; its skin buttons are buttons
// that can be pressed; its menu opens from the keyboard.
#include <QtTest>

#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/SkinFace.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDesktopServices.h"
#include "fakes/FakeScreenMetrics.h"
#include "fakes/FakeWindowManager.h"
#include "settings/DataPaths.h"
#include "timers/TimerEngine.h"
#include "timers/TimerEntry.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

using namespace vp;

namespace {

struct Rig {
    QTemporaryDir dir;
    // The fake clock starts on 5 November 2026 at 14:03:09, which is the "first" name in both rows
    // of nameIsTheTimeShown and the "14:03:09" that the countdown and alarm tests look for.
    FakeClock clock{QDateTime(QDate(2026, 11, 5), QTime(14, 3, 9, 0)), 7'200'000};
    FakeScreenMetrics screens{vptest::oneScreen()};
    FakeDesktopServices fakes;
    FakeWindowManager windowManager;
    int terminations = 0;
    // The window is declared last, so it is destroyed first, before the fakes, the window manager
    // and the temporary folder it was built on.
    std::unique_ptr<Tfrm_main> window;

    Tfrm_main &start()
    {
        ClockEnvironment e(clock, screens, DataPaths(dir.path()), fakes.services());
        e.cursorPos = [] { return QPoint(5000, 5000); };
        // A terminate request only counts up here, so the test process keeps running.
        e.terminate = [this] { ++terminations; };
        // The tray is reported as available, so the window has a tray icon, which
        // theNextAlarmIsNamed reads through trayIcon1().
        e.trayAvailable = [] { return true; };
        e.reportError = [](const QString &) {};
        e.windowManager = &windowManager;
        window = std::make_unique<Tfrm_main>(e, std::make_unique<SkinFace>());
        // The ticks are stopped, so anything the tests read comes from asking the window and not
        // from a timer firing. Tests that need the tick job start it themselves.
        window->ticks().stop();
        return *window;
    }
};

QAccessibleInterface *clockInterface(Tfrm_main &w)
{
    // Every check in this file goes through the interface that Qt's accessibility layer hands out
    // for the main window.
    return QAccessible::queryAccessibleInterface(&w);
}

// Closes the pop-up menu the next event round opens, so exec() returns.
void closeMenuSoon()
{
    // A zero-delay timer fires only once an event loop runs again, such as the one inside a menu's
    // exec(). When no popup is open by then, nothing is closed.
    QTimer::singleShot(0, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
}

} // namespace

class TestClockAccessible : public QObject {
    Q_OBJECT

private slots:
    // hourHalf 0 gives 24-hour text and 1 gives 12-hour text with AM or PM. Neither mode pads the
    // hour, so the later time reads "9:05:00".
    void nameIsTheTimeShown_data()
    {
        QTest::addColumn<int>("hourHalf");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("later");
        QTest::newRow("24-hour") << 0 << "14:03:09"
                                 << "9:05:00";
        QTest::newRow("12-hour") << 1 << "2:03:09 PM"
                                 << "9:05:00 AM";
    }
    void nameIsTheTimeShown()
    {
        QFETCH(int, hourHalf);
        QFETCH(QString, first);
        QFETCH(QString, later);
        Rig rig;
        Tfrm_main &w = rig.start();
        // The setting is changed after the window is built, so the first name already shows that
        // the text is built on each request.
        w.session().settings().hourHalf = hourHalf;
        QAccessibleInterface *iface = clockInterface(w);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Clock);
        QCOMPARE(iface->text(QAccessible::Name), first);
        // Read afresh when asked; the ticks are not woken for it.
        rig.clock.set(QDateTime(QDate(2026, 11, 6), QTime(9, 5, 0)));
        QCOMPARE(iface->text(QAccessible::Name), later);
        QVERIFY(!w.ticks().isRunning());
    }

    void nameCarriesTheRunningCountdown()
    {
        Rig rig;
        Tfrm_main &w = rig.start();
        // A single one-minute countdown, marked in use, replaces every countdown line before it is
        // started.
        CountdownTimer countdown;
        countdown.inUse = u'1';
        countdown.minutes = 1;
        w.session().engine().lines(TimerKind::Countdown) = {countdown.toLine()};
        QVERIFY(w.session().engine().startCountdown());
        const QString name = clockInterface(w)->text(QAccessible::Name);
        QVERIFY2(name.startsWith(QStringLiteral("14:03:09, ")), qPrintable(name));
        // What is left, as the face counts it: under the started minute.
        const int left = w.session().engine().countdownRemaining();
        QVERIFY(left > 50 && left <= 60);
        // Minutes are unpadded and seconds are padded to two digits, so 59 seconds left ends the
        // name with " 0:59" and 60 ends it with " 1:00".
        QVERIFY2(name.endsWith(QStringLiteral(" %1:%2").arg(left / 60).arg(left % 60, 2, 10,
                                                                           QLatin1Char('0'))),
                 qPrintable(name));
        w.session().engine().countdownStop();
        // Once the countdown stops, the name drops its ", ..." part and is the time alone.
        QCOMPARE(clockInterface(w)->text(QAccessible::Name), QStringLiteral("14:03:09"));
    }

    // The description, the clock's tooltip and the tray's hint name the next
    // alarm; the hints follow the timer job, which runs anyway.
    void theNextAlarmIsNamed()
    {
        // The UK English locale fixes how "Thu" and "15:00" are written. The fake date, 5 November
        // 2026, is a Thursday.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        Rig rig;
        Tfrm_main &w = rig.start();
        StandardTimer tea;
        // The alarm is set for every weekday at hour 15, less than an hour after the fake
        // 14:03:09, so its next time is that same Thursday.
        tea.weekMask = QStringLiteral("1111111");
        tea.messageFlag = u'1';
        tea.hour = 15;
        tea.messageText = QStringLiteral("Tea");
        w.session().engine().lines(TimerKind::Standard) = {tea.toLine()};
        const QString next = QStringLiteral("Next: Thu 15:00 — Tea");
        const QString description = clockInterface(w)->text(QAccessible::Description);
        QVERIFY2(description.endsWith(QStringLiteral(". ") + next), qPrintable(description));
        // Reading the description does not set the tooltip; only the tick job does.
        QVERIFY(w.toolTip().isEmpty());
        QSystemTrayIcon *tray = w.trayIcon1();
        w.ticks().start();
        // Waking the ticks runs the tick job once at once, which fills both hints.
        w.ticks().wake();
        QCOMPARE(w.toolTip(), next);
        QVERIFY2(tray->toolTip().endsWith(u'\n' + next), qPrintable(tray->toolTip()));
        w.ticks().stop();
        // Nothing comes: the hints say only what they said before.
        w.session().engine().lines(TimerKind::Standard) = {};
        // With no timer lines left, the description is built afresh and names no next alarm.
        QCOMPARE(clockInterface(w)->text(QAccessible::Description).contains(QStringLiteral("Next")),
                 false);
    }

    void skinButtonsArePressableButtons()
    {
        Rig rig;
        Tfrm_main &w = rig.start();
        // The window is shown before its children are read, as each button must have a non-empty
        // rect.
        w.show();
        QAccessibleInterface *iface = clockInterface(w);
        QStringList names;
        QAccessibleInterface *lock = nullptr;
        // For each child, the test checks that it is a valid button, that its parent is the clock
        // and that indexOfChild gives back the same index.
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *button = iface->child(i);
            QVERIFY(button && button->isValid());
            QCOMPARE(button->role(), QAccessible::Button);
            QCOMPARE(button->parent(), iface);
            QCOMPARE(iface->indexOfChild(button), i);
            QVERIFY(!button->rect().isEmpty());
            names << button->text(QAccessible::Name);
            // The Lock button is found by its text in the current language.
            if (button->text(QAccessible::Name) == w.session().language().langPopupLock1)
                lock = button;
        }
        // The built-in skin's Exit, Minimise, Lock and Option.
        QCOMPARE(names.size(), 4);
        QVERIFY2(!names.contains(QString()), qPrintable(names.join(u',')));
        QVERIFY(lock);
        QCOMPARE(iface->child(names.indexOf(lock->text(QAccessible::Name))), lock); // kept
        // The button's checked state must match whether the window is locked in place.
        const bool lockedBefore = w.session().settings().moveMode() == MoveMode::Locked;
        QCOMPARE(bool(lock->state().checked), lockedBefore);
        QAccessibleActionInterface *action = lock->actionInterface();
        QVERIFY(action);
        QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Pressing Lock through the action interface flips the move mode, and the checked state
        // follows it.
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w.session().settings().moveMode() == MoveMode::Locked, !lockedBefore);
        QCOMPARE(bool(lock->state().checked), !lockedBefore);
    }

    void menuOpensFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("openings");
        // Only the Menu key and Shift+F10 open the menu; F10 alone and Shift+F9 must not.
        QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier) << 1;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << 1;
        QTest::newRow("F10 alone") << int(Qt::Key_F10) << int(Qt::NoModifier) << 0;
        QTest::newRow("Shift+F9") << int(Qt::Key_F9) << int(Qt::ShiftModifier) << 0;
    }
    void menuOpensFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, openings);
        Rig rig;
        Tfrm_main &w = rig.start();
        w.show();
        // The close is set up before the key press, because the menu's exec() blocks inside
        // keyClick.
        closeMenuSoon();
        QTest::keyClick(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.popupMenuOpenings(), openings);
        // In every row no popup is left open afterwards.
        QVERIFY(!QApplication::activePopupWidget());
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets and the tray icon need.
QTEST_MAIN(TestClockAccessible)
#include "tst_clockaccessible.moc"
