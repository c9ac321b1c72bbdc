// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "app/CommandLine.h"

#include <QScopeGuard>

#include <ctime>

using vp::CommandLine;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        // An invalid QDateTime in a row means that no --at time is expected.
        const QDateTime none;
        QTest::newRow("nothing") << QStringList{} << true << "" << none << false << false;
        QTest::newRow("data dir") << QStringList{"--data-dir", "/tmp/x"} << true << "/tmp/x" << none
                                  << false << false;
        QTest::newRow("data dir with =")
            << QStringList{"--data-dir=/tmp/y"} << true << "/tmp/y" << none << false << false;
        QTest::newRow("at") << QStringList{"--at", "2026-12-31 23:59:30"} << true << ""
                            << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30)) << false << false;
        // 29 February is accepted in the leap year 2024 and refused in 2023.
        QTest::newRow("leap day") << QStringList{"--at", "2024-02-29 00:00:00"} << true << ""
                                  << QDateTime(QDate(2024, 2, 29), QTime(0, 0)) << false << false;
        QTest::newRow("help") << QStringList{"--help"} << true << "" << none << true << false;
        QTest::newRow("version") << QStringList{"--version"} << true << "" << none << false << true;
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << false << "" << none << false << false;
        QTest::newRow("stray argument")
            << QStringList{"file.gm1"} << false << "" << none << false << false;
        // A missing value, an empty value and a repeated --data-dir are each an error.
        QTest::newRow("data dir without value")
            << QStringList{"--data-dir"} << false << "" << none << false << false;
        QTest::newRow("empty data dir")
            << QStringList{"--data-dir", ""} << false << "" << none << false << false;
        QTest::newRow("no 29 February 2023")
            << QStringList{"--at", "2023-02-29 10:00:00"} << false << "" << none << false << false;
        // --at needs both a date and a time of day, and hour 24 is refused.
        QTest::newRow("date only")
            << QStringList{"--at", "2026-12-31"} << false << "" << none << false << false;
        QTest::newRow("hour 24") << QStringList{"--at", "2026-12-31 24:00:00"} << false << ""
                                 << none << false << false;
        QTest::newRow("two data dirs") << QStringList{"--data-dir", "/a", "--data-dir", "/b"}
                                       << false << "" << none << false << false;
    }
    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, ok);
        // parse takes the whole argument list with the program name first, as main would pass it.
        args.prepend(QStringLiteral("vantoro-pendl"));
        const CommandLine cl = CommandLine::parse(args);
        // An empty error means the parse succeeded. Failing rows check only that the message is a
        // single line.
        QCOMPARE(cl.error.isEmpty(), ok);
        if (!ok) {
            QVERIFY(!cl.error.contains(QLatin1Char('\n'))); // one line
            return;
        }
        QTEST(cl.dataDir, "dataDir");
        QFETCH(QDateTime, at);
        // at is set only when the row gives a valid time, and then it must equal that time.
        QCOMPARE(cl.at.has_value(), at.isValid());
        if (at.isValid())
            QCOMPARE(*cl.at, at);
        QTEST(cl.help, "help");
        QTEST(cl.version, "version");
    }

    void parseAutostart_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected"); // "on", "off", or "error"
        QTest::newRow("on") << QStringList{"--autostart", "on"} << "on";
        QTest::newRow("off") << QStringList{"--autostart", "off"} << "off";
        QTest::newRow("with =") << QStringList{"--autostart=on"} << "on";
        // The value is matched without regard to case, but only "on" or "off" is accepted, and
        // only once.
        QTest::newRow("any case") << QStringList{"--autostart", "OFF"} << "off";
        QTest::newRow("with a data folder")
            << QStringList{"--data-dir", "/tmp/x", "--autostart", "on"} << "on";
        QTest::newRow("not given") << QStringList{"--data-dir", "/tmp/x"} << "";
        QTest::newRow("no value") << QStringList{"--autostart"} << "error";
        QTest::newRow("other word") << QStringList{"--autostart", "yes"} << "error";
        QTest::newRow("empty") << QStringList{"--autostart", ""} << "error";
        QTest::newRow("twice") << QStringList{"--autostart", "on", "--autostart", "off"} << "error";
    }
    void parseAutostart()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        args.prepend(QStringLiteral("vantoro-pendl"));
        const CommandLine cl = CommandLine::parse(args);
        if (expected == QLatin1String("error")) {
            QVERIFY(!cl.error.isEmpty());
            QVERIFY(!cl.error.contains(QLatin1Char('\n')));
            return;
        }
        QVERIFY2(cl.error.isEmpty(), qPrintable(cl.error));
        // An empty expected value means --autostart was not given, so autostart stays unset.
        QCOMPARE(cl.autostart.has_value(), !expected.isEmpty());
        if (cl.autostart)
            QCOMPARE(*cl.autostart, expected == QLatin1String("on"));
    }

    // A well-written time that the local zone skips is told as such, not as
    // a format error; a repeated one is a time like any other.
    void atInADaylightSavingChange_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("error"); // a part of it; empty: accepted
        // In Europe/Berlin, 02:30 on 29 March 2026 falls in the hour skipped when clocks go
        // forward, and 02:30 on 25 October 2026 occurs twice.
        QTest::newRow("skipped hour") << "2026-03-29 02:30:00"
                                      << "no such local time";
        QTest::newRow("first second after it") << "2026-03-29 03:00:00"
                                               << "";
        QTest::newRow("repeated hour") << "2026-10-25 02:30:00"
                                       << "";
        // A time without seconds gets the format error even inside the skipped hour, so the format
        // is checked first.
        QTest::newRow("misspelt, in the skipped hour") << "2026-03-29 02:30"
                                                       << "wants";
    }
    void atInADaylightSavingChange()
    {
        QFETCH(QString, at);
        QFETCH(QString, error);
        const QByteArray oldZone = qgetenv("TZ");
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        // The guard puts TZ back, or unsets it if it was unset before, so later tests see the zone
        // they started with.
        auto restore = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", oldZone);
            else
                qunsetenv("TZ");
            tzset();
        });
        qputenv("TZ", "Europe/Berlin");
        // tzset makes the C library read the changed TZ before parse converts the time.
        tzset();
        const CommandLine cl = CommandLine::parse({"vantoro-pendl", "--at", at});
        if (error.isEmpty()) {
            QVERIFY2(cl.error.isEmpty(), qPrintable(cl.error));
            QVERIFY(cl.at.has_value());
            // The accepted time comes back exactly as it was written.
            QCOMPARE(cl.at->toString("yyyy-MM-dd HH:mm:ss"), at);
        } else {
            QVERIFY2(cl.error.contains(error), qPrintable(cl.error));
            // A skipped-hour error quotes the time it was given and leaves at unset.
            QVERIFY(cl.error.contains(at));
            QVERIFY(!cl.at.has_value());
        }
    }

    // The program itself: bad arguments give one line on stderr and status 2.
    void badArgumentsExitWithTwo()
    {
        QProcess p;
        // This runs the built program from VP_BIN_DIR with a value for --at that is not a time.
        p.start(QStringLiteral(VP_BIN_DIR "/vantoro-pendl"),
                {QStringLiteral("--at"), QStringLiteral("soon")});
        // The wait is up to 20 seconds for the process to end.
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), vp::kBadArgumentsExit);
        const QByteArray err = p.readAllStandardError().trimmed();
        // The message starts with the program's name and a colon.
        QVERIFY(err.startsWith("vantoro-pendl: "));
        QVERIFY(!err.contains('\n'));
    }
};

// No widgets are used here, so QTEST_GUILESS_MAIN is enough.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
