// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recent texts and pictures copied to the clipboard by any program, each
// in its own history of numbered slots (1 = the most recent, 0 = unused), and
// their files "txt0001.dat", "bmp0001.dat", ... kept across runs.
//
// Pictures stay compact: a picture is held by the history file it was read
// from or last written to, or else as PNG bytes, and is decoded only for a
// recall or a new thumbnail. All pictures together hold at most
// maxPictureBytes of pixels; the oldest go first. An entry whose file still
// holds it is never written again: when its number changes its file is
// renamed.
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <memory>

class QObject;

namespace vp {

struct ClockSettings;
class ClipboardService;

struct ClipTextSlot {
    int number = 0;
    QString text;
    QString file; // the history file that holds this text as it is; empty: none
};

struct ClipPicture {
    int number = 0;
    QSize size;         // of the full picture
    QByteArray encoded; // PNG, while no history file holds the picture
    QString file;       // the history file that holds it as it is; empty: none
    QImage thumbnail;

    // The full picture, decoded; null when it cannot be had any more.
    QImage picture() const;
    // What the picture takes decoded, four bytes a pixel; the history's cap
    // counts this.
    qint64 pixelBytes() const { return qint64(size.width()) * size.height() * 4; }
};

// One line of a history submenu: the entry numbered `number` in slot `slot`.
struct ClipMenuEntry {
    int number = 0;
    int slot = 0;
};

class ClipboardHistory {
public:
    static constexpr int slotCount = 100;
    // Entries past these sizes are not recorded: a history of up to a hundred
    // of each must stay small enough to keep in memory and to copy back at once.
    static constexpr qsizetype maxTextLength = qsizetype{1024} * 1024; // characters
    static constexpr qint64 maxPicturePixels = 4096LL * 4096;          // width x height
    // All pictures of the history together, decoded: four pictures at the
    // size limit, thirty full-HD screenshots. This also bounds what a save
    // writes and what a recall or a thumbnail decodes.
    static constexpr qint64 maxPictureBytes = 256LL * 1024 * 1024;
    // A lower cap, for tests that would not write a quarter gigabyte.
    void setPictureCap(qint64 bytes) { pictureCap_ = qMin(bytes, maxPictureBytes); }
    qint64 pictureCap() const { return pictureCap_; }
    static constexpr int highestFileNumber = 100; // files 0000..0100

    ClipboardHistory(const ClockSettings &settings, ClipboardService &clipboard);
    ~ClipboardHistory();
    ClipboardHistory(const ClipboardHistory &) = delete;
    ClipboardHistory &operator=(const ClipboardHistory &) = delete;

    // The folder the history files live in.
    void setFolder(const QString &folder) { folder_ = folder; }
    QString folder() const { return folder_; }

    // Records every change the clipboard reports from now on, until the
    // history is destroyed.
    void startWatching();
    // `nkClip_ClipChange`: records what a change put on the clipboard.
    void recordChange();

    // A text item was chosen: `number` is its number (position + 1), `text`
    // the slot's whole text it carries.
    void recallText(int number, const QString &text);
    // A picture item was chosen: `number` as above, `slot` the slot it names.
    void recallPicture(int number, int slot);
    // The Clear item: empties the system clipboard, not the history.
    void clearClipboard();

    // OK in the options dialog, before the new count and size are set.
    void trimHistory(int newCount, int newSize);
    // Empties both histories and deletes their files.
    void clearHistory();
    // `saveAll`'s last step. Returns false when a file could not be written.
    bool saveHistory();
    // Part of `loadAll`, after the settings; expects empty histories.
    void loadHistory();

    const std::array<ClipTextSlot, slotCount> &textSlots() const { return texts_; }
    const std::array<ClipPicture, slotCount> &pictureSlots() const { return pictures_; }
    // Used entries among the first `clipRecCount` slots, number 1 first.
    QList<ClipMenuEntry> textMenuEntries() const;
    QList<ClipMenuEntry> pictureMenuEntries() const;

    QString lastClipText() const { return lastClipText_; }
    bool ownTextCopy() const { return ownTextCopy_; }
    bool ownPictureCopy() const { return ownPictureCopy_; }

    static QString textFileName(int number);
    static QString pictureFileName(int number);

private:
    int count() const;
    int thumbnailSize() const;
    void addText(const QString &text);
    void addPicture(const QImage &picture);
    void dropOldestPicturesOverCap();
    void keepPicturesInMemory();
    bool saveTexts();
    bool savePictures();
    void loadTexts();
    void loadPictures();
    void deleteFiles(QString (*name)(int));

    const ClockSettings &settings_;
    ClipboardService &clipboard_;
    QString folder_;
    std::array<ClipTextSlot, slotCount> texts_;
    std::array<ClipPicture, slotCount> pictures_;
    QString lastClipText_;
    qint64 pictureCap_ = maxPictureBytes;
    bool ownTextCopy_ = false;
    bool ownPictureCopy_ = false;
    std::unique_ptr<QObject> watching_; // ends the connection with the history
};

// Removes trailing blanks and control characters (everything up to U+0020).
QString trimmedRight(const QString &text);

// The menu caption of a text entry: (number - 1) + ". " + its first line,
// with a first line longer than 29 characters trimmed, cut to 29 and
// followed by "..." when `shorten` is set.
QString clipTextCaption(int number, const QString &text, bool shorten);

// The `clipRecSize` square of a picture: each target pixel takes one source
// pixel, the aspect ratio is not kept.
QImage clipThumbnail(const QImage &picture, int size);

} // namespace vp
