// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the clock keeps its files and finds the files it ships. Kept files
// (settings, timer lists, launcher list, clipboard history, column widths)
// live in the data folder:
//  - the folder given with --data-dir, whatever else holds;
//  - for an installed copy (the executable sits in the bin folder of the
//    install prefix chosen at configure time): always
//    $XDG_CONFIG_HOME/vantoro-pendl, so that a copy run as root never writes
//    into the system's folders;
//  - for a copy run from its build folder or wherever it was unpacked: the
//    executable's folder, or $XDG_CONFIG_HOME/vantoro-pendl when that folder
//    cannot be written.
// Shipped read-only files (language files, sample skins, help) are looked for
// in the data folder, then beside the executable, then in the XDG data
// folders' vantoro-pendl folders: the user's own ($XDG_DATA_HOME, where the
// user may keep skins of their own), the installed share folder, then each
// of $XDG_DATA_DIRS (where a distribution or a bundle may put them).
#include <QString>
#include <QStringList>

namespace vp {

class DataPaths {
public:
    DataPaths() = default;
    // A fixed data folder; shipped files are also looked for in the extra
    // folders, in the order given.
    explicit DataPaths(const QString &dataDir, const QStringList &shippedDirs = {});

    // From the program's arguments (only --data-dir DIR and --data-dir=DIR are
    // looked at) and its executable's folder. The chosen folder is created
    // when missing. Tests name the install's bin folder themselves.
    static DataPaths fromArguments(const QStringList &arguments, const QString &executableDir,
                                   const QString &installBinDir = installedBinDir());
    // The data folder when no --data-dir is given (not created here).
    static QString defaultDataDir(const QString &executableDir,
                                  const QString &installBinDir = installedBinDir());
    // Whether an executable in that folder is an installed copy.
    static bool isInstalledCopy(const QString &executableDir,
                                const QString &installBinDir = installedBinDir());
    // The bin and share folders of the install prefix chosen at configure time.
    static QString installedBinDir();
    static QString installedShareDir();
    // A data folder chosen elsewhere, with the usual places for shipped
    // files after it (shippedSearchDirs).
    static DataPaths withDataDir(const QString &dataDir);
    // Where shipped files are looked for after the data folder, in order:
    // beside the executable, $XDG_DATA_HOME/vantoro-pendl, the installed
    // share folder, each $XDG_DATA_DIRS folder's vantoro-pendl; no repeats.
    static QStringList shippedSearchDirs(const QString &executableDir,
                                         const QString &installShareDir = installedShareDir());
    // $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
    static QString dataHome();
    // The absolute folders of $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
    static QStringList dataDirs();
    // The value of --data-dir, empty when not given.
    static QString dataDirArgument(const QStringList &arguments);
    // $XDG_CONFIG_HOME/vantoro-pendl, or ~/.config/vantoro-pendl.
    static QString userConfigDir();
    // $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
    static QString configHome();

    // The data folder, without a trailing separator.
    QString dataDir() const { return dataDir_; }
    // A kept file's full path.
    QString filePath(const QString &fileName) const;
    // Folders searched for shipped files, in order (the data folder first).
    QStringList shippedDirs() const;
    // The first existing shipped file of that name; when there is none, the
    // path it would have in the data folder.
    QString findShipped(const QString &fileName) const;
    // The existing "skins" folders of the shipped folders, in their order.
    QStringList skinFolders() const;

private:
    QString dataDir_;
    QStringList extraDirs_;
};

// Empty when a file can be made in `dir`; else, for the user, why the
// clock's files cannot be kept there.
QString dataFolderWriteProblem(const QString &dir);

} // namespace vp
