// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog worked from the keyboard alone: Tab through the page in
// the order of the screen, out of the lists, across the fields of an
// in-place editor; Return on a focused button; access keys.
#include <QtTest>

#include "fakes/RecordingOptionsHost.h"
#include "options/OptionsDialog.h"
#include "options/TimerCellEditor.h"
#include "options/TimerOptionsPage.h"
#include "options/TimerPage.h"

#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace vp;

namespace {

// English language file from the source tree. The access-key test reads tab captions from it and
// expects the second tab to read "Periodical" once its marker is removed.
const QString kEnglish = QStringLiteral(VP_SOURCE_DIR "/data/lang_vp_english.str");

// The control that has the focus, by the name of the control it stands for
// (an edit with arrows goes by its owner's name).
QString focusName()
{
    // Key clicks in these tests go to whatever holds the focus, so a null here means the dialog
    // never got the keyboard; an empty name is returned rather than failing.
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QString();
    // An unnamed widget that its parent uses as focus proxy is the inner edit of a compound
    // control. Reporting the parent's name lets expected lists name such a control once, however
    // it is built inside.
    if (w->objectName().isEmpty() && w->parentWidget() && w->parentWidget()->focusProxy() == w)
        return w->parentWidget()->objectName();
    return w->objectName();
}

// Reaches the widget that holds the table and edit area of the page named tab_tmr, through its
// TimerOptionsPage wrapper.
TimerPage *standardPage(Tfrm_opt &d)
{
    return qobject_cast<TimerOptionsPage *>(d.page(QStringLiteral("tab_tmr")))->timerPage();
}

} // namespace

// Every test opens its own dialog on host_, which init resets first, so focus, calls and settings
// never carry over between tests.
class TestKeyboardPath : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The fake host records what the dialog calls and supplies the settings and timer lists the
    // dialog starts from.
    vptest::RecordingOptionsHost host_;

    // Keyboard tests need the dialog to be the active window, because every click goes to
    // QApplication::focusWidget. A failed activation only warns, and the focus checks that follow
    // then fail with a clearer message.
    std::unique_ptr<Tfrm_opt> openDialog()
    {
        auto d = std::make_unique<Tfrm_opt>(host_);
        d->show();
        d->activateWindow();
        if (!QTest::qWaitForWindowActive(d.get()))
            qWarning("the dialog did not become active");
        return d;
    }

private slots:
    // Runs before each test and replaces the whole host, so a call recorded by one test cannot
    // satisfy the next.
    void init()
    {
        host_ = vptest::RecordingOptionsHost();
        // Data directory inside the temporary directory, so the dialog reads and writes nothing
        // outside it.
        host_.dataPaths = DataPaths(dir_.filePath(QStringLiteral("data")));
        QDir().mkpath(host_.dataPaths.dataDir());
        host_.s.langFileName = kEnglish;
        // One line in the first timer list gives the standard page a row 0, which the cell-editor
        // test double-clicks.
        host_.timerLists[0] = {QStringLiteral("1111111_0_07_30_00_1_00_01_0000_0043_0005_Hello")};
    }

    void tabFollowsTheScreenAndLeavesTheList()
    {
        auto d = openDialog();
        // Checked before the test moves the focus anywhere: opening the dialog must put the
        // keyboard somewhere at once.
        QVERIFY(QApplication::focusWidget()); // something has the focus at once
        QTableView *list = standardPage(*d)->list();
        // Starting in the list matters: a QTableView uses Tab to move between cells by default, so
        // this checks that Tab leaves it for the Add button instead.
        list->setFocus();
        QStringList order;
        for (int i = 0; i < 7; ++i) {
            // Each press is sent to whatever has the focus after the previous one, so the walk
            // follows the dialog's own focus chain, not a list the test builds.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << focusName();
        }
        QCOMPARE(order, (QStringList{"tmr_btnAdd", "tmr_btnDel", "tmr_btnAll", "tmr_btnFor",
                                     "tmr_chkWeek1", "tmr_chkWeek2", "tmr_chkWeek3"}));
        // Backwards from Add lands on the list, and from there leaves it.
        QWidget *add = d->findChild<QWidget *>(QStringLiteral("tmr_btnAdd"));
        // Add comes straight after the list going forward, so one Backtab from Add must land on
        // the list.
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), list);
        // A second Backtab must leave the list rather than step back through its cells.
        QTest::keyClick(list, Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() != list);
    }

    // The whole page from the tabs to OK, as the keyboard journey in the
    // smoke suite walks it.
    void standardPageFromTheTabsToOk()
    {
        auto d = openDialog();
        // The walk starts on the tab bar, so every count below includes the tab bar itself as step
        // zero.
        d->pageControl()->setFocus();
        // Presses the key `steps` times, each time on the current focus widget, and returns the
        // focused control's name as focusName reports it.
        auto walk = [](Qt::Key key, int steps) {
            for (int i = 0; i < steps; ++i)
                QTest::keyClick(QApplication::focusWidget(), key);
            return focusName();
        };
        // Fourteen Tabs from the tab bar reach the hour field, and two more reach the second
        // field, so exactly one control, the minute field, lies between them.
        QCOMPARE(walk(Qt::Key_Tab, 14), QStringLiteral("tmr_edtHour"));
        QCOMPARE(walk(Qt::Key_Tab, 2), QStringLiteral("tmr_edtSecond"));
        // Together that is 14 + 2 + 7 = 23 Tabs from the tab bar to the message field. Going back
        // 21 lands on Add, so Add is the second stop after the tab bar.
        QCOMPARE(walk(Qt::Key_Tab, 7), QStringLiteral("tmr_edtMsg"));
        QCOMPARE(walk(Qt::Key_Backtab, 21), QStringLiteral("tmr_btnAdd"));
        // The same 21 steps forward must return to the message field, showing the chain runs the
        // same way in both directions over that stretch.
        QCOMPARE(walk(Qt::Key_Tab, 21), QStringLiteral("tmr_edtMsg"));
        // The message field is the page's last stop, and the next Tab leaves the page for the
        // dialog's OK button.
        QCOMPARE(walk(Qt::Key_Tab, 1), QStringLiteral("opt_btnOk"));
    }

    void tabWalksTheFieldsOfTheTimeEditor()
    {
        auto d = openDialog();
        TimerPage *page = standardPage(*d);
        // Row 0 is the line that init added; column 2 opens the in-place editor with three fields.
        page->list_DblClick(0, 2);
        TimerCellEditor *editor = page->cellEditor();
        QVERIFY(editor);
        const QList<QLineEdit *> fields = editor->findChildren<QLineEdit *>();
        QCOMPARE(fields.size(), 3);
        // The editor takes the focus as it opens, on its first field, so typing can start without
        // a click.
        QCOMPARE(QApplication::focusWidget(), fields[0]);
        QTest::keyClick(fields[0], Qt::Key_Tab);
        // Tab inside the editor must move between its fields without closing or committing it; the
        // editor is still there after the first Tab.
        QVERIFY(page->cellEditor());
        QCOMPARE(QApplication::focusWidget(), fields[1]);
        QTest::keyClick(fields[1], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fields[2]);
    }

    void returnPressesTheFocusedButtonOnly_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("accepted");
        // Return on OK accepts; on Cancel it closes without accepting; in the message field it
        // must press no button at all.
        QTest::newRow("OK") << "opt_btnOk" << true;
        QTest::newRow("Cancel") << "opt_btnCancel" << false;
        QTest::newRow("message field") << "tmr_edtMsg" << false;
    }
    void returnPressesTheFocusedButtonOnly()
    {
        QFETCH(QString, focus);
        QFETCH(bool, accepted);
        auto d = openDialog();
        QWidget *w = d->findChild<QWidget *>(focus);
        QVERIFY(w);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        // Return on either button closes the dialog, while the message field keeps it open; the
        // expected closing is derived from the row instead of being a column.
        const bool closed = !d->isVisible();
        QCOMPARE(closed, focus != QLatin1String("tmr_edtMsg"));
        // Only an accepted, closed dialog counts as OK. The next check confirms it through OK's
        // first recorded step, handing back the standard timer list.
        QCOMPARE(d->result() == QDialog::Accepted && closed, accepted);
        QCOMPARE(host_.calls.contains(QStringLiteral("replaceTimerLines:tmr")), accepted);
    }

    void accessKeysAreDistinctAndReachThePages()
    {
        auto d = openDialog();
        QTabWidget *tabs = d->pageControl();
        QSet<QChar> keys;
        // Returns the lower-cased character after the first '&', or a null QChar when there is no
        // '&' or it is the last character. For example, "Fi&ne" gives 'n'.
        auto keyOf = [](const QString &text) {
            const qsizetype at = text.indexOf(u'&');
            return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
        };
        QStringList captions;
        // The tab captions and the four dialog buttons form one group whose keys must all be
        // present and distinct.
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        for (const char *b : {"opt_btnOk", "opt_btnCancel", "opt_btnHelp", "opt_btnVersion"})
            captions << d->findChild<QPushButton *>(QLatin1String(b))->text();
        for (const QString &c : captions) {
            const QChar key = keyOf(c);
            // The caption itself is the failure message, so a missing or repeated key names the
            // offending text.
            QVERIFY2(!key.isNull(), qPrintable(c));
            QVERIFY2(!keys.contains(key), qPrintable(c));
            keys.insert(key);
        }
        // The shown page's buttons add theirs without clashing.
        for (const char *b : {"tmr_btnAdd", "tmr_btnDel", "tmr_btnAll", "tmr_btnFor"}) {
            // The shown page's buttons may lack a key; that case is skipped, but any key they have
            // must not repeat one already taken.
            const QChar key = keyOf(d->findChild<QPushButton *>(QLatin1String(b))->text());
            if (key.isNull())
                continue;
            QVERIFY2(!keys.contains(key), b);
            keys.insert(key);
        }
        // Add is the one page button that must always carry a key.
        QVERIFY(!keyOf(d->findChild<QPushButton *>(QStringLiteral("tmr_btnAdd"))->text()).isNull());
        // The captions read as the language file has them.
        QCOMPARE(QString(tabs->tabText(1)).remove(u'&'), QStringLiteral("Periodical"));
        // Alt and a tab's key shows that page.
        const QChar periodical = keyOf(tabs->tabText(1));
        // An Alt press with the page's key, sent to the dialog, must switch the tab widget to that
        // page.
        QTest::keyClick(d.get(), periodical.toLatin1(), Qt::AltModifier);
        QCOMPARE(tabs->currentIndex(), 1);
    }

    void theFocusIsFramed()
    {
        auto d = openDialog();
        // The dialog owns a focus frame that it moves to whichever control has the focus.
        auto *frame = d->findChild<QFocusFrame *>();
        QVERIFY(frame);
        QPushButton *ok = d->findChild<QPushButton *>(QStringLiteral("opt_btnOk"));
        ok->setFocus();
        // QTRY_VERIFY polls while events are processed, because the frame follows the focus change
        // through events and not at once.
        QTRY_VERIFY(frame->widget() == ok);
        QVERIFY(frame->isVisible());
    }
};

QTEST_MAIN(TestKeyboardPath)
#include "tst_keyboardpath.moc"
