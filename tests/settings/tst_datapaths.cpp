#include <QtTest>

#include "settings/DataPaths.h"

#include <QTemporaryDir>

using vp::DataPaths;

class TestDataPaths : public QObject {
    Q_OBJECT
private slots:
    void choosesDataFolder_data();
    void choosesDataFolder();
    void findsShippedFilesInOrder_data();
    void findsShippedFilesInOrder();
};

void TestDataPaths::choosesDataFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("exeDirExists");
    QTest::addColumn<QString>("expected"); // relative to the temporary folder
    QTest::newRow("beside the executable") << QStringList{"vantoro-pendl"} << true << "bin";
    QTest::newRow("--data-dir DIR")
        << QStringList{"vantoro-pendl", "--data-dir", "TMP/mine"} << true << "mine";
    QTest::newRow("--data-dir=DIR")
        << QStringList{"vantoro-pendl", "--data-dir=TMP/my data"} << true << "my data";
    QTest::newRow("--data-dir wins over an unusable folder")
        << QStringList{"vantoro-pendl", "--data-dir", "TMP/mine"} << false << "mine";
    QTest::newRow("executable folder unusable")
        << QStringList{"vantoro-pendl"} << false << "xdg/vantoro-pendl";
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
    for (QString &a : arguments)
        a.replace(QLatin1String("TMP"), tmp.path());
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("xdg"))));
    const DataPaths paths = DataPaths::fromArguments(arguments, exeDir);
    qputenv("XDG_CONFIG_HOME", oldXdg);

    QCOMPARE(paths.dataDir(), tmp.filePath(expected));
    QVERIFY(QFileInfo(paths.dataDir()).isDir());
    QCOMPARE(paths.filePath(QStringLiteral("s003All.dat")),
             tmp.filePath(expected + QStringLiteral("/s003All.dat")));
}

void TestDataPaths::findsShippedFilesInOrder_data()
{
    QTest::addColumn<QStringList>("present"); // folders that hold the file
    QTest::addColumn<QString>("found");
    QTest::newRow("data folder first") << QStringList{"data", "exe", "share"} << "data";
    QTest::newRow("then beside the executable") << QStringList{"exe", "share"} << "exe";
    QTest::newRow("then the share folder") << QStringList{"share"} << "share";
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
    const DataPaths paths(
        tmp.filePath(QStringLiteral("data")),
        {tmp.filePath(QStringLiteral("exe")), tmp.filePath(QStringLiteral("share"))});
    QCOMPARE(paths.findShipped(QStringLiteral("lang_vp_english.str")),
             tmp.filePath(found + QStringLiteral("/lang_vp_english.str")));
}

QTEST_GUILESS_MAIN(TestDataPaths)
#include "tst_datapaths.moc"
