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
    encoding_ = TextEncoding::Utf8;

    const QString path = QDir(folder).filePath(QLatin1String(fileName));
    // A hundred paths take a few kilobytes; a file of megabytes is no launcher
    // list and is neither read nor overwritten while the list stays empty.
    if (QFileInfo(path).size() > maxFileSize) {
        fileHasExtraLines_ = true;
        return;
    }
    DecodedText decoded;
    if (!readTextFile(path, &decoded))
        return;
    encoding_ = decoded.encoding;
    const QStringList lines = splitLines(decoded.text);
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
    if (!writeTextLines(QDir(folder).filePath(QLatin1String(fileName)), entries_, encoding_, error))
        return false;
    fileHasExtraLines_ = false;
    loadedEntries_.clear();
    if (encoding_ == TextEncoding::ShiftJis)
        encoding_ = TextEncoding::Utf8;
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
