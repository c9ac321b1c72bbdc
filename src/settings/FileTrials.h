// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Skin and language files on trial. Before such a file is applied, a small
// marker in the data folder names it; once the clock has drawn a frame with
// it, the marker goes. A marker found at start means the last run ended while
// a file was on trial, most likely because of that file: the file is set
// aside (its name, size and time kept in a second small file), so the clock
// uses its built-in skin or language instead until the file changes, and the
// user's settings still name it.
#include <QDateTime>
#include <QList>
#include <QString>

namespace vp {

class FileTrials {
public:
    enum class Kind { Skin, Language };

    struct SetAside {
        Kind kind = Kind::Skin;
        QString path;
        qint64 size = -1;
        QDateTime modified; // UTC
        bool operator==(const SetAside &) const = default;
    };

    // Nothing is read or written until used.
    explicit FileTrials(QString dataDir = {});
    void setFolder(const QString &dataDir) { dir_ = dataDir; }

    // Puts `path` on trial, before it is applied; the marker is in place,
    // whole, before this returns. An empty path (the built-in skin) needs no
    // trial.
    void begin(Kind kind, const QString &path);
    // A frame was drawn with what is applied: every file on trial passed.
    void pass();
    // The files of one kind passed (a language file, once read).
    void pass(Kind kind);
    bool anyOnTrial() const { return !onTrial_.isEmpty(); }

    // At start: the files the last run left on trial are set aside and
    // returned (once; the marker is removed).
    QList<SetAside> setAsideFailedTrials();
    // Whether `path` is a file set aside and unchanged since.
    bool isSetAside(Kind kind, const QString &path) const;

    // The names of the two files in the data folder.
    static const char *markerFileName();
    static const char *setAsideFileName();

private:
    QList<SetAside> readSetAside() const;
    bool writeSetAside(const QList<SetAside> &list) const;
    bool writeMarker() const;

    QString dir_;
    QList<SetAside> onTrial_;
};

// The text told to the user about a file set aside.
QString setAsideNote(FileTrials::Kind kind, const QString &path);

} // namespace vp
