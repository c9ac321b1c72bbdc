// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "FileSizeLimit.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDesktopServices.h"
#include "fakes/FakeScreenMetrics.h"

#include "app/MainWindow.h"
#include "app/SkinFace.h"
#include "lang/ColumnWidths.h"
#include "platform/ClipboardService.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemClock.h"
#include "settings/DataPaths.h"
#include "settings/IniFile.h"
#include "timers/TimerEngine.h"
#include "timers/TimerEntry.h"
#include "tools/ClipboardHistory.h"

#include "TestSupport.h"

#include <QProcess>

#include <csignal>
#include <map>
#include <optional>
#include <sys/resource.h>

using namespace vp;
using vptest::oneScreen;

namespace {

// Every file of the data folder is well below this size; the one a row
// enlarges is well above it, so the disk runs "full" exactly there.
constexpr rlim_t kFileSizeLimit = 16 * 1024;
constexpr int kBigTextLength = 48 * 1024;

using vptest::FileSizeLimit;

// Which part of the clock's state is made too big to be written.
enum class Oversized {
    Nothing,
    StandardList,  // the first file saveAll writes
    ScheduleList,  // a timer file in the middle
    LauncherList,  // the last file of the list group
    Settings,      // s003All.dat
    HistoryText,   // txt0001.dat
    HistoryPicture // bmp0001.dat
};

QByteArray crlfLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

QString standardLine(int hour, const QString &message)
{
    StandardTimer t;
    t.weekMask = QStringLiteral("0111110");
    t.messageFlag = u'1';
    t.hour = hour;
    t.minute = 30;
    t.actionCode = QStringLiteral("01");
    t.repeat = 2;
    t.fileText = QStringLiteral("/music/wake_up.ogg");
    t.messageText = message;
    return t.toLine();
}

QString periodicalLine(int interval)
{
    PeriodicalTimer t;
    t.weekMask = QStringLiteral("1111111");
    t.startHour = 9;
    t.endHour = 17;
    t.interval = interval;
    t.messageText = QStringLiteral("Stretch");
    return t.toLine();
}

QString scheduleLine(int day, const QString &message)
{
    ScheduleTimer t;
    t.year = 2027;
    t.month = 3;
    t.day = day;
    t.hour = 18;
    t.actionCode = QStringLiteral("31");
    t.fileText = QStringLiteral("https://example.org/");
    t.messageText = message;
    return t.toLine();
}

QString countdownLine(int minutes)
{
    CountdownTimer t;
    t.minutes = minutes;
    t.messageText = QStringLiteral("Tea");
    return t.toLine();
}

// A few lines that together pass the size limit several times over; the
// message of one line cannot hold more than four digits count.
QStringList oversizedLines(const std::function<QString(int, const QString &)> &make)
{
    QStringList lines;
    for (int i = 0; i < 8; ++i)
        lines << make(i + 1, QString(6000, QChar(u'a' + i)));
    return lines;
}

const QStringList kDataFiles{"s001Stan.dat", "s001Peri.dat", "s002Sche.dat", "s001Cont.dat",
                             "s001Laun.dat", "s003All.dat",  "s001List.dat", "txt0001.dat",
                             "txt0002.dat",  "txt0003.dat",  "txt0004.dat",  "bmp0001.dat",
                             "bmp0002.dat",  "bmp0003.dat"};

// Every kept file by name, nullopt where there is none.
using FolderState = std::map<QString, std::optional<QByteArray>>;

struct Rig {
    QTemporaryDir dir;
    FakeClock clock{QDateTime(QDate(2026, 11, 5), QTime(14, 3, 9, 0)), 7'200'000};
    FakeScreenMetrics screens{oneScreen()};
    FakeDesktopServices fakes;
    FakeClipboardService &clipboard = fakes.clipboard;
    QStringList errors;

    ClockEnvironment env()
    {
        ClockEnvironment e(clock, screens, DataPaths(dir.path()), fakes.services());
        e.cursorPos = [] { return QPoint(5000, 5000); };
        e.terminate = [] {};
        e.trayAvailable = [] { return true; };
        e.reportError = [this](const QString &text) { errors << text; };
        return e;
    }
    std::unique_ptr<Tfrm_main> start()
    {
        auto w = std::make_unique<Tfrm_main>(env(), std::make_unique<SkinFace>());
        w->ticks().stop();
        return w;
    }
    QString file(const QString &name) const { return dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // A data folder as a clock leaves it after some weeks of use.
    void fillDataFolder()
    {
        write("s003All.dat",
              "[pos]\r\nmonitorCount=1\r\ndesktopLeft=0\r\ndesktopTop=0\r\ndesktopWidth=1920\r\n"
              "desktopHeight=1080\r\nLeft=200\r\nTop=150\r\n[data]\r\n"
              "skinFilePop=/skins/old.gm1\r\nclipRecCount=10\r\ntransMainCount=200\r\n"
              "sleepMinute=90\r\nlistColumn=1\r\n");
        write("s001Stan.dat", crlfLines({standardLine(7, "Up"), standardLine(8, "Bus")}));
        write("s001Peri.dat", crlfLines({periodicalLine(60)}));
        write("s002Sche.dat", crlfLines({scheduleLine(14, "Concert")}));
        write("s001Cont.dat", crlfLines({countdownLine(3), countdownLine(15)}));
        write("s001Laun.dat", crlfLines({"/usr/bin/editor", "https://example.org/"}));
        write("s001List.dat", "[ctrls]\r\ntmr_listW0=70\r\ntmr_listW1=64\r\ntmc_listW5=90\r\n");
        write("txt0001.dat", "newest old note\r\n");
        write("txt0002.dat", "second old note\r\nwith two lines\r\n");
        write("txt0003.dat", "third old note\r\n");
        write("bmp0001.dat", vptest::bmpBytes(vptest::solid(8, 8, Qt::red)));
        write("bmp0002.dat", vptest::bmpBytes(vptest::solid(8, 8, Qt::green)));
    }

    FolderState state() const
    {
        FolderState s;
        for (const QString &name : kDataFiles) {
            QFile f(file(name));
            if (f.open(QIODevice::ReadOnly))
                s[name] = f.readAll();
            else
                s[name] = std::nullopt;
        }
        return s;
    }
    // Everything in the folder that is none of the kept files: temporary
    // files of a write that did not finish.
    QStringList strayFiles() const
    {
        QStringList stray;
        const auto names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names)
            if (!kDataFiles.contains(name))
                stray << name;
        return stray;
    }
};

// What the user changed since the start: something in every file saveAll
// writes, and `oversized` made too big to be written under the limit.
void changeEverything(Tfrm_main &w, FakeClipboardService &clipboard, Oversized oversized)
{
    TimerEngine &engine = w.session().engine();
    engine.lines(TimerKind::Standard) << standardLine(6, "Early");
    engine.lines(TimerKind::Periodical) << periodicalLine(30);
    engine.lines(TimerKind::Schedule) << scheduleLine(20, "Dentist");
    engine.lines(TimerKind::Countdown).removeLast();
    if (oversized == Oversized::StandardList)
        engine.lines(TimerKind::Standard) << oversizedLines(standardLine);
    if (oversized == Oversized::ScheduleList)
        engine.lines(TimerKind::Schedule) << oversizedLines(scheduleLine);

    QStringList entries = w.session().launcher().entries();
    entries << QStringLiteral("/home/user/notes.txt");
    if (oversized == Oversized::LauncherList)
        entries << QStringLiteral("/home/user/") + QString(kBigTextLength, u'l');
    w.session().launcher().setEntries(entries);

    ClockSettings &s = w.session().settings();
    s.transMainCount = 128;
    s.sleepMinute = 45;
    s.skinFilePop = QStringLiteral("/skins/new.gm1");
    if (oversized == Oversized::Settings)
        s.skinFilePop = QStringLiteral("/skins/") + QString(kBigTextLength, u's') + ".gm1";

    clipboard.copyTextFromOutside(oversized == Oversized::HistoryText
                                      ? QString(kBigTextLength, u't') + u'\n'
                                      : QStringLiteral("fresh note\n"));
    const int edge = oversized == Oversized::HistoryPicture ? 160 : 8;
    clipboard.copyImageFromOutside(vptest::solid(edge, edge, Qt::blue));
}

QStringList historyTexts(Tfrm_main &w)
{
    QStringList texts;
    ClipboardHistory &h = w.session().clipboardHistory();
    for (const ClipMenuEntry &e : h.textMenuEntries())
        texts << h.textSlots()[e.slot].text;
    return texts;
}

QList<QImage> historyPictures(Tfrm_main &w)
{
    QList<QImage> pictures;
    ClipboardHistory &h = w.session().clipboardHistory();
    for (const ClipMenuEntry &e : h.pictureMenuEntries())
        pictures << h.pictureSlots()[e.slot].picture().convertToFormat(QImage::Format_RGB32);
    return pictures;
}

} // namespace

Q_DECLARE_METATYPE(Oversized)

class TestSaveSafety : public QObject {
    Q_OBJECT
private slots:
    void failedSaveLeavesEveryFileWhole_data();
    void failedSaveLeavesEveryFileWhole();
    void columnWidthsWriteLeavesOldFileWhole();
    void skinToolOutputIsWholeOrOld_data();
    void skinToolOutputIsWholeOrOld();
};

void TestSaveSafety::failedSaveLeavesEveryFileWhole_data()
{
    QTest::addColumn<Oversized>("oversized");
    // Files the failed save must leave with their old contents; every other
    // kept file must already hold its new contents.
    QTest::addColumn<QStringList>("keptOld");
    // What the error box must name; empty when nothing fails.
    QTest::addColumn<QString>("reported");

    const QStringList history{"txt0001.dat", "txt0002.dat", "txt0003.dat", "txt0004.dat",
                              "bmp0001.dat", "bmp0002.dat", "bmp0003.dat"};
    QTest::newRow("nothing fails") << Oversized::Nothing << QStringList{} << QString();
    QTest::newRow("first timer file") << Oversized::StandardList
                                      << QStringList{"s001Stan.dat", "s001Peri.dat", "s002Sche.dat",
                                                     "s001Cont.dat", "s001Laun.dat"}
                                      << "s001Stan.dat";
    QTest::newRow("middle timer file")
        << Oversized::ScheduleList << QStringList{"s002Sche.dat", "s001Cont.dat", "s001Laun.dat"}
        << "s002Sche.dat";
    QTest::newRow("launcher file")
        << Oversized::LauncherList << QStringList{"s001Laun.dat"} << "s001Laun.dat";
    QTest::newRow("settings file")
        << Oversized::Settings << QStringList{"s003All.dat"} + history << "s003All.dat";
    // A history is written whole or not at all: its files are renumbered by
    // renames only once every new entry is on disk.
    QTest::newRow("history text file")
        << Oversized::HistoryText << history.filter(QStringLiteral("txt")) << "clipboard history";
    QTest::newRow("history picture file")
        << Oversized::HistoryPicture << history.filter(QStringLiteral("bmp"))
        << "clipboard history";
}

void TestSaveSafety::failedSaveLeavesEveryFileWhole()
{
    QFETCH(Oversized, oversized);
    QFETCH(QStringList, keptOld);
    QFETCH(QString, reported);
    const bool shouldFail = oversized != Oversized::Nothing;

    Rig rig;
    rig.fillDataFolder();
    const FolderState before = rig.state();
    auto w = rig.start();
    QCOMPARE(w->session().launcher().size(), 2);
    QCOMPARE(historyTexts(*w).size(), 3);
    QCOMPARE(w->session().settings().sleepMinute, 90);

    changeEverything(*w, rig.clipboard, oversized);
    const ClockSettings changedSettings = w->session().settings();
    const TimerLists changedLists = w->session().engine().lists();
    const QStringList changedLauncher = w->session().launcher().entries();
    const QStringList changedTexts = historyTexts(*w);
    const QList<QImage> changedPictures = historyPictures(*w);
    QCOMPARE(changedTexts.size(), 4);
    QCOMPARE(changedPictures.size(), 3);

    bool saved = false;
    {
        FileSizeLimit limit(kFileSizeLimit);
        if (!limit.ok())
            QSKIP("the file-size limit cannot be lowered here");
        saved = w->session().saveAll();
    }
    const FolderState afterFailure = rig.state();

    QCOMPARE(saved, !shouldFail);
    if (shouldFail) {
        QCOMPARE(rig.errors.size(), 1);
        QVERIFY2(rig.errors.first().contains(reported), qPrintable(rig.errors.first()));
    } else {
        QCOMPARE(rig.errors, QStringList());
    }
    QCOMPARE(rig.strayFiles(), QStringList());

    // Nothing in memory is lost or rolled back to the files.
    ClockSettings expected = changedSettings;
    expected.pos = w->session().settings().pos;
    QCOMPARE(w->session().settings(), expected);
    QCOMPARE(w->session().engine().lists().lines, changedLists.lines);
    QCOMPARE(w->session().launcher().entries(), changedLauncher);
    QCOMPARE(historyTexts(*w), changedTexts);
    QCOMPARE(historyPictures(*w), changedPictures);

    // With room on the disk again the same state saves whole: these are the
    // new contents each file may hold besides its old ones.
    QVERIFY(w->session().saveAll());
    const FolderState complete = rig.state();
    QCOMPARE(rig.strayFiles(), QStringList());

    for (const QString &name : kDataFiles) {
        const auto &old = before.at(name);
        const auto &now = afterFailure.at(name);
        const auto &full = complete.at(name);
        if (name == QLatin1String("s001List.dat")) {
            // Only the options dialog writes the column widths.
            QVERIFY(now == old && full == old);
            continue;
        }
        QVERIFY2(full != old, qPrintable(name + " is not changed by the save at all"));
        if (keptOld.contains(name))
            QVERIFY2(now == old, qPrintable(name + " lost its old contents"));
        else
            QVERIFY2(now == full, qPrintable(name + " does not hold its new contents"));
    }

    if (shouldFail)
        return;
    // What was saved is what a restarted clock finds.
    auto again = rig.start();
    QCOMPARE(again->session().settings(), w->session().settings());
    QCOMPARE(again->session().engine().lists().lines, w->session().engine().lists().lines);
    QCOMPARE(again->session().launcher().entries(), w->session().launcher().entries());
    QCOMPARE(historyTexts(*again), historyTexts(*w));
    QCOMPARE(historyPictures(*again), historyPictures(*w));
}

// The options dialog's other writer: the dragged column widths.
void TestSaveSafety::columnWidthsWriteLeavesOldFileWhole()
{
    Rig rig;
    rig.fillDataFolder();
    const QString path = rig.file(QString::fromLatin1(kColumnWidthsFileName));
    const FolderState before = rig.state();
    QList<ColumnWidth> widths = readColumnWidths(IniFile(), 1.0, 1, path);
    QCOMPARE(widths.first().width, 70);
    for (ColumnWidth &w : widths)
        w.width += 1000;

    QString error;
    bool written = true;
    {
        // Smaller than all 32 widths together, larger than the old file.
        FileSizeLimit limit(before.at("s001List.dat")->size() + 16);
        if (!limit.ok())
            QSKIP("the file-size limit cannot be lowered here");
        written = writeColumnWidths(path, widths, &error);
    }
    QVERIFY(!written);
    QVERIFY2(error.contains(QLatin1String("s001List.dat")), qPrintable(error));
    QVERIFY(rig.state() == before);
    QCOMPARE(rig.strayFiles(), QStringList());

    QVERIFY(writeColumnWidths(path, widths, &error));
    QCOMPARE(readColumnWidths(IniFile(), 1.0, 1, path).first().width, 1070);
}

// The skin author's tool writes pictures and skin files; a full disk must not
// leave a cut-off one under the name asked for.
void TestSaveSafety::skinToolOutputIsWholeOrOld_data()
{
    QTest::addColumn<QStringList>("args"); // "@" stands for the output folder
    QTest::addColumn<QString>("output");   // inside the output folder
    const QString at = QStringLiteral("2026-02-14 10:09:35.500");
    QTest::newRow("render") << QStringList{"render", "--data-dir", "@",         "--at",
                                           at,       "-o",         "@/face.png"}
                            << "face.png";
    QTest::newRow("images") << QStringList{"images", "-o", "@"} << "base0.bmp";
    QTest::newRow("build") << QStringList{"build", QStringLiteral(VP_SOURCE_DIR "/skins/night-sky"),
                                          "-o", "@/night.gm1"}
                           << "night.gm1";
}

void TestSaveSafety::skinToolOutputIsWholeOrOld()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    const QString tool = vptest::binDir() + QStringLiteral("/vp-skin");
    if (!QFileInfo(tool).isExecutable())
        QSKIP("vp-skin is not built");
    QTemporaryDir dir;
    for (QString &a : args)
        a.replace(QLatin1Char('@'), dir.path());
    const QString target = dir.filePath(output);
    const QByteArray old("an older file of the same name");
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }

    auto run = [&](bool diskFull) {
        QProcess p;
        if (diskFull)
            p.setChildProcessModifier([] {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit lowered{};
                getrlimit(RLIMIT_FSIZE, &lowered);
                lowered.rlim_cur = 256;
                setrlimit(RLIMIT_FSIZE, &lowered);
            });
        p.start(tool, args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        return p.exitCode();
    };
    auto contents = [&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // A refusal with a status of its own, not a death by signal.
    QVERIFY(run(true) > 0);
    QCOMPARE(contents(), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{output});

    QCOMPARE(run(false), 0);
    QVERIFY(contents().size() > 256);
}

QTEST_MAIN(TestSaveSafety)
#include "tst_savesafety.moc"
