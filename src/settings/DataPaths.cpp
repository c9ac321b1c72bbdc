#include "settings/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace vp {

namespace {

QString cleanDir(const QString &dir)
{
    return QDir::cleanPath(QDir(dir).absolutePath());
}

bool folderWritable(const QString &dir)
{
    return ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
}

QString executableDir()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QDir::currentPath();
}

} // namespace

DataPaths::DataPaths(const QString &dataDir, const QStringList &shippedDirs)
    : dataDir_(cleanDir(dataDir))
{
    for (const QString &d : shippedDirs)
        if (!d.isEmpty())
            extraDirs_.append(cleanDir(d));
}

DataPaths DataPaths::withDataDir(const QString &dataDir)
{
    return DataPaths(dataDir, {executableDir(), QStringLiteral(VP_SHARE_DIR)});
}

QString DataPaths::dataDirArgument(const QStringList &arguments)
{
    const QString flag = QStringLiteral("--data-dir");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == flag && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(flag + u'='))
            return a.mid(flag.size() + 1);
    }
    return {};
}

QString DataPaths::userConfigDir()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/vantoro-pendl");
}

DataPaths DataPaths::fromArguments(const QStringList &arguments, const QString &executableDir)
{
    const QString exeDir = cleanDir(executableDir);
    QString dataDir = dataDirArgument(arguments);
    if (dataDir.isEmpty())
        dataDir = folderWritable(exeDir) ? exeDir : userConfigDir();
    QDir().mkpath(dataDir);
    return DataPaths(dataDir, {exeDir, QStringLiteral(VP_SHARE_DIR)});
}

QString DataPaths::filePath(const QString &fileName) const
{
    return dataDir_ + u'/' + fileName;
}

QStringList DataPaths::shippedDirs() const
{
    QStringList dirs{dataDir_};
    for (const QString &d : extraDirs_)
        if (!dirs.contains(d))
            dirs.append(d);
    return dirs;
}

QString DataPaths::findShipped(const QString &fileName) const
{
    for (const QString &d : shippedDirs()) {
        const QString p = d + u'/' + fileName;
        if (QFileInfo(p).isFile())
            return p;
    }
    return filePath(fileName);
}

} // namespace vp
