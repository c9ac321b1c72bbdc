// SPDX-License-Identifier: GPL-3.0-or-later
// Temporaries of saves that were cut short are removed at start: only the
// safe writer's own names for kept files, only plain files.
#include "settings/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// removeLeftoverTemporaries deletes only regular files whose names fit the writer's temporary
// pattern. reserveTemporaryName and isWriterTemporary use that same pattern.
class TestLeftovers : public QObject {
    Q_OBJECT
private slots:
    void onlyTheWritersTemporariesGo()
    {
        QTemporaryDir dir, elsewhere;
        // Each name is a dot, a kept file's name, a dot and exactly six ASCII letters or digits.
        const QStringList leftovers{".s003All.dat.AbC123", ".s001Stan.dat.x1Y2z3",
                                    ".s002Sche.dat.000000", ".txt0042.dat.aaaaaa",
                                    ".bmp0100.dat.ZZZZZZ"};
        // Each of these names misses the pattern in one way: no leading dot, a 3- or 7-character
        // suffix, a name that is not a kept file's, a '-' in the suffix, or a plain file of the
        // folder.
        const QStringList others{"s003All.dat",          ".s003All.dat.abc",
                                 ".s003All.dat.abcdefg", ".notes.dat.abcdef",
                                 ".bmp01.dat.abcdef",    ".s003All.dat.ab-def",
                                 "lang_vp_english.str",  ".vantoro-pendl.lock"};
        for (const QString &name : leftovers + others) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // A link of that name stays, and so does what it points to.
        const QString target = elsewhere.filePath(QStringLiteral("target"));
        QFile t(target);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.close();
        // A symbolic link and a folder with names that fit the pattern must be left in place.
        QVERIFY(QFile::link(target, dir.filePath(QStringLiteral(".s001Laun.dat.qwerty"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral(".s001List.dat.folder")));

        // The return value counts the removed files, so it must be exactly the five leftovers.
        QCOMPARE(vp::removeLeftoverTemporaries(dir.path()), int(leftovers.size()));
        for (const QString &name : leftovers)
            QVERIFY2(!QFileInfo::exists(dir.filePath(name)), qPrintable(name));
        for (const QString &name : others)
            QVERIFY2(QFileInfo::exists(dir.filePath(name)), qPrintable(name));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral(".s001Laun.dat.qwerty"))).isSymLink());
        QVERIFY(QFileInfo::exists(target));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral(".s001List.dat.folder"))).isDir());
    }

    // What an interrupted write leaves is exactly what the cleanup takes.
    void matchesTheWritersOwnNames()
    {
        QTemporaryDir dir;
        // reserveTemporaryName creates the name it returns; the single removal and the empty
        // folder afterwards confirm the file existed and matched.
        const QString reserved =
            vp::reserveTemporaryName(dir.filePath(QStringLiteral("s001Peri.dat")));
        QVERIFY(!reserved.isEmpty());
        QVERIFY(vp::isWriterTemporary(QFileInfo(reserved).fileName()));
        QCOMPARE(vp::removeLeftoverTemporaries(dir.path()), 1);
        QVERIFY(QDir(dir.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLeftovers)
#include "tst_leftovers.moc"
