#pragma once
// Where the clock keeps its files and finds the files it ships. Kept files
// (settings, timer lists, launcher list, clipboard history, column widths)
// live in the data folder: the executable's folder, or the folder given with
// --data-dir, or $XDG_CONFIG_HOME/vantoro-pendl when the executable's folder
// cannot be written (a system-wide install). Shipped read-only files
// (language files, sample skins, help) are looked for in the data folder,
// then beside the executable, then in the installed share folder.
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
    // when missing.
    static DataPaths fromArguments(const QStringList &arguments, const QString &executableDir);
    // A data folder chosen elsewhere, with the usual places for shipped
    // files after it: beside the executable, then the installed share folder.
    static DataPaths withDataDir(const QString &dataDir);
    // The value of --data-dir, empty when not given.
    static QString dataDirArgument(const QStringList &arguments);
    // $XDG_CONFIG_HOME/vantoro-pendl, or ~/.config/vantoro-pendl.
    static QString userConfigDir();

    // The data folder, without a trailing separator.
    QString dataDir() const { return dataDir_; }
    // A kept file's full path.
    QString filePath(const QString &fileName) const;
    // Folders searched for shipped files, in order (the data folder first).
    QStringList shippedDirs() const;
    // The first existing shipped file of that name; when there is none, the
    // path it would have in the data folder.
    QString findShipped(const QString &fileName) const;

private:
    QString dataDir_;
    QStringList extraDirs_;
};

} // namespace vp
