// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/HistoryFiles.h"

#include "settings/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace vp {

namespace {

// The BMP file header is 14 bytes: "BM" at 0, the pixel data offset at 10, and the following info
// header's own size at 14.
constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12; // the old OS/2 header
constexpr int kInfoHeaderSize = 40;

quint16 u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Compression values of the info header.
enum : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, Bitfields = 3, AlphaBitfields = 6 };

// Reads at most the file header plus a 124-byte info header. It returns an empty array when the
// file cannot be opened, and `*fileSize` is then left as the caller set it. A shorter file gives a
// shorter head, which checkedBmpSize rejects by its size checks.
QByteArray readHead(const QString &path, qint64 *fileSize)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    *fileSize = f.size();
    return f.read(kFileHeaderSize + 124); // the largest info header
}

} // namespace

QSize checkedBmpSize(const QByteArray &head, qint64 fileSize)
{
    if (head.size() < kFileHeaderSize + kCoreHeaderSize || head[0] != 'B' || head[1] != 'M')
        return {};
    const quint32 pixelOffset = u32(head, 10);
    const quint32 headerSize = u32(head, 14);
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    quint32 compression = Rgb;
    // In the core header, width and height are unsigned 16-bit values at 18 and 20, and the bit
    // count is at 24. In the info header (40 bytes or more), width and height are signed 32-bit
    // values at 18 and 22, the bit count is at 28 and the compression is at 30.
    if (headerSize == kCoreHeaderSize) {
        width = u16(head, 18);
        height = u16(head, 20);
        bitCount = u16(head, 24);
    } else if (headerSize >= kInfoHeaderSize && head.size() >= kFileHeaderSize + kInfoHeaderSize) {
        // The cast to qint32 keeps a negative height negative, so the absolute value below can
        // read it as a top-down picture.
        width = qint32(u32(head, 18));
        height = qint32(u32(head, 22));
        bitCount = u16(head, 28);
        compression = u32(head, 30);
    } else {
        return {};
    }
    height = std::llabs(height); // negative: rows stored top-down
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return {};
    // The pixel data must begin after both headers and no later than the end of the file, which
    // also makes `fileSize - pixelOffset` below non-negative.
    if (pixelOffset < kFileHeaderSize + headerSize || pixelOffset > fileSize)
        return {};
    switch (compression) {
    case Rgb:
    case Bitfields:
    case AlphaBitfields: {
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
            bitCount != 32)
            return {};
        // Rows are padded to whole 4-byte words. For example, width 3 at 24 bits gives (72 + 31) /
        // 32 = 3 words, so 12 bytes per row. With both sides at most 65535, the product with
        // height cannot overflow qint64.
        const qint64 rowBytes = ((width * bitCount + 31) / 32) * 4;
        if (fileSize - pixelOffset < rowBytes * height)
            return {};
        break;
    }
    case Rle8:
    case Rle4:
        // Runs can stand for any number of pixels; the pixel bound of the
        // caller is what limits them.
        if ((compression == Rle8 && bitCount != 8) || (compression == Rle4 && bitCount != 4))
            return {};
        break;
    default:
        return {};
    }
    return QSize(int(width), int(height));
}

QSize historyPictureSize(const QString &path, qint64 maxPixels)
{
    qint64 fileSize = 0;
    const QByteArray head = readHead(path, &fileSize);
    const QSize size = checkedBmpSize(head, fileSize);
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels)
        return {};
    return size;
}

QImage readHistoryPicture(const QString &path, qint64 maxPixels, QSize *size)
{
    // The header is checked and held to `maxPixels` before any decoding. The reader's own view of
    // the size and the decoded picture must then both match it, or the result is null.
    const QSize checked = historyPictureSize(path, maxPixels);
    if (size)
        *size = checked;
    if (!checked.isValid())
        return {};
    QImageReader reader(path, "BMP");
    if (reader.size() != checked)
        return {};
    QImage picture = reader.read();
    if (picture.size() != checked)
        return {};
    return picture;
}

QString asideName(const QString &path)
{
    return path + QStringLiteral(".aside");
}

int recoverFilesSetAside(const QStringList &paths)
{
    int recovered = 0;
    for (const QString &path : paths) {
        const QString aside = asideName(path);
        const QFileInfo info(aside);
        // Only a plain file under the aside name is put back, never a symbolic link.
        if (!info.isFile() || info.isSymLink())
            continue;
        // Its own place, else the first free one: the order may differ by
        // one entry, but the entry is kept.
        QString target;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            target = path;
        } else {
            for (const QString &other : paths) {
                // A fallback slot must be free and must not have an aside file of its own waiting.
                // Otherwise this file would take the place that file returns to.
                if (!QFileInfo::exists(other) && !QFileInfo(other).isSymLink() &&
                    !QFileInfo::exists(asideName(other))) {
                    target = other;
                    break;
                }
            }
        }
        if (target.isEmpty())
            continue;
        if (std::rename(QFile::encodeName(aside).constData(),
                        QFile::encodeName(target).constData()) == 0)
            ++recovered;
    }
    return recovered;
}

bool moveFiles(QList<FileMove> moves, const std::function<void(int, const QString &)> &moved)
{
    bool ok = true;
    QSet<QString> stuck; // files that could not be moved away: never renamed onto
    // A failed move is dropped, and its source is reported at the place it stayed. That source
    // joins `stuck`, so any move aiming at it also fails next round, and the failure spreads back
    // along a chain rather than overwriting the kept file.
    auto fail = [&](qsizetype i) {
        const FileMove m = moves.takeAt(i);
        stuck.insert(m.from);
        ok = false;
        moved(m.tag, m.from);
    };
    auto isSource = [&moves](const QString &path, qsizetype except) {
        for (qsizetype j = 0; j < moves.size(); ++j)
            if (j != except && moves[j].from == path)
                return true;
        return false;
    };
    auto rename = [](const QString &from, const QString &to) {
        return std::rename(QFile::encodeName(from).constData(),
                           QFile::encodeName(to).constData()) == 0;
    };
    while (!moves.isEmpty()) {
        qsizetype blocked = -1;
        qsizetype free = -1;
        for (qsizetype i = 0; i < moves.size(); ++i) {
            if (stuck.contains(moves[i].to)) {
                blocked = i;
                break;
            }
            // A move is free when no other pending move still needs the file at its target.
            // Renaming there replaces whatever file sits at that target.
            if (free < 0 && !isSource(moves[i].to, i))
                free = i;
        }
        if (blocked >= 0) {
            fail(blocked);
            continue;
        }
        if (free >= 0) {
            if (!rename(moves[free].from, moves[free].to)) {
                fail(free);
                continue;
            }
            const FileMove m = moves.takeAt(free);
            moved(m.tag, m.to);
            continue;
        }
        // Every target is still some other file's source: a ring. One file
        // steps aside under its target's name and ".aside": not a name the
        // start clears as a leftover, so a save cut short here loses no
        // entry (recoverFilesSetAside puts it back).
        const QString aside = asideName(moves.first().to);
        // An existing aside file is never overwritten; the move fails instead. For example, in a
        // ring of a→b and b→a, a becomes "b.aside", and the move turns into b.aside→b. Then b→a is
        // free and runs, and next b.aside→b runs. Each round removes a move or breaks a ring, so
        // the loop ends.
        if (QFileInfo::exists(aside) || !rename(moves.first().from, aside)) {
            fail(0);
            continue;
        }
        moves.first().from = aside;
    }
    return ok;
}

} // namespace vp
