// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the file chooser lists, without its widgets: the filter strings the
// options pages hand it ("Description|*.a;*.b|Other|*.*"), which files a
// filter shows, and the places offered in place of drive letters.
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

namespace vp {

struct FileFilterItem {
    QString description;
    QStringList patterns; // "*.wav"; "*.*" and "*" show every file
    // Files the user may execute, whatever their name: Linux programs have
    // no ".exe", so a filter that names programs gets this one beside it.
    bool executables = false;
    bool operator==(const FileFilterItem &) const = default;
};

// Description and pattern pairs in order. A description without patterns
// matches every file; an empty text gives one "*.*" item. Each item whose
// patterns name ".exe" files is followed by an "Executable files" item.
QList<FileFilterItem> parseFileFilter(const QString &filter);

// Whether the chooser lists `file` under `filter`: only regular files
// (no FIFOs, sockets or devices), names matched without regard to case.
bool fileMatchesFilter(const QFileInfo &file, const FileFilterItem &filter);

// The places to start from: "/", the home folder, then each mounted volume
// that is ready, then the extra places (such as the skin folders), in the
// order given, without repeats.
QStringList fileChooserRoots(const QString &home, const QStringList &mountedVolumes,
                             const QStringList &extraPlaces = {});
// The same with the system's home folder and mounted volumes.
QStringList fileChooserRoots(const QStringList &extraPlaces = {});

// Of `roots`, the one that holds `folder` most closely ("/" for anything).
QString rootHolding(const QStringList &roots, const QString &folder);

} // namespace vp
