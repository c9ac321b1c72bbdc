// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TestSupport.h"
#include "settings/DataPaths.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

#include <QTemporaryDir>

using vp::ClockSettings;
using vp::ScreenLayout;
using vp::SettingsFile;

// Registering ScreenLayout and the three mode enums as metatypes lets them be data-table columns,
// so QFETCH and QTEST can move them between the _data functions and the tests.
Q_DECLARE_METATYPE(vp::ScreenLayout)
Q_DECLARE_METATYPE(vp::MoveMode)
Q_DECLARE_METATYPE(vp::DigitPlacement)
Q_DECLARE_METATYPE(vp::MoveDialogOffer)

namespace {

// Builds a layout from just a monitor count and a virtual-desktop rectangle. Every other
// ScreenLayout field keeps its default, so two layouts built this way differ only in these values.
ScreenLayout layout(int monitors, QRect desk)
{
    ScreenLayout l;
    l.monitorCount = monitors;
    l.virtualDesktop = desk;
    return l;
}

// One 1920 x 1080 monitor at the origin. Most tests pass it as the current layout and write a file
// that describes it.
const ScreenLayout kOneScreen = layout(1, {0, 0, 1920, 1080});

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void positionNeedsTheSameLayout_data();
    void positionNeedsTheSameLayout();
    void missingFileGivesDefaults();
    void badIntegersReadAsDefaults();
    void everyKeyRoundTrips();
    void modesReadFromTheStoredNumbers_data();
    void modesReadFromTheStoredNumbers();
    void modesWriteTheNumbersTheFileKeeps();
    void freshFileHasPosThenDataInOrder();
    void savePositionKeepsTheRest();
    void saveAllOrderAndFailures_data();
    void saveAllOrderAndFailures();
    void failedSettingsWriteKeepsMemoryAndSkipsClipboard();
};

// Each row gives the file's bytes, the layout at load time, and the position load must return. The
// saved [pos] section describes one 1920 x 1080 monitor at the origin with Left=300 and Top=200.
// The position is kept only when every stored layout value matches the current layout; otherwise
// it falls back to (0, 0).
void TestSettingsFile::positionNeedsTheSameLayout_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ScreenLayout>("now");
    QTest::addColumn<QPoint>("expected");
    const QByteArray saved = "[pos]\r\nmonitorCount=1\r\ndesktopLeft=0\r\ndesktopTop=0\r\n"
                             "desktopWidth=1920\r\ndesktopHeight=1080\r\nLeft=300\r\nTop=200\r\n";
    QTest::newRow("same layout") << saved << kOneScreen << QPoint(300, 200);
    // The monitor count differs (2 against 1), so the stored position is dropped.
    QTest::newRow("monitor added") << saved << layout(2, {0, 0, 3840, 1080}) << QPoint(0, 0);
    // The count and size still match, but desktopLeft is -1920 instead of 0, which is enough to
    // drop the position.
    QTest::newRow("same count, desktop moved")
        << saved << layout(1, {-1920, 0, 1920, 1080}) << QPoint(0, 0);
    QTest::newRow("same count, other height")
        << saved << layout(1, {0, 0, 1920, 1200}) << QPoint(0, 0);
    // Key lookup ignores case, so "left" and "top" still find the stored position.
    QTest::newRow("lower-case keys")
        << QByteArray(saved).replace("Left=", "left=").replace("Top=", "top=") << kOneScreen
        << QPoint(300, 200);
    // Without desktopWidth the stored width is not 1920, so it cannot match the current desktop.
    QTest::newRow("no desktopWidth")
        << QByteArray(saved).replace("desktopWidth=1920\r\n", "") << kOneScreen << QPoint(0, 0);
    // The same file is kept on a desktop 1 pixel wide, so a missing desktopWidth compares equal to
    // a width of 1.
    QTest::newRow("no desktopWidth, even on a 1-pixel desktop")
        << QByteArray(saved).replace("desktopWidth=1920\r\n", "") << layout(1, {0, 0, 1, 1080})
        << QPoint(300, 200);
    // "1080px" is not a whole integer, so the stored height does not equal the current 1080.
    QTest::newRow("bad number in layout")
        << QByteArray(saved).replace("desktopHeight=1080", "desktopHeight=1080px") << kOneScreen
        << QPoint(0, 0);
    // When the layout matches, the position is kept even though (-5000, 4000) lies on no screen:
    // load does not clamp it.
    QTest::newRow("several monitors, off every screen")
        << QByteArray("[pos]\r\nmonitorCount=2\r\ndesktopLeft=-1280\r\ndesktopTop="
                      "0\r\ndesktopWidth=3200\r\n"
                      "desktopHeight=1080\r\nLeft=-5000\r\nTop=4000\r\n")
        << layout(2, {-1280, 0, 3200, 1080}) << QPoint(-5000, 4000);
}

void TestSettingsFile::positionNeedsTheSameLayout()
{
    QFETCH(QByteArray, file);
    QFETCH(ScreenLayout, now);
    QFETCH(QPoint, expected);
    QTemporaryDir dir;
    // The file gets the real settings file name, so the test reads the same name the program uses.
    const QString path = dir.filePath(QString::fromLatin1(vp::kSettingsFileName));
    vptest::writeFile(path, file);
    const ClockSettings s = SettingsFile(path).load(now);
    QCOMPARE(QPoint(s.pos.left, s.pos.top), expected);
}

// A missing file yields default-constructed settings, and loading it must not create the file.
void TestSettingsFile::missingFileGivesDefaults()
{
    QTemporaryDir dir;
    const ClockSettings s = SettingsFile(dir.filePath(QStringLiteral("none.dat"))).load(kOneScreen);
    QCOMPARE(s, ClockSettings());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.dat"))));
}

// A key whose value is not a plain decimal integer keeps its own default. "yes" gives frmMoveCheck
// 1, an empty value gives clipRecCount 10, and "0x10" gives 255, so hex is not parsed. A signed
// value such as -5 is accepted. The upper-case "[DATA]" and "FRMMOVECHECK" show that section and
// key names are matched without regard to case.
void TestSettingsFile::badIntegersReadAsDefaults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s003All.dat"));
    vptest::writeFile(path, "[DATA]\r\nFRMMOVECHECK=yes\r\nclipRecCount=\r\nsoundTillSecond=45\r\n"
                            "transMainCount=0x10\r\ntimeDiffeHr=-5\r\n");
    const ClockSettings s = SettingsFile(path).load(kOneScreen);
    QCOMPARE(s.frmMoveCheck, 1);
    QCOMPARE(s.clipRecCount, 10);
    QCOMPARE(s.soundTillSecond, 45);
    QCOMPARE(s.transMainCount, 255);
    QCOMPARE(s.timeDiffeHr, -5);
}

void TestSettingsFile::everyKeyRoundTrips()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s003All.dat"));
    ClockSettings s;
    // The non-ASCII path and the value with leading and trailing blanks check that strings survive
    // the file's encoding and are not trimmed.
    s.skinFileMain = QString::fromUtf8("/home/ユーザー/スキン/時計 1.gm1");
    s.skinFilePop = QStringLiteral("  kept as it is ");
    s.langFileName = QString::fromUtf8("/opt/言語/lang_vp_japanese.str");
    int n = 0;
// VP_DATA_INT_KEYS expands this once per integer key, giving -600, -563, -526 and so on. Because
// every key gets a different value, two keys swapped on write or read would make the comparison
// fail.
#define VP_SET_DISTINCT(name, def) s.name = (n++ * 37) - 600;
    VP_DATA_INT_KEYS(VP_SET_DISTINCT)
#undef VP_SET_DISTINCT
    const ScreenLayout now = layout(2, {-1920, -200, 3840, 1280});
    QString error;
    QVERIFY2(SettingsFile(path).saveSettings(&s, now, QPoint(-1500, 77), &error),
             qPrintable(error));
    // A successful saveSettings also copies the window position into the in-memory settings.
    QCOMPARE(s.pos.left, -1500);

    const ClockSettings back = SettingsFile(path).load(now);
    // The whole structure must compare equal after reloading with the same layout, including the
    // position.
    QCOMPARE(back, s);
}

void TestSettingsFile::freshFileHasPosThenDataInOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s003All.dat"));
    ClockSettings s;
    // A null error pointer is accepted when the caller does not want the message.
    QVERIFY(SettingsFile(path).saveSettings(&s, kOneScreen, QPoint(12, 34), nullptr));
    const QStringList lines =
        vp::IniFile::fromText(QString::fromUtf8(vptest::readFile(path))).lines();
    const QStringList head{"[pos]",
                           "monitorCount=1",
                           "desktopLeft=0",
                           "desktopTop=0",
                           "desktopWidth=1920",
                           "desktopHeight=1080",
                           "Left=12",
                           "Top=34",
                           "[data]",
                           "skinFileMain=",
                           "skinFilePop=",
                           "langFileName=",
                           "frmTopCheck=0",
                           "frmMoveCheck=1"};
    // A fresh file starts with [pos]: five layout keys then Left/Top. The [data] section follows
    // with the three string keys first, then the integer keys in their fixed order.
    QCOMPARE(lines.mid(0, head.size()), head);
    // 8 [pos] lines, 1 [data] header, 3 string keys, 60 integer keys and 2 added keys: 74 lines,
    // with no blank lines in between.
    QCOMPARE(lines.size(), 8 + 1 + 3 + 60 + 2);
    // Index 8 + 1 + 3 + 60 - 1 = 71 is the last of the 60 integer keys.
    QCOMPARE(lines.at(8 + 1 + 3 + 60 - 1), QStringLiteral("fileSkin=1"));
    // Added keys follow the first format's last one.
    QCOMPARE(lines.mid(lines.size() - 2),
             (QStringList{QStringLiteral("snoozeMinutes=5"), QStringLiteral("desktopNotify=0")}));
    // On disk the lines end in CRLF, and [data] directly follows the last [pos] line.
    QVERIFY(vptest::readFile(path).contains("\r\nTop=34\r\n[data]\r\n"));
}

// savePosition rewrites only the [pos] section. It keeps hand-written comment lines, unknown keys
// and the on-disk [data] values, and it ignores the in-memory settings apart from the position.
void TestSettingsFile::savePositionKeepsTheRest()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s003All.dat"));
    vptest::writeFile(
        path,
        "; written by hand\r\n[pos]\r\nmonitorCount=1\r\nLeft=5\r\n[data]\r\nclipRecCount=33\r\n"
        "somethingNew=keep me\r\n");
    ClockSettings s;
    s.clipRecCount = 99; // only in memory: savePosition must not write it
    QVERIFY(SettingsFile(path).savePosition(&s, kOneScreen, QPoint(640, 480), nullptr));
    const vp::IniFile ini = vp::IniFile::fromText(QString::fromUtf8(vptest::readFile(path)));
    QCOMPARE(ini.lines().first(), QStringLiteral("; written by hand"));
    // "left" finds the key written as "Left", because key lookup ignores case.
    QCOMPARE(ini.readInteger(QStringLiteral("pos"), QStringLiteral("left"), -1), 640);
    QCOMPARE(ini.readInteger(QStringLiteral("pos"), QStringLiteral("Top"), -1), 480);
    // desktopWidth was absent before; savePosition writes the full current layout, not just the
    // point.
    QCOMPARE(ini.readInteger(QStringLiteral("pos"), QStringLiteral("desktopWidth"), -1), 1920);
    QCOMPARE(ini.readInteger(QStringLiteral("data"), QStringLiteral("clipRecCount"), -1), 33);
    QCOMPARE(ini.readString(QStringLiteral("data"), QStringLiteral("somethingNew")),
             QStringLiteral("keep me"));
    // Reloading accepts the new position, because the layout stored with it matches kOneScreen.
    QCOMPARE(SettingsFile(path).load(kOneScreen).pos.left, 640);
}

void TestSettingsFile::saveAllOrderAndFailures_data()
{
    // failingList is the index of the list step that fails, and ran is the expected call log.
    QTest::addColumn<int>("failingList"); // -1: none
    QTest::addColumn<QStringList>("ran");
    QTest::newRow("all written") << -1
                                 << QStringList{"stan", "peri", "sche", "cont", "laun", "clip"};
    // When step 1 fails, steps 2 to 4 are skipped, yet the clipboard step still runs.
    QTest::newRow("periodical fails") << 1 << QStringList{"stan", "peri", "clip"};
    // The launcher list is the last step, so its failure skips no other list.
    QTest::newRow("launcher fails")
        << 4 << QStringList{"stan", "peri", "sche", "cont", "laun", "clip"};
}

// runSaveAll writes the settings file first, then runs the list steps in order until one fails,
// and the clipboard step comes last.
void TestSettingsFile::saveAllOrderAndFailures()
{
    QFETCH(int, failingList);
    QFETCH(QStringList, ran);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s003All.dat"));
    QStringList log;
    vp::SaveAllSteps steps;
    const QStringList names{"stan", "peri", "sche", "cont", "laun"};
    for (int i = 0; i < names.size(); ++i) {
        // Each step logs its name; the step at failingList also sets an error naming itself and
        // returns false.
        steps.lists.push_back([&log, &names, i, failingList](QString *error) {
            log.append(names.at(i));
            if (i == failingList) {
                *error = QStringLiteral("cannot write ") + names.at(i);
                return false;
            }
            return true;
        });
    }
    // The clipboard step logs whether the settings file already exists, which makes the order
    // visible.
    steps.clipboard = [&log, &path](QString *) {
        // The clipboard comes after the settings file is on disk.
        log.append(QFile::exists(path) ? QStringLiteral("clip") : QStringLiteral("clip-too-early"));
        return true;
    };
    ClockSettings s;
    s.hourHalf = 1;
    const vp::SaveAllResult r =
        vp::runSaveAll(SettingsFile(path), &s, kOneScreen, QPoint(1, 2), steps);
    QCOMPARE(log, ran);
    // A failing list does not undo or block the settings write, which happens before any list
    // step.
    QVERIFY(r.settingsWritten);
    QCOMPARE(r.ok(), failingList < 0);
    // The result's message carries the failing step's error text.
    if (failingList >= 0)
        QVERIFY(r.message().contains(names.at(failingList)));
    // hourHalf reading back as 1 shows that the in-memory settings reached disk.
    QCOMPARE(SettingsFile(path).load(kOneScreen).hourHalf, 1);
}

// When the settings file cannot be written, runSaveAll reports failure, skips the clipboard, and
// leaves the in-memory settings untouched. The new position (300, 300) must not be copied into
// pos.
void TestSettingsFile::failedSettingsWriteKeepsMemoryAndSkipsClipboard()
{
    QTemporaryDir dir;
    // The settings file's folder is a plain file: no write can succeed there,
    // whoever runs the test.
    const QString notAFolder = dir.filePath(QStringLiteral("blocker"));
    vptest::writeFile(notAFolder, "x");
    // The path runs through a plain file, so creating the settings file fails in both save calls.
    const QString path = notAFolder + QStringLiteral("/s003All.dat");
    bool clipboardRan = false;
    vp::SaveAllSteps steps;
    steps.clipboard = [&clipboardRan](QString *) {
        clipboardRan = true;
        return true;
    };
    ClockSettings s;
    s.sleepMinute = 5;
    s.pos.left = 11;
    const ClockSettings before = s;
    const vp::SaveAllResult r =
        vp::runSaveAll(SettingsFile(path), &s, kOneScreen, QPoint(300, 300), steps);
    QVERIFY(!r.settingsWritten);
    QVERIFY(!r.ok());
    QVERIFY(!r.message().isEmpty());
    QVERIFY(!clipboardRan);
    // On failure s.pos keeps 11, unlike a successful saveSettings, which stores the new position.
    QCOMPARE(s, before);

    QString error;
    // savePosition also reports the failure through its error text and leaves s unchanged.
    QVERIFY(!SettingsFile(path).savePosition(&s, kOneScreen, QPoint(5, 5), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(s, before);
}

void TestSettingsFile::modesReadFromTheStoredNumbers_data()
{
    // Each row gives the [data] lines, then what each accessor must decode from the stored
    // numbers.
    QTest::addColumn<QByteArray>("data"); // lines of section "data"
    QTest::addColumn<vp::MoveMode>("move");
    QTest::addColumn<vp::MoveMode>("unlocked");
    QTest::addColumn<vp::DigitPlacement>("digits");
    QTest::addColumn<vp::MoveDialogOffer>("offer");
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("workArea");
    QTest::addColumn<bool>("messagesOnClock");

    using vp::DigitPlacement;
    using vp::MoveDialogOffer;
    using vp::MoveMode;
    // With no keys at all: own drag for both move modes, centred digits, "last or origin" offer,
    // and every on-off key off.
    QTest::newRow("defaults") << QByteArray() << MoveMode::OwnDrag << MoveMode::OwnDrag
                              << DigitPlacement::Centre << MoveDialogOffer::LastOrOrigin << false
                              << false << false;
    // frmMoveCheck 0 locks the clock, countDrawPos 0 places digits left, and popMoveCount 1 offers
    // the origin.
    QTest::newRow("locked, left, origin")
        << QByteArray("frmMoveCheck=0\r\ncountDrawPos=0\r\npopMoveCount=1\r\n") << MoveMode::Locked
        << MoveMode::OwnDrag << DigitPlacement::Left << MoveDialogOffer::Origin << false << false
        << false;
    // frmMoveCheck 2 and frmMoveWindow 1 both mean system move; countDrawPos 2 is right and
    // popMoveCount 2 is "last or clock".
    QTest::newRow("system move, right, last or clock, all on")
        << QByteArray("frmTopCheck=1\r\nfrmMoveCheck=2\r\nfrmMoveWindow=1\r\ncountDrawPos=2\r\n"
                      "popMoveCount=2\r\ntaskbarPos=1\r\nmessagePos=1\r\n")
        << MoveMode::SystemMove << MoveMode::SystemMove << DigitPlacement::Right
        << MoveDialogOffer::LastOrClock << true << true << true;
    // countDrawPos 3 is zero fill and popMoveCount 3 offers the clock.
    QTest::newRow("zero fill, clock, stored place")
        << QByteArray("countDrawPos=3\r\npopMoveCount=3\r\n") << MoveMode::OwnDrag
        << MoveMode::OwnDrag << DigitPlacement::ZeroFill << MoveDialogOffer::Clock << false << false
        << false;
    // popMoveCount 4 offers the stored place.
    QTest::newRow("stored place") << QByteArray("popMoveCount=4\r\n") << MoveMode::OwnDrag
                                  << MoveMode::OwnDrag << DigitPlacement::Centre
                                  << MoveDialogOffer::StoredPlace << false << false << false;
    // Out of range: the key's default, except that the move dialog then
    // offers nothing; an on-off key is on only at 1.
    QTest::newRow("out of range")
        << QByteArray("frmTopCheck=2\r\nfrmMoveCheck=7\r\nfrmMoveWindow=2\r\ncountDrawPos=-1\r\n"
                      "popMoveCount=5\r\ntaskbarPos=2\r\nmessagePos=-1\r\n")
        << MoveMode::OwnDrag << MoveMode::OwnDrag << DigitPlacement::Centre
        << MoveDialogOffer::Nothing << false << false << false;
}

void TestSettingsFile::modesReadFromTheStoredNumbers()
{
    QFETCH(QByteArray, data);
    QTemporaryDir dir;
    // The file name differs from kSettingsFileName: load reads whatever path it is given.
    const QString path = dir.filePath(QStringLiteral("s001.ini"));
    vptest::writeFile(path, "[data]\r\n" + data);
    const ClockSettings s = SettingsFile(path).load(kOneScreen);
    QTEST(s.moveMode(), "move");
    QTEST(s.unlockedMoveMode(), "unlocked");
    QTEST(s.digitPlacement(), "digits");
    QTEST(s.moveDialogOffer(), "offer");
    QTEST(s.staysOnTop(), "top");
    QTEST(s.keepsInWorkArea(), "workArea");
    QTEST(s.centresMessagesOnClock(), "messagesOnClock");
}

// The stored numbers are written back as they are. An unknown frmMoveCheck value survives a save,
// and setMoveMode writes exactly 0, 1 or 2.
void TestSettingsFile::modesWriteTheNumbersTheFileKeeps()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s001.ini"));
    ClockSettings s;
    s.frmMoveCheck = 7; // a number the clock does not know stays until set
    QVERIFY(SettingsFile(path).saveSettings(&s, kOneScreen, QPoint(0, 0), nullptr));
    QVERIFY(vptest::readFile(path).contains("frmMoveCheck=7\r\n"));

    const struct {
        vp::MoveMode mode;
        QByteArray line;
    } modes[] = {{vp::MoveMode::Locked, "frmMoveCheck=0\r\n"},
                 {vp::MoveMode::OwnDrag, "frmMoveCheck=1\r\n"},
                 {vp::MoveMode::SystemMove, "frmMoveCheck=2\r\n"}};
    for (const auto &m : modes) {
        s.setMoveMode(m.mode);
        // staysOnTop is written as frmTopCheck 1 or 0, independently of the move mode.
        s.setStaysOnTop(m.mode != vp::MoveMode::Locked);
        QVERIFY(SettingsFile(path).saveSettings(&s, kOneScreen, QPoint(0, 0), nullptr));
        const QByteArray saved = vptest::readFile(path);
        QVERIFY2(saved.contains(m.line), saved.constData());
        QVERIFY(saved.contains(m.mode != vp::MoveMode::Locked ? "frmTopCheck=1\r\n"
                                                              : "frmTopCheck=0\r\n"));
        // Each mode written by setMoveMode reads back as the same mode.
        QCOMPARE(SettingsFile(path).load(kOneScreen).moveMode(), m.mode);
    }
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
