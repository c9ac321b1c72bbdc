// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "TestSupport.h"
#include "dialogs/KeyboardPath.h"
#include "fakes/RecordingOptionsHost.h"
#include "options/NumberEdit.h"
#include "options/OptionsDialog.h"
#include "options/OptionsDialogLauncher.h"
#include "options/OptionsPage.h"
#include "options/TimerCellEditor.h"
#include "options/TimerEditArea.h"
#include "options/TimerOptionsPage.h"
#include "options/TimerPage.h"
#include "settings/FileTrials.h"
#include "skin/DefaultSkin.h"
#include "skin/Skin.h"
#include "skin/SkinFileFormat.h"
#include "skin/SkinFileReader.h"

#include "options/NumberEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

using namespace vp;
using vptest::RecordingOptionsHost;
using vptest::writeFile;

// Registers ClockSettings with the meta-type system so QTest can use it as a data column, as
// untouchedSettingsStayAsStored_data does.
Q_DECLARE_METATYPE(vp::ClockSettings)

namespace {

// The built-in skin with its header texts set, written out as a skin file, so the skin page's
// labels have known text to show.
QByteArray sampleSkin()
{
    Skin s;
    buildDefaultSkin(s);
    s.headerText1 = QStringLiteral("Wood");
    s.headerText2 = QStringLiteral("3");
    s.headerText3 = QStringLiteral("Ann");
    s.headerText5 = QStringLiteral("A wooden clock");
    s.skinKind = 1;
    s.shapeMode = 2;
    return serialiseSkinFile(contentFromSkin(s));
}

// Lines as the clock holds them: Japanese and "_" in the texts, an action
// and a mode the dialog does not know, a short line and a blank one.
const std::array<QStringList, 4> kTimerLines = {
    QStringList{"0111110_1_07_30_00_0_01_02_0005_0048_0004_a.wav起き_て",
                "1111111_1_07_00_00_9_**_01_0000_0043_0000_", "1111111_1_07", ""},
    QStringList{"1111111_1_00_00_23_59_0010_**_01_0000_0049_0000_"},
    QStringList{"2_0_2030_12_31_23_59_59_42_01_0000_0046_0003_a_b"},
    QStringList{"1_1_0003_00_00_0000_0031_0004_Tea!"}};

// OK's first step: the four lists, one kind after the other.
const QStringList kTimerSteps = {"replaceTimerLines:tmr", "replaceTimerLines:tmp",
                                 "replaceTimerLines:tms", "replaceTimerLines:tmc"};

// The steps that close every accepted OK in these tests, after the timer lists, skin, language and
// save. Expected call lists are built as kTimerSteps, then the row's own calls, then these.
const QStringList kFinish = {"resizeToSkin",      "applySkinShape",        "adjustColours",
                             "stopCurrentAction", "applyMainTransparency", "rebuildLauncherIcons",
                             "redrawFace"};

} // namespace

class TestOptionsDialog : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Stands in for the clock: it holds the settings as s, records call names in calls, and keeps
    // copies of saved settings and of settings captured at chosen steps.
    RecordingOptionsHost host_;
    // Set once in initTestCase; the files they name are shared by every test.
    QString skin_, otherSkin_, english_, japanese_;

    // A missing control aborts the whole run with its name, so a renamed control is reported
    // plainly instead of as a null dereference.
    template <typename T> static T *child(QWidget *d, const QString &name)
    {
        auto *w = d->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }

    // Shows the dialog without waiting for activation; the tests here click buttons or call slots
    // directly, and that needs no keyboard focus.
    std::unique_ptr<Tfrm_opt> openDialog()
    {
        auto d = std::make_unique<Tfrm_opt>(host_);
        d->show();
        return d;
    }

    static void showPage(Tfrm_opt *d, const char *name)
    {
        // Switches pages through the tab widget, so the pages' own show and hide handling runs.
        d->pageControl()->setCurrentWidget(d->page(QLatin1String(name)));
    }

private slots:
    void initTestCase()
    {
        // Two skin files with the same content but different paths, so a changed path is a change
        // that OK must apply.
        skin_ = dir_.filePath(QStringLiteral("skins/wood.gm1"));
        otherSkin_ = dir_.filePath(QStringLiteral("skins/other.gm1"));
        writeFile(skin_, sampleSkin());
        writeFile(otherSkin_, sampleSkin());
        english_ = dir_.filePath(QStringLiteral("lang/en.str"));
        japanese_ = dir_.filePath(QStringLiteral("lang/ja.str"));
        // Language files with CRLF lines and sections. English names a few captions and Japanese
        // only the first tab, so other controls fall back to defaults.
        writeFile(english_,
                  "[opt]\r\nlangOptVersionMsg3=A clock.\r\n[ctrls]\r\ntab_tmr=Standard\r\n"
                  "skin_chkMain=Change the background\r\nopt_btnOk=Fine\r\n");
        writeFile(japanese_, "[ctrls]\r\ntab_tmr=標準\r\n");
        // A help page under the directory that init gives DataPaths as the shipped location.
        writeFile(dir_.filePath(QStringLiteral("shipped/help/index.html")), "<html></html>");
    }

    void init()
    {
        host_ = RecordingOptionsHost();
        // The second argument lists the shipped directories, which is where the help page is
        // looked up.
        host_.dataPaths = DataPaths(dir_.filePath(QStringLiteral("data")),
                                    {dir_.filePath(QStringLiteral("shipped"))});
        QDir().mkpath(host_.dataPaths.dataDir());
        host_.s.skinFileMain = skin_;
        host_.s.langFileName = english_;
    }

    void everyDesignedControlIsNamed()
    {
        auto d = openDialog();
        const QStringList names = {
            "opt_page",       "opt_tickVp",       "opt_tickWin",    "opt_bvlSelect",
            "opt_btnOk",      "opt_btnCancel",    "opt_btnHelp",    "opt_btnVersion",
            "timer",          "imgRate",          "opt_pop1",       "opt_pop2",
            "tab_tmr",        "tab_tmp",          "tab_tms",        "tab_tmc",
            "tab_launcher",   "tab_clip",         "tab_skin",       "tab_lang",
            "tab_custom",     "tmr_shpTitle",     "tmr_lblTitle",   "clip_lblTitle",
            "skin_shpTitle",  "skin_lblTitle",    "skin_edtMain",   "skin_inputMain",
            "skin_clearMain", "skin_lblMain1",    "skin_lblMain2",  "skin_lblMain3",
            "skin_lblMsg",    "skin_grpMain",     "skin_chkMain",   "skin_lblMainH1",
            "skin_scrMainH",  "skin_lblMainH2",   "skin_lblMainS1", "skin_scrMainS",
            "skin_lblMainS2", "skin_chkGray",     "skin_chkCstr",   "skin_lblCstrH1",
            "skin_scrCstrH",  "skin_lblCstrH2",   "skin_lblCstrS1", "skin_scrCstrS",
            "skin_lblCstrS2", "skin_shpMain1",    "skin_shpMain2",  "lang_shpTitle",
            "lang_lblTitle",  "lang_edtFile",     "lang_inputFile", "lang_clearFile",
            "lang_shpFrame1", "lang_shpFrame2",   "opt_popSort4",   "opt_popFor42",
            "laun_list",      "laun_edtFile",     "laun_btnAdd",    "laun_lblCount",
            "clip_chkUse",    "clip_edtRecCount", "clip_btnDel",    "cus_grpMove",
            "cus_chkSave",    "cus_scrTransMain", "cus_lblTimeNow", "cus_chkTop"};
        // A failing check names the control that was not found.
        for (const QString &name : names)
            QVERIFY2(d->findChild<QObject *>(name), qPrintable(name));
        // Pages in their order, the first shown.
        QStringList order;
        for (int i = 0; i < d->pageControl()->count(); ++i)
            order << d->pageControl()->widget(i)->objectName();
        QCOMPARE(order, (QStringList{"tab_tmr", "tab_tmp", "tab_tms", "tab_tmc", "tab_launcher",
                                     "tab_clip", "tab_skin", "tab_lang", "tab_custom"}));
        // The first page is shown on opening, and the tab widget is visible.
        QCOMPARE(d->pageControl()->currentIndex(), 0);
        QVERIFY(d->pageControl()->isVisible());
    }

    void okAppliesInItsOrder_data()
    {
        QTest::addColumn<QString>("skinPath");
        QTest::addColumn<SkinFileLoad>("skinLoads");
        QTest::addColumn<QString>("languagePath");
        QTest::addColumn<int>("listColumn");
        QTest::addColumn<int>("saveLimit");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("storedSkin");
        // Placeholders keep the data rows readable. The test swaps them for real paths, so rows
        // can be built before the directory exists.
        const QString skin = QStringLiteral("SKIN"), english = QStringLiteral("EN");
        const SkinFileLoad loaded = SkinFileLoad::Loaded;
        // Both paths change and listColumn is 1. loadLanguage appears only when the language path
        // differs, and a changed language discards the column widths even though they would
        // otherwise be kept.
        QTest::newRow("another skin and language")
            << "OTHER" << loaded << "JA" << 1 << 0
            << QStringList{"loadSkinFile:OTHER", "loadLanguage", "applyWindowSettings", "saveAll",
                           "discardColumnWidths"}
            << "OTHER";
        // With the language unchanged and listColumn 1, the widths are written instead of
        // discarded.
        QTest::newRow("same language keeps the widths")
            << skin << loaded << english << 1 << 0
            << QStringList{"loadSkinFile:SKIN", "applyWindowSettings", "saveAll",
                           "writeColumnWidths"}
            << skin;
        QTest::newRow("widths not kept") << skin << loaded << english << 0 << 0
                                         << QStringList{"loadSkinFile:SKIN", "applyWindowSettings",
                                                        "saveAll", "discardColumnWidths"}
                                         << skin;
        // An empty skin path skips loadSkinFile and builds the default skin, storing the empty
        // path.
        QTest::newRow("empty path: built-in skin")
            << "" << loaded << english << 0 << 0
            << QStringList{"buildDefaultSkin", "applyWindowSettings", "saveAll",
                           "discardColumnWidths"}
            << "";
        // When the host refuses the load, the default skin is built and the stored path is
        // emptied.
        QTest::newRow("skin fails: built-in skin, empty setting")
            << "OTHER" << SkinFileLoad::Refused << english << 0 << 0
            << QStringList{"loadSkinFile:OTHER", "buildDefaultSkin", "applyWindowSettings",
                           "saveAll", "discardColumnWidths"}
            << "";
        // When the load is set aside, the default skin is built, but the user's path stays in the
        // settings.
        QTest::newRow("skin set aside: built-in skin, path kept")
            << "OTHER" << SkinFileLoad::SetAside << english << 0 << 0
            << QStringList{"loadSkinFile:OTHER", "buildDefaultSkin", "applyWindowSettings",
                           "saveAll", "discardColumnWidths"}
            << "OTHER";
        // A save limit of 1 leaves out saveAll; everything else is applied as usual.
        QTest::newRow("saved only at exit")
            << skin << loaded << english << 0 << 1
            << QStringList{"loadSkinFile:SKIN", "applyWindowSettings", "discardColumnWidths"}
            << skin;
    }
    void okAppliesInItsOrder()
    {
        QFETCH(QString, skinPath);
        QFETCH(SkinFileLoad, skinLoads);
        QFETCH(QString, languagePath);
        QFETCH(int, listColumn);
        QFETCH(int, saveLimit);
        QFETCH(QStringList, calls);
        QFETCH(QString, storedSkin);
        // Replaces each placeholder with its path. It is applied to the joined call list, so
        // "loadSkinFile:OTHER" becomes "loadSkinFile:" followed by otherSkin_.
        auto resolve = [this](QString p) {
            return p.replace(QLatin1String("OTHER"), otherSkin_)
                .replace(QLatin1String("SKIN"), skin_)
                .replace(QLatin1String("JA"), japanese_)
                .replace(QLatin1String("EN"), english_);
        };
        host_.skinLoads = skinLoads;
        host_.s.listColumn = listColumn;
        host_.s.vpSaveLimit = saveLimit;
        auto d = openDialog();
        child<QLineEdit>(d.get(), "skin_edtMain")->setText(resolve(skinPath));
        child<QLineEdit>(d.get(), "lang_edtFile")->setText(resolve(languagePath));
        child<QPushButton>(d.get(), "opt_btnOk")->click();

        // The whole call list must match in order, from the four timer lists to the final redraw.
        QCOMPARE(host_.calls, kTimerSteps + resolve(calls.join(u'|')).split(u'|') + kFinish);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(host_.s.skinFileMain, resolve(storedSkin));
        QCOMPARE(host_.s.langFileName, resolve(languagePath));
        QCOMPARE(host_.s.vpSaveLimit, saveLimit);
        // The save sees the skin and language already applied.
        if (!host_.saved.isEmpty()) {
            // The saved copy already holds the skin and language chosen at this OK, so the save
            // comes after they are applied.
            QCOMPARE(host_.saved.last().skinFileMain, resolve(storedSkin));
            QCOMPARE(host_.saved.last().langFileName, resolve(languagePath));
        }
    }

    // A skin file that is there but cannot be read at OK gives the built-in
    // skin for now and stays the user's choice; one that is gone does not.
    void unreadableSkinKeepsItsPath_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no permission to read") << QStringLiteral("mode 000") << true;
        QTest::newRow("cannot be opened (a socket)") << QStringLiteral("socket") << true;
        QTest::newRow("gone") << QStringLiteral("gone") << false;
    }
    void unreadableSkinKeepsItsPath()
    {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        // Each row gets its own file through the length of its kind: "mode 000" gives locked-8,
        // "socket" locked-6 and "gone" locked-4.
        const QString path = dir_.filePath(QStringLiteral("locked-%1.gm1").arg(kind.size()));
        // Clears anything left at the path by an earlier run, so each row starts from a known
        // state.
        QFile::remove(path);
        if (kind == QLatin1String("mode 000")) {
            if (::geteuid() == 0)
                QSKIP("the superuser reads any file");
            writeFile(path, sampleSkin());
            // Clearing every permission bit leaves a file that exists but cannot be read by its
            // owner.
            QVERIFY(QFile::setPermissions(path, {}));
        } else if (kind == QLatin1String("socket")) {
            // Binding a Unix socket creates a filesystem entry at the path that exists but cannot
            // be opened as a file.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(path);
            // sun_path must hold the name and its terminating zero, which the zero-initialised
            // address supplies.
            QVERIFY(size_t(name.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            // Closing the descriptor leaves the socket entry on disk, which is all the test needs.
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            ::close(fd);
        }
        // The host refuses every load, so the rows differ only in what is at the path: an entry
        // that exists keeps the path, and nothing there empties it.
        host_.skinLoads = SkinFileLoad::Refused;
        auto d = openDialog();
        child<QLineEdit>(d.get(), "skin_edtMain")->setText(path);
        child<QPushButton>(d.get(), "opt_btnOk")->click();
        QVERIFY(host_.calls.contains(QStringLiteral("buildDefaultSkin")));
        // The default skin is built in all three rows; only the stored path differs.
        QCOMPARE(host_.s.skinFileMain, kept ? path : QString());
        QFile::remove(path);
    }

    void okAfterAFailedSaveStillAppliesWhatIsInMemory()
    {
        // The save fails, yet the settings in memory still take the new skin and the face is still
        // redrawn.
        host_.saveWorks = false;
        auto d = openDialog();
        child<QLineEdit>(d.get(), "skin_edtMain")->setText(otherSkin_);
        child<QPushButton>(d.get(), "opt_btnOk")->click();
        QCOMPARE(host_.s.skinFileMain, otherSkin_);
        QVERIFY(host_.calls.contains(QStringLiteral("redrawFace")));
    }

    // The launcher and the clipboard are handed back before the skin, the
    // other settings after the language; the window follows them before the
    // save, which the save-only-at-exit box decides as the user left it.
    void okHandsBackLauncherClipboardAndOtherSettings_data()
    {
        QTest::addColumn<int>("storedSaveLimit");
        QTest::newRow("saved at once, now only at exit") << 0;
        QTest::newRow("saved only at exit, now at once") << 1;
    }
    void okHandsBackLauncherClipboardAndOtherSettings()
    {
        QFETCH(int, storedSaveLimit);
        // Clicking cus_chkSave later flips this stored value, so each row ends with the other save
        // mode.
        host_.s.vpSaveLimit = storedSaveLimit;
        // listColumn 0 means the widths are discarded, which fixes that step in the expected
        // calls.
        host_.s.listColumn = 0;
        host_.launcherList.setEntries({QStringLiteral("a"), QStringLiteral("b")});
        const ClockSettings before = host_.s;
        auto d = openDialog();
        child<QLineEdit>(d.get(), "laun_edtFile")->setText(QStringLiteral("/usr/bin/c"));
        child<QPushButton>(d.get(), "laun_btnAdd")->click();
        child<NumberEdit>(d.get(), "clip_edtRecCount")->setValue(25);
        child<QLineEdit>(d.get(), "lang_edtFile")->setText(japanese_);
        child<QCheckBox>(d.get(), "cus_chkTop")->click();
        child<QCheckBox>(d.get(), "cus_chkTransMain")->click();
        child<QSlider>(d.get(), "cus_scrTransMain")->setValue(128);
        child<QCheckBox>(d.get(), "cus_chkSave")->click();
        // Calls made while the controls were being changed are dropped, so the comparison starts
        // at OK.
        host_.calls.clear();
        child<QPushButton>(d.get(), "opt_btnOk")->click();

        const QStringList entries = {"a", "b", "/usr/bin/c"};
        // Captured by the fake at the skin step: the launcher entries and the clipboard count are
        // already handed back, but the top and transparency boxes still hold their stored values.
        QCOMPARE(host_.atSkinStep.launcher, entries);
        QCOMPARE(host_.atSkinStep.settings.clipRecCount, 25);
        QCOMPARE(host_.atSkinStep.settings.frmTopCheck, before.frmTopCheck);
        QCOMPARE(host_.atSkinStep.settings.transMainCheck, before.transMainCheck);

        // The box flips stored 1 to 0, and only then does this OK save; when stored 0 becomes 1,
        // the save waits for exit.
        const bool savesNow = storedSaveLimit == 1;
        QStringList expected = kTimerSteps;
        expected << QStringLiteral("loadSkinFile:") + skin_ << "loadLanguage"
                 << "applyWindowSettings";
        if (savesNow)
            expected << "saveAll";
        expected << "discardColumnWidths";
        QCOMPARE(host_.calls, expected + kFinish);

        // What applyWindowSettings received: the new language, the top and transparency boxes on,
        // and the slider's 128.
        const ClockSettings &told = host_.atWindowSettings.settings;
        QCOMPARE(told.langFileName, japanese_);
        QCOMPARE(told.frmTopCheck, 1);
        QCOMPARE(told.transMainCheck, 1);
        QCOMPARE(told.transMainCount, 128);
        // The host's settings just before that call still hold the stored values for these boxes.
        QCOMPARE(host_.windowSettingsBefore.frmTopCheck, before.frmTopCheck);
        QCOMPARE(host_.windowSettingsBefore.transMainCheck, before.transMainCheck);
        // The stored save limit ends as the opposite of what it was before the click.
        QCOMPARE(host_.s.vpSaveLimit, savesNow ? 0 : 1);
        QCOMPARE(host_.saved.size(), savesNow ? 1 : 0);
        if (savesNow) {
            QCOMPARE(host_.saved.last().vpSaveLimit, 0);
            // The one save in the at-once row carries the new values.
            QCOMPARE(host_.saved.last().clipRecCount, 25);
            QCOMPARE(host_.saved.last().transMainCount, 128);
        }
        QCOMPARE(host_.launcherList.entries(), entries);
    }

    // OK after only looking at every page stores back exactly what was stored.
    void untouchedSettingsStayAsStored_data()
    {
        QTest::addColumn<ClockSettings>("stored");
        QTest::addColumn<QRect>("desktop");
        const QRect one(0, 0, 1920, 1080);
        ClockSettings s;
        s.transMainCheck = 0;
        // The counts are set while their boxes are off, so a dialog that reset hidden values would
        // change them.
        s.transMainCount = 128;
        s.transOptCheck = 0;
        s.transOptCount = 40;
        s.transMsgCheck = 1;
        s.transMsgCount = 90;
        QTest::newRow("transparency off keeps its counts") << s << one;
        s = ClockSettings();
        s.clipRecUse = 0;
        s.clipRecCount = 77;
        s.clipRecSize = 150;
        s.clipRecText = 0;
        QTest::newRow("clipboard off keeps its limits") << s << one;
        s = ClockSettings();
        s.timeDiffeCheck = 0;
        s.timeDiffeHr = -5;
        s.timeDiffeMn = 30;
        s.tmrLimitCheck1 = 0;
        s.tmrLimitOpenHr1 = 22;
        s.tmrLimitEndMn2 = 45;
        s.sleepCheck = 0;
        s.sleepMinute = 9999;
        s.soundTillCheck = 0;
        s.soundTillSecond = 4321;
        QTest::newRow("disabled numbers keep their values") << s << one;
        s = ClockSettings();
        s.popMoveCount = 4;
        // A negative left edge is valid only because the desktop given to this row extends to
        // -1280.
        s.popMoveLeft = -1280;
        s.popMoveTop = 900;
        QTest::newRow("place on a monitor left of the primary") << s << QRect(-1280, 0, 3200, 1080);
        s.popMoveCount = 1;
        s.popMoveLeft = 2500;
        s.popMoveTop = 10;
        QTest::newRow("place on a monitor right of the primary, another mode")
            << s << QRect(0, 0, 3840, 1080);
        s = ClockSettings();
        s.frmMoveCheck = 0;
        s.frmMoveWindow = 1;
        s.frmTopCheck = 1;
        s.vpSaveLimit = 1;
        s.countDrawPos = 3;
        QTest::newRow("locked, on top, saved only at exit") << s << one;
    }
    void untouchedSettingsStayAsStored()
    {
        QFETCH(ClockSettings, stored);
        QFETCH(QRect, desktop);
        stored.skinFileMain = skin_;
        stored.langFileName = english_;
        host_.s = stored;
        host_.screens.virtualDesktop = desktop;
        // Desktops wider than 1920 are reported as two monitors.
        host_.screens.monitorCount = desktop.width() > 1920 ? 2 : 1;
        const QStringList entries = {QStringLiteral("/usr/bin/x"), QStringLiteral("y")};
        host_.launcherList.setEntries(entries);
        auto d = openDialog();
        // Every page is visited, so each page's show and hide handling runs before OK.
        for (int i = 0; i < d->pageControl()->count(); ++i)
            d->pageControl()->setCurrentIndex(i);
        child<QPushButton>(d.get(), "opt_btnOk")->click();
        // The whole settings value must compare equal, field for field, after OK.
        QVERIFY(host_.s == stored);
        QCOMPARE(host_.launcherList.entries(), entries);
        // Only a save-at-once setting (vpSaveLimit other than 1) produces a save, and it must hold
        // the same values.
        QCOMPARE(host_.saved.size(), stored.vpSaveLimit == 1 ? 0 : 1);
        if (!host_.saved.isEmpty())
            QVERIFY(host_.saved.last() == stored);
    }

    void launcherNoticesGoToTheMessageWindow()
    {
        QStringList full;
        // A full list of 100 entries makes the next Add a refusal.
        for (int i = 0; i < 100; ++i)
            full << QString::number(i);
        host_.launcherList.setEntries(full);
        auto d = openDialog();
        child<QLineEdit>(d.get(), "laun_edtFile")->setText(QStringLiteral("/usr/bin/more"));
        child<QPushButton>(d.get(), "laun_btnAdd")->click();
        // The page's refusal reaches the host as its only call, a notice named by the language
        // key.
        QCOMPARE(host_.calls, QStringList{"showNotice:langOptLauncherNotAdd1"});
        // The list still holds exactly 100 entries.
        QCOMPARE(d->page(QStringLiteral("tab_launcher"))->findChild<QListWidget *>()->count(), 100);
    }

    void cancelEscapeAndCloseBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("soundStops");
        // Cancel and Escape stop any action that is playing; the window's close box leaves it
        // playing.
        QTest::newRow("Cancel") << "cancel" << true;
        QTest::newRow("Escape") << "escape" << true;
        QTest::newRow("close box") << "close" << false;
    }
    void cancelEscapeAndCloseBox()
    {
        QFETCH(QString, how);
        QFETCH(bool, soundStops);
        host_.soundPlaying = true;
        // The stored transparency count is 200, so the preview calls show the stored value first
        // and then the slider's.
        host_.s.transMainCount = 200;
        host_.launcherList.setEntries({QStringLiteral("/usr/bin/editor")});
        const ClockSettings before = host_.s;
        auto d = openDialog();
        // Changes on several pages, none of which may reach the host when the dialog is left
        // without OK.
        child<QLineEdit>(d.get(), "skin_edtMain")->setText(otherSkin_);
        child<QLineEdit>(d.get(), "lang_edtFile")->clear();
        child<QCheckBox>(d.get(), "skin_chkMain")->setChecked(true);
        child<QPushButton>(d.get(), "laun_btnAll")->click();
        child<NumberEdit>(d.get(), "clip_edtRecCount")->setValue(3);
        // The clock's transparency is tried while the dialog is open.
        showPage(d.get(), "tab_custom");
        // Turning the box on previews the stored 200, and moving the slider previews 64.
        child<QCheckBox>(d.get(), "cus_chkTransMain")->click();
        child<QSlider>(d.get(), "cus_scrTransMain")->setValue(64);
        QStringList calls = {"previewMainTransparency:200", "previewMainTransparency:64"};
        // Three ways of leaving without OK; Escape is sent to an edit, so it must work from any
        // focus.
        if (how == "cancel")
            child<QPushButton>(d.get(), "opt_btnCancel")->click();
        else if (how == "escape")
            QTest::keyClick(child<QLineEdit>(d.get(), "skin_edtMain"), Qt::Key_Escape);
        else
            d->close();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        // Only Cancel and Escape stop the sound; the close box leaves it playing.
        QCOMPARE(host_.soundPlaying, !soundStops);
        if (soundStops)
            calls << "stopCurrentAction";
        // However it closes, the clock shows its stored transparency again.
        calls << "endTransparencyPreview";
        // The stop comes before the end of the preview, and the end of the preview closes every
        // path.
        QCOMPARE(host_.calls, calls);
        // The settings and the launcher list are as they were before the dialog opened.
        QVERIFY(host_.s == before);
        QCOMPARE(host_.launcherList.entries(), QStringList{QStringLiteral("/usr/bin/editor")});
    }

    void vanishedPathsAreLeftAloneUntilOk()
    {
        const QString gone = dir_.filePath(QStringLiteral("unmounted/drive.gm1"));
        const QString goneLanguage = dir_.filePath(QStringLiteral("unmounted/lang.str"));
        host_.s.skinFileMain = gone;
        host_.s.langFileName = goneLanguage;
        // The message shown when the skin file cannot be found, numbered into the first skin
        // label.
        host_.lang.langOptSkinViewMsgNone = QStringLiteral("no skin there");
        auto d = openDialog();
        // Paths to files that are gone are shown as stored, not cleared or replaced when the
        // dialog opens.
        QCOMPARE(child<QLineEdit>(d.get(), "skin_edtMain")->text(), gone);
        QCOMPARE(child<QLineEdit>(d.get(), "lang_edtFile")->text(), goneLanguage);
        QCOMPARE(child<QLabel>(d.get(), "skin_lblMain1")->text(),
                 QStringLiteral("1. no skin there"));
        // The dialog reports the missing language file as the one shown.
        QCOMPARE(d->shownLanguageFile(), goneLanguage);
        child<QPushButton>(d.get(), "opt_btnCancel")->click();
        // Cancel keeps both missing paths in the settings.
        QCOMPARE(host_.s.skinFileMain, gone);
        QCOMPARE(host_.s.langFileName, goneLanguage);
    }

    void emptiedLanguageReloadsWithTheFallback()
    {
        auto d = openDialog();
        child<QToolButton>(d.get(), "lang_clearFile")->click();
        child<QPushButton>(d.get(), "opt_btnOk")->click();
        // The cleared path differs from the stored one, so OK reloads the language, and the empty
        // path is stored.
        QVERIFY(host_.calls.contains(QStringLiteral("loadLanguage")));
        QCOMPARE(host_.s.langFileName, QString());
    }

    void disabledSlidersKeepTheStoredValues()
    {
        host_.s.baseColorCheck = 0;
        host_.s.baseColorHLS_H = 40;
        host_.s.baseColorHLS_S = -30;
        host_.s.cstrColorCheck = 0;
        host_.s.cstrColorHLS_H = 300;
        host_.s.cstrColorHLS_S = 25;
        host_.s.baseColorGray = 1;
        auto d = openDialog();
        // A scroll bar that is turned off still shows the stored value, and its label mirrors it.
        QVERIFY(!child<QScrollBar>(d.get(), "skin_scrMainH")->isEnabled());
        QCOMPARE(child<QScrollBar>(d.get(), "skin_scrMainH")->value(), 40);
        QCOMPARE(child<QLabel>(d.get(), "skin_lblMainH2")->text(), QStringLiteral("40"));
        // The gray box reflects the stored baseColorGray of 1.
        QVERIFY(child<QCheckBox>(d.get(), "skin_chkGray")->isChecked());
        child<QPushButton>(d.get(), "opt_btnOk")->click();
        // OK writes back the stored hue and saturation of both colour groups although their boxes
        // are off.
        QCOMPARE(host_.s.baseColorCheck, 0);
        QCOMPARE(host_.s.baseColorHLS_H, 40);
        QCOMPARE(host_.s.baseColorHLS_S, -30);
        QCOMPARE(host_.s.cstrColorHLS_H, 300);
        QCOMPARE(host_.s.cstrColorHLS_S, 25);
        QCOMPARE(host_.s.baseColorGray, 1);
    }

    void colourBoxesEnableTheirControls()
    {
        auto d = openDialog();
        const QStringList base = {"skin_chkGray",   "skin_scrMainH", "skin_lblMainH1",
                                  "skin_lblMainH2", "skin_scrMainS", "skin_lblMainS1",
                                  "skin_lblMainS2"};
        const QStringList characters = {"skin_scrCstrH", "skin_lblCstrH1", "skin_lblCstrH2",
                                        "skin_scrCstrS", "skin_lblCstrS1", "skin_lblCstrS2"};
        auto enabled = [&](const QStringList &names, bool on) {
            for (const QString &n : names)
                if (child<QWidget>(d.get(), n)->isEnabled() != on)
                    return false;
            return true;
        };
        // Neither box is on with the default settings, so both groups start turned off.
        QVERIFY(enabled(base, false) && enabled(characters, false));
        child<QCheckBox>(d.get(), "skin_chkMain")->click();
        // Each box turns on only its own group of controls.
        QVERIFY(enabled(base, true) && enabled(characters, false));
        child<QCheckBox>(d.get(), "skin_chkCstr")->click();
        QVERIFY(enabled(characters, true));
        child<QCheckBox>(d.get(), "skin_chkMain")->click();
        QVERIFY(enabled(base, false) && enabled(characters, true));

        auto *hue = child<QScrollBar>(d.get(), "skin_scrCstrH");
        // The hue bar steps by 10 per page and goes up to 320, and saturation goes down to -100.
        QCOMPARE(hue->pageStep(), 10);
        QCOMPARE(hue->maximum(), 320);
        QCOMPARE(child<QScrollBar>(d.get(), "skin_scrCstrS")->minimum(), -100);
        hue->setValue(125);
        child<QPushButton>(d.get(), "opt_btnOk")->click();
        // With its box on, the new hue is stored on OK, and the other box stays off.
        QCOMPARE(host_.s.cstrColorCheck, 1);
        QCOMPARE(host_.s.cstrColorHLS_H, 125);
        QCOMPARE(host_.s.baseColorCheck, 0);
    }

    void typingAPathRaisesNoErrorBox()
    {
        auto d = openDialog();
        auto *edit = child<QLineEdit>(d.get(), "skin_edtMain");
        edit->clear();
        // An empty path leaves only the number on the first label.
        QCOMPARE(child<QLabel>(d.get(), "skin_lblMain1")->text(), QStringLiteral("1."));
        bool boxSeen = false;
        // Polls every millisecond for a visible message box and closes it, so a modal box cannot
        // block the test, and any box seen is recorded as a failure.
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox *>(w) && w->isVisible()) {
                    boxSeen = true;
                    w->close();
                }
        });
        watch.start(1);
        // A device file, a directory, and then a real skin, typed one character at a time, so
        // every intermediate path is checked too.
        for (const QString &typed : {QStringLiteral("/dev/zero"), dir_.path(), skin_}) {
            edit->clear();
            QTest::keyClicks(edit, typed);
            QCoreApplication::processEvents();
        }
        QVERIFY(!boxSeen);
        // The header texts of sampleSkin: "Wood", "3" and "Ann" on the first label, and the
        // description on the third.
        QCOMPARE(child<QLabel>(d.get(), "skin_lblMain1")->text(),
                 QStringLiteral("1.  Wood.3     Ann"));
        QCOMPARE(child<QLabel>(d.get(), "skin_lblMain3")->text(),
                 QStringLiteral("3. A wooden clock"));
        child<QToolButton>(d.get(), "skin_clearMain")->click();
        // The clear button empties the path, and the second label goes back to its bare number.
        QCOMPARE(child<QLabel>(d.get(), "skin_lblMain2")->text(), QStringLiteral("2."));
    }

    void chooserDeliversIntoThePagesEdits()
    {
        auto d = openDialog();
        QList<ChooserRequest> requests;
        // Replaces the file dialog. Each request is recorded and answered at once through the
        // receiver: target 102 gets otherSkin_, and every other target gets japanese_.
        d->setChooserRunner([&](const ChooserRequest &r, const QString &, ChooserReceiver &to) {
            requests << r;
            to.receiveChosenPath(r, r.chooserTarget == 102 ? otherSkin_ : japanese_);
        });
        child<QToolButton>(d.get(), "skin_inputMain")->click();
        child<QToolButton>(d.get(), "lang_inputFile")->click();
        child<QToolButton>(d.get(), "laun_input")->click();
        QCOMPARE(requests.size(), 3);
        // Filters are written as description and pattern separated by '|'.
        QCOMPARE(requests[0].chooserTarget, 102);
        QCOMPARE(requests[0].filter, QStringLiteral("Vantoro-Pendl skin file (*.gm1)|*.gm1"));
        QCOMPARE(requests[1].chooserTarget, 103);
        QCOMPARE(requests[1].filter, QStringLiteral("Str file (*.str)|*.str"));
        QCOMPARE(child<QLineEdit>(d.get(), "skin_edtMain")->text(), otherSkin_);
        QCOMPARE(child<QLineEdit>(d.get(), "lang_edtFile")->text(), japanese_);
        // The launcher's chooser uses target 101; as a target other than 102, it receives
        // japanese_ into its file edit.
        QCOMPARE(requests[2].chooserTarget, 101);
        QCOMPARE(requests[2].filter, QStringLiteral("All File (*.*)|*.*|Exe File (*.exe)|*.exe"));
        QCOMPARE(child<QLineEdit>(d.get(), "laun_edtFile")->text(), japanese_);
        // Targets of other controls, and unknown ones, leave these paths alone.
        for (int target : {11, 12, 42, 7})
            d->receiveChosenPath(ChooserRequest{target, 1, QString()}, QStringLiteral("/x"));
        // Deliveries to targets 11, 12, 42 and 7 leave the skin and launcher edits unchanged.
        QCOMPARE(child<QLineEdit>(d.get(), "skin_edtMain")->text(), otherSkin_);
        QCOMPARE(child<QLineEdit>(d.get(), "laun_edtFile")->text(), japanese_);
    }

    void captionsByObjectName()
    {
        auto d = openDialog();
        // The English file has no key for the title, so the built-in default is used.
        QCOMPARE(d->windowTitle(), QStringLiteral("option")); // key missing: default
        // As shown: the dialog adds access keys of its own.
        QCOMPARE(shownCaption(d->pageControl()->tabText(0)), QStringLiteral("Standard"));
        // A caption missing from the language file becomes a single space, not an empty string.
        QCOMPARE(d->pageControl()->tabText(1), QStringLiteral(" ")); // missing: one space
        QCOMPARE(child<QCheckBox>(d.get(), "skin_chkMain")->text(),
                 QStringLiteral("Change the background"));
        // shownCaption removes the access-key markers that the dialog adds, so the text can be
        // compared with the file.
        QCOMPARE(shownCaption(child<QPushButton>(d.get(), "opt_btnOk")->text()),
                 QStringLiteral("Fine"));
        QCOMPARE(child<QPushButton>(d.get(), "opt_btnCancel")->text(), QStringLiteral(" "));
    }

    // A language file set aside after it ended a run gives the captions of
    // the fallback file, as it gives the clock its texts; the setting keeps it.
    void setAsideLanguageGivesTheFallbackCaptions()
    {
        // A directory of its own, so the trial record written here does not set aside files for
        // other tests.
        QTemporaryDir own;
        host_.dataPaths = DataPaths(own.filePath(QStringLiteral("data")),
                                    {own.filePath(QStringLiteral("shipped"))});
        QDir().mkpath(host_.dataPaths.dataDir());
        // The fallback language file that the shipped directory provides.
        writeFile(own.filePath(QStringLiteral("shipped/lang_vp_english.str")),
                  "[ctrls]\r\ntab_tmr=Fallback\r\n");
        const QString poison = own.filePath(QStringLiteral("poison.str"));
        writeFile(poison, "[ctrls]\r\ntab_tmr=Poison\r\n");
        // A trial is begun for the language file and never ended; a second FileTrials on the same
        // directory then sets it aside, and exactly one trial is found.
        FileTrials(host_.dataPaths.dataDir()).begin(FileTrials::Kind::Language, poison);
        QCOMPARE(FileTrials(host_.dataPaths.dataDir()).setAsideFailedTrials().size(), 1);
        host_.s.langFileName = poison;

        auto d = openDialog();
        // Captions come from the fallback while the setting and the edit keep the set-aside path.
        QCOMPARE(shownCaption(d->pageControl()->tabText(0)), QStringLiteral("Fallback"));
        QCOMPARE(host_.s.langFileName, poison);
        QCOMPARE(child<QLineEdit>(d.get(), "lang_edtFile")->text(), poison);
    }

    // A translation is text: markup in it is shown as written, never
    // interpreted (no bold, colour, or picture loaded from a path).
    void titlesAreShownAsText()
    {
        QStringList names;
        {
            // The first dialog only collects the names of the title labels, and its scope closes
            // it before the second dialog opens.
            auto d = openDialog();
            for (const QLabel *l : d->findChildren<QLabel *>())
                if (l->objectName().endsWith(QLatin1String("_lblTitle")))
                    names << l->objectName();
        }
        // At least eight title labels, so the check covers more than a single label.
        QVERIFY(names.size() >= 8);
        const QString markup = QStringLiteral("<b>A</b> < B <img src=\"/tmp/x.png\">");
        QByteArray lines = "[ctrls]\r\n";
        for (const QString &n : names)
            lines += n.toUtf8() + "=" + markup.toUtf8() + "\r\n";
        const QString file = dir_.filePath(QStringLiteral("lang/markup.str"));
        writeFile(file, lines);
        host_.s.langFileName = file;
        auto d = openDialog();
        for (const QString &n : names) {
            const QLabel *l = child<QLabel>(d.get(), n);
            QCOMPARE(l->text(), markup);
            // A plain-text format is what stops the label from reading the markup as rich text.
            QCOMPARE(l->textFormat(), Qt::PlainText);
        }
    }

    void heldValuesSurvivePageSwitches()
    {
        auto d = std::make_unique<Tfrm_opt>(host_);
        OptionsPage *clip = d->page(QStringLiteral("tab_clip"));
        // A line edit added to the clipboard page before it is shown; the page picks it up and
        // holds its value.
        auto *count = new QLineEdit(QStringLiteral("10"), clip);
        count->setObjectName(QStringLiteral("clip_edtScratch"));
        d->show();
        // The held value is taken when the dialog is shown.
        QCOMPARE(clip->heldValues().value(QStringLiteral("clip_edtScratch")), QStringLiteral("10"));
        showPage(d.get(), "tab_clip");
        count->setText(QStringLiteral("25"));
        // Leaving the page stores the edit's current text, 25.
        showPage(d.get(), "tab_skin");
        QCOMPARE(clip->heldValues().value(QStringLiteral("clip_edtScratch")), QStringLiteral("25"));
        // A change made while the page is hidden is thrown away when the page is shown again.
        count->setText(QStringLiteral("scribbled while hidden"));
        showPage(d.get(), "tab_clip");
        // Showing the page puts the held 25 back over the text written while it was hidden.
        QCOMPARE(count->text(), QStringLiteral("25"));
        // The skin page holds nothing: its fields are simply kept.
        QVERIFY(d->page(QStringLiteral("tab_skin"))->heldValues().isEmpty());
    }

    void runningTimeLabels()
    {
        // Two hours, five minutes and nine seconds in milliseconds: 7,509,000.
        host_.runTime = (2 * 3600 + 5 * 60 + 9) * 1000;
        // 59 seconds of uptime reads " 0 00 59", with the hour padded to two characters.
        host_.uptime = 59 * 1000;
        host_.lang.langOptStartingVpTitle = QStringLiteral("Running:");
        host_.lang.langOptStartingVpHour = QStringLiteral("h");
        host_.lang.langOptStartingVpMinute = QStringLiteral("m");
        host_.lang.langOptStartingVpSecond = QStringLiteral("s");
        host_.lang.langOptDifferenceTitleRev = QStringLiteral("Rev:");
        host_.s.timeDiffeCheck = 1;
        host_.s.timeDiffeHr = 1;
        // At 23:50:00 with a one-hour difference, the revised time wraps past midnight to " 0 50
        // 00".
        host_.clock.set(QDateTime(QDate(2026, 3, 1), QTime(23, 50, 0)));
        auto d = openDialog();
        auto *revised = child<QLabel>(d.get(), "cus_lblTimeRev");
        QCOMPARE(revised->text(), QStringLiteral("Rev:  0 50 00"));
        QCOMPARE(child<QLabel>(d.get(), "opt_tickVp")->text(),
                 QStringLiteral("Running: 2h 05m 09s"));
        QCOMPARE(child<QLabel>(d.get(), "opt_tickWin")->text(), QStringLiteral(" 0 00 59"));
        // The labels refresh every 500 ms while the dialog is open.
        QCOMPARE(d->timer()->interval(), 500);
        QVERIFY(d->timer()->isActive());
        // Time moves forward by one second in both sources; QTRY waits up to two seconds for the
        // next tick to show it.
        host_.runTime += 1000;
        host_.clock.advanceMs(1000);
        QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(d.get(), "opt_tickVp")->text(),
                                  QStringLiteral("Running: 2h 05m 10s"), 2000);
        QCOMPARE(revised->text(), QStringLiteral("Rev:  0 50 01"));
    }

    void versionAndActivation()
    {
        host_.lang.langOptVersionMsg3 = QStringLiteral("A clock.");
        host_.lang.langOptVersionMsgC = QStringLiteral("Version");
        auto d = openDialog();
        child<QPushButton>(d.get(), "opt_btnVersion")->click();
        QCOMPARE(host_.messages.size(), 1);
        // The first line carries the program's name and version, and the third comes from the
        // language text set above.
        QCOMPARE(host_.messages[0].line1, QStringLiteral("Vantoro-Pendl Version5.11"));
        QVERIFY(host_.messages[0].line2.startsWith(QStringLiteral("Copyright")));
        QCOMPARE(host_.messages[0].line3, QStringLiteral("A clock."));
        QCOMPARE(host_.messages[0].caption, QStringLiteral("Version"));
        QCOMPARE(host_.messages[0].icon, 0);
        // Showing the version message sets the host's info flag.
        QVERIFY(host_.info);
        // Activating the dialog closes the open info message.
        d->frm_Activate();
        QVERIFY(!host_.info);
        d->frm_Activate();
        // A second activation with no message open does not ask the host to close one again.
        QCOMPARE(host_.calls.count(QStringLiteral("closeInfoMessage")), 1);
    }

    void helpOpensTheShippedGuide()
    {
        auto d = openDialog();
        child<QPushButton>(d.get(), "opt_btnHelp")->click();
        // The guide is found in the shipped directory set up by initTestCase, and it opens without
        // closing the dialog.
        QCOMPARE(host_.openedDocuments,
                 QStringList{dir_.filePath(QStringLiteral("shipped/help/index.html"))});
        QVERIFY(d->isVisible());
        // A document that opens produces no failure notice.
        QVERIFY(!host_.calls.join(u' ').contains(QStringLiteral("showOpenNotice")));
    }

    // With stay-on-top on, the dialog steps down so the guide is not opened
    // behind it; it stays open and modal.
    void helpIsNotOpenedBehindATopMostDialog()
    {
        host_.s.setStaysOnTop(true);
        auto d = openDialog();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // The dialog stays on top while the setting is on, as long as help has not been opened.
        QVERIFY(d->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        child<QPushButton>(d.get(), "opt_btnHelp")->click();
        QCOMPARE(host_.openedDocuments.size(), 1);
        // Opening help clears the stay-on-top flag on the dialog's window, so the guide can come
        // in front of it.
        QVERIFY(!d->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(d->isVisible());
    }

    // With no browser the user is told, naming the guide, as the launcher does.
    void helpThatCannotOpenSaysSo()
    {
        // The host reports that documents cannot be opened.
        host_.documentsOpen = false;
        auto d = openDialog();
        child<QPushButton>(d.get(), "opt_btnHelp")->click();
        // The notice names the path of the guide that failed to open.
        QCOMPARE(host_.calls.last(), QStringLiteral("showOpenNotice:") +
                                         dir_.filePath(QStringLiteral("shipped/help/index.html")));
        QVERIFY(d->isVisible());
    }

    // The guide the Help button opens: shipped beside the language files,
    // every picture and page it links to present.
    void shippedHelpIsComplete()
    {
        const QString source = QStringLiteral(VP_SOURCE_DIR "/data/help/");
        QFile file(source + QStringLiteral("index.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QStringLiteral("vantoro-pendl --autostart on")));
        QVERIFY(html.contains(QStringLiteral("lang=\"ja\"")));
        // Captures src and href values with no '#' or ':', so links with a scheme and anchors are
        // skipped and only relative files are checked.
        static const QRegularExpression link(QStringLiteral("(?:src|href)=\"([^\"#:]+)\""));
        int links = 0;
        for (const auto &m : link.globalMatch(html)) {
            ++links;
            QVERIFY2(QFileInfo::exists(source + m.captured(1)), qPrintable(m.captured(1)));
        }
        // At least four relative links, so a guide stripped of its pictures and pages would fail.
        QVERIFY(links >= 4);
        // The build's binary directory serves as the shipped location, and the help document must
        // be found there as a file.
        const DataPaths shipped(dir_.filePath(QStringLiteral("data")), {vptest::binDir()});
        QVERIFY(QFileInfo(shipped.findShipped(kHelpDocument)).isFile());
    }

    void enterInAnEditPressesNothing()
    {
        auto d = openDialog();
        showPage(d.get(), "tab_skin");
        auto *edit = child<QLineEdit>(d.get(), "skin_edtMain");
        edit->setFocus();
        // Both Return and the keypad Enter are tried in a path edit.
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);
        QVERIFY(d->isVisible());
        // Neither key closes the dialog or reaches the host.
        QVERIFY(host_.calls.isEmpty());
        // QDialog presses a default or auto-default button on Enter, so no button may be either.
        for (QPushButton *b : d->findChildren<QPushButton *>())
            QVERIFY2(!b->autoDefault() && !b->isDefault(), qPrintable(b->objectName()));
    }

    // A timer that fires while the options are open shows the message
    // window; it must take clicks although the dialog is modal.
    void messageWindowStaysUsableWhileOpen()
    {
        QWidget clock;
        clock.resize(200, 100);
        clock.show();
        // Parentless, so it is a separate top-level window that the modal dialog could block.
        QDialog message; // parentless, as the clock's message window
        auto *ok = new QPushButton(QStringLiteral("OK"), &message);
        int okClicks = 0;
        connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
        // The launcher owns the dialog on top of the clock window.
        OptionsDialogLauncher launcher(host_, &clock);
        int secondOpen = 0;
        // Fires while open() runs the modal loop; the single shot defers the work until that loop
        // is processing events.
        connect(&launcher, &OptionsDialogLauncher::dialogOpened, [&](Tfrm_opt *d) {
            QTimer::singleShot(0, d, [&, d] {
                message.show();
                QVERIFY(QTest::qWaitForWindowExposed(&message));
                // Through the window system, where modality is enforced.
                QTest::mouseClick(message.windowHandle(), Qt::LeftButton, {},
                                  ok->mapTo(&message, ok->rect().center()));
                // A second request while the dialog is open returns -1 instead of opening another.
                secondOpen = launcher.open(); // another request while open
                // Cancel ends the first open(), which then returns Rejected.
                d->opt_btnCancel_Click();
            });
        });
        QCOMPARE(launcher.open(), int(QDialog::Rejected));
        // Exactly one click reached the message window's button while the dialog was modal.
        QCOMPARE(okClicks, 1);
        QCOMPARE(secondOpen, -1);
        // After closing, the launcher reports nothing open and holds no dialog.
        QVERIFY(!launcher.isOpen());
        // The clock window itself is held while the dialog runs.
        QCOMPARE(launcher.dialog(), nullptr);
    }

    static TimerPage *timerPage(Tfrm_opt *d, const char *name)
    {
        auto *p = qobject_cast<TimerOptionsPage *>(d->page(QLatin1String(name)));
        // A name that is not a timer page aborts the run, naming the page.
        if (!p)
            qFatal("no timer page %s", name);
        return p->timerPage();
    }

    void okWritesTheTimerListsBack_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("added");
        // With nothing added, OK must write every list back exactly as given, including the odd
        // and blank lines.
        QTest::newRow("untouched: byte for byte") << ""
                                                  << "";
        QTest::newRow("standard") << "tab_tmr"
                                  << "1111111_1_00_00_00_0_00_01_0000_0043_0000_";
        QTest::newRow("periodical") << "tab_tmp"
                                    << "1111111_1_00_00_00_00_0010_00_01_0000_0049_0000_";
        // Initialise takes today from the clock's own time source.
        QTest::newRow("schedule") << "tab_tms"
                                  << "1_1_2026_01_01_00_00_00_00_01_0000_0046_0000_";
        // Each row's line is what the For and Add buttons give for that page in the test's setup.
        QTest::newRow("countdown") << "tab_tmc"
                                   << "1_1_0000_10_00_0000_0031_0000_";
    }
    void okWritesTheTimerListsBack()
    {
        QFETCH(QString, page);
        QFETCH(QString, added);
        host_.timerLists = kTimerLines;
        auto d = openDialog();
        std::array<QStringList, 4> expected = kTimerLines;
        if (!page.isEmpty()) {
            d->pageControl()->setCurrentWidget(d->page(page));
            // "tab_tmr" gives the prefix "tmr", which names the page's buttons.
            const QString prefix = page.mid(4);
            child<QPushButton>(d.get(), prefix + "_btnFor")->click();
            child<QPushButton>(d.get(), prefix + "_btnAdd")->click();
            // The page's kind indexes the four lists in the order of kTimerSteps.
            expected[size_t(qobject_cast<TimerOptionsPage *>(d->page(page))->kind())] << added;
        }
        child<QPushButton>(d.get(), "opt_btnOk")->click();

        // All four lists are compared, so adding to one page must leave the others as loaded.
        for (size_t k = 0; k < 4; ++k)
            QCOMPARE(host_.timerLists[k], expected[k]);
        // The lists go back first, so the save that follows writes them.
        QCOMPARE(host_.calls.mid(0, 5),
                 kTimerSteps + QStringList{QStringLiteral("loadSkinFile:") + skin_});
        // The lists and the skin are handed back before the save, so the save writes the new
        // lists.
        QVERIFY(host_.calls.indexOf(QStringLiteral("saveAll")) > 4);
    }

    void cancelKeepsTheTimerLists()
    {
        host_.timerLists = kTimerLines;
        auto d = openDialog();
        child<QPushButton>(d.get(), "tmr_btnAll")->click();
        // The All button empties the dialog's copy of the list.
        QCOMPARE(timerPage(d.get(), "tab_tmr")->model()->rowCount(), 0);
        child<QPushButton>(d.get(), "opt_btnCancel")->click();
        // Cancel makes only its stop call; the clock's first list is unchanged.
        QCOMPARE(host_.calls, QStringList{"stopCurrentAction"});
        QCOMPARE(host_.timerLists[0], kTimerLines[0]);
    }

    void timerColumnWidthsComeAndGo()
    {
        host_.s.listColumn = 1;
        // A width file in the data directory with one width for the standard list and one for the
        // countdown list.
        writeFile(host_.dataPaths.filePath(QStringLiteral("s001List.dat")),
                  "[ctrls]\r\ntmr_listW2=77\r\ntmc_listW5=33\r\n");
        auto d = openDialog();
        QTableView *standard = timerPage(d.get(), "tab_tmr")->list();
        // Stored widths are applied to the matching columns when the dialog opens, since
        // listColumn is 1.
        QCOMPARE(standard->columnWidth(2), 77);
        QCOMPARE(timerPage(d.get(), "tab_tmc")->list()->columnWidth(5), 33);
        standard->horizontalHeader()->resizeSection(6, 140);
        child<QPushButton>(d.get(), "opt_btnOk")->click();

        // OK writes the widths once, as one set.
        QCOMPARE(host_.writtenWidths.size(), 1);
        QMap<QString, int> written;
        for (const ColumnWidth &w : host_.writtenWidths[0])
            written.insert(w.key, w.width);
        // All 32 column keys of the four lists are written, not only the ones that were loaded or
        // changed.
        QCOMPARE(written.size(), 32);
        QCOMPARE(written.value("tmr_listW2"), 77);
        // A column resized by hand is written with its new width.
        QCOMPARE(written.value("tmr_listW6"), 140);
        QCOMPARE(written.value("tmc_listW5"), 33);
        // A column with no stored width is written with its width as shown.
        QCOMPARE(written.value("tms_listW0"), 52);
    }

    void escapeClosesAnOpenCellEditorFirst()
    {
        host_.timerLists = kTimerLines;
        host_.soundPlaying = true;
        auto d = openDialog();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->activateWindow();
        TimerPage *standard = timerPage(d.get(), "tab_tmr");
        // Column 5 of row 0 opens an editor that contains a number field.
        standard->list_DblClick(0, 5);
        QVERIFY(standard->cellEditor());
        auto *repeat = standard->cellEditor()->findChild<NumberEdit *>();
        QVERIFY(repeat);
        // A value is typed that must never reach the list, because the editor is dropped.
        repeat->lineEdit()->setText(QStringLiteral("9"));
        // The dialog asked first while an editor is open: the edit is dropped.
        QVERIFY(d->page(QStringLiteral("tab_tmr"))->escapePressed());
        // escapePressed returns true when it closed an editor, dropping the edit.
        QVERIFY(!standard->cellEditor());
        // With no editor open, it returns false, leaving Escape to the dialog.
        QVERIFY(!d->page(QStringLiteral("tab_tmr"))->escapePressed());
        standard->list_DblClick(0, 5);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.get(),
                        Qt::Key_Escape);
        // A real Escape closes the reopened editor but not the dialog, and the sound keeps
        // playing.
        QVERIFY(!standard->cellEditor());
        QVERIFY(d->isVisible());
        QVERIFY(host_.soundPlaying);
        // Without an editor Escape is Cancel.
        QTest::keyClick(d.get(), Qt::Key_Escape);
        // With no editor left, Escape cancels, making only the stop call, and the typed 9 is not
        // in the list.
        QVERIFY(!d->isVisible());
        QCOMPARE(host_.calls, QStringList{"stopCurrentAction"});
        QCOMPARE(host_.timerLists[0], kTimerLines[0]);
    }

    void timerActionsGoThroughTheChooserAndTheClock()
    {
        host_.timerLists = kTimerLines;
        auto d = openDialog();
        QList<ChooserRequest> requests;
        QStringList starts;
        d->setChooserRunner(
            [&](const ChooserRequest &r, const QString &start, ChooserReceiver &to) {
                requests << r;
                starts << start;
                // The answer contains the request's target number, so each path shows which
                // chooser it came from.
                to.receiveChosenPath(r, QStringLiteral("/music/bell %1.mp3").arg(r.chooserTarget));
            });
        TimerPage *standard = timerPage(d.get(), "tab_tmr");
        // Chooses the opt_popFor01 action without showing the menu, or nothing if no action has
        // that name.
        standard->setMenuRunner([](QMenu *menu, const QPoint &) -> QAction * {
            for (QAction *a : menu->actions())
                if (a->objectName() == QLatin1String("opt_popFor01"))
                    return a;
            return nullptr;
        });
        // The edit area: target 11, the action waiting is 01.
        child<QToolButton>(d.get(), "tmr_input")->click();
        // A list row: target 12, starting from the row's file.
        standard->list_DblClick(0, 4);
        // Two requests: the edit area asks with target 11 and a waiting action of 1, and the row
        // asks with target 12, starting from the row's file, "a.wav".
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].chooserTarget, 11);
        QCOMPARE(requests[0].chooserPending, 1);
        QCOMPARE(requests[1].chooserTarget, 12);
        QCOMPARE(starts[1], QStringLiteral("a.wav"));
        QCOMPARE(child<QLineEdit>(d.get(), "tmr_edtFile")->text(),
                 QStringLiteral("/music/bell 11.mp3"));
        // The row's file is replaced by the path that target 12 received.
        QCOMPARE(standard->model()->row(0).file, QStringLiteral("/music/bell 12.mp3"));
        // The test button plays through the clock's timer engine.
        child<QToolButton>(d.get(), "tmr_test")->click();
        // The test button hands the action, the edit area's file and a final 1 to the host's
        // testAction.
        QCOMPARE(host_.calls.last(), QStringLiteral("testAction:1:/music/bell 11.mp3:1"));
        // A refusal is the clock's notice.
        child<QCheckBox>(d.get(), "tmc_chkMsg")->setChecked(false);
        // With the message box off, the countdown page refuses Add and the host shows the notice.
        child<QPushButton>(d.get(), "tmc_btnAdd")->click();
        QCOMPARE(host_.calls.last(), QStringLiteral("showNotice:langOptAllTimerNotViewC"));
        // A path delivered with nothing waiting goes to the edit area named.
        d->receiveChosenPath(ChooserRequest{41, 4, QString()}, QStringLiteral("/doc/a.txt"));
        // With nothing waiting, target 41 delivers into the countdown edit area, whose action is
        // then "04".
        QCOMPARE(child<QLineEdit>(d.get(), "tmc_edtFile")->text(), QStringLiteral("/doc/a.txt"));
        QCOMPARE(timerPage(d.get(), "tab_tmc")->editArea()->action(), QStringLiteral("04"));
        child<QPushButton>(d.get(), "opt_btnOk")->click();
        // The line is rebuilt with the new file in place of a.wav, and the text after the file
        // stays as it was.
        QCOMPARE(host_.timerLists[0].value(0),
                 QStringLiteral("0111110_1_07_30_00_0_01_02_0018_0061_0004_/music/bell "
                                "12.mp3起き_て"));
    }

    void timerValuesHeldAcrossPageSwitches()
    {
        auto d = openDialog();
        showPage(d.get(), "tab_tms");
        auto *month = child<NumberEdit>(d.get(), "tms_edtMonth");
        auto *day = child<NumberEdit>(d.get(), "tms_edtDay");
        month->lineEdit()->setText(QStringLiteral("1"));
        // Day 31 with month 1 is a valid date, so switching pages must leave both fields as typed.
        day->lineEdit()->setText(QStringLiteral("31"));
        showPage(d.get(), "tab_skin");
        showPage(d.get(), "tab_tms");
        QCOMPARE(day->lineEdit()->text(), QStringLiteral("31"));
        QCOMPARE(month->lineEdit()->text(), QStringLiteral("1"));
    }

    void scaleAndOpacity_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("opacity");
        // Values grow by dpi/96: at 120 dpi, 940 × 1.25 = 1175 and 540 × 1.25 = 675; at 144 dpi,
        // 940 × 1.5 = 1410.
        QTest::newRow("96 dpi") << 96.0 << -11 << QSize(940, 540) << 200 << 200 / 255.0;
        QTest::newRow("120 dpi") << 120.0 << -13 << QSize(1175, 675) << 255 << 1.0;
        // A stored count of 0 still gives an opacity of 16/255, not a window that cannot be seen.
        QTest::newRow("144 dpi, stored 0") << 144.0 << -16 << QSize(1410, 810) << 0 << 16 / 255.0;
    }
    void scaleAndOpacity()
    {
        QFETCH(double, dpi);
        QFETCH(int, fontHeight);
        QFETCH(QSize, minimum);
        QFETCH(int, count);
        QFETCH(double, opacity);
        // The host supplies the dpi, so the scaling does not depend on the screen running the
        // test.
        host_.dpi = dpi;
        host_.s.transOptCheck = 1;
        host_.s.transOptCount = count;
        auto d = openDialog();
        QCOMPARE(d->dialogFontHeight(), fontHeight);
        QCOMPARE(d->minimumSize(), minimum);
        // The opacity is compared with a tolerance of 0.01, since the window stores it as a
        // double.
        QVERIFY(qAbs(d->windowOpacity() - opacity) < 0.01);
    }
};

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
