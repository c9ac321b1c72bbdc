// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's other-settings page: OK stores back what the user did
// not touch (disabled controls and places on other monitors included),
// numbers are brought into range when editing finishes, the time-offset
// preview carries as the clock does, the clock's transparency is tried live
// and taken back without OK, and the lock state follows the move kind.
#include "dialogs/UpDown.h"
#include "fakes/FakeClock.h"
#include "fakes/RecordingOptionsHost.h"
#include "lang/LanguageTexts.h"
#include "options/NumberEdit.h"
#include "options/OtherSettingsPage.h"
#include "options/TimeOffsetPreview.h"
#include "options/WindowSettingsHost.h"
#include "platform/SystemClock.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

using namespace vp;

// Registers ClockSettings with the meta-type system so it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(vp::ClockSettings)

namespace {

// The clock stands still at this time unless a test moves it.
const QDate kToday(2026, 3, 1);
// The preview tests read this time back, e.g. "Now:  23h 10m 20s", so changing it changes their
// expected texts.
const QDateTime kNow(kToday, QTime(23, 10, 20));

// Stands in for the window: every action is logged as a string in calls, in order, and every
// answer comes from a public field that the tests set.
class RecordingWindowHost : public WindowSettingsHost {
public:
    ScreenLayout screenLayout() const override { return layout; }
    // The 200 width is the clock width that the place-limit rows assume.
    QSize clockSize() const override { return {200, 100}; }
    void previewMainTransparency(int opacity) override
    {
        calls << QStringLiteral("preview %1").arg(opacity);
    }
    void endTransparencyPreview() override { calls << QStringLiteral("end"); }
    bool desktopNotificationsMissing() const override { return notificationsMissing; }
    void checkDesktopNotifications() override { calls << QStringLiteral("check notifications"); }
    // Keeps the previous settings it is given. When watched is set, it also keeps a copy of what
    // the page has stored by this moment, so a test can check the order of storing and telling.
    void applyWindowSettings(const ClockSettings &previous) override
    {
        calls << QStringLiteral("apply");
        before = previous;
        if (watched)
            atApply = *watched;
    }

    ScreenLayout layout;
    bool notificationsMissing = false;
    QStringList calls;
    ClockSettings before;
    const ClockSettings *watched = nullptr; // what the settings held when the window was told
    ClockSettings atApply;
};

// Two monitors side by side, the second one left of the primary.
ScreenLayout twoScreens()
{
    // The desktop spans x from -1280 to 1920, so the left monitor starts at -1280 and the right
    // edge lies at 1920.
    ScreenLayout l;
    l.monitorCount = 2;
    l.virtualDesktop = QRect(-1280, 0, 3200, 1080);
    return l;
}

// Builds a page inside a plain window plus a second line edit; moving focus to that edit is how
// tests finish editing a number field.
struct Rig {
    RecordingWindowHost host;
    FakeClock clock{kNow, 0};
    LanguageTexts texts;
    // Declared after host, clock and texts, so it is destroyed first and deletes the page, its
    // child, while those are still alive.
    QWidget window;
    OtherSettingsPage *page;
    QLineEdit *other;

    explicit Rig(const ScreenLayout &layout = {})
    {
        host.layout = layout;
        // Only the time-offset preview titles and units are set; the expected preview texts below
        // are built from them.
        texts.langOptDifferenceTitleNow = QStringLiteral("Now:");
        texts.langOptDifferenceTitleRev = QStringLiteral("Rev:");
        texts.langOptDifferenceHour = QStringLiteral("h");
        texts.langOptDifferenceMinute = QStringLiteral("m");
        texts.langOptDifferenceSecond = QStringLiteral("s");
        page = new OtherSettingsPage(host, clock, texts, &window);
        other = new QLineEdit(&window);
    }
    void show()
    {
        // The extra edit sits at y 820, below the 800-high page, so it is never covered by the
        // page's controls.
        window.resize(1000, 900);
        page->resize(1000, 800);
        other->move(0, 820);
        window.show();
        // Waits for exposure so that keyboard focus and typed keys actually reach the controls.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    template <typename W> W *find(const QString &name) const
    {
        W *w = page->findChild<W *>(name);
        // Aborts the run on a misspelt or missing name rather than letting the test dereference
        // null.
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    NumberEdit *edit(const QString &name) const { return find<NumberEdit>(name); }
    QCheckBox *box(const QString &name) const { return find<QCheckBox>(name); }
    QSlider *slider(const QString &name) const { return find<QSlider>(name); }
    // Types into an edit key by key, then moves the focus away.
    void type(NumberEdit *e, const QString &text)
    {
        e->lineEdit()->setFocus();
        // Select-all and Backspace clear the loaded value. keyClicks then sends one key per
        // character, so the edit sees each partial text, such as "-" on its own.
        e->lineEdit()->selectAll();
        QTest::keyClick(e->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(e->lineEdit(), text);
    }
};

// Settings far from the defaults, with every box off so that its controls
// are disabled while they hold stored values.
ClockSettings unusual()
{
    ClockSettings s;
    // Mode 2 leaves the place edits disabled, so the 1700, 900 place is held without being
    // editable.
    s.popMoveCount = 2;
    s.popMoveLeft = 1700;
    s.popMoveTop = 900;
    s.soundTillSecond = 120;
    s.otherTillSecond = 7;
    s.countDrawPos = 3;
    s.timeDiffeHr = -5;
    s.timeDiffeMn = 30;
    s.timeDiffeSd = -59;
    s.tmrLimitOpenHr1 = 22;
    s.tmrLimitOpenMn1 = 15;
    s.tmrLimitEndHr1 = 5;
    s.tmrLimitEndMn1 = 45;
    s.tmrLimitOpenHr2 = 1;
    s.tmrLimitEndMn2 = 59;
    s.transMainCount = 128;
    s.transOptCount = 16;
    s.transOpenCount = 200;
    s.transMsgCount = 64;
    s.sleepMinute = 0;
    s.titleChange = 0;
    s.colonFrash = 0;
    return s;
}

ClockSettings allOn()
{
    ClockSettings s = unusual();
    // Mode 4 is the mode whose place edits are enabled; choosing the fifth move button stores it.
    s.popMoveCount = 4;
    s.soundTillCheck = s.otherTillCheck = s.timeDiffeCheck = 1;
    s.tmrLimitCheck1 = s.tmrLimitCheck2 = 1;
    s.transMainCheck = s.transOptCheck = s.transOpenCheck = s.transMsgCheck = 1;
    s.sleepCheck = s.cursorEscape = s.titleChange = s.miniTasktray = 1;
    s.frmMoveWindow = 1;
    // A lock value of 2 with system move on matches the lock rule tested in
    // lockStateFollowsTheMoveKind.
    s.frmMoveCheck = 2;
    s.vpSaveLimit = s.taskbarPos = s.hourHalf = s.colonFrash = s.listColumn = 1;
    s.messagePos = s.handsSmooth = s.frmTopCheck = 1;
    s.desktopNotify = 1;
    return s;
}

} // namespace

class TestOtherSettingsPage : public QObject {
    Q_OBJECT

private slots:
    void okStoresBackWhatTheUserDidNotTouch_data();
    void okStoresBackWhatTheUserDidNotTouch();
    void placeLimitsSpanTheWholeDesktop_data();
    void placeLimitsSpanTheWholeDesktop();
    void numbersAreClampedWhenEditingFinishes_data();
    void numbersAreClampedWhenEditingFinishes();
    void offsetCarries_data();
    void offsetCarries();
    void previewShowsBothTimesWhileTheOffsetIsOn();
    void previewLeavesUnfinishedTypingAlone();
    void boxesEnableTheirControls();
    void moveModeEnablesThePlaceButKeepsIt();
    void transparencyIsTriedLiveAndTakenBackWithoutOk();
    void okStoresEveryControlThenTellsTheWindow();
    void lockStateFollowsTheMoveKind_data();
    void lockStateFollowsTheMoveKind();
    void valuesSurviveSwitchingPages();
    void tabOrderFollowsTheDesign();
    void missingNotificationServiceIsShownWhileAskedFor();
};

void TestOtherSettingsPage::okStoresBackWhatTheUserDidNotTouch_data()
{
    // Each row is loaded, shown and applied with no user action; apply must hand back exactly what
    // was loaded.
    QTest::addColumn<ClockSettings>("stored");
    QTest::addColumn<ScreenLayout>("layout");
    QTest::newRow("defaults") << ClockSettings() << ScreenLayout();
    QTest::newRow("boxes off, values set") << unusual() << ScreenLayout();
    QTest::newRow("all on") << allOn() << ScreenLayout();
    ClockSettings beyond = allOn();
    // 2500 is past the 1915 right limit seen in the place rows below, yet an untouched value must
    // still come back as stored.
    beyond.popMoveLeft = 2500;
    beyond.popMoveTop = 1300;
    QTest::newRow("place beyond the primary screen") << beyond << ScreenLayout();
    ClockSettings leftMonitor = unusual();
    leftMonitor.popMoveLeft = -1280;
    QTest::newRow("place on a monitor left of the primary") << leftMonitor << twoScreens();
    // The same -1280 place with one screen, where no left monitor exists; the untouched value is
    // still kept.
    QTest::newRow("place left of a single screen") << leftMonitor << ScreenLayout();
}

void TestOtherSettingsPage::okStoresBackWhatTheUserDidNotTouch()
{
    QFETCH(ClockSettings, stored);
    QFETCH(ScreenLayout, layout);
    Rig rig(layout);
    rig.page->load(stored);
    rig.show();
    ClockSettings after = stored;
    // apply writes into a copy of stored, so any field it changes shows up in the comparison.
    rig.page->apply(after);
    QCOMPARE(after, stored);
    // Loading and applying without edits previews nothing and tells the window once.
    QCOMPARE(rig.host.calls, QStringList{"apply"});
}

void TestOtherSettingsPage::placeLimitsSpanTheWholeDesktop_data()
{
    QTest::addColumn<ScreenLayout>("layout");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("finished");

    // The clock is 200 wide; the move dialog keeps 5 pixels of it on the desktop.
    QTest::newRow("second monitor") << twoScreens() << "1800"
                                    << "1800";
    QTest::newRow("left monitor") << twoScreens() << "-1000"
                                  << "-1000";
    // -2000 finishes as -1280, the left edge of the whole desktop rather than of the primary
    // screen.
    QTest::newRow("past the left") << twoScreens() << "-2000"
                                   << "-1280";
    // 5000 finishes as 1915, which is the desktop's right edge at 1920 less the 5 pixels kept
    // visible.
    QTest::newRow("past the right") << twoScreens() << "5000"
                                    << "1915";
    QTest::newRow("one screen, past the right") << ScreenLayout() << "5000"
                                                << "1915";
    // 1720 is kept on one screen as well, so that position lies inside the allowed range.
    QTest::newRow("one screen, at the design's limit") << ScreenLayout() << "1720"
                                                       << "1720";
}

void TestOtherSettingsPage::placeLimitsSpanTheWholeDesktop()
{
    QFETCH(ScreenLayout, layout);
    QFETCH(QString, typed);
    QFETCH(QString, finished);
    Rig rig(layout);
    ClockSettings s;
    // Mode 4 enables the Left edit; in other modes it would not take keys.
    s.popMoveCount = 4;
    s.popMoveLeft = 100;
    rig.page->load(s);
    rig.show();
    NumberEdit *left = rig.edit(QStringLiteral("cus_edtLeft"));
    rig.type(left, typed);
    // Before focus leaves, an out-of-range text stays exactly as typed.
    QCOMPARE(left->text(), typed);
    // Focus leaving the edit is what brings the text into range.
    rig.other->setFocus();
    QCOMPARE(left->text(), finished);
    rig.page->apply(s);
    // apply stores the clamped number, not the typed one.
    QCOMPARE(s.popMoveLeft, finished.toInt());
}

void TestOtherSettingsPage::numbersAreClampedWhenEditingFinishes_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("finished");

    QTest::newRow("offset -5") << "cus_edtTimeHr"
                               << "-5"
                               << "-5";
    // A lone minus is accepted while typing and becomes the range's low end, -23, when editing
    // finishes.
    QTest::newRow("offset minus alone") << "cus_edtTimeHr"
                                        << "-"
                                        << "-23";
    // Hour offsets run from -23 to 23, and minute offsets from -59 to 59.
    QTest::newRow("offset 30 h") << "cus_edtTimeHr"
                                 << "30"
                                 << "23";
    QTest::newRow("offset -75 min") << "cus_edtTimeMn"
                                    << "-75"
                                    << "-59";
    QTest::newRow("offset 45 s") << "cus_edtTimeSd"
                                 << "45"
                                 << "45";
    // The media time has a floor of 1, while the sleep time below accepts 0.
    QTest::newRow("media 0 s") << "cus_edtSound"
                               << "0"
                               << "1";
    QTest::newRow("media 50 s") << "cus_edtSound"
                                << "50"
                                << "50";
    QTest::newRow("other 9999 s") << "cus_edtOther"
                                  << "9999"
                                  << "9999";
    QTest::newRow("sleep 0 min") << "cus_edtSleep"
                                 << "0"
                                 << "0";
    // Time-window hours stop at 23 and minutes at 59.
    QTest::newRow("window start 24 h") << "cus_edtOpenHr1"
                                       << "24"
                                       << "23";
    QTest::newRow("window end 60 min") << "cus_edtEndMn2"
                                       << "60"
                                       << "59";
}

void TestOtherSettingsPage::numbersAreClampedWhenEditingFinishes()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, finished);
    Rig rig;
    // allOn checks every box, so each edit under test is enabled.
    rig.page->load(allOn());
    rig.show();
    NumberEdit *e = rig.edit(edit);
    QVERIFY(e->isEnabled());
    e->lineEdit()->setFocus();
    e->lineEdit()->selectAll();
    QTest::keyClick(e->lineEdit(), Qt::Key_Backspace);
    // After every key the text must still be a prefix of typed, so the edit neither rejects a
    // partial entry nor rewrites it while focus stays.
    for (const QChar c : typed) {
        QTest::keyClicks(e->lineEdit(), QString(c));
        QVERIFY2(typed.startsWith(e->text()), qPrintable(e->text()));
    }
    rig.other->setFocus();
    QCOMPARE(e->text(), finished);
}

void TestOtherSettingsPage::offsetCarries_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QTime>("shown");

    // Worked through: 20+45 = 65 s gives 05 and carries 1; 10-30+1 = -19 min gives 41 and borrows
    // 1; 23+1-1 = 23 h, so 23:41:05.
    QTest::newRow("seconds carry, minutes borrow")
        << QTime(23, 10, 20) << 1 << -30 << 45 << QTime(23, 41, 5);
    QTest::newRow("past midnight") << QTime(23, 50, 0) << 1 << 0 << 0 << QTime(0, 50, 0);
    // 00:00:00 minus 23:59:59 wraps to 00:00:01; only the time of day is shown.
    QTest::newRow("all borrow") << QTime(0, 0, 0) << -23 << -59 << -59 << QTime(0, 0, 1);
    // 23:59:59 plus 23:59:59 is 47:59:58, shown as 23:59:58.
    QTest::newRow("all carry") << QTime(23, 59, 59) << 23 << 59 << 59 << QTime(23, 59, 58);
    QTest::newRow("seconds borrow") << QTime(12, 0, 30) << 0 << 0 << -45 << QTime(11, 59, 45);
    QTest::newRow("before midnight") << QTime(0, 30, 0) << -1 << 0 << 0 << QTime(23, 30, 0);
}

void TestOtherSettingsPage::offsetCarries()
{
    QFETCH(QTime, now);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(QTime, shown);
    // offsetReading works on a bare hour, minute and second reading plus the three signed offsets,
    // with no page or clock involved.
    const ClockReading r =
        offsetReading({now.hour(), now.minute(), now.second()}, hours, minutes, seconds);
    QCOMPARE(QTime(r.hour, r.minute, r.second), shown);
}

void TestOtherSettingsPage::previewShowsBothTimesWhileTheOffsetIsOn()
{
    Rig rig;
    rig.page->load(ClockSettings());
    QCOMPARE(rig.page->timeNowText(), QStringLiteral("Now:"));
    QCOMPARE(rig.page->timeRevisedText(), QStringLiteral("Rev:"));

    // Values are set while the box is off, so the refresh below must still show titles only.
    rig.edit(QStringLiteral("cus_edtTimeHr"))->setValue(1);
    rig.edit(QStringLiteral("cus_edtTimeMn"))->setValue(-30);
    rig.edit(QStringLiteral("cus_edtTimeSd"))->setValue(45);
    rig.page->refreshTimeOffset();
    QCOMPARE(rig.page->timeRevisedText(), QStringLiteral("Rev:")); // off: titles only

    // Clicking the box updates both texts at once without a refresh call. Hours are unpadded,
    // minutes and seconds have two digits, and two spaces follow the title.
    rig.box(QStringLiteral("cus_chkTime"))->click();
    QCOMPARE(rig.page->timeNowText(), QStringLiteral("Now:  23h 10m 20s"));
    QCOMPARE(rig.page->timeRevisedText(), QStringLiteral("Rev:  23h 41m 05s"));

    // 23:50:00 plus one hour shows as 0h, the wrap past midnight.
    rig.clock.set(QDateTime(kToday, QTime(23, 50, 0)));
    rig.edit(QStringLiteral("cus_edtTimeMn"))->setValue(0);
    rig.edit(QStringLiteral("cus_edtTimeSd"))->setValue(0);
    rig.page->refreshTimeOffset();
    QCOMPARE(rig.page->timeRevisedText(), QStringLiteral("Rev:  0h 50m 00s"));

    // Turning the box off drops the times and leaves the titles.
    rig.box(QStringLiteral("cus_chkTime"))->click();
    QCOMPARE(rig.page->timeNowText(), QStringLiteral("Now:"));
    QCOMPARE(rig.page->timeRevisedText(), QStringLiteral("Rev:"));
}

void TestOtherSettingsPage::previewLeavesUnfinishedTypingAlone()
{
    Rig rig;
    ClockSettings s;
    s.timeDiffeCheck = 1;
    rig.page->load(s);
    rig.show();
    NumberEdit *hours = rig.edit(QStringLiteral("cus_edtTimeHr"));
    rig.type(hours, QStringLiteral("-"));
    // A refresh while the text is only "-" must not replace it with a number.
    rig.page->refreshTimeOffset(); // the dialog's half-second timer
    QCOMPARE(hours->text(), QStringLiteral("-"));
    QTest::keyClicks(hours->lineEdit(), QStringLiteral("5"));
    rig.page->refreshTimeOffset();
    QCOMPARE(hours->text(), QStringLiteral("-5"));
    // 23:10:20 minus 5 h is 18:10:20, so the preview already uses -5 while focus is still in the
    // edit.
    QCOMPARE(rig.page->timeRevisedText(), QStringLiteral("Rev:  18h 10m 20s"));
    rig.other->setFocus();
    // Focus left the edit before apply, so -5 is the finished value that gets stored.
    rig.page->apply(s);
    QCOMPARE(s.timeDiffeHr, -5);
}

void TestOtherSettingsPage::boxesEnableTheirControls()
{
    Rig rig;
    rig.page->load(unusual());
    // Each box is paired with the controls it enables; each slider comes with the label that shows
    // its value.
    const std::pair<const char *, QStringList> rows[] = {
        {"cus_chkSound", {"cus_edtSound"}},
        {"cus_chkOther", {"cus_edtOther"}},
        {"cus_chkSleep", {"cus_edtSleep"}},
        {"cus_chkTime", {"cus_edtTimeHr", "cus_edtTimeMn", "cus_edtTimeSd"}},
        {"cus_chkLimit1", {"cus_edtOpenHr1", "cus_edtOpenMn1", "cus_edtEndHr1", "cus_edtEndMn1"}},
        {"cus_chkLimit2", {"cus_edtOpenHr2", "cus_edtOpenMn2", "cus_edtEndHr2", "cus_edtEndMn2"}},
        {"cus_chkTransMain", {"cus_scrTransMain", "cus_lblTransMain"}},
        {"cus_chkTransOpt", {"cus_scrTransOpt", "cus_lblTransOpt"}},
        {"cus_chkTransOpen", {"cus_scrTransOpen", "cus_lblTransOpen"}},
        {"cus_chkTransMsg", {"cus_scrTransMsg", "cus_lblTransMsg"}}};
    for (const auto &[box, controls] : rows) {
        QCheckBox *b = rig.box(QLatin1String(box));
        // Off, on, off: enabling is checked both ways, starting from the unchecked state that
        // unusual() loads.
        for (bool on : {false, true, false}) {
            if (b->isChecked() != on)
                b->click();
            for (const QString &name : controls)
                QVERIFY2(rig.find<QWidget>(name)->isEnabled() == on, qPrintable(name));
        }
    }
    // A disabled slider shows its stored value, and its label with it.
    QCOMPARE(rig.slider(QStringLiteral("cus_scrTransMain"))->value(), 128);
    QCOMPARE(rig.find<QLabel>(QStringLiteral("cus_lblTransMain"))->text(), QStringLiteral("128"));
    // The slider value is stored even though its box is off.
    ClockSettings after = unusual();
    rig.page->apply(after);
    QCOMPARE(after.transMainCount, 128);
    QCOMPARE(after.transMainCheck, 0);
}

void TestOtherSettingsPage::moveModeEnablesThePlaceButKeepsIt()
{
    Rig rig;
    rig.page->load(unusual()); // mode 2, place 1700, 900
    NumberEdit *left = rig.edit(QStringLiteral("cus_edtLeft"));
    QVERIFY(!left->isEnabled());
    // The fifth move button enables Left, Top and Top's label together.
    rig.find<QRadioButton>(QStringLiteral("cus_rdoMove5"))->click();
    QVERIFY(left->isEnabled());
    QVERIFY(rig.edit(QStringLiteral("cus_edtTop"))->isEnabled());
    QVERIFY(rig.find<QLabel>(QStringLiteral("cus_lblTop"))->isEnabled());
    // The value typed while the edit is enabled is kept after the second button disables it again,
    // and it is stored with mode 1.
    left->setValue(300);
    rig.find<QRadioButton>(QStringLiteral("cus_rdoMove2"))->click();
    QVERIFY(!left->isEnabled());
    ClockSettings s;
    rig.page->apply(s);
    QCOMPARE(s.popMoveCount, 1);
    QCOMPARE(s.popMoveLeft, 300);
    // Top keeps the 900 loaded from unusual().
    QCOMPARE(s.popMoveTop, 900);
}

void TestOtherSettingsPage::transparencyIsTriedLiveAndTakenBackWithoutOk()
{
    // One pass closes without OK and one closes after OK; each pass builds its own host so their
    // logs stay apart.
    for (bool ok : {false, true}) {
        RecordingWindowHost host;
        FakeClock clock{kNow, 0};
        LanguageTexts texts;
        // The page has no parent: the unique_ptr owns it, and reset plays the part of the dialog
        // closing.
        auto page = std::make_unique<OtherSettingsPage>(host, clock, texts);
        ClockSettings s = unusual(); // clock opaque, stored count 128
        page->load(s);
        // Loading alone previews nothing.
        QVERIFY(host.calls.isEmpty());

        auto *box = page->findChild<QCheckBox *>(QStringLiteral("cus_chkTransMain"));
        auto *slider = page->findChild<QSlider *>(QStringLiteral("cus_scrTransMain"));
        box->click();
        slider->setValue(64);
        box->click();
        page->findChild<QSlider *>(QStringLiteral("cus_scrTransOpt"))->setValue(100);
        box->click();
        // Box on previews the stored 128, the slider previews 64, box off previews 255 (opaque),
        // the options slider previews nothing, and box on again returns to 64.
        QCOMPARE(host.calls,
                 (QStringList{"preview 128", "preview 64", "preview 255", "preview 64"}));

        if (ok) {
            page->apply(s);
            QCOMPARE(s.transMainCheck, 1);
            QCOMPARE(s.transMainCount, 64);
        }
        page.reset(); // the dialog closes
        // After OK, closing sends no end and the last call stays apply; without OK, closing ends
        // the preview once.
        QCOMPARE(host.calls.last(), ok ? QStringLiteral("apply") : QStringLiteral("end"));
        QCOMPARE(host.calls.count(QStringLiteral("end")), ok ? 0 : 1);
    }
}

void TestOtherSettingsPage::okStoresEveryControlThenTellsTheWindow()
{
    Rig rig;
    const ClockSettings stored = unusual();
    ClockSettings s = stored;
    // The host copies s at the moment it is told, which shows that nothing is stored after that.
    rig.host.watched = &s;
    rig.page->load(s);
    // unusual() has every box off, so one click each turns all of them on.
    for (const char *name :
         {"cus_chkSound",    "cus_chkOther",     "cus_chkTime",     "cus_chkLimit1",
          "cus_chkLimit2",   "cus_chkTransMain", "cus_chkTransOpt", "cus_chkTransOpen",
          "cus_chkTransMsg", "cus_chkSleep",     "cus_chkEscape",   "cus_chkTitle",
          "cus_chkTasktray", "cus_chkMove",      "cus_chkSave",     "cus_chkTaskbar",
          "cus_chkHalf",     "cus_chkColon",     "cus_chkColumn",   "cus_chkMessage",
          "cus_chkSmooth",   "cus_chkTop",       "cus_chkNotify"})
        rig.box(QLatin1String(name))->click();
    rig.find<QRadioButton>(QStringLiteral("cus_rdoMove5"))->click();
    // The L draw button stores draw position 0.
    rig.find<QRadioButton>(QStringLiteral("cus_rdoDrawL"))->click();
    rig.page->apply(s);

    ClockSettings expected = stored;
    // Mode 4 comes from the fifth move button.
    expected.popMoveCount = 4;
    expected.countDrawPos = 0;
    expected.soundTillCheck = expected.otherTillCheck = expected.timeDiffeCheck = 1;
    expected.tmrLimitCheck1 = expected.tmrLimitCheck2 = 1;
    expected.transMainCheck = expected.transOptCheck = 1;
    expected.transOpenCheck = expected.transMsgCheck = 1;
    expected.sleepCheck = expected.cursorEscape = 1;
    expected.titleChange = 1; // stored 0
    expected.miniTasktray = expected.frmMoveWindow = 1;
    expected.frmMoveCheck = 2;
    expected.vpSaveLimit = expected.taskbarPos = expected.hourHalf = 1;
    expected.colonFrash = 1; // stored 0
    expected.listColumn = expected.messagePos = expected.handsSmooth = 1;
    expected.frmTopCheck = 1;
    expected.desktopNotify = 1;
    // Everything else, including the values behind disabled controls, stays as unusual() set it.
    QCOMPARE(s, expected);
    // The window is told once, after everything is stored, with the old values.
    QCOMPARE(rig.host.calls.filter(QStringLiteral("apply")).size(), 1);
    QCOMPARE(rig.host.calls.last(), QStringLiteral("apply"));
    // The snapshot taken at the call already matches, so every control was stored before the
    // window was told.
    QCOMPARE(rig.host.atApply, expected);
    QCOMPARE(rig.host.before, stored);
}

void TestOtherSettingsPage::lockStateFollowsTheMoveKind_data()
{
    QTest::addColumn<int>("lock");       // frmMoveCheck before
    QTest::addColumn<int>("moveWindow"); // frmMoveWindow before
    QTest::addColumn<bool>("systemMove");
    QTest::addColumn<int>("expected");

    // A lock of 0 stays 0 whichever way the box is set.
    QTest::newRow("locked, system move on") << 0 << 0 << true << 0;
    QTest::newRow("locked, system move off") << 0 << 1 << false << 0;
    // Going from own drag (1) to system move makes the lock 2, and going back from 2 to own drag
    // makes it 1.
    QTest::newRow("own drag to system move") << 1 << 0 << true << 2;
    QTest::newRow("system move to own drag") << 2 << 1 << false << 1;
    QTest::newRow("own drag unchanged") << 1 << 0 << false << 1;
    QTest::newRow("system move unchanged") << 2 << 1 << true << 2;
}

void TestOtherSettingsPage::lockStateFollowsTheMoveKind()
{
    QFETCH(int, lock);
    QFETCH(int, moveWindow);
    QFETCH(bool, systemMove);
    QFETCH(int, expected);
    Rig rig;
    ClockSettings s;
    s.frmMoveCheck = lock;
    s.frmMoveWindow = moveWindow;
    rig.page->load(s);
    QCheckBox *box = rig.box(QStringLiteral("cus_chkMove"));
    // Clicks only when the loaded state differs, so the wanted box state is reached from either
    // start.
    if (box->isChecked() != systemMove)
        box->click();
    rig.page->apply(s);
    // frmMoveWindow follows the box directly: 1 when on, 0 when off.
    QCOMPARE(s.frmMoveWindow, systemMove ? 1 : 0);
    QCOMPARE(s.frmMoveCheck, expected);
}

void TestOtherSettingsPage::valuesSurviveSwitchingPages()
{
    Rig rig;
    rig.page->load(allOn());
    rig.show();
    NumberEdit *sleep = rig.edit(QStringLiteral("cus_edtSleep"));
    // The typed 45 and the moved slider must survive the page being hidden and shown again, as
    // when the dialog switches pages.
    rig.type(sleep, QStringLiteral("45"));
    rig.slider(QStringLiteral("cus_scrTransMsg"))->setValue(99);
    rig.page->hide();
    rig.page->show();
    QCOMPARE(sleep->text(), QStringLiteral("45"));
    ClockSettings s;
    rig.page->apply(s);
    QCOMPARE(s.sleepMinute, 45);
    QCOMPARE(s.transMsgCount, 99);
}

void TestOtherSettingsPage::tabOrderFollowsTheDesign()
{
    Rig rig;
    rig.page->load(allOn());
    rig.show();
    // Only a sample of controls, listed in their intended order; the check below wants them in
    // this relative order, not next to each other.
    const QStringList design = {
        "cus_rdoMove1",     "cus_edtLeft",     "cus_edtTop",    "cus_chkSound",  "cus_edtSound",
        "cus_chkOther",     "cus_edtOther",    "cus_rdoDrawL",  "cus_chkTime",   "cus_edtTimeHr",
        "cus_edtTimeSd",    "cus_chkLimit1",   "cus_edtEndMn1", "cus_chkLimit2", "cus_chkTransMain",
        "cus_scrTransMain", "cus_chkTransMsg", "cus_chkSleep",  "cus_edtSleep",  "cus_chkMove",
        "cus_chkSmooth",    "cus_chkTop",      "cus_chkNotify"};
    // Where each named control (or the edit inside a number field) comes in
    // the focus chain.
    QStringList chain;
    // Walks the whole focus chain from the page round to the page again, which also passes through
    // the window and the extra edit.
    QWidget *w = rig.page;
    do {
        w = w->nextInFocusChain();
        QString name = w->objectName();
        // An unnamed widget, such as the line edit inside a NumberEdit, is counted under its
        // parent's name.
        if (name.isEmpty() && w->parentWidget())
            name = w->parentWidget()->objectName();
        // Repeats in a row collapse, so a number field and its inner edit count once.
        if (!name.isEmpty() && (chain.isEmpty() || chain.last() != name))
            chain << name;
    } while (w != rig.page);
    int at = -1;
    for (const QString &name : design) {
        // Searching after the previous match means each name must come later in the chain; a miss
        // gives -1 and fails as well.
        const int found = chain.indexOf(name, at + 1);
        QVERIFY2(found > at, qPrintable(name));
        at = found;
    }
}

// Turning the desktop notifications on asks the clock at once whether a
// service answers; while the box is on and none does, the page says so, and
// follows the clock's answer as it comes while the dialog is open.
void TestOtherSettingsPage::missingNotificationServiceIsShownWhileAskedFor()
{
    Rig rig;
    // Only passed to tick below.
    vptest::RecordingOptionsHost options;
    rig.page->load(ClockSettings());
    rig.show();
    QLabel *told = rig.find<QLabel>(QStringLiteral("cus_lblNotify"));
    QCheckBox *box = rig.box(QStringLiteral("cus_chkNotify"));
    // The label stays hidden while the box is off.
    QVERIFY(!told->isVisible());
    box->click();
    QCOMPARE(rig.host.calls, QStringList{"check notifications"});
    // The host reported nothing missing at the time of the click.
    QVERIFY(!told->isVisible());
    rig.host.notificationsMissing = true; // the answer comes later
    // tick reads the host's answer again and shows the label.
    rig.page->tick(options);
    QVERIFY(told->isVisible());
    box->click();
    QVERIFY(!told->isVisible());
    // Only the one check from turning the box on has been asked for.
    QCOMPARE(rig.host.calls.size(), 1); // turning it off asks nothing

    // Opened again with the option stored on: said at once, nothing asked.
    Rig again;
    // Set before loading, so the label can show as soon as the page opens with the option on.
    again.host.notificationsMissing = true;
    again.page->load(allOn());
    again.show();
    QVERIFY(again.find<QLabel>(QStringLiteral("cus_lblNotify"))->isVisible());
    // No check is asked for when the option is merely loaded on.
    QVERIFY(again.host.calls.isEmpty());
}

QTEST_MAIN(TestOtherSettingsPage)
#include "tst_othersettingspage.moc"
