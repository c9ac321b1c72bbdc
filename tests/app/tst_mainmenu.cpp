// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "FakeMenuHost.h"
#include "TestSupport.h"
#include "app/ClockHosts.h"
#include "app/CountdownRecord.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/MenuIcons.h"
#include "app/SkinFace.h"
#include "dialogs/MessageWindow.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDesktopServices.h"
#include "fakes/FakeScreenMetrics.h"
#include "lang/LanguageFile.h"
#include "settings/DataPaths.h"
#include "skin/DefaultSkin.h"
#include "skin/Skin.h"
#include "skin/SkinFileFormat.h"
#include "skin/SkinFileReader.h"
#include "timers/TimerEngine.h"
#include "timers/TimerKind.h"

using vp::CountdownState;
using vptest::FakeMenuHost;

// Registers CountdownState so it can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(vp::CountdownState)

namespace {

// findChildren searches recursively, so this also finds actions inside submenus. It returns the
// first action with that object name, or nullptr if there is none.
QAction *item(const vp::MainMenu &m, const char *name)
{
    const auto all = m.menu()->findChildren<QAction *>(QLatin1String(name));
    return all.isEmpty() ? nullptr : all.first();
}

QMenu *submenu(const vp::MainMenu &m, const char *name)
{
    // Recursive like item(). Callers dereference the result unchecked, so a missing name crashes
    // the test instead of failing it.
    return m.menu()->findChild<QMenu *>(QLatin1String(name));
}

// The picture an item shows, compared with the menu image of that index.
bool showsImage(const QAction *a, int index)
{
    // The shown icon is rendered at 16 x 16 and converted to the expected image's format, so
    // QImage equality compares pixels, not formats. A file that fails to load yields a null image
    // and always gives false, so a missing picture cannot match an empty icon.
    const QImage expected(vp::menuImagePath(index));
    const QImage shown = a->icon().pixmap(16, 16).toImage().convertToFormat(expected.format());
    return !expected.isNull() && shown == expected;
}

// Separators are skipped, so the result lists only the item texts, in menu order.
QStringList captions(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}

} // namespace

namespace {

// The real clock on a temporary folder with fake services, for the tests
// that need the menu and the skin's buttons on one engine.
struct ClockRig {
    // A point inside the 16 x 16 StartPause button that startPauseSkin places at (10, 60).
    static constexpr QPoint kStartPause{15, 65};
    QTemporaryDir dir;
    vp::FakeClock clock{QDateTime(QDate(2026, 11, 5), QTime(14, 3, 9, 0)), 7'200'000};
    vp::FakeScreenMetrics screens{vptest::oneScreen()};
    vp::FakeDesktopServices fakes;
    std::unique_ptr<vp::Tfrm_main> window;

    // Builds the real window on the temporary folder. terminate and reportError do nothing, so a
    // failure neither ends the run nor opens a box. The ticks are stopped, so each test drives
    // wakes itself through wake().
    vp::Tfrm_main &start()
    {
        vp::ClockEnvironment env(clock, screens, vp::DataPaths(dir.path()), fakes.services());
        env.terminate = [] {};
        env.reportError = [](const QString &) {};
        window = std::make_unique<vp::Tfrm_main>(env, std::make_unique<vp::SkinFace>());
        window->ticks().stop();
        return *window;
    }
    // The built-in skin with a 16 x 16 StartPause button at (10, 60).
    QString startPauseSkin()
    {
        vp::Skin skin;
        vp::buildDefaultSkin(skin);
        // One solid-colour image serves as both source and displayCopy for button images 3 and 4.
        QImage strip(48, 16, QImage::Format_RGB32);
        strip.fill(QColor(40, 90, 160));
        for (int i : {3, 4}) {
            skin.buttonImages[i].source = strip;
            skin.buttonImages[i].displayCopy = strip;
        }
        skin.buttons[3] = {1, {10, 60}};
        skin.shapeMode = vp::ShapeMode::RectangleAlt; // a file never stores 0
        skin.sectionMark = 7;
        const QString path = dir.filePath(QStringLiteral("startpause.gm1"));
        vptest::writeFile(path, vp::serialiseSkinFile(vp::contentFromSkin(skin)));
        // An invalid file ends the whole run through qFatal, instead of the button tests then
        // failing for an unrelated reason.
        if (!vp::skinFileProblem(path).isEmpty())
            qFatal("the test skin is not valid: %s", qPrintable(vp::skinFileProblem(path)));
        return path;
    }
};

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows its partner
// fetches with QFETCH.
class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    void everyMenuImageIsASixteenPixelPicture();
    void preparationFollowsCountdownTopAndLock_data();
    void preparationFollowsCountdownTopAndLock();
    void trayOpeningKeepsTheLastPreparedState();
    void rightClickPreparesAndRelabels();
    void captionsComeFromTheLanguageKeys_data();
    void captionsComeFromTheLanguageKeys();
    void withoutLanguageFileTheMenuIsEnglish();
    void captionsFromALanguageFile();
    void startSubmenuCaptions_data();
    void startSubmenuCaptions();
    void startSubmenuPerCountdownState_data();
    void startSubmenuPerCountdownState();
    void countdownItemChosen_data();
    void countdownItemChosen();
    void skinButtonStartUsesTheSameRule_data();
    void skinButtonStartUsesTheSameRule();
    void countdownCountsFromItsStart_data();
    void countdownCountsFromItsStart();
    void aSecondCountdownAfterTheFirst();
    void clickHandlers_data();
    void clickHandlers();
    void launcherAndClipboardSubmenus();
    void trayLeftClickShowsTheClock();
};

// Each menu picture must load and be exactly 16 x 16. The on/off and locked/unlocked pairs must
// differ, or a disabled item would look the same as an enabled one.
void TestMainMenu::everyMenuImageIsASixteenPixelPicture()
{
    for (int i = 0; i < vp::MenuImageCount; ++i) {
        const QImage img(vp::menuImagePath(i));
        QVERIFY2(!img.isNull(), qPrintable(vp::menuImagePath(i)));
        QCOMPARE(img.size(), QSize(16, 16));
    }
    // An "off" picture must not be the same as its "on" picture.
    QVERIFY(QImage(vp::menuImagePath(vp::ImgStartOn)) !=
            QImage(vp::menuImagePath(vp::ImgStartOff)));
    QVERIFY(QImage(vp::menuImagePath(vp::ImgLocked)) != QImage(vp::menuImagePath(vp::ImgUnlocked)));
}

// Start is enabled in Idle, Elapsed and Paused, Pause only in Started and Running, and Stop in
// Started, Running and Paused. Only top == 1 adds the star to Top, as the last row's value 2
// shows. Only moveCheck 0 adds it to Lock.
void TestMainMenu::preparationFollowsCountdownTopAndLock_data()
{
    QTest::addColumn<CountdownState>("state");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("moveCheck");
    QTest::addColumn<bool>("startOn");
    QTest::addColumn<bool>("pauseOn");
    QTest::addColumn<bool>("stopOn");
    QTest::addColumn<QString>("topCaption");
    QTest::addColumn<QString>("lockCaption");

    QTest::newRow("idle, movable")
        << CountdownState::Idle << 0 << 1 << true << false << false << "Top"
        << "Lock";
    QTest::newRow("started, on top, locked")
        << CountdownState::Started << 1 << 0 << false << true << true << "* Top"
        << "* Lock";
    QTest::newRow("running") << CountdownState::Running << 0 << 2 << false << true << true << "Top"
                             << "Lock";
    QTest::newRow("elapsed") << CountdownState::Elapsed << 1 << 1 << true << false << false
                             << "* Top"
                             << "Lock";
    QTest::newRow("paused") << CountdownState::Paused << 0 << 0 << true << false << true << "Top"
                            << "* Lock";
    QTest::newRow("odd top value is not on top")
        << CountdownState::Idle << 2 << 1 << true << false << false << "Top"
        << "Lock";
}

void TestMainMenu::preparationFollowsCountdownTopAndLock()
{
    QFETCH(CountdownState, state);
    QFETCH(int, top);
    QFETCH(int, moveCheck);
    QFETCH(bool, startOn);
    QFETCH(bool, pauseOn);
    QFETCH(bool, stopOn);
    QFETCH(QString, topCaption);
    QFETCH(QString, lockCaption);

    FakeMenuHost host;
    host.state = state;
    host.s.frmTopCheck = top;
    host.s.frmMoveCheck = moveCheck;
    vp::MainMenu m(host);
    m.prepareForFace();

    // Start is a submenu, so its enabled state and picture belong to the submenu's menuAction, not
    // to a plain item.
    QAction *start = submenu(m, "popupStart")->menuAction();
    QCOMPARE(start->isEnabled(), startOn);
    QVERIFY(showsImage(start, startOn ? vp::ImgStartOn : vp::ImgStartOff));
    QCOMPARE(item(m, "popupPause")->isEnabled(), pauseOn);
    QVERIFY(showsImage(item(m, "popupPause"), pauseOn ? vp::ImgPauseOn : vp::ImgPauseOff));
    QCOMPARE(item(m, "popupStop")->isEnabled(), stopOn);
    QVERIFY(showsImage(item(m, "popupStop"), stopOn ? vp::ImgStopOn : vp::ImgStopOff));
    QCOMPARE(item(m, "popupTop")->text(), topCaption);
    QVERIFY(showsImage(item(m, "popupTop"), top == 1 ? vp::ImgTopSet : vp::ImgTopClear));
    QCOMPARE(item(m, "popupLock")->text(), lockCaption);
    QVERIFY(showsImage(item(m, "popupLock"), moveCheck == 0 ? vp::ImgLocked : vp::ImgUnlocked));
    QVERIFY(host.log.isEmpty()); // preparing runs no command
}

// The host's state changes after prepareForFace, but only aboutToShow follows, as when the tray
// opens the menu. The captions and enable states from the earlier preparation must remain, so
// aboutToShow alone does not read the countdown state or the top flag again.
void TestMainMenu::trayOpeningKeepsTheLastPreparedState()
{
    FakeMenuHost host;
    host.s.frmTopCheck = 1;
    host.state = CountdownState::Running;
    vp::MainMenu m(host);
    m.prepareForFace();

    host.s.frmTopCheck = 0;
    host.state = CountdownState::Idle;
    emit m.menu()->aboutToShow(); // the tray opens the menu unprepared
    QCOMPARE(item(m, "popupTop")->text(), QStringLiteral("* Top"));
    QVERIFY(item(m, "popupPause")->isEnabled());
    QVERIFY(item(m, "popupStop")->isEnabled());
}

// The handler queues a close through the event loop, so the test gets control back even if popupAt
// waits for the menu to close. The star on Lock shows that popupAt prepared the menu; Quit shows
// that it took the language captions.
void TestMainMenu::rightClickPreparesAndRelabels()
{
    FakeMenuHost host;
    host.s.frmMoveCheck = 0;
    host.lang.langPopupExit = QStringLiteral("Quit");
    vp::MainMenu m(host);
    bool opened = false;
    connect(m.menu(), &QMenu::aboutToShow, this, [&] {
        opened = true;
        QTimer::singleShot(0, m.menu(), &QMenu::close);
    });
    m.popupAt(QPoint(20, 20));
    QVERIFY(opened);
    QCOMPARE(item(m, "popupLock")->text(), QStringLiteral("* Lock"));
    QCOMPARE(item(m, "popupExit")->text(), QStringLiteral("Quit"));
}

// Twelve rows, each pairing an item's object name with the language key its caption must come
// from.
void TestMainMenu::captionsComeFromTheLanguageKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    const char *rows[][2] = {
        {"popupLaun", "langPopupLauncher"},       {"popupClip", "langPopupClip"},
        {"popupClipTxt", "langPopupClipText"},    {"popupClipBmp", "langPopupClipBitmap"},
        {"popupClipClear", "langPopupClipClear"}, {"popupMove", "langPopupMove"},
        {"popupMini", "langPopupMinimum"},        {"popupStart", "langPopupStart"},
        {"popupPause", "langPopupPause"},         {"popupStop", "langPopupStop"},
        {"popupOpt", "langPopupOption"},          {"popupExit", "langPopupExit"},
    };
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
}

// Every key gets the text "<key>" before the menu is built. Only the key paired with the row's
// item produces the expected caption, so two swapped keys fail.
void TestMainMenu::captionsComeFromTheLanguageKeys()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    FakeMenuHost host;
    for (const char *k :
         {"langPopupLauncher", "langPopupClip", "langPopupClipText", "langPopupClipBitmap",
          "langPopupClipClear", "langPopupMove", "langPopupMinimum", "langPopupStart",
          "langPopupPause", "langPopupStop", "langPopupOption", "langPopupExit"})
        *host.lang.textByKey(QLatin1String(k)) =
            QLatin1String("<") + QLatin1String(k) + QLatin1String(">");
    vp::MainMenu m(host);
    emit m.menu()->aboutToShow();
    QAction *a = item(m, name.toLatin1().constData());
    QVERIFY(a);
    QCOMPARE(a->text(), QLatin1Char('<') + key + QLatin1Char('>'));
}

// The top-level captions come in this order, Clipboard before Launcher, and "* Top" follows from
// frmTopCheck 1.
void TestMainMenu::withoutLanguageFileTheMenuIsEnglish()
{
    FakeMenuHost host;
    host.s.frmTopCheck = 1;
    vp::MainMenu m(host);
    m.prepareForFace();
    emit m.menu()->aboutToShow();
    QCOMPARE(captions(m.menu()), QStringList({"Clipboard", "Launcher", "Move", "Minimum", "Start",
                                              "Pause", "Stop", "* Top", "Lock", "Option", "Exit"}));
    QCOMPARE(captions(submenu(m, "popupClip")), QStringList({"Text", "Bitmap", "Clear"}));
    // The options dialog does not exist yet: its item cannot be chosen.
    QVERIFY(!item(m, "popupOpt")->isEnabled());
}

// The file shows these rules. Keys match regardless of case (LANGPOPUPMOVE). When the clock is on
// top, the Top caption is taken from langPopupTop2. A key present with an empty value gives an
// empty caption, not English. Only a missing key falls back to English. A paused countdown lists
// the langPopupRestart text as the only Start entry.
void TestMainMenu::captionsFromALanguageFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.str"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[all]\r\nlangPopupExit=Beenden\r\nLANGPOPUPMOVE=Verschieben\r\n"
            "langPopupTop2=Oben (an)\r\nlangPopupPause=\r\nlangPopupRestart=Weiter\r\n");
    f.close();

    FakeMenuHost host;
    QString langFileName = path;
    host.lang = vp::loadLanguage(&langFileName, vp::DataPaths(dir.path()));
    host.s.frmTopCheck = 1;
    host.state = CountdownState::Paused;
    vp::MainMenu m(host);
    m.prepareForFace();
    emit m.menu()->aboutToShow();
    QCOMPARE(item(m, "popupExit")->text(), QStringLiteral("Beenden"));
    QCOMPARE(item(m, "popupMove")->text(), QStringLiteral("Verschieben"));
    QCOMPARE(item(m, "popupTop")->text(), QStringLiteral("Oben (an)"));
    QCOMPARE(item(m, "popupPause")->text(), QString());             // present but empty
    QCOMPARE(item(m, "popupStop")->text(), QStringLiteral("Stop")); // missing: English
    QCOMPARE(captions(submenu(m, "popupStart")), QStringList{"Weiter"});

    // A reloaded language shows at the next opening.
    host.lang.langPopupExit = QStringLiteral("Ende");
    emit m.menu()->aboutToShow();
    QCOMPARE(item(m, "popupExit")->text(), QStringLiteral("Ende"));
}

// Each entry is the index, then the minutes without leading zeros, colon, seconds, two blanks,
// sound, one blank, text. For example, "0003" and "05" with both texts empty give "0. 3:05" plus
// three blanks. Records with in-use "0" are listed as well.
void TestMainMenu::startSubmenuCaptions_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("expected");
    using vptest::countdownLine;

    QTest::newRow("3 minutes 5 seconds, no texts")
        << QStringList{countdownLine("1", "0003", "05")} << QStringList{"0. 3:05   "};
    QTest::newRow("numbering from 0, minutes without zeros")
        << QStringList{countdownLine("1", "0000", "10", "a.wav", "Tea"),
                       countdownLine("0", "0120", "00", {}, "x")}
        << QStringList{"0. 0:10  a.wav Tea", "1. 120:00   x"};
    QTest::newRow("15 characters stay whole")
        << QStringList{countdownLine("1", "0001", "00", "/home/u/abc.ogg", "fifteen chars!!")}
        << QStringList{"0. 1:00  /home/u/abc.ogg fifteen chars!!"};
    // A text longer than 15 characters keeps its first 15 and gets "...": the 16-character
    // "/home/u/abcd.ogg" becomes "/home/u/abcd.og...".
    QTest::newRow("16 characters are cut to 15 and marked")
        << QStringList{countdownLine("1", "0001", "00", "/home/u/abcd.ogg", "sixteen chars!!!")}
        << QStringList{"0. 1:00  /home/u/abcd.og... sixteen chars!!..."};
    // Blanks and tabs at both ends are removed before the cut: "\tTime to go home now " becomes
    // "Time to go home now", and its first 15 are "Time to go home".
    QTest::newRow("long texts lose outer blanks before the cut")
        << QStringList{countdownLine("1", "0002", "30", "   /music/wake-up-now.mp3",
                                     "\tTime to go home now ")}
        << QStringList{"0. 2:30  /music/wake-up-... Time to go home..."};
    // & is doubled so Qt shows it rather than making a shortcut of the next letter. An underscore
    // needs no escaping.
    QTest::newRow("underscores and ampersands are text")
        << QStringList{countdownLine("1", "0000", "45", "a_b", "Tom & Jerry")}
        << QStringList{"0. 0:45  a_b Tom && Jerry"};
}

void TestMainMenu::startSubmenuCaptions()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, expected);
    FakeMenuHost host;
    host.countdowns = records;
    vp::MainMenu m(host);
    emit m.menu()->aboutToShow();
    QMenu *start = submenu(m, "popupStart");
    QVERIFY(start->menuAction()->isEnabled());
    QCOMPARE(captions(start), expected);
    // Each entry's status tip is its full record line, including the parts the caption shortens.
    for (int i = 0; i < records.size(); ++i)
        QCOMPARE(start->actions().at(i)->statusTip(), records.at(i)); // hint = the record
}

// An empty list in Idle disables Start. Paused shows a single Restart entry instead of the
// records. Running and Elapsed keep Start enabled but empty.
void TestMainMenu::startSubmenuPerCountdownState_data()
{
    QTest::addColumn<CountdownState>("state");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("expected");
    const QStringList one{vptest::countdownLine("1", "0003", "05")};
    QTest::newRow("idle, empty list")
        << CountdownState::Idle << QStringList() << false << QStringList();
    QTest::newRow("paused") << CountdownState::Paused << one << true << QStringList{"Restart"};
    QTest::newRow("running") << CountdownState::Running << one << true << QStringList();
    QTest::newRow("elapsed") << CountdownState::Elapsed << one << true << QStringList();
}

void TestMainMenu::startSubmenuPerCountdownState()
{
    QFETCH(CountdownState, state);
    QFETCH(QStringList, records);
    QFETCH(bool, enabled);
    QFETCH(QStringList, expected);
    FakeMenuHost host;
    host.state = state;
    host.countdowns = records;
    vp::MainMenu m(host);
    emit m.menu()->aboutToShow();
    // The second opening rebuilds the submenu. An unchanged caption list shows the old entries
    // were removed, not added to.
    emit m.menu()->aboutToShow(); // reopening must not pile up items
    QMenu *start = submenu(m, "popupStart");
    QCOMPARE(start->menuAction()->isEnabled(), enabled);
    QCOMPARE(captions(start), expected);
}

// The row's record follows a fixed first record, and the test triggers the last entry. In use,
// 3:05 is 185 s, and the engine is started with one second less, 184; a zero length starts at 0,
// not -1. A not-in-use or damaged record shows the notice and stays Idle. When paused, the last
// entry is Restart, so the record is empty and unused.
void TestMainMenu::countdownItemChosen_data()
{
    QTest::addColumn<CountdownState>("state");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<CountdownState>("after");
    using vptest::countdownLine;
    QTest::newRow("in use starts one second short")
        << CountdownState::Idle << countdownLine("1", "0003", "05")
        << QStringList{"current", "started 184", "redraw"} << CountdownState::Started;
    QTest::newRow("zero length starts at 0")
        << CountdownState::Idle << countdownLine("1", "0000", "00")
        << QStringList{"current", "started 0", "redraw"} << CountdownState::Started;
    QTest::newRow("not in use shows the notice")
        << CountdownState::Idle << countdownLine("0", "0003", "05")
        << QStringList{"current", "notice", "redraw"} << CountdownState::Idle;
    QTest::newRow("damaged minutes count as not in use")
        << CountdownState::Idle << countdownLine("1", "00x3", "05")
        << QStringList{"current", "notice", "redraw"} << CountdownState::Idle;
    QTest::newRow("paused resumes") << CountdownState::Paused << QString()
                                    << QStringList{"resume", "redraw"} << CountdownState::Running;
}

void TestMainMenu::countdownItemChosen()
{
    QFETCH(CountdownState, state);
    QFETCH(QString, record);
    QFETCH(QStringList, expectedLog);
    QFETCH(CountdownState, after);
    FakeMenuHost host;
    host.state = state;
    host.countdowns = {vptest::countdownLine("1", "0009", "09"), record};
    vp::MainMenu m(host);
    emit m.menu()->aboutToShow();
    QMenu *start = submenu(m, "popupStart");
    start->actions().last()->trigger();
    QCOMPARE(host.log, expectedLog);
    QCOMPARE(host.state, after);
    // Only a choice made from Idle picks a record; the paused row resumes without setting one.
    if (state == CountdownState::Idle)
        QCOMPARE(host.current, record);
}

void TestMainMenu::skinButtonStartUsesTheSameRule_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("starts");
    // Two characters from index 12 become "**", which the row label names the action code.
    QString damagedAction = vptest::countdownLine("1", "0003", "05");
    damagedAction.replace(12, 2, QStringLiteral("**"));
    QTest::newRow("in use") << vptest::countdownLine("1", "0003", "05") << true;
    QTest::newRow("not in use") << vptest::countdownLine("0", "0003", "05") << false;
    QTest::newRow("damaged minutes") << vptest::countdownLine("1", "00x3", "05") << false;
    QTest::newRow("damaged action code") << damagedAction << false;
    QTest::newRow("the built-in record") << vp::kBuiltInCountdownRecord << false;
}

// The same record, once chosen from the Start submenu of the real clock's
// menu and once started by the skin's StartPause button on the real clock:
// both start it, or both show the not-in-use notice.
void TestMainMenu::skinButtonStartUsesTheSameRule()
{
    QFETCH(QString, record);
    QFETCH(bool, starts);
    // The defaulted == compares all three fields, so the final check needs state, notice and
    // chosen record to agree.
    struct Outcome {
        vp::CountdownState state;
        bool notice;
        QString current;
        bool operator==(const Outcome &) const = default;
    };
    // Each run builds a fresh rig, so the menu path and the button path share no engine, settings
    // or files.
    const auto run = [&record](bool byButton) {
        ClockRig rig;
        vp::Tfrm_main &w = rig.start();
        vp::TimerEngine &engine = w.session().engine();
        // One list per TimerKind. Only the countdown list is filled, and replaceLines installs all
        // four at once.
        std::array<QStringList, 4> lines;
        lines[int(vp::TimerKind::Countdown)] = QStringList{record};
        engine.replaceLines(lines);
        if (byButton) {
            w.session().installSkin(rig.startPauseSkin());
            // A press and release at a point inside the StartPause button, as a real click would
            // give.
            w.frm_MouseDown(Qt::LeftButton, ClockRig::kStartPause);
            w.frm_MouseUp(Qt::LeftButton, ClockRig::kStartPause);
        } else {
            vp::ClockHosts hosts(w);
            vp::MainMenu m(hosts);
            emit m.menu()->aboutToShow();
            QMenu *start = m.menu()->findChild<QMenu *>(QStringLiteral("popupStart"));
            // The record is the only entry, so the first action chooses it.
            start->actions().first()->trigger();
        }
        return Outcome{engine.countdownState(), w.messageWindow()->isVisible(),
                       engine.currentCountdown()};
    };
    const Outcome menu = run(false);
    const Outcome button = run(true);
    QCOMPARE(menu.state, starts ? vp::CountdownState::Started : vp::CountdownState::Idle);
    QCOMPARE(menu.notice, !starts);
    QCOMPARE(menu.current, record);
    QVERIFY(menu == button);
}

void TestMainMenu::countdownCountsFromItsStart_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<bool>("pauseFirst");
    QTest::newRow("menu") << false << false;
    QTest::newRow("button") << true << false;
    QTest::newRow("menu, paused and resumed") << false << true;
    QTest::newRow("button, paused and resumed") << true << true;
}

// A clock whose face changes once a minute lets its timer engine sleep too:
// 50 s after its last look at the time, a 0:20 countdown is started (and,
// in some rows, paused for 30 s and resumed). It still counts its own 20
// seconds from the moment it was started, by the menu or the skin's button,
// not the seconds the engine slept through.
void TestMainMenu::countdownCountsFromItsStart()
{
    QFETCH(bool, byButton);
    QFETCH(bool, pauseFirst);
    ClockRig rig;
    vp::Tfrm_main &w = rig.start();
    vp::TimerEngine &engine = w.session().engine();
    std::array<QStringList, 4> lines;
    lines[int(vp::TimerKind::Countdown)] = QStringList{vptest::countdownLine("1", "0000", "20")};
    engine.replaceLines(lines);
    if (byButton)
        w.session().installSkin(rig.startPauseSkin());
    vp::ClockHosts hosts(w);
    vp::MainMenu m(hosts);
    const auto startOrPause = [&] {
        if (byButton) {
            w.frm_MouseDown(Qt::LeftButton, ClockRig::kStartPause);
            w.frm_MouseUp(Qt::LeftButton, ClockRig::kStartPause);
            return;
        }
        m.prepareForFace();
        emit m.menu()->aboutToShow();
        if (engine.countdownState() == vp::CountdownState::Running ||
            engine.countdownState() == vp::CountdownState::Started) {
            m.menu()->findChild<QAction *>(QStringLiteral("popupPause"))->trigger();
            return;
        }
        QMenu *start = m.menu()->findChild<QMenu *>(QStringLiteral("popupStart"));
        start->actions().first()->trigger();
    };
    w.session().settings().colonFrash = 0;
    w.ticks().start();
    w.ticks().wake();
    // 50.3 s pass on the fake clock without a wake, so the engine's last look at the time is 50 s
    // old when the countdown starts.
    rig.clock.advanceMs(50'300);
    const qint64 started = rig.clock.localNow().toMSecsSinceEpoch();
    startOrPause();
    qint64 counted = started;
    if (pauseFirst) {
        rig.clock.advanceMs(5'000);
        startOrPause(); // pause
        QCOMPARE(engine.countdownState(), vp::CountdownState::Paused);
        rig.clock.advanceMs(30'000);
        startOrPause(); // resume
        // It paused after counting 5 s and resumed 30 s later. Taking 5 s off the resume time
        // gives the moment an unpaused countdown would have started. Example: start at T, pause at
        // T+5000, resume at T+35000; counted is T+30000, so the end must fall near T+50000.
        counted = rig.clock.localNow().toMSecsSinceEpoch() - 5'000;
    }
    qint64 now = rig.clock.localNow().toMSecsSinceEpoch();
    // Each pass jumps the fake clock to the engine's next wake and wakes it. The limits of 1000
    // wakes and 120 s end a countdown that never stops instead of looping forever.
    for (int wakes = 0; engine.countdownCounting(); ++wakes) {
        QVERIFY(wakes < 1000 && now < started + 120'000);
        // What was due while the test moved the clock runs at once.
        const qint64 next = std::max(now, w.ticks().nextWakeAt());
        rig.clock.advanceMs(next - now);
        now = next;
        w.ticks().wake();
    }
    // Its own 20 s, give or take the second in which it was started.
    QVERIFY2(now >= counted + 19'000 && now <= counted + 21'000,
             qPrintable(QStringLiteral("ended %1 ms after it was started").arg(now - counted)));
}

// The first countdown ends and its message is closed; the second one on the
// list, chosen next from the menu, counts its own seconds.
void TestMainMenu::aSecondCountdownAfterTheFirst()
{
    ClockRig rig;
    vp::Tfrm_main &w = rig.start();
    vp::TimerEngine &engine = w.session().engine();
    // Both records get the same three characters from index 1. The test relies on them to make
    // each ending show the message window that shown() waits for.
    const auto withMessage = [](QString line) { return line.replace(1, 3, QStringLiteral("_1_")); };
    std::array<QStringList, 4> lines;
    lines[int(vp::TimerKind::Countdown)] =
        QStringList{withMessage(vptest::countdownLine("1", "0000", "03", {}, QStringLiteral("a"))),
                    withMessage(vptest::countdownLine("1", "0000", "06", {}, QStringLiteral("b")))};
    engine.replaceLines(lines);
    vp::ClockHosts hosts(w);
    vp::MainMenu m(hosts);
    const auto choose = [&](int item) {
        m.prepareForFace();
        emit m.menu()->aboutToShow();
        QMenu *start = m.menu()->findChild<QMenu *>(QStringLiteral("popupStart"));
        QVERIFY(start->menuAction()->isEnabled());
        QVERIFY(start->actions().size() > item);
        start->actions()[item]->trigger();
    };
    w.session().settings().colonFrash = 0;
    w.ticks().start();
    w.ticks().wake();
    qint64 now = rig.clock.localNow().toMSecsSinceEpoch();
    // Runs the clock until `done` or `ms` have passed; the time it took.
    const auto runUntil = [&](qint64 ms, const std::function<bool()> &done) {
        const qint64 from = now;
        while (now < from + ms && !done()) {
            // The step never passes the run's limit, so the returned time is at most ms.
            const qint64 next = std::min(from + ms, std::max(now, w.ticks().nextWakeAt()));
            rig.clock.advanceMs(next - now);
            now = next;
            w.ticks().wake();
        }
        return now - from;
    };
    const auto shown = [&] { return w.messageWindow()->isVisible(); };
    runUntil(300, [] { return false; });
    choose(0);
    // The first countdown is 3 s, so its message must appear within 4 s of the choice.
    QVERIFY(runUntil(10'000, shown) <= 4'000);
    // The user reads the message for a while, then presses OK.
    runUntil(7'000, [] { return false; });
    // Hiding the window and calling messageWindowOk together stand for pressing OK; the countdown
    // must then be Idle before the next choice.
    w.messageWindow()->hide();
    engine.messageWindowOk();
    runUntil(1'000, [] { return false; });
    QCOMPARE(engine.countdownState(), vp::CountdownState::Idle);
    choose(1);
    const qint64 took = runUntil(20'000, shown);
    // The second countdown is 6 s. It must take 5 to 7 s from its own choice, not count the
    // seconds spent on the first one and its message.
    QVERIFY2(took >= 5'000 && took <= 7'000, qPrintable(QString::number(took)));
}

// Top toggles between 0 and 1 and logs the new value. Lock sets moveCheck 1 or 2 to 0 without
// logging. Unlock gives 1 when moveWindow is 0 and 2 when it is 1. Minimise logs only when the
// clock is shown. Move redraws before the dialog. Exit saves before quitting.
void TestMainMenu::clickHandlers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("moveCheck");
    QTest::addColumn<int>("moveWindow");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<int>("topAfter");
    QTest::addColumn<int>("moveCheckAfter");

    QTest::newRow("top on") << "popupTop" << 0 << 1 << 0 << true << QStringList{"top 1"} << 1 << 1;
    QTest::newRow("top off") << "popupTop" << 1 << 1 << 0 << true << QStringList{"top 0"} << 0 << 1;
    QTest::newRow("lock own drag") << "popupLock" << 0 << 1 << 0 << true << QStringList() << 0 << 0;
    QTest::newRow("lock system move")
        << "popupLock" << 0 << 2 << 1 << true << QStringList() << 0 << 0;
    QTest::newRow("unlock to own drag")
        << "popupLock" << 0 << 0 << 0 << true << QStringList() << 0 << 1;
    QTest::newRow("unlock to system move")
        << "popupLock" << 0 << 0 << 1 << true << QStringList() << 0 << 2;
    QTest::newRow("minimise when shown")
        << "popupMini" << 0 << 1 << 0 << true << QStringList{"minimise"} << 0 << 1;
    QTest::newRow("minimise when hidden")
        << "popupMini" << 0 << 1 << 0 << false << QStringList() << 0 << 1;
    QTest::newRow("move") << "popupMove" << 0 << 1 << 0 << true
                          << QStringList{"redraw", "move dialog"} << 0 << 1;
    QTest::newRow("pause") << "popupPause" << 0 << 1 << 0 << true << QStringList{"pause", "redraw"}
                           << 0 << 1;
    QTest::newRow("stop") << "popupStop" << 0 << 1 << 0 << true << QStringList{"stop", "redraw"}
                          << 0 << 1;
    QTest::newRow("exit saves first")
        << "popupExit" << 0 << 1 << 0 << true << QStringList{"saveAll", "quit"} << 0 << 1;
    QTest::newRow("clear clipboard")
        << "popupClipClear" << 0 << 1 << 0 << true << QStringList{"clear clipboard"} << 0 << 1;
}

void TestMainMenu::clickHandlers()
{
    QFETCH(QString, name);
    QFETCH(int, top);
    QFETCH(int, moveCheck);
    QFETCH(int, moveWindow);
    QFETCH(bool, shown);
    QFETCH(QStringList, expectedLog);
    QFETCH(int, topAfter);
    QFETCH(int, moveCheckAfter);
    FakeMenuHost host;
    host.s.frmTopCheck = top;
    host.s.frmMoveCheck = moveCheck;
    host.s.frmMoveWindow = moveWindow;
    host.shown = shown;
    // Running puts Pause and Stop among the enabled items after prepareForFace, so the pause and
    // stop rows can trigger them.
    host.state = CountdownState::Running;
    vp::MainMenu m(host);
    m.prepareForFace();
    QAction *a = item(m, name.toLatin1().constData());
    QVERIFY(a);
    a->trigger();
    QCOMPARE(host.log, expectedLog);
    QCOMPARE(host.s.frmTopCheck, topAfter);
    QCOMPARE(host.s.frmMoveCheck, moveCheckAfter);
}

// Empty launcher and clipboard lists each show one placeholder, taken from langPopupClipNone, that
// logs nothing when chosen. A launcher entry is numbered from 0. clipRecUse 0 both hides and
// disables the Clipboard entry.
void TestMainMenu::launcherAndClipboardSubmenus()
{
    FakeMenuHost host;
    host.lang.langPopupClipNone = QStringLiteral("(empty)");
    vp::MainMenu m(host);
    emit m.menu()->aboutToShow();
    QCOMPARE(captions(submenu(m, "popupLaun")), QStringList{"(empty)"});
    QCOMPARE(captions(submenu(m, "popupClipTxt")), QStringList{"(empty)"});
    QCOMPARE(captions(submenu(m, "popupClipBmp")), QStringList{"(empty)"});
    // The placeholder does nothing when chosen.
    submenu(m, "popupLaun")->actions().first()->trigger();
    QVERIFY(host.log.isEmpty());
    QVERIFY(submenu(m, "popupClip")->menuAction()->isVisible());

    host.launcherEntries = {"/usr/bin/xterm", "https://example.org"};
    host.s.clipRecUse = 0;
    emit m.menu()->aboutToShow();
    QCOMPARE(captions(submenu(m, "popupLaun")),
             QStringList({"0. /usr/bin/xterm", "1. https://example.org"}));
    QVERIFY(!submenu(m, "popupClip")->menuAction()->isVisible());
    QVERIFY(!submenu(m, "popupClip")->menuAction()->isEnabled());
}

void TestMainMenu::trayLeftClickShowsTheClock()
{
    FakeMenuHost host;
    vp::MainMenu m(host);
    QSystemTrayIcon tray;
    // attachTrayIcon makes this menu the tray's context menu. A Context activation adds nothing to
    // the log; only Trigger, a left click, asks the host to show the clock.
    m.attachTrayIcon(&tray);
    QCOMPARE(tray.contextMenu(), m.menu());
    emit tray.activated(QSystemTrayIcon::Context);
    QVERIFY(host.log.isEmpty());
    emit tray.activated(QSystemTrayIcon::Trigger);
    QCOMPARE(host.log, QStringList{"show"});
}

// Creates a full application object, which the menus and the tray icon need.
QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
