// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The launcher's entries and their file "s001Laun.dat": one entry per line,
// in list order, as typed or dropped; nothing is normalised.
#include "settings/KeptTextFile.h"

#include <QString>
#include <QStringList>

namespace vp {

// What the clock does with each file of an accepted drop.
struct DroppedFile {
    enum class Use { Skin, Language, LauncherEntry };
    Use use;
    QString path;
    bool operator==(const DroppedFile &) const = default;
};

struct DropResult {
    enum class Outcome {
        Accepted,     // launcher entries appended; skins and languages still to apply
        LauncherFull, // nothing of the drop was taken: show the launcher-full notice
        LineBreak,    // nothing taken: a name holds a line break, which no kept
                      // file can hold on one line (the options page refuses it too)
    };
    Outcome outcome = Outcome::Accepted;
    // Every dropped file in the order given, with what it is for. The
    // launcher entries among them have already been appended.
    QList<DroppedFile> files;
};

class LauncherList {
public:
    static constexpr int maxEntries = 100;
    static constexpr const char *fileName = "s001Laun.dat";
    static constexpr qint64 maxFileSize = qint64{4} * 1024 * 1024;

    const QStringList &entries() const { return entries_; }
    int size() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.isEmpty(); }
    const QString &at(int i) const { return entries_.at(i); }

    // Replaces the list (the options dialog's OK); more than maxEntries are cut.
    void setEntries(const QStringList &entries);

    // Empties the list and reads the file in `folder`. A missing or unreadable
    // file leaves the list empty. A file of more than maxEntries lines gives
    // its first maxEntries; the rest stays in the file until the list changes.
    // A file larger than maxFileSize is not read, and stays until then too.
    void load(const QString &folder);
    // Writes the whole list to the file in `folder`, in the encoding the file
    // was read in. A file whose extra lines were not loaded, or that the list
    // did not change, is left as it is. Returns false when writing failed.
    bool save(const QString &folder, QString *error = nullptr);

    // The launcher's part of a drop on the clock: if the entries and all the
    // dropped files together exceed maxEntries, nothing is taken. Otherwise
    // every file that is neither a skin (".gm1") nor a language file (".str")
    // is appended, in order; skins and languages are left to the caller.
    DropResult acceptDrop(const QStringList &paths);

private:
    QStringList entries_;
    KeptTextFile file_;
    QStringList loadedEntries_;      // what load() took from a file not wholly loaded
    bool fileHasExtraLines_ = false; // the file holds more than the list
};

} // namespace vp
