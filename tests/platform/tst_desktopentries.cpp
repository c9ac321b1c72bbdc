// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a program's icon name in the desktop's application entries.
#include "platform/linux/DesktopEntryIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vp;

// The temporary folder is a member, so every fixture written by iconNames lives until the test
// object is destroyed; the folder holds a bin tree of programs and several application-entry trees
// that are indexed separately.
class TestDesktopEntries : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Parent folders are made first, so nested names such as "apps/sub/other.desktop" can be
    // written in one call; the owner's execute bit is added only after the file is closed.
    void write(const QString &name, const QByteArray &text, bool executable = false)
    {
        const QString path = dir_.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // Gives the absolute path under the temporary bin folder as UTF-8 bytes, so it can be spliced
    // straight into the text of an entry.
    QByteArray bin(const char *name) const
    {
        return dir_.filePath(QString::fromLatin1("bin/") + name).toUtf8();
    }

private slots:
    void programOfExec_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("program");
        // Field codes such as %U and %f are dropped, quotes keep blanks inside one word, a
        // backslash escapes a quote, env and its NAME=value words are skipped, and empty or blank
        // input yields an empty string.
        QTest::newRow("path with field code") << "/usr/bin/foo %U"
                                              << "/usr/bin/foo";
        QTest::newRow("quoted path with blanks") << "\"/opt/My App/app\" --x %f"
                                                 << "/opt/My App/app";
        QTest::newRow("escaped quote") << "\"/opt/a\\\"b\" %f"
                                       << "/opt/a\"b";
        QTest::newRow("env with variables") << "env LANG=C FOO=1 foo %f"
                                            << "foo";
        QTest::newRow("bare name") << "foo"
                                   << "foo";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks only") << "   "
                                     << "";
    }
    void programOfExec()
    {
        QFETCH(QString, exec);
        QFETCH(QString, program);
        QCOMPARE(DesktopEntryIndex::programOfExec(exec), program);
    }

    // Each program exercises one rule: a plain Exec path, a symlink to it, a TryExec match while
    // Exec names only a bare word, an entry marked Hidden, a path named only in an action section,
    // an entry without Icon, and a program no entry names.
    void iconNames()
    {
        QVERIFY(dir_.isValid());
        write("bin/tool", "#!/bin/sh\n", true);
        write("bin/other", "#!/bin/sh\n", true);
        write("bin/hidden", "#!/bin/sh\n", true);
        write("bin/actiononly", "#!/bin/sh\n", true);
        write("bin/plain", "#!/bin/sh\n", true);
        QVERIFY(QFile::link(dir_.filePath("bin/tool"), dir_.filePath("bin/toollink")));

        write("apps/tool.desktop",
              "[Desktop Entry]\nName=Tool\nExec=" + bin("tool") + " %F\nIcon=tool-icon\n");
        write("apps/sub/other.desktop", "[Desktop Entry]\nTryExec=" + bin("other") +
                                            "\nExec=env X=1 other\nIcon=/icons/other.png\n");
        write("apps/hidden.desktop",
              "[Desktop Entry]\nExec=" + bin("hidden") + "\nIcon=hidden-icon\nHidden=true\n");
        write("apps/actions.desktop", "[Desktop Entry]\nExec=/nowhere/x\nIcon=x\n"
                                      "[Desktop Action new]\nExec=" +
                                          bin("actiononly") + "\nIcon=action-icon\n");
        write("apps/noicon.desktop", "[Desktop Entry]\nExec=" + bin("plain") + "\n");
        // Bytes that make no valid entry, written with an explicit length; the index must pass
        // over this file and still read the others.
        write("apps/broken.desktop", QByteArray("\xff\xfe\x00garbage=\n[", 12));
        // An earlier folder wins, as in the desktop's own lookup.
        write("first/tool.desktop", "[Desktop Entry]\nExec=" + bin("tool") + "\nIcon=first-icon\n");

        // Both folders hold an entry for bin/tool, so the folder order decides between first-icon
        // and tool-icon.
        const DesktopEntryIndex index({dir_.filePath("first"), dir_.filePath("apps")});
        QCOMPARE(index.iconNameFor(dir_.filePath("bin/tool")), QStringLiteral("first-icon"));
        QCOMPARE(index.iconNameFor(dir_.filePath("bin/toollink")), QStringLiteral("first-icon"));
        QCOMPARE(index.iconNameFor(dir_.filePath("bin/other")), QStringLiteral("/icons/other.png"));
        QCOMPARE(index.iconNameFor(dir_.filePath("bin/hidden")), QString());
        QCOMPARE(index.iconNameFor(dir_.filePath("bin/actiononly")), QString());
        QCOMPARE(index.iconNameFor(dir_.filePath("bin/plain")), QString());
        QCOMPARE(index.iconNameFor(dir_.filePath("bin/missing")), QString());

        // With only the apps folder, bin/tool gets tool-icon, which shows that first-icon above
        // came from the folder order.
        const DesktopEntryIndex later({dir_.filePath("apps")});
        QCOMPARE(later.iconNameFor(dir_.filePath("bin/tool")), QStringLiteral("tool-icon"));
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntries)
#include "tst_desktopentries.moc"
