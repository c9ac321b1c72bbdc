// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FileTrials.h"

#include "settings/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace vp {

namespace {

// Both files are a few lines; anything larger is not theirs.
constexpr qint64 kMaxBytes = qint64{64} * 1024;
// Older entries go first; a user does not collect more broken files.
constexpr int kMaxSetAside = 16;

// These two words are the "kind" values stored in both JSON files, and fromJson accepts only them,
// so renaming either one makes entries already on disk unreadable and they are dropped.
QString kindName(FileTrials::Kind kind)
{
    return kind == FileTrials::Kind::Skin ? QStringLiteral("skin") : QStringLiteral("language");
}

// A missing file gets size -1 and an invalid time. Kind, path, size and time together are what
// operator== compares in begin and isSetAside, so a file edited since (a new size or time) no
// longer matches its record.
FileTrials::SetAside describe(FileTrials::Kind kind, const QString &path)
{
    const QFileInfo info(path);
    return {kind, path, info.exists() ? info.size() : -1,
            info.exists() ? info.lastModified().toUTC() : QDateTime()};
}

QJsonArray toJson(const QList<FileTrials::SetAside> &list)
{
    QJsonArray array;
    // An invalid time is stored as -1, which fromJson turns back into an invalid QDateTime. Sizes
    // and milliseconds pass through JSON numbers, which are doubles.
    for (const auto &f : list)
        array.append(QJsonObject{{QStringLiteral("kind"), kindName(f.kind)},
                                 {QStringLiteral("path"), f.path},
                                 {QStringLiteral("size"), f.size},
                                 {QStringLiteral("modified"),
                                  f.modified.isValid() ? f.modified.toMSecsSinceEpoch() : -1}});
    return array;
}

// Entries that cannot be understood are dropped: a damaged file sets
// nothing aside rather than stopping the clock.
QList<FileTrials::SetAside> fromJson(const QByteArray &bytes)
{
    QList<FileTrials::SetAside> list;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    // An unparsable or non-array document gives an empty array, so the result is an empty list.
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        const QString kind = o.value(QStringLiteral("kind")).toString();
        const QString path = o.value(QStringLiteral("path")).toString();
        if (path.isEmpty() || (kind != kindName(FileTrials::Kind::Skin) &&
                               kind != kindName(FileTrials::Kind::Language)))
            continue;
        // A missing or non-numeric field reads as -1, which stands for "no time"; the same holds
        // for the size below.
        const qint64 ms = qint64(o.value(QStringLiteral("modified")).toDouble(-1));
        list.append({kind == kindName(FileTrials::Kind::Skin) ? FileTrials::Kind::Skin
                                                              : FileTrials::Kind::Language,
                     path, qint64(o.value(QStringLiteral("size")).toDouble(-1)),
                     ms >= 0 ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC) : QDateTime()});
    }
    return list;
}

QByteArray readSmallFile(const QString &path)
{
    QFile f(path);
    // An unopenable file gives no bytes. A file cut at kMaxBytes is incomplete JSON. Both parse to
    // an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(kMaxBytes);
}

} // namespace

FileTrials::FileTrials(QString dataDir) : dir_(std::move(dataDir)) {}

const char *FileTrials::markerFileName()
{
    return ".vantoro-pendl-on-trial.json";
}

const char *FileTrials::setAsideFileName()
{
    return ".vantoro-pendl-set-aside.json";
}

void FileTrials::begin(Kind kind, const QString &path)
{
    // Without a data folder no marker can be kept, so nothing goes on trial.
    if (path.isEmpty() || dir_.isEmpty())
        return;
    const SetAside file = describe(kind, path);
    // The same file, unchanged in size and time, is already on trial; the marker already names it.
    if (onTrial_.contains(file))
        return;
    onTrial_.append(file);
    writeMarker();
}

void FileTrials::pass()
{
    if (onTrial_.isEmpty())
        return;
    onTrial_.clear();
    // All trials passed at once, so the marker goes rather than being rewritten empty.
    removeFile(QDir(dir_).filePath(QLatin1String(markerFileName())));
}

// Whole or not at all for a process that dies, by a rename; not forced to
// the disk, which would cost every start a wait: a marker protects against
// the clock ending, not against the machine losing power.
void FileTrials::pass(Kind kind)
{
    // The size before tells whether anything of this kind was on trial; when nothing was, the
    // marker is neither rewritten nor removed.
    const qsizetype before = onTrial_.size();
    onTrial_.removeIf([kind](const SetAside &f) { return f.kind == kind; });
    if (onTrial_.size() == before)
        return;
    // An empty trial list removes the marker, so that the next start sets nothing aside.
    if (onTrial_.isEmpty())
        removeFile(QDir(dir_).filePath(QLatin1String(markerFileName())));
    else
        writeMarker();
}

bool FileTrials::writeMarker() const
{
    const QString path = QDir(dir_).filePath(QLatin1String(markerFileName()));
    // The new contents go to a ".new" file first. On a failed write or rename that file is removed
    // and false returned, and the old marker stays as it was.
    const QString fresh = path + QStringLiteral(".new");
    const QByteArray bytes = QJsonDocument(toJson(onTrial_)).toJson(QJsonDocument::Compact);
    QFile f(fresh);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush()) {
        f.close();
        removeFile(fresh);
        return false;
    }
    f.close();
    // encodeName gives the path in the platform's local file name encoding for the C rename.
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) !=
        0) {
        removeFile(fresh);
        return false;
    }
    return true;
}

QList<FileTrials::SetAside> FileTrials::readSetAside() const
{
    return fromJson(readSmallFile(QDir(dir_).filePath(QLatin1String(setAsideFileName()))));
}

bool FileTrials::writeSetAside(const QList<SetAside> &list) const
{
    const QString path = QDir(dir_).filePath(QLatin1String(setAsideFileName()));
    if (list.isEmpty())
        return removeFile(path);
    return writeFileAtomically(path, QJsonDocument(toJson(list)).toJson(QJsonDocument::Compact));
}

QList<FileTrials::SetAside> FileTrials::setAsideFailedTrials()
{
    if (dir_.isEmpty())
        return {};
    const QString markerPath = QDir(dir_).filePath(QLatin1String(markerFileName()));
    if (!QFileInfo::exists(markerPath))
        return {};
    const QList<SetAside> failed = fromJson(readSmallFile(markerPath));
    QList<SetAside> list = readSetAside();
    for (const SetAside &f : failed) {
        // Matched by kind and path only: a file that fails again has its older record replaced by
        // the current size and time, and moves to the end.
        list.removeIf(
            [&](const SetAside &old) { return old.kind == f.kind && old.path == f.path; });
        list.append(f);
    }
    // Example: 16 kept entries plus one new failure make 17, so the first (oldest) entry is
    // dropped. A failure already listed keeps the count at 16.
    while (list.size() > kMaxSetAside)
        list.removeFirst();
    // Kept before the marker goes: a run that dies in between sets the
    // same files aside again, never none.
    if (!failed.isEmpty())
        writeSetAside(list);
    // The marker goes even when it held nothing readable, so a damaged marker is not read again at
    // the next start.
    removeFile(markerPath);
    return failed;
}

bool FileTrials::isSetAside(Kind kind, const QString &path) const
{
    if (path.isEmpty() || dir_.isEmpty())
        return false;
    const QString listPath = QDir(dir_).filePath(QLatin1String(setAsideFileName()));
    // With no list on disk, nothing is read or parsed, which is the usual case.
    if (!QFileInfo::exists(listPath))
        return false;
    // The same name, size and time: the very file that ended the clock.
    return readSetAside().contains(describe(kind, path));
}

QString setAsideNote(FileTrials::Kind kind, const QString &path)
{
    const QString what = kindName(kind);
    const QString instead = kind == FileTrials::Kind::Skin ? QStringLiteral("the built-in skin")
                                                           : QStringLiteral("the English texts");
    return QStringLiteral("The %1 file %2 is set aside: the clock ended before it had drawn "
                          "a frame with it. The clock uses %3 instead until the file changes; "
                          "the settings still name it.")
        .arg(what, QDir::toNativeSeparators(path), instead);
}

} // namespace vp
