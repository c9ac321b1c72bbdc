// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text file the clock keeps (a timer list, the launcher list, an INI file)
// together with what the clock knows of the copy on disk, so that
//  - a file larger than its ceiling is not read: the clock works without it,
//    the user is told once, and the file stays until there is something to
//    put in its place;
//  - a file whose lines did not change is not written again (no change of
//    encoding or line ends behind the user's back);
//  - a file that could not be decoded without loss is never overwritten
//    silently: before the first write its bytes are kept aside as
//    "<name>.undecodable" and the user is told where.
#include "settings/TextFile.h"

#include <QString>
#include <QStringList>

namespace vp {

// Ceilings of the files the clock reads whole. Real files are far smaller:
// a language file is about 40 kB, a settings file 2 kB, a timer list of a
// thousand lines 150 kB.
inline constexpr qint64 kMaxLanguageFileBytes = qint64{4} * 1024 * 1024;
inline constexpr qint64 kMaxSettingsFileBytes = qint64{1024} * 1024;
inline constexpr qint64 kMaxTimerFileBytes = qint64{16} * 1024 * 1024;

// Enough of a file's identity to see whether anyone replaced or changed it.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    static FileStamp of(const QString &path);
    bool operator==(const FileStamp &) const = default;
};

class KeptTextFile {
public:
    KeptTextFile() = default;
    KeptTextFile(QString path, qint64 maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

    QString path() const { return path_; }

    // Reads the lines. A missing file gives none and true; a file that
    // cannot be read, or is larger than the ceiling, gives none and false.
    bool read(CompactLines *lines, QString *error = nullptr);
    bool read(QStringList *lines, QString *error = nullptr);
    // Replaces the file with `lines` in the encoding it was read in (UTF-8
    // for a new file or one read as Shift_JIS) unless one of the rules above
    // says to leave it; that counts as success.
    bool write(const CompactLines &lines, QString *error = nullptr);
    bool write(const QStringList &lines, QString *error = nullptr)
    {
        return write(CompactLines(lines), error);
    }

    TextEncoding encoding() const { return encoding_; }
    bool tooLarge() const { return tooLarge_; }
    bool lossy() const { return lossy_; }

    // Keeps the bytes of `path` under a free name beside it
    // ("<name>.undecodable", "<name>.undecodable.2", ...); returns that
    // name, or empty when it could not.
    static QString keepAside(const QString &path, QString *error = nullptr);

private:
    QString path_;
    qint64 maxBytes_ = 0;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool tooLarge_ = false;
    bool lossy_ = false;
    bool known_ = false; // onDisk_ is what the file holds while stamp_ matches
    FileStamp stamp_;
    CompactLines onDisk_; // shares its bytes with the lines read until they change
};

} // namespace vp
