// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "platform/linux/LinuxShellService.h"

#include <QTemporaryDir>

// Only requests that must fail before anything reaches the desktop: a test
// never opens a real document or starts a real program.
class TestLinuxShell : public QObject {
    Q_OBJECT

private slots:
    void whatIsNotThereCannotBeOpened_data()
    {
        QTest::addColumn<QString>("name"); // inside an empty temporary folder
        QTest::newRow("a document") << "letter.txt";
        QTest::newRow("a folder") << "photos/";
        QTest::newRow("a file address") << "file://%1/notes.pdf";
    }
    void whatIsNotThereCannotBeOpened()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target =
            name.contains(QLatin1String("%1")) ? name.arg(dir.path()) : dir.filePath(name);
        vp::LinuxShellService shell;
        QVERIFY(!shell.openDocument(target));
        QVERIFY(!shell.open(target, dir.path()));
    }

    void aMissingProgramDoesNotStart()
    {
        QTemporaryDir dir;
        vp::LinuxShellService shell;
        QVERIFY(!shell.startProgram(dir.filePath(QStringLiteral("setup.exe")), dir.path()));
    }
};

QTEST_MAIN(TestLinuxShell)
#include "tst_linuxshell.moc"
