// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "dialogs/MoveDialog.h"
#include "dialogs/MoveDialogLauncher.h"
#include "dialogs/UpDown.h"
#include "fakes/FakeMoveHost.h"
#include "lang/DialogCaptions.h"
#include "lang/LanguageTexts.h"
#include "platform/BorderIcons.h"
#include "settings/DataPaths.h"

namespace {

// The clock window's answers that come from its language: the caption as
// the window resolves it from the language file, and the dialog font.
class LanguageMoveHost : public vp::FakeMoveHost {
public:
    // Places the clock at (120, 45) with the size 200×100; the offered-value tests expect this
    // corner, and the limit 1915 follows from a 1920-wide screen less 5, not from this size.
    LanguageMoveHost() { clock = {120, 45, 200, 100}; }

    // Only its font name and height reach the dialog, through the two overrides below; the
    // captions come from the file that `s.langFileName` names instead.
    vp::LanguageTexts lang;
    // The folders `loadCaptions` searches for language files; tests point this at a temporary
    // folder.
    vp::DataPaths paths;

    // Returns the text of `move_caption` from the language file's captions, or "Move" when no
    // caption has that key. An empty value found in the file is returned as it is, so it does not
    // fall back.
    QString moveCaption() override
    {
        // The file name goes in by pointer, so `loadCaptions` can replace it;
        // `captionFontAndStayOnTop` expects a missing file to become `lang_vp_english.str`.
        for (const vp::Caption &c :
             vp::loadCaptions(&s.langFileName, paths, vp::CaptionDialog::Move))
            if (c.key == QLatin1String("move_caption"))
                return c.text;
        return QStringLiteral("Move");
    }
    QString dialogFontName() const override { return lang.langFontName1; }
    int dialogFontHeight() const override { return lang.langFontHeight1; }
};

// Finds a line edit by object name and returns null when there is none. Callers use the result
// directly, so a renamed control fails at that call.
QLineEdit *edit(QWidget *d, const char *name)
{
    return d->findChild<QLineEdit *>(QLatin1String(name));
}

// Runs `interact` on the modal dialog once it is up, then waits for the
// dialog to close.
void runModal(vp::MoveDialogLauncher &launcher,
              const std::function<void(vp::Tfrm_move *)> &interact)
{
    // `dialogOpened` arrives before the modal loop runs. Queuing `interact` with a zero timer
    // makes it run inside that loop. Using `d` as the context drops the call if the dialog is
    // deleted first.
    auto conn =
        QObject::connect(&launcher, &vp::MoveDialogLauncher::dialogOpened, [&](vp::Tfrm_move *d) {
            // `interact` is copied into the timer's lambda because the outer lambda holds only
            // references to this frame.
            QTimer::singleShot(0, d, [d, interact] { interact(d); });
        });
    // Blocks until the dialog closes, whether by OK, a key or the close box.
    launcher.showModal();
    // Disconnecting keeps later `dialogOpened` signals from reaching the lambda, which refers to
    // locals that no longer exist after this returns.
    QObject::disconnect(conn);
}

// Clicking OK is what moves the clock and stores the values for the remembered modes.
void pressOk(vp::Tfrm_move *d)
{
    d->findChild<QPushButton *>(QStringLiteral("move_btnOk"))->click();
}

} // namespace

class TestMoveDialog : public QObject {
    Q_OBJECT
private slots:
    void limits_data();
    void limits();
    void everyKeystrokeIsClamped_data();
    void everyKeystrokeIsClamped();
    void offeredValuesPerMode_data();
    void offeredValuesPerMode();
    void rememberedModesOfferTheLastOkValues();
    void closingMoves_data();
    void closingMoves();
    void upDownWrapsAtItsLimits();
    void losingTheForegroundClosesWithoutMoving();
    void besideButtonPlacement_data();
    void besideButtonPlacement();
    void buttonDialogIsOneInstanceWhileShown();
    void modalDialogIsCentredOnTheClock_data();
    void modalDialogIsCentredOnTheClock();
    void captionFontAndStayOnTop_data();
    void captionFontAndStayOnTop();
};

// Each row gives the screen layout and the expected minimum and maximum left and top for a 200×100
// clock. Taskbar position 1 selects the work area on a single monitor.
void TestMoveDialog::limits_data()
{
    QTest::addColumn<int>("monitors");
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<int>("taskbarPos");
    QTest::addColumn<QRect>("expected"); // minLeft, minTop, maxLeft, maxTop as corners
    const QRect screen(0, 0, 1920, 1080);
    const QRect work(0, 0, 1920, 1040);
    // With the work area not in use, the clock may go up to 5 px from the desktop's far edges:
    // 1920 − 5 = 1915 and 1080 − 5 = 1075.
    QTest::newRow("one screen") << 1 << screen << work << 0
                                << QRect(QPoint(0, 0), QPoint(1915, 1075));
    // The work area keeps the whole clock inside it: 1920 − 200 = 1720 and 1040 − 100 = 940.
    QTest::newRow("work area keeps the whole clock in")
        << 1 << screen << work << 1 << QRect(QPoint(0, 0), QPoint(1720, 940));
    // The work area's far edges are 64 + 1856 = 1920 and 30 + 1050 = 1080. So the maximum is
    // (1720, 980), and its near edges become the minimum.
    QTest::newRow("panel on the left and top") << 1 << screen << QRect(64, 30, 1856, 1050) << 1
                                               << QRect(QPoint(64, 30), QPoint(1720, 980));
    // With more than one monitor, the virtual desktop is used even when the taskbar flag is set:
    // 3840 − 5 = 3835.
    QTest::newRow("two screens ignore the work area")
        << 2 << QRect(0, 0, 3840, 1080) << work << 1 << QRect(QPoint(0, 0), QPoint(3835, 1075));
    // Negative origins are kept as minimums. The far edges are −1280 + 3200 = 1920 and −200 + 1280
    // = 1080, giving 1915 and 1075.
    QTest::newRow("screen left of the primary") << 2 << QRect(-1280, -200, 3200, 1280) << work << 0
                                                << QRect(QPoint(-1280, -200), QPoint(1915, 1075));
}

void TestMoveDialog::limits()
{
    QFETCH(int, monitors);
    QFETCH(QRect, desktop);
    QFETCH(QRect, workArea);
    QFETCH(int, taskbarPos);
    QFETCH(QRect, expected);
    vp::ScreenLayout screens;
    screens.monitorCount = monitors;
    screens.virtualDesktop = desktop;
    screens.workArea = workArea;
    // The flag is true only for taskbar position 1; any other value uses the whole desktop.
    const vp::MoveLimits l = vp::moveLimits(screens, taskbarPos == 1, QSize(200, 100));
    QCOMPARE(QRect(QPoint(l.minLeft, l.minTop), QPoint(l.maxLeft, l.maxTop)), expected);
}

void TestMoveDialog::everyKeystrokeIsClamped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("beyond the right edge") << "99999"
                                           << "1915";
    QTest::newRow("inside") << "500"
                            << "500";
    QTest::newRow("letters give the lower limit") << "x"
                                                  << "0";
    QTest::newRow("minus sign alone") << "-"
                                      << "0";
    QTest::newRow("the last digit crosses the limit") << "1999"
                                                      << "1915";
}

// Popup mode 1 offers 0, so the edit starts from a known value. Every keystroke is clamped into
// [0, 1915] as it is typed.
void TestMoveDialog::everyKeystrokeIsClamped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    LanguageMoveHost host;
    host.s.popMoveCount = 1;
    vp::MoveMemory memory;
    vp::Tfrm_move d(host, memory);
    d.show();
    QLineEdit *left = edit(&d, "move_edtLeft");
    left->selectAll();
    QTest::keyClick(left, Qt::Key_Backspace);
    // Clearing the text leaves the lower limit in the edit at once, not an empty field.
    QCOMPARE(left->text(), QStringLiteral("0")); // an emptied edit shows the lower limit
    left->selectAll();
    // Typing "1999" passes through "1", "19" and "199" unchanged; only the fourth key goes past
    // 1915 and is clamped.
    QTest::keyClicks(left, typed);
    QCOMPARE(left->text(), shown);
}

void TestMoveDialog::offeredValuesPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("offered");
    QTest::newRow("0: first opening offers 0") << 0 << QPoint(0, 0);
    QTest::newRow("1: always 0") << 1 << QPoint(0, 0);
    QTest::newRow("2: first opening offers the clock") << 2 << QPoint(120, 45);
    QTest::newRow("3: always the clock") << 3 << QPoint(120, 45);
    QTest::newRow("4: the stored place, clamped") << 4 << QPoint(1915, 700);
    QTest::newRow("unknown mode keeps the edits") << 7 << QPoint(0, 0);
}

// `popMoveCount` chooses what the edits offer when the dialog opens. The stored place (4000, 700)
// matters only in mode 4, where the left value is clamped to 1915.
void TestMoveDialog::offeredValuesPerMode()
{
    QFETCH(int, mode);
    QFETCH(QPoint, offered);
    LanguageMoveHost host;
    host.s.popMoveCount = mode;
    host.s.popMoveLeft = 4000;
    host.s.popMoveTop = 700;
    vp::MoveMemory memory;
    vp::Tfrm_move d(host, memory);
    d.show();
    QCOMPARE(edit(&d, "move_edtLeft")->text(), QString::number(offered.x()));
    QCOMPARE(edit(&d, "move_edtTop")->text(), QString::number(offered.y()));
}

// The launcher keeps the remembered values from one modal run to the next. OK stores them, and the
// close box neither moves the clock nor stores anything.
void TestMoveDialog::rememberedModesOfferTheLastOkValues()
{
    LanguageMoveHost host;
    QWidget clock;
    vp::MoveDialogLauncher launcher(host, &clock);
    host.s.popMoveCount = 0;
    runModal(launcher, [](vp::Tfrm_move *d) {
        edit(d, "move_edtLeft")->setText(QStringLiteral("300"));
        edit(d, "move_edtTop")->setText(QStringLiteral("400"));
        pressOk(d);
    });
    QCOMPARE(host.moves, QList<QPoint>{QPoint(300, 400)});

    // Modes 0 and 2 offer the last values accepted with OK, (300, 400). Mode 1 always offers 0,
    // and mode 3 offers the clock's current corner, which is moved to (10, 20) first.
    for (int mode : {0, 2, 1, 3}) {
        host.s.popMoveCount = mode;
        host.clock.moveTopLeft(QPoint(10, 20));
        QPoint seen;
        runModal(launcher, [&](vp::Tfrm_move *d) {
            seen = QPoint(edit(d, "move_edtLeft")->text().toInt(),
                          edit(d, "move_edtTop")->text().toInt());
            d->close(); // close box: nothing moves, nothing is remembered
        });
        const QPoint expected = mode == 1   ? QPoint(0, 0)
                                : mode == 3 ? QPoint(10, 20)
                                            : QPoint(300, 400);
        QCOMPARE(seen, expected);
    }
    // Only the first run's OK moved the clock; the four close-box runs added nothing.
    QCOMPARE(host.moves.size(), 1);
}

void TestMoveDialog::closingMoves_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("moves");
    QTest::newRow("OK button") << "ok" << true;
    QTest::newRow("Enter") << "enter" << true;
    // Escape accepts the values just as OK and Enter do. Only the close box leaves the clock where
    // it is.
    QTest::newRow("Escape is OK too") << "escape" << true;
    QTest::newRow("close box") << "close" << false;
}

void TestMoveDialog::closingMoves()
{
    QFETCH(QString, how);
    QFETCH(bool, moves);
    LanguageMoveHost host;
    // Mode 3 offers the clock's corner (120, 45). So setting only the left edit to 640 gives an
    // expected move of (640, 45).
    host.s.popMoveCount = 3;
    QWidget clock;
    vp::MoveDialogLauncher launcher(host, &clock);
    runModal(launcher, [how](vp::Tfrm_move *d) {
        QLineEdit *left = edit(d, "move_edtLeft");
        left->setText(QStringLiteral("640"));
        if (how == QLatin1String("ok"))
            pressOk(d);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(left, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(left, Qt::Key_Escape);
        else
            d->close();
    });
    // The launcher frees the modal dialog after its run, so `dialog()` is null again.
    QCOMPARE(launcher.dialog(), nullptr); // freed after the modal run
    QCOMPARE(host.moves, moves ? QList<QPoint>{QPoint(640, 45)} : QList<QPoint>{});
}

// The arrows wrap: Up at the maximum 1915 gives 0, and Down at 0 gives 1915 again. `stepDown` away
// from a limit moves by one.
void TestMoveDialog::upDownWrapsAtItsLimits()
{
    LanguageMoveHost host;
    host.s.popMoveCount = 1;
    vp::MoveMemory memory;
    vp::Tfrm_move d(host, memory);
    d.show();
    QLineEdit *left = edit(&d, "move_edtLeft");
    auto *updown = d.findChild<vp::UpDown *>(QStringLiteral("move_updwLeft"));
    QVERIFY(updown);
    QCOMPARE(updown->maximum(), 1915);
    left->setText(QStringLiteral("1915"));
    QTest::keyClick(left, Qt::Key_Up);
    QCOMPARE(left->text(), QStringLiteral("0"));
    QTest::keyClick(left, Qt::Key_Down);
    QCOMPARE(left->text(), QStringLiteral("1915"));
    updown->stepDown();
    QCOMPARE(left->text(), QStringLiteral("1914"));
    // The arrows sit inside the right end of their edit.
    QCOMPARE(updown->geometry().right(), left->geometry().right() - 2);
}

// The dialog shown beside a button is non-modal and closes when the application becomes inactive,
// without moving the clock even though the edit was changed.
void TestMoveDialog::losingTheForegroundClosesWithoutMoving()
{
    LanguageMoveHost host;
    host.s.popMoveCount = 3;
    QWidget clock;
    vp::MoveDialogLauncher launcher(host, &clock);
    launcher.showBesideButton(QRect(500, 500, 20, 20));
    QVERIFY(launcher.moveDialogShown());
    edit(launcher.dialog(), "move_edtLeft")->setText(QStringLiteral("700"));
    // Emits the application's state signal directly, so no real change of focus is needed.
    QMetaObject::invokeMethod(qApp, "applicationStateChanged",
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
    QVERIFY(!launcher.moveDialogShown());
    // The dialog is released after the event loop runs, so the check polls until it is gone.
    QTRY_COMPARE(launcher.dialog(), nullptr);
    QVERIFY(host.moves.isEmpty());
}

void TestMoveDialog::besideButtonPlacement_data()
{
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QPoint>("expected");
    // A 108×120 dialog goes right of the button at its top: x = 100 + 20 = 120.
    QTest::newRow("right of the button") << QRect(100, 200, 20, 16) << QPoint(120, 200);
    // Right of the button it would end at 1850 + 20 + 108 = 1978, past 1920. So it goes to the
    // left: 1850 − 108 = 1742.
    QTest::newRow("left of it near the right edge")
        << QRect(1850, 200, 20, 16) << QPoint(1742, 200);
    // Top-aligned it would end at 1000 + 120 = 1120, past 1080. So its bottom meets the button's
    // bottom: 1016 − 120 = 896.
    QTest::newRow("bottom-aligned near the bottom") << QRect(100, 1000, 20, 16) << QPoint(120, 896);
}

void TestMoveDialog::besideButtonPlacement()
{
    QFETCH(QRect, button);
    QFETCH(QPoint, expected);
    QCOMPARE(vp::besideButtonPosition(button, QSize(108, 120), QSize(1920, 1080)), expected);
}

void TestMoveDialog::modalDialogIsCentredOnTheClock_data()
{
    QTest::addColumn<QRect>("clock");
    QTest::addColumn<QPoint>("expected");
    // Centres the 108×120 dialog on the clock: 600 − 54 = 546 and 450 − 60 = 390.
    QTest::newRow("middle of the screen") << QRect(500, 400, 200, 100) << QPoint(546, 390);
    // The centred top, 42 − 60, would be negative and is clamped to 0; the left, 85 − 54 = 31,
    // stays.
    QTest::newRow("clock in the top-left corner") << QRect(0, 0, 170, 85) << QPoint(31, 0);
    // The centred place (1836, 1005) is pulled back inside the screen: 1920 − 108 = 1812 and 1080
    // − 120 = 960.
    QTest::newRow("clock at the bottom-right edge")
        << QRect(1860, 1050, 60, 30) << QPoint(1812, 960);
}

void TestMoveDialog::modalDialogIsCentredOnTheClock()
{
    QFETCH(QRect, clock);
    QFETCH(QPoint, expected);
    QCOMPARE(vp::centredOnClock(clock, QSize(108, 120), QRect(0, 0, 1920, 1080)), expected);
}

// Showing the dialog beside a button while it is already up reuses the same window and does not
// make a second one. OK then moves the clock and releases it.
void TestMoveDialog::buttonDialogIsOneInstanceWhileShown()
{
    LanguageMoveHost host;
    host.s.popMoveCount = 1;
    QWidget clock;
    vp::MoveDialogLauncher launcher(host, &clock);
    launcher.showBesideButton(QRect(100, 200, 20, 16));
    QPointer<vp::Tfrm_move> first = launcher.dialog();
    QVERIFY(first && first->isVisible() && !first->isModal());
    launcher.showBesideButton(QRect(300, 200, 20, 16));
    QCOMPARE(launcher.dialog(), first.data());
    QCOMPARE(clock.findChildren<vp::Tfrm_move *>().size(), 1);

    pressOk(first);
    // Mode 1 offered (0, 0), and OK moves the clock there unchanged.
    QCOMPARE(host.moves, QList<QPoint>{QPoint(0, 0)});
    QVERIFY(!launcher.moveDialogShown());
    QTRY_VERIFY(first.isNull()); // released once closed
}

void TestMoveDialog::captionFontAndStayOnTop_data()
{
    // Each row writes this text as the language file before the dialog is built; an empty row
    // writes no file.
    QTest::addColumn<QByteArray>("file"); // empty: no language file at all
    QTest::addColumn<QString>("caption");
    QTest::newRow("no language file") << QByteArray() << "Move";
    QTest::newRow("file without the key") << QByteArray("[ctrls]\r\nopen_caption=x\r\n") << "Move";
    QTest::newRow("file with the key")
        << QByteArray("[ctrls]\r\nmove_caption=Verschieben\r\n") << "Verschieben";
    // A key present with an empty value gives an empty title rather than the fallback "Move".
    QTest::newRow("key present but empty") << QByteArray("[ctrls]\r\nmove_caption=\r\n") << "";
}

void TestMoveDialog::captionFontAndStayOnTop()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, caption);
    QTemporaryDir dir;
    LanguageMoveHost host;
    host.paths = vp::DataPaths(dir.path());
    host.s.langFileName = dir.filePath(QStringLiteral("mine.str"));
    if (!file.isEmpty()) {
        QFile f(host.s.langFileName);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    // Font height −11 at logical DPI 120 becomes −13 in the dialog, and the font's pixel size is
    // its magnitude, 13.
    host.lang.langFontHeight1 = -11;
    host.screens.logicalDpi = 120;
    // Setting this flag is what makes the dialog stay on top.
    host.s.frmTopCheck = 1;
    vp::MoveMemory memory;
    vp::Tfrm_move d(host, memory);
    QCOMPARE(d.dialogFontHeight(), -13);
    d.show();
    QCOMPARE(d.windowTitle(), caption);
    QCOMPARE(d.font().pixelSize(), 13);
    QVERIFY(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A tool window's frame with a close box and nothing else.
    QCOMPARE(vp::borderIcons(&d), vp::BorderIcons::CloseOnly);
    QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(d.isVisible());
    if (file.isEmpty()) // the missing file was replaced by the fallback
        QCOMPARE(QFileInfo(host.s.langFileName).fileName(), QStringLiteral("lang_vp_english.str"));
    for (const char *name : {"move_lblLeft", "move_edtLeft", "move_updwLeft", "move_lblTop",
                             "move_edtTop", "move_updwTop", "move_btnOk", "imgRate"})
        QVERIFY2(d.findChild<QWidget *>(QLatin1String(name)), name);
    // Allows five characters, enough for "99999" or a sign and four digits.
    QCOMPARE(edit(&d, "move_edtLeft")->maxLength(), 5);
}

QTEST_MAIN(TestMoveDialog)
#include "tst_movedialog.moc"
