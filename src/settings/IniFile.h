// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The INI files the clock reads and writes (settings, language files, column
// widths). Rules of its own rather than QSettings': section and key names
// are matched without regard to case, a missing or non-integer integer reads
// as its default, and writing a key changes only that key's line (or adds
// one at the end of its section), so every other line of the file, comments
// and unknown keys included, is kept as it was.
#include "settings/KeptTextFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace vp {

class IniFile {
public:
    IniFile() = default;

    // Reads the file. A missing file is an empty file and not an error; a
    // file that exists but cannot be read, or is larger than `maxBytes`,
    // also leaves it empty and gives false. The path is remembered for save().
    bool load(const QString &path, QString *error = nullptr,
              qint64 maxBytes = kMaxSettingsFileBytes);
    // The file was not read for its size (load gave false).
    bool tooLarge() const { return file_.tooLarge(); }
    static IniFile fromText(const QString &text);

    QString path() const { return path_; }
    void setPath(const QString &path) { path_ = path; }
    // Encoding the file had; save() writes it back the same way (a file
    // read as Shift_JIS is written as UTF-8). New files are UTF-8.
    TextEncoding encoding() const { return encoding_; }

    bool hasSection(const QString &section) const;
    bool contains(const QString &section, const QString &key) const;
    // The value of the first line that holds the key; nullopt when absent.
    std::optional<QString> value(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);

    QStringList lines() const { return lines_; }
    QString toText() const { return joinLines(lines_); }
    // Writes the whole file at once through writeFileAtomically; the file it
    // was loaded from only when its lines changed, and after keeping aside
    // bytes that could not be decoded (see KeptTextFile).
    bool save(QString *error = nullptr);
    bool saveAs(const QString &path, QString *error = nullptr) const;

    // Strict decimal with optional sign that fits 32 bits.
    static std::optional<int> parseInteger(const QString &text);

private:
    struct SectionSpan {
        int header = -1;   // line of "[name]"
        int lastLine = -1; // last line that belongs to it
    };
    void reindex();
    static QString lookupKey(const QString &section, const QString &key);
    static QString encodeValue(const QString &value);
    static QString decodeValue(const QString &raw);

    QString path_;
    KeptTextFile file_; // the file load() read
    TextEncoding encoding_ = TextEncoding::Utf8;
    QStringList lines_;
    QHash<QString, SectionSpan> sections_; // lower-case name -> first section of that name
    QHash<QString, int> keys_;             // section + key, lower-case -> first line holding it
};

} // namespace vp
