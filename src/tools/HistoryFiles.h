// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clipboard history's files on disk: checking a picture file before it
// is decoded, and giving kept files their new numbers by renaming them
// instead of writing their contents again.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace vp {

// The size a BMP file's header claims, or an invalid size when the header is
// damaged, names a compression the reader does not know, or claims more
// pixel data than the file holds (an uncompressed picture needs its rows in
// full). `head` is the start of the file (at least its first 54 bytes when
// it has them), `fileSize` its whole length.
QSize checkedBmpSize(const QByteArray &head, qint64 fileSize);

// Reads a history picture file: a BMP whose header passes checkedBmpSize and
// whose pixel count stays within `maxPixels`. A null image otherwise.
QImage readHistoryPicture(const QString &path, qint64 maxPixels, QSize *size = nullptr);

// The size and pixels of a picture that was checked by readHistoryPicture,
// without decoding it: an invalid size when the file fails the checks.
QSize historyPictureSize(const QString &path, qint64 maxPixels);

struct FileMove {
    QString from; // full paths in one folder
    QString to;
    int tag = 0; // the caller's: which entry the file belongs to
};

// Renames every `from` to its `to`, in an order that never renames onto a
// file that is still to be moved; a ring of moves goes through the aside
// name of the first move's target. A file that is named as `to` and is no move's `from` is
// replaced. `moved(tag, path)` is called with the path each file ends at (its `to`, or its `from`
// when the rename failed). Returns false when any rename failed.
bool moveFiles(QList<FileMove> moves, const std::function<void(int, const QString &)> &moved);

// Where a file of a ring steps aside while the others move: `path` + ".aside".
QString asideName(const QString &path);

// A ring of moves cut short (a kill) leaves one file under an aside name.
// Each such file of `paths` (the history's names, in order) goes back to its
// name, or to the first of `paths` that is free when another file took it.
// Returns how many were put back.
int recoverFilesSetAside(const QStringList &paths);

} // namespace vp
