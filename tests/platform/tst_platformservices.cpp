// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "fakes/FakeSessionService.h"
#include "fakes/FakeShellService.h"
#include "platform/SessionService.h"
#include "platform/ShellService.h"
#include "platform/linux/WallpaperCommands.h"

#include <QJsonDocument>
#include <QTemporaryDir>

using vp::ProgramCall;
using Call = vp::FakeShellService::Call;
using Kind = vp::FakeShellService::Kind;

// Needed so vp::SessionEnd can be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(vp::SessionEnd)

class TestPlatformServices : public QObject {
    Q_OBJECT
private slots:
    // Only a leading "-c " or "/c " is dropped, once, and only in lower case with its blank;
    // everything after it is kept exactly, quotes, semicolons and "$HOME" included.
    void commandTextBecomesShellArguments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("command");
        QTest::newRow("dash prefix") << "-c notify-send hi"
                                     << "notify-send hi";
        QTest::newRow("slash prefix") << "/c ls -l"
                                      << "ls -l";
        QTest::newRow("no prefix runs all") << "echo 'a b'"
                                            << "echo 'a b'";
        QTest::newRow("prefix needs its blank") << "-cecho"
                                                << "-cecho";
        QTest::newRow("capital is not the prefix") << "/C dir"
                                                   << "/C dir";
        QTest::newRow("only the first prefix goes") << "-c -c x"
                                                    << "-c x";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("quotes and semicolons kept") << "-c a;b \"c\" $HOME"
                                                    << "a;b \"c\" $HOME";
    }
    // The whole command always goes to /bin/sh as the single argument after "-c", so the shell,
    // not this code, splits and expands it.
    void commandTextBecomesShellArguments()
    {
        QFETCH(QString, text);
        QFETCH(QString, command);
        const ProgramCall call = vp::commandProcessorCall(text);
        QCOMPARE(call.program, QStringLiteral("/bin/sh"));
        QCOMPARE(call.arguments, (QStringList{QStringLiteral("-c"), command}));
    }

    // Goes by the last extension starting with "exe" in any case ("old.exe1" counts, "app.exe.txt"
    // does not); a dot in a folder name does not count, and a web address is never a program. The
    // "@" rows are markers for files made by the test.
    void programRecognition_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("program");
        QTest::newRow("exe") << "C:\\tools\\app.exe" << true;
        QTest::newRow("EXE capitals") << "SETUP.EXE" << true;
        QTest::newRow("extension begins with .exe") << "old.exe1" << true;
        QTest::newRow("exe earlier, other extension last") << "app.exe.txt" << false;
        QTest::newRow("dot in folder only") << "/opt/v.exe/readme" << false;
        QTest::newRow("plain document") << "/nowhere/notes.txt" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("address ending in exe") << "http://x.org/setup.exe" << false;
        QTest::newRow("executable file") << "@exec" << true;
        QTest::newRow("file without execute right") << "@plain" << false;
        QTest::newRow("folder") << "@dir" << false;
    }
    void programRecognition()
    {
        QFETCH(QString, name);
        QFETCH(bool, program);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The file gets a shell script line and owner-only rights; only the owner's execute right
        // tells "@exec" from "@plain".
        if (name == QLatin1String("@exec") || name == QLatin1String("@plain")) {
            const QString path = dir.filePath(name.mid(1));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            f.close();
            QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
            if (name == QLatin1String("@exec"))
                p |= QFile::ExeOwner;
            QVERIFY(f.setPermissions(p));
            name = path;
        } else if (name == QLatin1String("@dir")) {
            // A folder is never a program, even though folders carry execute rights.
            name = dir.path();
        }
        QCOMPARE(vp::isProgramPath(name), program);
    }

    // Both "/" and "\" count as separators and the separator stays at the end; a bare name gives
    // an empty folder, and a path already ending in a separator comes back whole.
    void folderPart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("unix path") << "/home/ann/bin/wake"
                                   << "/home/ann/bin/";
        QTest::newRow("windows path") << "C:\\Tools\\a.exe"
                                      << "C:\\Tools\\";
        QTest::newRow("bare name") << "alarm.exe"
                                   << "";
        QTest::newRow("root file") << "/x"
                                   << "/";
        QTest::newRow("trailing slash") << "/tmp/"
                                        << "/tmp/";
    }
    void folderPart()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(vp::folderPartOf(path), folder);
    }

    // Schemes come back in lower case ("HTTPS" becomes "https"). A single drive letter before the
    // colon is not a scheme, so "C:\x.txt" is made a file URL; the space and "#" in "/tmp/a
    // b#c.txt" survive the round trip through toLocalFile.
    void targetsBecomeUrls_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("localFile");
        QTest::newRow("web") << "http://example.org/a?b=1"
                             << "http"
                             << "";
        QTest::newRow("secure web") << "HTTPS://example.org"
                                    << "https"
                                    << "";
        QTest::newRow("mail") << "mailto:a@b.c"
                              << "mailto"
                              << "";
        QTest::newRow("absolute file") << "/tmp/a b#c.txt"
                                       << "file"
                                       << "/tmp/a b#c.txt";
        QTest::newRow("drive letter is no scheme") << "C:\\x.txt"
                                                   << "file"
                                                   << "";
    }
    void targetsBecomeUrls()
    {
        QFETCH(QString, target);
        QFETCH(QString, scheme);
        QFETCH(QString, localFile);
        const QUrl url = vp::urlForTarget(target);
        QCOMPARE(url.scheme(), scheme);
        if (!localFile.isEmpty())
            QCOMPARE(url.toLocalFile(), localFile);
        // Whatever the target, a file URL always holds an absolute local path.
        if (scheme == QLatin1String("file"))
            QVERIFY(QFileInfo(url.toLocalFile()).isAbsolute());
    }

    // Programs are recognised by name alone, so "gone.EXE" is started even though it does not
    // exist; documents and addresses go to the desktop.
    void openSendsProgramsAndDocumentsTheirWay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("kind");
        QTest::newRow("program started in its folder") << "/opt/tools/alarm.exe"
                                                       << "/opt/tools/" << int(Kind::StartProgram);
        QTest::newRow("missing program still started") << "gone.EXE"
                                                       << "" << int(Kind::StartProgram);
        QTest::newRow("document to the desktop") << "/home/u/song.ogg"
                                                 << "/home/u/" << int(Kind::OpenDocument);
        QTest::newRow("address to the desktop") << "http://x.org/a.exe"
                                                << "http://x.org/" << int(Kind::OpenDocument);
    }
    void openSendsProgramsAndDocumentsTheirWay()
    {
        QFETCH(QString, target);
        QFETCH(QString, folder);
        QFETCH(int, kind);
        vp::FakeShellService shell;
        QVERIFY(shell.open(target, folder));
        QCOMPARE(shell.calls.size(), 1);
        // Only a program call records the folder; a document call records an empty one.
        const Call expected{Kind(kind), target,
                            Kind(kind) == Kind::StartProgram ? folder : QString()};
        QCOMPARE(shell.calls.first(), expected);
        // With the fake set to fail, open reports the failure as false.
        shell.fail = true;
        QVERIFY(!shell.open(target, folder));
    }

    // Power off and reboot ask for the right first and send the request only when it is granted;
    // log off sends its request without any check. Each row lists the exact calls made, in order.
    void sessionEndChecksTheRightFirst_data()
    {
        QTest::addColumn<vp::SessionEnd>("what");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("requestFails");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("power off allowed") << vp::SessionEnd::PowerOff << true << false << true
                                           << QStringList{"canPowerOff", "powerOff"};
        QTest::newRow("power off refused")
            << vp::SessionEnd::PowerOff << false << false << false << QStringList{"canPowerOff"};
        QTest::newRow("power off fails") << vp::SessionEnd::PowerOff << true << true << false
                                         << QStringList{"canPowerOff", "powerOff"};
        QTest::newRow("reboot allowed") << vp::SessionEnd::Reboot << true << false << true
                                        << QStringList{"canReboot", "reboot"};
        QTest::newRow("reboot refused")
            << vp::SessionEnd::Reboot << false << false << false << QStringList{"canReboot"};
        QTest::newRow("log off") << vp::SessionEnd::LogOff << false << false << true
                                 << QStringList{"logOff"};
        QTest::newRow("log off fails")
            << vp::SessionEnd::LogOff << true << true << false << QStringList{"logOff"};
    }
    void sessionEndChecksTheRightFirst()
    {
        QFETCH(vp::SessionEnd, what);
        QFETCH(bool, allowed);
        QFETCH(bool, requestFails);
        QFETCH(bool, result);
        QFETCH(QStringList, calls);
        vp::FakeSessionService session;
        // One flag feeds both rights; the "log off" row sets it false yet succeeds, which shows
        // log off never asks.
        session.powerOffAllowed = session.rebootAllowed = allowed;
        session.failRequests = requestFails;
        QCOMPARE(session.end(what), result);
        QCOMPARE(session.calls, calls);
    }

    // The desktop list is colon-separated and matched without regard to case. GNOME-like desktops
    // set both the light and the dark key, Cinnamon one key, and MATE takes a plain path; URIs are
    // percent-encoded and all values are quoted GVariant strings.
    void wallpaperPerDesktop_data()
    {
        QTest::addColumn<QString>("desktops");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QList<QStringList>>("programs"); // program followed by its arguments
        const QString uri = QStringLiteral("'file:///pics/my%20sea.png'");
        const QString path = QStringLiteral("/pics/my sea.png");
        const QStringList none;
        QTest::newRow("GNOME both styles")
            << "GNOME" << none
            << QList<QStringList>{
                   {"gsettings", "set", "org.gnome.desktop.background", "picture-uri", uri},
                   {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", uri}};
        QTest::newRow("Ubuntu list, lower case")
            << "ubuntu:gnome" << none
            << QList<QStringList>{
                   {"gsettings", "set", "org.gnome.desktop.background", "picture-uri", uri},
                   {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", uri}};
        QTest::newRow("Budgie uses the GNOME keys")
            << "Budgie:GNOME" << none
            << QList<QStringList>{
                   {"gsettings", "set", "org.gnome.desktop.background", "picture-uri", uri},
                   {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", uri}};
        QTest::newRow("Cinnamon") << "X-Cinnamon" << none
                                  << QList<QStringList>{{"gsettings", "set",
                                                         "org.cinnamon.desktop.background",
                                                         "picture-uri", uri}};
        QTest::newRow("MATE takes a path")
            << "MATE" << none
            << QList<QStringList>{{"gsettings", "set", "org.mate.background", "picture-filename",
                                   "'" + path + "'"}};
        // For an unknown desktop the first installed fallback program wins: feh before xwallpaper.
        // With none installed the plan is empty.
        QTest::newRow("unknown desktop, feh installed")
            << "i3" << QStringList{"feh", "xwallpaper"}
            << QList<QStringList>{{"feh", "--bg-fill", path}};
        QTest::newRow("no desktop, xwallpaper only")
            << "" << QStringList{"xwallpaper"}
            << QList<QStringList>{{"xwallpaper", "--zoom", path}};
        QTest::newRow("nothing usable") << "sway" << none << QList<QStringList>{};
    }
    void wallpaperPerDesktop()
    {
        QFETCH(QString, desktops);
        QFETCH(QStringList, installed);
        QFETCH(QList<QStringList>, programs);
        const vp::WallpaperPlan plan =
            vp::wallpaperPlanFor(desktops, QStringLiteral("/pics/my sea.png"),
                                 [&](const QString &p) { return installed.contains(p); });
        QList<QStringList> got;
        for (const ProgramCall &c : plan.programs)
            got.append(QStringList{c.program} + c.arguments);
        QCOMPARE(got, programs);
        // Any program in the plan means Via::Programs; an empty plan means Via::Nothing.
        QCOMPARE(plan.via, programs.isEmpty() ? vp::WallpaperPlan::Via::Nothing
                                              : vp::WallpaperPlan::Via::Programs);
    }

    void wallpaperValuesCannotBreakOut_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("quote") << "/p/it's.png";
        QTest::newRow("backslash and quote") << "/p/a\\' b.png";
        QTest::newRow("script text") << "/p/\"); killall(\"x.png";
        QTest::newRow("line separator")
            << QStringLiteral("/p/a") + QChar(0x2028) + QStringLiteral("b.png");
    }
    void wallpaperValuesCannotBreakOut()
    {
        QFETCH(QString, path);
        // MATE gets the path as a GVariant string: it must come back whole.
        const vp::WallpaperPlan mate = vp::wallpaperPlanFor(QStringLiteral("MATE"), path,
                                                            [](const QString &) { return false; });
        QCOMPARE(mate.programs.size(), 1);
        const QString literal = mate.programs.first().arguments.last();
        QVERIFY(literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')));
        QString unquoted;
        // Undoes the GVariant quoting: a backslash takes the next character literally, and a bare
        // quote inside fails. For "/p/it's.png" the literal '/p/it\'s.png' reads back to the same
        // path.
        for (int i = 1; i < literal.size() - 1; ++i) {
            if (literal[i] == QLatin1Char('\\'))
                ++i;
            else
                QVERIFY2(literal[i] != QLatin1Char('\''), "unescaped quote inside the literal");
            unquoted += literal[i];
        }
        QCOMPARE(unquoted, path);

        // Plasma gets a script; the URL sits in one string literal that JSON can read back.
        const vp::WallpaperPlan kde = vp::wallpaperPlanFor(QStringLiteral("KDE"), path,
                                                           [](const QString &) { return false; });
        QCOMPARE(kde.via, vp::WallpaperPlan::Via::PlasmaScript);
        // The URL is taken from between this marker and ");\n}", so the test depends on that
        // layout of the generated script.
        const QString marker = QStringLiteral("writeConfig(\"Image\", ");
        const int start = kde.plasmaScript.indexOf(marker) + marker.size();
        const int end = kde.plasmaScript.indexOf(QStringLiteral(");\n}"), start);
        // start is -1 plus the marker length when the marker is missing, so being larger than that
        // length proves it was found.
        QVERIFY(start > marker.size() && end > start);
        const QString js = kde.plasmaScript.mid(start, end - start);
        // U+2028 ends a line inside a JavaScript string, so it has to reach the script escaped.
        QVERIFY(!js.contains(QChar(0x2028)));
        // Wrapping the literal in brackets lets the JSON parser read it as a one-element array;
        // its string must give back the original path.
        const QJsonDocument doc = QJsonDocument::fromJson("[" + js.toUtf8() + "]");
        QVERIFY(doc.isArray());
        QCOMPARE(QUrl(doc.array().first().toString()).toLocalFile(), path);
    }

    void xfceSetsEveryListedBackdrop()
    {
        // Only the properties ending in "last-image" are set: here 2 of the 4, and "image-style"
        // and "/desktop-icons/style" are left alone.
        const QStringList listed{"/backdrop/screen0/monitorHDMI-1/workspace0/last-image",
                                 "/backdrop/screen0/monitorHDMI-1/workspace0/image-style",
                                 "/backdrop/screen0/monitoreDP-1/workspace1/last-image",
                                 "/desktop-icons/style"};
        const auto calls = vp::xfceWallpaperCalls(listed, QStringLiteral("/p/a.jpg"));
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].program, QStringLiteral("xfconf-query"));
        QCOMPARE(calls[0].arguments,
                 (QStringList{"-c", "xfce4-desktop", "-p", listed[0], "-s", "/p/a.jpg"}));
        QCOMPARE(calls[1].arguments.at(3), listed[2]);

        // With no listed property one call creates one ("-n"), with the image path as the last
        // argument.
        const auto fallback = vp::xfceWallpaperCalls({}, QStringLiteral("/p/a.jpg"));
        QCOMPARE(fallback.size(), 1);
        QVERIFY(fallback[0].arguments.contains(QStringLiteral("-n")));
        QCOMPARE(fallback[0].arguments.last(), QStringLiteral("/p/a.jpg"));

        // The check for installed programs always answers yes here, and an XFCE desktop still uses
        // its own properties.
        const vp::WallpaperPlan plan =
            vp::wallpaperPlanFor(QStringLiteral("XFCE"), QStringLiteral("rel.png"),
                                 [](const QString &) { return true; });
        QCOMPARE(plan.via, vp::WallpaperPlan::Via::XfceProperties);
        // Relative names are made absolute, so no value can pass for an option.
        QVERIFY(QFileInfo(plan.imagePath).isAbsolute());
    }
};

// No QApplication is created; these tests need none.
QTEST_GUILESS_MAIN(TestPlatformServices)
#include "tst_platformservices.moc"
