// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "settings/DataPaths.h"

#include <QTemporaryDir>

using vp::DataPaths;

class TestDataPaths : public QObject {
    Q_OBJECT
private slots:
    void choosesDataFolder_data();
    void choosesDataFolder();
    void installedCopyUsesConfigFolder_data();
    void installedCopyUsesConfigFolder();
    void installedCopyFollowsLinks();
    void configHomeFollowsXdgRules_data();
    void configHomeFollowsXdgRules();
    void findsShippedFilesInOrder_data();
    void findsShippedFilesInOrder();
    void searchesXdgDataFolders_data();
    void searchesXdgDataFolders();
    void findsShippedFilesThroughXdgFolders();
    void listsSkinFoldersInOrder();
    void unwritableFolderIsNamed();
};

namespace {

// Sets an environment variable for one scope (unset when `value` is null).
class ScopedEnv {
public:
    // Reads the old value, and whether the variable was set, before changing anything; a null
    // value unsets the variable, while an empty non-null value sets it to the empty string.
    ScopedEnv(const char *name, const QByteArray &value)
        : name_(name), old_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Puts back the exact earlier state, unsetting a variable that did not exist before, so one
    // test's environment does not leak into the next.
    ~ScopedEnv()
    {
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every caller here passes a
    // string literal.
    const char *name_;
    QByteArray old_;
    bool wasSet_;
};

} // namespace

void TestDataPaths::choosesDataFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("exeDirExists");
    QTest::addColumn<QString>("expected"); // relative to the temporary folder
    // With no --data-dir and an existing executable folder, the data lives beside the executable.
    QTest::newRow("beside the executable") << QStringList{"vantoro-pendl"} << true << "bin";
    QTest::newRow("--data-dir DIR")
        << QStringList{"vantoro-pendl", "--data-dir", "TMP/mine"} << true << "mine";
    QTest::newRow("--data-dir=DIR")
        << QStringList{"vantoro-pendl", "--data-dir=TMP/my data"} << true << "my data";
    QTest::newRow("--data-dir wins over an unusable folder")
        << QStringList{"vantoro-pendl", "--data-dir", "TMP/mine"} << false << "mine";
    // When the executable's folder does not exist, the data goes to XDG_CONFIG_HOME/vantoro-pendl,
    // which gets created.
    QTest::newRow("executable folder unusable")
        << QStringList{"vantoro-pendl"} << false << "xdg/vantoro-pendl";
    // A trailing --data-dir with no value is ignored instead of failing.
    QTest::newRow("flag without value is ignored")
        << QStringList{"vantoro-pendl", "--data-dir"} << true << "bin";
}

void TestDataPaths::choosesDataFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, exeDirExists);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    const QString exeDir = tmp.filePath(QStringLiteral("bin"));
    if (exeDirExists)
        QVERIFY(QDir().mkpath(exeDir));
    // TMP in the arguments stands for this test's temporary folder.
    for (QString &a : arguments)
        a.replace(QLatin1String("TMP"), tmp.path());
    // XDG_CONFIG_HOME points into the temporary folder for the call to fromArguments, so the
    // fallback row creates no folder in the real configuration.
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("xdg"))));
    const DataPaths paths = DataPaths::fromArguments(arguments, exeDir);
    qputenv("XDG_CONFIG_HOME", oldXdg);

    QCOMPARE(paths.dataDir(), tmp.filePath(expected));
    // The chosen folder exists afterwards, also in the fallback row, where nothing made it
    // beforehand.
    QVERIFY(QFileInfo(paths.dataDir()).isDir());
    // filePath joins a file name onto the data folder.
    QCOMPARE(paths.filePath(QStringLiteral("s003All.dat")),
             tmp.filePath(expected + QStringLiteral("/s003All.dat")));
}

// An installed copy (its folder is the install's bin folder) never writes
// beside itself, even where it could (run as root, or a prefix the user
// owns); any other folder is a build or unpacked copy.
void TestDataPaths::installedCopyUsesConfigFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("installBinDir"); // relative to the temporary folder
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("installed");
    const QStringList plain{"vantoro-pendl"};
    const QStringList withDataDir{"vantoro-pendl", "--data-dir", "TMP/mine"};
    QTest::newRow("installed, folder writable") << plain << "bin"
                                                << "xdg/vantoro-pendl" << true;
    // A trailing separator on the install folder still matches.
    QTest::newRow("installed, trailing separator") << plain << "bin/"
                                                   << "xdg/vantoro-pendl" << true;
    QTest::newRow("installed, --data-dir still wins") << withDataDir << "bin"
                                                      << "mine" << true;
    QTest::newRow("build copy elsewhere") << plain << "prefix/bin"
                                          << "bin" << false;
    // "bin/.." names the temporary folder itself rather than the executable's folder, so it is no
    // install.
    QTest::newRow("the prefix itself is not the bin folder") << plain << "bin/.."
                                                             << "bin" << false;
    // With no install folder known, every copy counts as a build copy.
    QTest::newRow("no install folder known") << plain << ""
                                             << "bin" << false;
}

void TestDataPaths::installedCopyUsesConfigFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, installBinDir);
    QFETCH(QString, expected);
    QFETCH(bool, installed);
    QTemporaryDir tmp;
    const QString exeDir = tmp.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(exeDir));
    // prefix/bin exists so that the build-copy row compares against a real, different folder.
    QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("prefix/bin"))));
    for (QString &a : arguments)
        a.replace(QLatin1String("TMP"), tmp.path());
    // An empty column becomes a null install folder.
    const QString binDir = installBinDir.isEmpty() ? QString() : tmp.filePath(installBinDir);
    const ScopedEnv xdg("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("xdg"))));

    const DataPaths paths = DataPaths::fromArguments(arguments, exeDir, binDir);
    QCOMPARE(paths.dataDir(), tmp.filePath(expected));
    QVERIFY(QFileInfo(paths.dataDir()).isDir());
    QCOMPARE(DataPaths::isInstalledCopy(exeDir, binDir), installed);
    // defaultDataDir takes no arguments, so it is compared only in rows without --data-dir.
    if (!arguments.contains(QStringLiteral("--data-dir")))
        QCOMPARE(DataPaths::defaultDataDir(exeDir, binDir), tmp.filePath(expected));
    // Nothing was written beside an installed executable.
    if (installed)
        QVERIFY(QDir(exeDir).isEmpty());
}

// A merged /usr (/bin -> usr/bin) or a prefix reached through a link still
// counts as the install.
void TestDataPaths::installedCopyFollowsLinks()
{
    QTemporaryDir tmp;
    const QString real = tmp.filePath(QStringLiteral("usr/bin"));
    QVERIFY(QDir().mkpath(real));
    const QString link = tmp.filePath(QStringLiteral("bin"));
    // Needs symbolic links in the file system; the link named bin points at usr/bin.
    QVERIFY(QFile::link(real, link));
    // The link and its target match in either order, while the temporary folder above them does
    // not.
    QVERIFY(DataPaths::isInstalledCopy(real, link));
    QVERIFY(DataPaths::isInstalledCopy(link, real));
    QVERIFY(!DataPaths::isInstalledCopy(tmp.path(), real));
}

void TestDataPaths::configHomeFollowsXdgRules_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome"); // null: unset
    QTest::addColumn<QString>("expected");         // relative to the temporary folder
    // An unset or empty XDG_CONFIG_HOME falls back to HOME/.config.
    QTest::newRow("unset") << QByteArray() << "home/.config";
    QTest::newRow("empty") << QByteArray("") << "home/.config";
    QTest::newRow("absolute") << QByteArray("TMP/cfg") << "cfg";
    // Doubled and trailing separators are tidied away.
    QTest::newRow("absolute, untidy") << QByteArray("TMP//cfg/") << "cfg";
    // The XDG rules ignore a relative path, so HOME/.config is used.
    QTest::newRow("relative is ignored") << QByteArray("cfg") << "home/.config";
}

void TestDataPaths::configHomeFollowsXdgRules()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    const ScopedEnv home("HOME", QFile::encodeName(tmp.filePath(QStringLiteral("home"))));
    // A null value stays null, so that row unsets the variable.
    if (!xdgConfigHome.isNull())
        xdgConfigHome.replace("TMP", QFile::encodeName(tmp.path()));
    const ScopedEnv xdg("XDG_CONFIG_HOME", xdgConfigHome);
    QCOMPARE(DataPaths::configHome(), tmp.filePath(expected));
    // The program's own folder is the config home plus "/vantoro-pendl".
    QCOMPARE(DataPaths::userConfigDir(), tmp.filePath(expected + QStringLiteral("/vantoro-pendl")));
}

void TestDataPaths::findsShippedFilesInOrder_data()
{
    QTest::addColumn<QStringList>("present"); // folders that hold the file
    QTest::addColumn<QString>("found");
    // The search order is the data folder, then the folder beside the executable, then the share
    // folder, and the first hit wins.
    QTest::newRow("data folder first") << QStringList{"data", "exe", "share"} << "data";
    QTest::newRow("then beside the executable") << QStringList{"exe", "share"} << "exe";
    QTest::newRow("then the share folder") << QStringList{"share"} << "share";
    // When the file is in none of them, the path in the data folder is returned anyway.
    QTest::newRow("nowhere: the data folder's path") << QStringList{} << "data";
}

void TestDataPaths::findsShippedFilesInOrder()
{
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    QTemporaryDir tmp;
    for (const char *d : {"data", "exe", "share"})
        QVERIFY(QDir().mkpath(tmp.filePath(QLatin1String(d))));
    for (const QString &d : present) {
        QFile f(tmp.filePath(d + QStringLiteral("/lang_vp_english.str")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The data folder is searched first, then the other folders in the order given.
    const DataPaths paths(
        tmp.filePath(QStringLiteral("data")),
        {tmp.filePath(QStringLiteral("exe")), tmp.filePath(QStringLiteral("share"))});
    QCOMPARE(paths.findShipped(QStringLiteral("lang_vp_english.str")),
             tmp.filePath(found + QStringLiteral("/lang_vp_english.str")));
}

void TestDataPaths::searchesXdgDataFolders_data()
{
    // Null: unset. TMP stands for the temporary folder in the variables and
    // in the expected folders, which are given without "/vantoro-pendl".
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QByteArray>("xdgDataDirs");
    QTest::addColumn<QStringList>("expected");
    // Expected order: the executable's folder, the data home (HOME/.local/share by default), the
    // install's share folder, then each data folder (/usr/local/share and /usr/share by default).
    QTest::newRow("unset: the XDG defaults")
        << QByteArray() << QByteArray()
        << QStringList{"TMP/exe", "TMP/home/.local/share", "TMP/prefix/share", "/usr/local/share",
                       "/usr/share"};
    QTest::newRow("empty: the XDG defaults")
        << QByteArray("") << QByteArray("")
        << QStringList{"TMP/exe", "TMP/home/.local/share", "TMP/prefix/share", "/usr/local/share",
                       "/usr/share"};
    QTest::newRow("set, in their order")
        << QByteArray("TMP/mine") << QByteArray("TMP/b:TMP/a")
        << QStringList{"TMP/exe", "TMP/mine", "TMP/prefix/share", "TMP/b", "TMP/a"};
    // Relative entries and empty ones are dropped, and "TMP/a/" loses its trailing separator; a
    // relative XDG_DATA_HOME falls back to its default.
    QTest::newRow("relative and empty entries are ignored")
        << QByteArray("mine") << QByteArray("rel::TMP/a/:")
        << QStringList{"TMP/exe", "TMP/home/.local/share", "TMP/prefix/share", "TMP/a"};
    // When every XDG_DATA_DIRS entry is dropped, the defaults are used as if the variable were
    // unset.
    QTest::newRow("only relative entries: the defaults")
        << QByteArray() << QByteArray("rel:other")
        << QStringList{"TMP/exe", "TMP/home/.local/share", "TMP/prefix/share", "/usr/local/share",
                       "/usr/share"};
    // The install's share folder, named both as the data home and in the list, appears once, at
    // its first place.
    QTest::newRow("the install prefix named again, once")
        << QByteArray("TMP/prefix/share") << QByteArray("TMP/a:TMP/prefix/share")
        << QStringList{"TMP/exe", "TMP/prefix/share", "TMP/a"};
}

void TestDataPaths::searchesXdgDataFolders()
{
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QByteArray, xdgDataDirs);
    QFETCH(QStringList, expected);
    QTemporaryDir tmp;
    const QByteArray tmpPath = QFile::encodeName(tmp.path());
    const ScopedEnv home("HOME", tmpPath + "/home");
    const ScopedEnv dataHome(
        "XDG_DATA_HOME",
        xdgDataHome.isNull() ? QByteArray() : QByteArray(xdgDataHome).replace("TMP", tmpPath));
    const ScopedEnv dataDirs(
        "XDG_DATA_DIRS",
        xdgDataDirs.isNull() ? QByteArray() : QByteArray(xdgDataDirs).replace("TMP", tmpPath));
    QStringList want;
    for (const QString &e : expected) {
        QString dir = QString(e).replace(QStringLiteral("TMP"), tmp.path());
        // Every expected folder except the executable's gets the program's subfolder appended.
        if (!dir.endsWith(QStringLiteral("/exe")))
            dir += QStringLiteral("/vantoro-pendl");
        want << dir;
    }
    // The install share argument already ends in the program's subfolder.
    QCOMPARE(
        DataPaths::shippedSearchDirs(tmp.filePath(QStringLiteral("exe")),
                                     tmp.filePath(QStringLiteral("prefix/share/vantoro-pendl"))),
        want);
}

void TestDataPaths::findsShippedFilesThroughXdgFolders()
{
    QTemporaryDir tmp;
    const QString t = tmp.path();
    const ScopedEnv home("HOME", QFile::encodeName(t + QStringLiteral("/home")));
    const ScopedEnv dataHome("XDG_DATA_HOME", QFile::encodeName(t + QStringLiteral("/mine")));
    const ScopedEnv dataDirs(
        "XDG_DATA_DIRS", QFile::encodeName(t + QStringLiteral("/a:") + t + QStringLiteral("/b")));
    // A name no installed copy on this machine ships.
    const QString name = QStringLiteral("lang_vp_xdgtest.str");
    // No install bin folder is given, so this copy is not treated as installed.
    const DataPaths paths =
        DataPaths::fromArguments({QStringLiteral("vantoro-pendl"), QStringLiteral("--data-dir"),
                                  t + QStringLiteral("/data")},
                                 t + QStringLiteral("/exe"), QString());
    // From the last place searched to the first: each new copy wins.
    for (const char *dir :
         {"b/vantoro-pendl", "a/vantoro-pendl", "mine/vantoro-pendl", "exe", "data"}) {
        const QString file = t + u'/' + QLatin1String(dir) + u'/' + name;
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(paths.findShipped(name), file);
    }
}

void TestDataPaths::listsSkinFoldersInOrder()
{
    QTemporaryDir tmp;
    const QString t = tmp.path();
    const ScopedEnv home("HOME", QFile::encodeName(t + QStringLiteral("/home")));
    // A null value unsets XDG_DATA_HOME, so the user's skins are looked for under
    // HOME/.local/share.
    const ScopedEnv dataHome("XDG_DATA_HOME", QByteArray());
    const ScopedEnv dataDirs("XDG_DATA_DIRS", QFile::encodeName(t + QStringLiteral("/sys")));
    // The user's own skins, the ones beside the executable and a system
    // folder's; the data folder's "skins" is a file, not a folder.
    for (const char *d :
         {"home/.local/share/vantoro-pendl/skins", "exe/skins", "sys/vantoro-pendl/skins", "data"})
        QVERIFY(QDir().mkpath(t + u'/' + QLatin1String(d)));
    // "data/skins" is made as a plain file, which skinFolders must skip.
    QFile notAFolder(t + QStringLiteral("/data/skins"));
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const DataPaths paths =
        DataPaths::fromArguments({QStringLiteral("vantoro-pendl"),
                                  QStringLiteral("--data-dir=") + t + QStringLiteral("/data")},
                                 t + QStringLiteral("/exe"), QString());
    const QStringList folders = paths.skinFolders();
    // The installed share folder of this build may hold skins too; it comes
    // between the user's and the system's.
    QVERIFY2(folders.size() >= 3, qPrintable(folders.join(u' ')));
    // The executable's skins come first, then the user's, and the system folder comes last.
    QCOMPARE(folders.first(), t + QStringLiteral("/exe/skins"));
    QCOMPARE(folders.at(1), t + QStringLiteral("/home/.local/share/vantoro-pendl/skins"));
    QCOMPARE(folders.last(), t + QStringLiteral("/sys/vantoro-pendl/skins"));
    QVERIFY(!folders.contains(t + QStringLiteral("/data/skins")));
}

// Tried by making a file, so a folder no one may write to is found also
// where the mode bits would let this user write (root, a read-only mount);
// the probe leaves nothing behind.
void TestDataPaths::unwritableFolderIsNamed()
{
    QTemporaryDir dir;
    // An empty message means the folder can be written.
    QVERIFY(vp::dataFolderWriteProblem(dir.path()).isEmpty());
    // The write probe left no entry behind, hidden ones included.
    QVERIFY(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                .isEmpty());
    // A missing folder and /proc are both checked; each message must name the folder with native
    // separators.
    for (const QString &bad : {dir.filePath(QStringLiteral("gone")), QStringLiteral("/proc")}) {
        const QString problem = vp::dataFolderWriteProblem(bad);
        QVERIFY2(problem.contains(QDir::toNativeSeparators(bad)), qPrintable(problem));
    }
}

QTEST_GUILESS_MAIN(TestDataPaths)
#include "tst_datapaths.moc"
