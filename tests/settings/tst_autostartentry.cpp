// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TestSupport.h"
#include "app/CommandLine.h"
#include "settings/AutostartEntry.h"
#include "settings/DataPaths.h"

#include <QProcess>
#include <QTemporaryDir>

#include <optional>

using namespace vp;

namespace {

// Reads an Exec value back the way a launcher does: first the string
// escapes of the file format, then the quoting of the Exec key, then %%.
QStringList splitExecLine(const QString &value)
{
    // First pass, the file format's string escapes: each recognised pair becomes its one
    // character, so the file text `\\\\` turns into `\\`, which the quoting pass below then reads
    // as a single backslash.
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash that is the last character has nothing to escape and is copied as it is;
        // otherwise the switch consumes the next character as well.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            unescaped += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case '\\':
            unescaped += u'\\';
            break;
        case 'n':
            unescaped += u'\n';
            break;
        case 't':
            unescaped += u'\t';
            break;
        case 'r':
            unescaped += u'\r';
            break;
        case 's':
            unescaped += u' ';
            break;
        default:
            // An unknown pair such as `\"` or `\$` keeps its backslash, because that backslash
            // belongs to the Exec quoting handled in the second pass.
            unescaped += u'\\';
            unescaped += value[i]; // not a string escape: kept
        }
    }
    // Second pass, the Exec quoting: spaces outside double quotes separate arguments, and inside
    // quotes a backslash takes the next character literally.
    QStringList args;
    QString current;
    // inArgument records that an argument has begun, so a quoted empty string `""` still yields
    // one empty argument while runs of spaces yield none.
    bool inQuotes = false, inArgument = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (inQuotes) {
            if (c == u'\\' && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == u'"')
                inQuotes = false;
            else
                current += c;
        } else if (c == u'"') {
            inQuotes = inArgument = true;
        } else if (c == u' ') {
            // A space closes an argument only if one was begun, so two spaces in a row add
            // nothing.
            if (inArgument)
                args.append(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // The last argument has no space after it and is flushed here.
    if (inArgument)
        args.append(current);
    // Field codes are undone only after splitting: `100%%` gives `100%`, and `%%f` gives the
    // literal `%f` rather than a field code.
    for (QString &a : args)
        a.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return args;
}

// Returns the text after the first `Exec=` key, decoded as UTF-8, or a null string when no line
// has that key.
QString execValue(const QByteArray &entry)
{
    for (const QByteArray &line : entry.split('\n'))
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line.mid(5));
    return {};
}

} // namespace

class TestAutostartEntry : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test: a new temporary folder, with HOME and XDG_CONFIG_HOME pointing into
    // it so nothing lands in the real user's configuration.
    void init()
    {
        // emplace destroys the previous test's folder before making the new one.
        tmp_.emplace();
        QVERIFY(tmp_->isValid());
        qputenv("HOME", QFile::encodeName(tmp_->filePath(QStringLiteral("home"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_->filePath(QStringLiteral("cfg"))));
    }

    // Each row pairs an executable path with a data folder, and an empty dataDir means the entry
    // carries no --data-dir. The rows hold characters that a shell, the Exec quoting, the string
    // escapes or the field codes would otherwise interpret.
    void execLineGivesBackEveryArgument_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("dataDir");
        QTest::newRow("plain") << "/usr/bin/vantoro-pendl"
                               << "";
        QTest::newRow("with a data folder") << "/usr/bin/vantoro-pendl"
                                            << "/home/u/clocks/work";
        QTest::newRow("blanks") << "/opt/my apps/vantoro-pendl"
                                << "/home/u/my clock";
        QTest::newRow("shell characters") << "/tmp/a$HOME`id`;|&<>*?#()~'"
                                          << "/tmp/\"quoted\" $(rm -rf x)";
        QTest::newRow("backslashes") << "/tmp/back\\slash\\\\"
                                     << "/tmp/x\\n\\t";
        QTest::newRow("percent, not a field code") << "/tmp/100%/vantoro-pendl"
                                                   << "/tmp/%f %u";
        QTest::newRow("line breaks and tabs") << "/tmp/two\nlines"
                                              << "/tmp/a\tb\rc";
        QTest::newRow("Japanese") << "/home/ユーザー/時計/vantoro-pendl"
                                  << "/home/ユーザー/設定";
    }
    void execLineGivesBackEveryArgument()
    {
        QFETCH(QString, executable);
        QFETCH(QString, dataDir);
        // The entry's bytes are built without touching the disk, so every row is checked on the
        // text alone.
        const QByteArray entry = autostartEntryText(executable, dataDir);
        QStringList expected{executable};
        if (!dataDir.isEmpty())
            expected << QStringLiteral("--data-dir") << dataDir;
        const QString exec = execValue(entry);
        QCOMPARE(splitExecLine(exec), expected);
        // The file stays one key per line, whatever the paths hold.
        QCOMPARE(entry.count('\n'), 8);
        QVERIFY(!exec.contains(u'\n'));
    }

    void writesAndRemovesTheEntry()
    {
        // The path follows from the XDG_CONFIG_HOME that init set.
        const QString path = tmp_->filePath(QStringLiteral("cfg/autostart/vantoro-pendl.desktop"));
        QCOMPARE(autostartEntryPath(), path);
        QString error;
        QVERIFY2(writeAutostartEntry(QStringLiteral("/usr/bin/vantoro-pendl"), QString(), &error),
                 qPrintable(error));
        const QByteArray entry = vptest::readFile(path);
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nType=Application\n"));
        QCOMPARE(splitExecLine(execValue(entry)), QStringList{"/usr/bin/vantoro-pendl"});

        // Writing again replaces the entry rather than adding to it.
        QVERIFY(writeAutostartEntry(QStringLiteral("/opt/vp/vantoro-pendl"),
                                    QStringLiteral("/srv/clock"), &error));
        QCOMPARE(splitExecLine(execValue(vptest::readFile(path))),
                 (QStringList{"/opt/vp/vantoro-pendl", "--data-dir", "/srv/clock"}));
        // Exactly one file, hidden ones included, shows that the rewrite left no second entry or
        // temporary file behind.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        QVERIFY(removeAutostartEntry(&error));
        QVERIFY(!QFileInfo::exists(path));
        // Removing an entry that is already gone still reports success.
        QVERIFY2(removeAutostartEntry(&error), "removing a missing entry succeeds");
    }

    // A file where the autostart folder should be: a clear failure, nothing else touched.
    void failsWhenTheFolderCannotBeMade()
    {
        // The config folder itself is made first, so only the autostart name is blocked.
        QVERIFY(QDir().mkpath(tmp_->filePath(QStringLiteral("cfg"))));
        QFile blocker(tmp_->filePath(QStringLiteral("cfg/autostart")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        QVERIFY(!writeAutostartEntry(QStringLiteral("/usr/bin/vantoro-pendl"), QString(), &error));
        QVERIFY(error.contains(QStringLiteral("autostart")));
        // The blocking file is still a file: the failed write neither removed nor replaced it.
        QVERIFY(QFileInfo(blocker.fileName()).isFile());
    }

    // The program itself: --autostart on|off with a temporary HOME, and
    // without a display (it must not need one).
    void programSetsAndClearsAutostart_data()
    {
        QTest::addColumn<bool>("useXdgConfigHome");
        QTest::newRow("XDG_CONFIG_HOME set") << true;
        QTest::newRow("only HOME") << false;
    }
    void programSetsAndClearsAutostart()
    {
        QFETCH(bool, useXdgConfigHome);
        // VP_BIN_DIR comes from the build, so this runs the program that was just built.
        const QString program = QStringLiteral(VP_BIN_DIR "/vantoro-pendl");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), tmp_->filePath(QStringLiteral("home")));
        // Any inherited XDG_CONFIG_HOME is dropped first, so the "only HOME" row really falls back
        // to HOME/.config.
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        if (useXdgConfigHome)
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp_->filePath(QStringLiteral("cfg")));
        // The display variables are removed so the program has no window system to connect to; it
        // must still finish with exit code 0.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const QString entry = tmp_->filePath(
            useXdgConfigHome ? QStringLiteral("cfg/autostart/vantoro-pendl.desktop")
                             : QStringLiteral("home/.config/autostart/vantoro-pendl.desktop"));
        // The work folder becomes the child's working directory, which a relative --data-dir is
        // resolved against.
        QVERIFY(QDir().mkpath(tmp_->filePath(QStringLiteral("work"))));

        // Returns the exit code, or -1 when the program does not finish within 20 seconds or ends
        // abnormally, so a hang or a crash fails the comparison.
        auto run = [&](const QStringList &args) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.setWorkingDirectory(tmp_->filePath(QStringLiteral("work")));
            p.start(program, args);
            if (!p.waitForFinished(20000))
                return -1;
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };

        // A relative --data-dir is kept as the folder it named now, since
        // the desktop starts the entry from another folder.
        QCOMPARE(run({QStringLiteral("--autostart"), QStringLiteral("on"),
                      QStringLiteral("--data-dir"), QStringLiteral("my clock")}),
                 0);
        // The Exec line names the program by its canonical path and gives the data folder as
        // "work/my clock" made absolute.
        QCOMPARE(splitExecLine(execValue(vptest::readFile(entry))),
                 (QStringList{QFileInfo(program).canonicalFilePath(), "--data-dir",
                              tmp_->filePath(QStringLiteral("work/my clock"))}));
        QVERIFY2(!QFileInfo::exists(tmp_->filePath(QStringLiteral("work/my clock"))),
                 "setting autostart starts no clock and makes no data folder");

        // Both the `--autostart=off` form and the separate-value form are accepted, and turning
        // off an entry that is already gone still exits with 0.
        QCOMPARE(run({QStringLiteral("--autostart=off")}), 0);
        QVERIFY(!QFileInfo::exists(entry));
        QCOMPARE(run({QStringLiteral("--autostart"), QStringLiteral("off")}), 0);

        // An unknown value exits with kBadArgumentsExit and leaves no entry behind.
        QCOMPARE(run({QStringLiteral("--autostart"), QStringLiteral("sometimes")}),
                 vp::kBadArgumentsExit);
        QVERIFY(!QFileInfo::exists(entry));
    }

private:
    // Held in an optional so that init can replace it for each test.
    std::optional<QTemporaryDir> tmp_; // a fresh one for each test
};

// A main without a GUI: these tests need no window system.
QTEST_GUILESS_MAIN(TestAutostartEntry)
#include "tst_autostartentry.moc"
