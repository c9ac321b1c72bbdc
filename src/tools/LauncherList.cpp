// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/LauncherList.h"

#include <QDir>
#include <QFileInfo>

namespace vp {

void LauncherList::setEntries(const QStringList &entries)
{
    entries_ = entries.mid(0, maxEntries);
}

void LauncherList::load(const QString &folder)
{
    entries_.clear();
    loadedEntries_.clear();
    fileHasExtraLines_ = false;

    // A hundred paths take a few kilobytes; a file of megabytes is no launcher
    // list and is neither read nor overwritten while the list stays empty.
    file_ = KeptTextFile(QDir(folder).filePath(QLatin1String(fileName)), maxFileSize);
    QStringList lines;
    if (!file_.read(&lines))
        return;
    entries_ = lines.mid(0, maxEntries);
    if (lines.size() > maxEntries) {
        fileHasExtraLines_ = true;
        loadedEntries_ = entries_;
    }
}

bool LauncherList::save(const QString &folder, QString *error)
{
    // Lines past the hundredth were never loaded; rewriting an unchanged list
    // would throw them away for nothing.
    if (fileHasExtraLines_ && entries_ == loadedEntries_)
        return true;
    const QString path = QDir(folder).filePath(QLatin1String(fileName));
    if (file_.path() != path)
        file_ = KeptTextFile(path, maxFileSize);
    if (!file_.write(entries_, error))
        return false;
    fileHasExtraLines_ = false;
    loadedEntries_.clear();
    return true;
}

DropResult LauncherList::acceptDrop(const QStringList &paths)
{
    DropResult result;
    if (qsizetype(entries_.size()) + paths.size() > maxEntries) {
        result.outcome = DropResult::Outcome::LauncherFull;
        return result;
    }
    for (const QString &path : paths) {
        if (path.contains(u'\n') || path.contains(u'\r')) {
            result.outcome = DropResult::Outcome::LineBreak;
            return result;
        }
    }
    for (const QString &path : paths) {
        DroppedFile file{DroppedFile::Use::LauncherEntry, path};
        const QString name = QFileInfo(path).fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : name.mid(dot).toLower();
        if (extension == QLatin1String(".gm1"))
            file.use = DroppedFile::Use::Skin;
        else if (extension == QLatin1String(".str"))
            file.use = DroppedFile::Use::Language;
        else
            entries_.append(path);
        result.files.append(file);
    }
    return result;
}

} // namespace vp
