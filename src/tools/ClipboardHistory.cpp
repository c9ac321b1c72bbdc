// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ClipboardHistory.h"

#include "platform/ClipboardService.h"
#include "settings/ClockSettings.h"
#include "settings/SafeFile.h"
#include "settings/TextFile.h"
#include "tools/HistoryFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include <cstdio>

namespace vp {

namespace {

// The history files hold whatever the user copied, passwords included.
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

qsizetype trimmedRightLength(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].unicode() <= 0x20)
        --n;
    return n;
}

bool sameAfterTrimRight(QStringView a, QStringView b)
{
    const qsizetype na = trimmedRightLength(a);
    return na == trimmedRightLength(b) && a.left(na) == b.left(na);
}

// Promotes `number` to 1; the entries that were more recent move one down.
template <typename History> void promote(History &history, int number)
{
    for (auto &slot : history) {
        if (slot.number == 0)
            continue;
        if (slot.number == number)
            slot.number = 1;
        else if (slot.number < number)
            ++slot.number;
    }
}

// Where a new entry goes: every entry ages by one, the oldest one (numbered
// `count`) or else the first free slot takes the new one.
template <typename History, typename Fill> void addByWalk(History &history, int count, Fill fill)
{
    for (int k = 0; k < count; ++k) {
        auto &slot = history[k];
        if (slot.number == 0) {
            fill(slot);
            return;
        }
        if (slot.number < count)
            ++slot.number;
        else
            fill(slot);
    }
}

template <typename History> int usedAmong(const History &history, int count)
{
    int used = 0;
    for (int k = 0; k < count; ++k)
        used += history[k].number != 0;
    return used;
}

template <typename History> QList<ClipMenuEntry> menuEntries(const History &history, int count)
{
    QList<ClipMenuEntry> entries;
    const int used = usedAmong(history, count);
    for (int n = 1; n <= used; ++n)
        for (int k = 0; k < count; ++k)
            if (history[k].number == n)
                entries.append({n, k});
    return entries;
}

bool writePrivateFile(const QString &path, const QByteArray &bytes)
{
    // An existing file keeps its permissions when it is replaced, so it is
    // made private before the new contents go in. A link the user made is
    // written through, and its target, which may lie anywhere, keeps the
    // permissions the user gave it.
    const QFileInfo info(path);
    if (info.exists() && !info.isSymLink())
        QFile::setPermissions(path, kPrivateFile);
    return writeFileAtomically(path, bytes, nullptr, kPrivateFile);
}

// PNG at a low compression level: a screenshot shrinks several times over
// while a picture at the size limit still takes well under a second.
QByteArray encodeCompact(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG", 80))
        return {};
    return bytes;
}

QByteArray encodeBmp(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP"))
        return {};
    return bytes;
}

// Takes slot k out of a history whose used slots come first; those after it
// move up one place, in order.
template <typename History> void removeSlot(History &history, int k)
{
    int last = k;
    while (last + 1 < int(history.size()) && history[last + 1].number != 0) {
        history[last] = std::move(history[last + 1]);
        ++last;
    }
    history[last] = {};
}

// Gives every used slot among the first `count` its file: files that hold an
// entry under another number are renamed, the entries no file holds are
// written by `write(slot, path)`, which returns false when it failed. The new
// entries are written first, beside their places; should one fail, nothing
// is renamed and every old file stays as it was.
template <typename History, typename Write>
bool storeHistory(History &history, int count, const QDir &dir, QString (*name)(int), Write write)
{
    struct Staged {
        int slot;
        QString target;
        QString temporary; // empty: written straight to a link's target
    };
    QList<Staged> staged;
    auto dropStaged = [&staged] {
        for (const Staged &s : staged)
            if (!s.temporary.isEmpty())
                removeFile(s.temporary);
    };
    for (int k = 0; k < count; ++k) {
        const auto &slot = history[k];
        if (slot.number == 0 || !slot.file.isEmpty())
            continue;
        const QString target = dir.filePath(name(slot.number));
        // A link the user made is written through later, not replaced.
        if (QFileInfo(target).isSymLink()) {
            staged.append({k, target, QString()});
            continue;
        }
        const QString temporary = reserveTemporaryName(target);
        if (!temporary.isEmpty())
            staged.append({k, target, temporary});
        if (temporary.isEmpty() || !write(slot, temporary)) {
            dropStaged();
            return false;
        }
    }

    QList<FileMove> moves;
    for (int k = 0; k < count; ++k) {
        const auto &slot = history[k];
        if (slot.number == 0 || slot.file.isEmpty())
            continue;
        const QString target = dir.filePath(name(slot.number));
        if (slot.file != target)
            moves.append({slot.file, target, k});
    }
    bool ok = moveFiles(moves, [&history](int k, const QString &path) { history[k].file = path; });

    QSet<QString> held;
    for (int k = 0; k < count; ++k)
        if (history[k].number != 0 && !history[k].file.isEmpty())
            held.insert(history[k].file);
    for (const Staged &s : staged) {
        // A file that could not be renamed away still holds another entry.
        bool placed = false;
        if (!held.contains(s.target)) {
            placed = s.temporary.isEmpty()
                         ? write(history[s.slot], s.target)
                         : std::rename(QFile::encodeName(s.temporary).constData(),
                                       QFile::encodeName(s.target).constData()) == 0;
        }
        if (placed) {
            history[s.slot].file = s.target;
        } else {
            if (!s.temporary.isEmpty())
                removeFile(s.temporary);
            ok = false;
        }
    }
    return ok;
}

QStringList historyPaths(const QDir &dir, QString (*name)(int), int count)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths << dir.filePath(name(i));
    return paths;
}

QString trimmedBothEnds(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].unicode() <= 0x20)
        ++start;
    while (end > start && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(start, end - start);
}

} // namespace

QString trimmedRight(const QString &text)
{
    return text.left(trimmedRightLength(text));
}

QString clipTextCaption(int number, const QString &text, bool shorten)
{
    qsizetype lineEnd = 0;
    while (lineEnd < text.size() && text[lineEnd] != QLatin1Char('\r') &&
           text[lineEnd] != QLatin1Char('\n'))
        ++lineEnd;
    QString line = text.left(lineEnd);
    constexpr qsizetype shownLength = 29;
    if (shorten && line.size() > shownLength)
        line = trimmedBothEnds(line).left(shownLength) + QLatin1String("...");
    return QString::number(number - 1) + QLatin1String(". ") + line;
}

QImage ClipPicture::picture() const
{
    if (!encoded.isEmpty())
        return QImage::fromData(encoded, "PNG");
    if (!file.isEmpty())
        return readHistoryPicture(file, ClipboardHistory::maxPicturePixels);
    return {};
}

QImage clipThumbnail(const QImage &picture, int size)
{
    if (picture.isNull() || size <= 0)
        return QImage();
    return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

ClipboardHistory::ClipboardHistory(const ClockSettings &settings, ClipboardService &clipboard)
    : settings_(settings), clipboard_(clipboard)
{
}

ClipboardHistory::~ClipboardHistory() = default;

void ClipboardHistory::startWatching()
{
    if (watching_)
        return;
    watching_ = std::make_unique<QObject>();
    QObject::connect(&clipboard_, &ClipboardService::changed, watching_.get(),
                     [this] { recordChange(); });
}

int ClipboardHistory::count() const
{
    return qBound(1, settings_.clipRecCount, slotCount);
}

int ClipboardHistory::thumbnailSize() const
{
    return qBound(16, settings_.clipRecSize, 200);
}

QString ClipboardHistory::textFileName(int number)
{
    return QStringLiteral("txt%1.dat").arg(number, 4, 10, QLatin1Char('0'));
}

QString ClipboardHistory::pictureFileName(int number)
{
    return QStringLiteral("bmp%1.dat").arg(number, 4, 10, QLatin1Char('0'));
}

void ClipboardHistory::recordChange()
{
    if (settings_.clipRecUse != 1)
        return;
    // Our own recall is reported like any other change; it is not news.
    if (ownTextCopy_) {
        ownTextCopy_ = false;
        return;
    }
    if (ownPictureCopy_) {
        ownPictureCopy_ = false;
        return;
    }
    if (clipboard_.isSecret())
        return;

    // The bound may count encoded bytes, up to four a character.
    bool haveText = clipboard_.hasText() && clipboard_.textLength() <= 4 * maxTextLength;
    QString text;
    if (haveText) {
        text = clipboard_.text();
        haveText = text.size() <= maxTextLength;
    }
    if (haveText && text == trimmedRight(lastClipText_))
        return;

    if (haveText) {
        bool matched = false;
        if (usedAmong(texts_, count()) > 0) {
            // An unused slot has an empty text, so a text of blanks only
            // matches it and is not added while such a slot exists.
            for (int k = 0; k < count(); ++k) {
                if (sameAfterTrimRight(texts_[k].text, text)) {
                    promote(texts_, texts_[k].number);
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            addText(text);
        lastClipText_ = text;
    }

    if (clipboard_.hasImage()) {
        const QSize size = clipboard_.imageSize();
        if (size.isValid() && qint64(size.width()) * size.height() <= maxPicturePixels) {
            const QImage picture = clipboard_.image();
            if (!picture.isNull() && qint64(picture.width()) * picture.height() <= maxPicturePixels)
                addPicture(picture);
        }
    }
}

void ClipboardHistory::addText(const QString &text)
{
    addByWalk(texts_, count(), [&](ClipTextSlot &slot) { slot = {1, text, QString()}; });
}

void ClipboardHistory::addPicture(const QImage &picture)
{
    ClipPicture entry;
    entry.number = 1;
    entry.size = picture.size();
    entry.encoded = encodeCompact(picture);
    if (entry.encoded.isEmpty() || entry.pixelBytes() > pictureCap_)
        return;
    entry.thumbnail = clipThumbnail(picture, thumbnailSize());
    addByWalk(pictures_, count(), [&](ClipPicture &slot) { slot = entry; });
    dropOldestPicturesOverCap();
}

void ClipboardHistory::dropOldestPicturesOverCap()
{
    for (;;) {
        qint64 total = 0;
        int used = 0;
        int oldest = -1;
        for (int k = 0; k < slotCount; ++k) {
            const ClipPicture &slot = pictures_[k];
            if (slot.number == 0)
                continue;
            ++used;
            total += slot.pixelBytes();
            if (oldest < 0 || slot.number > pictures_[oldest].number)
                oldest = k;
        }
        if (total <= pictureCap_ || used <= 1)
            return;
        removeSlot(pictures_, oldest);
    }
}

void ClipboardHistory::recallText(int number, const QString &text)
{
    promote(texts_, number);
    ownTextCopy_ = true;
    lastClipText_.clear();
    if (clipboard_.hasText() && clipboard_.textLength() <= 4 * maxTextLength) {
        lastClipText_ = clipboard_.text();
        if (lastClipText_.size() > maxTextLength)
            lastClipText_.clear();
    }
    clipboard_.setText(text);
}

void ClipboardHistory::recallPicture(int number, int slot)
{
    promote(pictures_, number);
    ownPictureCopy_ = true;
    if (slot >= 0 && slot < slotCount)
        clipboard_.setImage(pictures_[slot].picture());
}

void ClipboardHistory::clearClipboard()
{
    clipboard_.clear();
}

QList<ClipMenuEntry> ClipboardHistory::textMenuEntries() const
{
    return menuEntries(texts_, count());
}

QList<ClipMenuEntry> ClipboardHistory::pictureMenuEntries() const
{
    return menuEntries(pictures_, count());
}

void ClipboardHistory::trimHistory(int newCount, int newSize)
{
    newCount = qBound(1, newCount, slotCount);
    newSize = qBound(16, newSize, 200);

    const int usedTexts = usedAmong(texts_, slotCount);
    int kept = 0;
    for (int k = 0; k < usedTexts; ++k) {
        if (texts_[k].number > newCount)
            continue;
        if (kept != k)
            texts_[kept] = std::move(texts_[k]);
        ++kept;
    }
    for (int k = kept; k < usedTexts; ++k)
        texts_[k] = {};

    const int usedPictures = usedAmong(pictures_, slotCount);
    kept = 0;
    for (int k = 0; k < usedPictures; ++k) {
        if (pictures_[k].number > newCount)
            continue;
        if (kept != k)
            pictures_[kept] = std::move(pictures_[k]);
        ClipPicture &slot = pictures_[kept];
        // Decoding a large picture again is the costly part; a thumbnail of
        // the same size would come out the same.
        if (slot.thumbnail.size() != QSize(newSize, newSize))
            slot.thumbnail = clipThumbnail(slot.picture(), newSize);
        ++kept;
    }
    for (int k = kept; k < usedPictures; ++k)
        pictures_[k] = {};
}

void ClipboardHistory::deleteFiles(QString (*name)(int))
{
    const QDir dir(folder_);
    for (int i = 0; i <= highestFileNumber; ++i)
        removeFile(dir.filePath(name(i)));
}

void ClipboardHistory::clearHistory()
{
    texts_.fill({});
    pictures_.fill({});
    ownTextCopy_ = false;
    ownPictureCopy_ = false;
    lastClipText_.clear();
    deleteFiles(&ClipboardHistory::textFileName);
    deleteFiles(&ClipboardHistory::pictureFileName);
}

bool ClipboardHistory::saveHistory()
{
    bool ok = true;
    if (settings_.clipRecText == 1) {
        ok = saveTexts() && ok;
    } else {
        for (ClipTextSlot &slot : texts_)
            slot.file.clear();
        deleteFiles(&ClipboardHistory::textFileName);
    }
    if (settings_.clipRecBitmap == 1) {
        ok = savePictures() && ok;
    } else {
        keepPicturesInMemory();
        deleteFiles(&ClipboardHistory::pictureFileName);
    }
    return ok;
}

// The files are about to go; the history in memory stays whole.
void ClipboardHistory::keepPicturesInMemory()
{
    for (ClipPicture &slot : pictures_) {
        if (slot.file.isEmpty())
            continue;
        if (slot.encoded.isEmpty())
            slot.encoded = encodeCompact(slot.picture());
        slot.file.clear();
    }
}

bool ClipboardHistory::saveTexts()
{
    return storeHistory(texts_, count(), QDir(folder_), &ClipboardHistory::textFileName,
                        [](const ClipTextSlot &slot, const QString &path) {
                            return writePrivateFile(
                                path,
                                encodeText(joinLines(splitLines(slot.text)), TextEncoding::Utf8));
                        });
}

bool ClipboardHistory::savePictures()
{
    const bool ok =
        storeHistory(pictures_, count(), QDir(folder_), &ClipboardHistory::pictureFileName,
                     [](const ClipPicture &slot, const QString &path) {
                         const QByteArray bytes = encodeBmp(slot.picture());
                         return !bytes.isEmpty() && writePrivateFile(path, bytes);
                     });
    // Written pictures live in their files from now on.
    for (ClipPicture &slot : pictures_)
        if (!slot.file.isEmpty())
            slot.encoded.clear();
    return ok;
}

void ClipboardHistory::loadHistory()
{
    if (settings_.clipRecText == 1)
        loadTexts();
    if (settings_.clipRecBitmap == 1)
        loadPictures();
}

// A history whose files have gaps (one deleted by hand) is read as the files
// that exist, in their order, numbered 1, 2, 3, ... without the gaps.
void ClipboardHistory::loadTexts()
{
    const QDir dir(folder_);
    recoverFilesSetAside(historyPaths(dir, textFileName, count()));
    int next = 0;
    for (int i = 1; i <= count(); ++i) {
        const QString path = dir.filePath(textFileName(i));
        const QFileInfo info(path);
        // UTF-16 takes two bytes a character, UTF-8 up to four.
        if (!info.isFile() || info.size() > 4 * maxTextLength)
            continue;
        DecodedText decoded;
        if (!readTextFile(path, &decoded))
            continue;
        QString text;
        for (const QString &line : splitLines(decoded.text))
            text += line + QLatin1Char('\n');
        if (text.size() > maxTextLength)
            continue;
        texts_[next] = {next + 1, text, path};
        ++next;
    }
}

void ClipboardHistory::loadPictures()
{
    const QDir dir(folder_);
    recoverFilesSetAside(historyPaths(dir, pictureFileName, count()));
    int next = 0;
    qint64 total = 0;
    for (int i = 1; i <= count(); ++i) {
        const QString path = dir.filePath(pictureFileName(i));
        if (!QFileInfo(path).isFile())
            continue;
        // Beyond the cap a picture stays in its file, unread.
        const QSize size = historyPictureSize(path, maxPicturePixels);
        const qint64 bytes = qint64(size.width()) * size.height() * 4;
        if (!size.isValid() || total + bytes > pictureCap_)
            continue;
        const QImage picture = readHistoryPicture(path, maxPicturePixels);
        if (picture.isNull())
            continue;
        ClipPicture &slot = pictures_[next];
        slot.number = next + 1;
        slot.size = picture.size();
        slot.file = path;
        slot.thumbnail = clipThumbnail(picture, thumbnailSize());
        total += bytes;
        ++next;
    }
}

} // namespace vp
