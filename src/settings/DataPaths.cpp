// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DataPaths.h"

#include "settings/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace vp {

namespace {

// A relative path is made absolute against the current folder, and ".." and double slashes go
// away; links are left as they are.
QString cleanDir(const QString &dir)
{
    return QDir::cleanPath(QDir(dir).absolutePath());
}

// Symbolic links (a merged /bin, a prefix reached through a link) must not
// make an installed copy look like an unpacked one.
QString resolvedDir(const QString &dir)
{
    // canonicalFilePath() is empty for a path that does not exist; the cleaned path stands in
    // then.
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? cleanDir(dir) : canonical;
}

bool folderWritable(const QString &dir)
{
    // Creating files needs both write and search permission on the folder.
    return ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
}

QString executableDir()
{
    // Without an application object, for example in tests, the current folder is used.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QDir::currentPath();
}

} // namespace

// Empty entries are dropped, and every folder is stored cleaned so later duplicate checks compare
// like with like.
DataPaths::DataPaths(const QString &dataDir, const QStringList &shippedDirs)
    : dataDir_(cleanDir(dataDir))
{
    for (const QString &d : shippedDirs)
        if (!d.isEmpty())
            extraDirs_.append(cleanDir(d));
}

DataPaths DataPaths::withDataDir(const QString &dataDir)
{
    return DataPaths(dataDir, shippedSearchDirs(executableDir()));
}

QString DataPaths::dataHome()
{
    // A relative value is invalid by the XDG rules and must be ignored.
    const QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // Unset or empty also falls back to the home folder.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        return QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base);
}

QStringList DataPaths::dataDirs()
{
    QStringList dirs;
    // Empty and relative entries are skipped; when none are left, the two standard system folders
    // are used.
    for (const QString &d : qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d))
            dirs << QDir::cleanPath(d);
    if (dirs.isEmpty())
        dirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return dirs;
}

// Searched in this order: the executable's folder, the user's data home, the install share folder,
// then the system data folders. A folder that appears twice after cleaning keeps its first place.
QStringList DataPaths::shippedSearchDirs(const QString &executableDir,
                                         const QString &installShareDir)
{
    QStringList dirs;
    auto add = [&dirs](const QString &d) {
        if (d.isEmpty())
            return;
        const QString clean = cleanDir(d);
        if (!dirs.contains(clean))
            dirs << clean;
    };
    const QString app = QStringLiteral("/vantoro-pendl");
    add(executableDir);
    add(dataHome() + app);
    add(installShareDir);
    for (const QString &d : dataDirs())
        add(d + app);
    return dirs;
}

QString DataPaths::dataDirArgument(const QStringList &arguments)
{
    const QString flag = QStringLiteral("--data-dir");
    // Index 0 is the program itself. The first match wins, and "--data-dir" as the last argument
    // has no value and is passed over. Examples: "--data-dir /a" gives /a; "--data-dir=/a" gives
    // /a; "--data-dir=" gives empty, which callers take as not given.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == flag && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(flag + u'='))
            return a.mid(flag.size() + 1);
    }
    return {};
}

QString DataPaths::configHome()
{
    // A relative value is invalid by the XDG rules and must be ignored.
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        return QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base);
}

QString DataPaths::userConfigDir()
{
    return configHome() + QStringLiteral("/vantoro-pendl");
}

QString DataPaths::installedBinDir()
{
    return QStringLiteral(VP_INSTALL_BIN_DIR);
}

QString DataPaths::installedShareDir()
{
    return QStringLiteral(VP_SHARE_DIR);
}

bool DataPaths::isInstalledCopy(const QString &executableDir, const QString &installBinDir)
{
    // Both sides are resolved so a link to the bin folder still counts; an empty install folder
    // never matches.
    return !installBinDir.isEmpty() && resolvedDir(executableDir) == resolvedDir(installBinDir);
}

QString DataPaths::defaultDataDir(const QString &executableDir, const QString &installBinDir)
{
    const QString exeDir = cleanDir(executableDir);
    // An installed or read-only executable folder keeps its data per user; otherwise the data sits
    // beside the executable as an unpacked copy.
    if (isInstalledCopy(exeDir, installBinDir) || !folderWritable(exeDir))
        return userConfigDir();
    return exeDir;
}

DataPaths DataPaths::fromArguments(const QStringList &arguments, const QString &executableDir,
                                   const QString &installBinDir)
{
    QString dataDir = dataDirArgument(arguments);
    if (dataDir.isEmpty())
        dataDir = defaultDataDir(executableDir, installBinDir);
    // The folder is created before use; whether it can really be written is what
    // dataFolderWriteProblem tests.
    QDir().mkpath(dataDir);
    return DataPaths(dataDir, shippedSearchDirs(executableDir));
}

QString DataPaths::filePath(const QString &fileName) const
{
    return dataDir_ + u'/' + fileName;
}

QStringList DataPaths::shippedDirs() const
{
    // The data folder comes first, so a file there is preferred over a shipped one of the same
    // name.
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
    // When no folder has the file, this gives its place in the data folder.
    return filePath(fileName);
}

QStringList DataPaths::skinFolders() const
{
    QStringList folders;
    for (const QString &d : shippedDirs()) {
        const QString skins = d + QStringLiteral("/skins");
        // Only skin folders that exist are listed, in search order.
        if (QFileInfo(skins).isDir())
            folders << skins;
    }
    return folders;
}

QString dataFolderWriteProblem(const QString &dir)
{
    // Tried rather than judged from the permissions: a read-only mount or
    // an access list says no where the mode bits say yes.
    const QString probe = reserveTemporaryName(QDir(dir).filePath(QStringLiteral("s003All.dat")));
    // A name could be reserved, so the folder takes new files; the probe is removed again and no
    // problem is reported.
    if (!probe.isEmpty()) {
        removeFile(probe);
        return {};
    }
    // The text names the folder in native form.
    return QStringLiteral("The data folder %1 cannot be written: the settings, timers, launcher "
                          "and clipboard history will not be kept when the clock ends.")
        .arg(QDir::toNativeSeparators(dir));
}

} // namespace vp
