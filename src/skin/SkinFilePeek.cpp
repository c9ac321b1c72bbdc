// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinFilePeek.h"

#include "skin/SkinFileFormat.h"
#include "skin/SkinFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <exception>

namespace vp {

namespace {

// Reads the stored file front to back, unshuffling as it goes. The shuffle
// works on groups of three bytes from the start, so the buffer always ends on
// a group boundary (or at the end of the file) and new bytes start a group.
class FrontReader {
public:
    bool open(const QString &path)
    {
        const QFileInfo info(path);
        // isFile() is false for folders, FIFOs, sockets and devices.
        if (path.isEmpty() || !info.isFile() || info.size() > MaxSkinFileSize)
            return false;
        file_.setFileName(path);
        if (!file_.open(QIODevice::ReadOnly))
            return false;
        size_ = file_.size();
        return true;
    }

    bool integer(int &out)
    {
        if (!ensure(4))
            return false;
        out = qFromLittleEndian<qint32>(buffer_.constData() + pos_);
        pos_ += 4;
        return true;
    }

    bool block(QByteArray &out, qint64 maxLength)
    {
        int length = 0;
        if (!integer(length) || length < 0 || length > maxLength || !ensure(length))
            return false;
        out = buffer_.mid(pos_, length);
        pos_ += length;
        return true;
    }

    bool skipBlock()
    {
        int length = 0;
        return integer(length) && length >= 0 && skip(length);
    }

    bool skip(qint64 bytes)
    {
        if (!ensure(bytes))
            return false;
        pos_ += bytes;
        return true;
    }

private:
    // Makes `bytes` more bytes available at the read position.
    bool ensure(qint64 bytes)
    {
        if (bytes < 0 || bytes > size_ - pos_)
            return false;
        const qint64 want = pos_ + bytes;
        if (want <= buffer_.size())
            return true;
        const qint64 target = qMin(size_, (want + 2) / 3 * 3);
        QByteArray chunk = file_.read(target - buffer_.size());
        if (chunk.size() != target - buffer_.size())
            return false;
        unscrambleSkinBytes(chunk);
        buffer_.append(chunk);
        return true;
    }

    QFile file_;
    qint64 size_ = 0;
    QByteArray buffer_;
    qint64 pos_ = 0;
};

bool readHeader(FrontReader &r, std::array<QByteArray, 6> &texts, SkinFileHeader &h)
{
    const qint64 max = MaxSkinHeaderTextSize;
    return r.block(texts[0], max) && r.block(texts[1], max) && r.integer(h.sectionMark) &&
           r.block(texts[2], max) && r.block(texts[3], max) && r.integer(h.skinKind) &&
           r.block(texts[4], max) && r.block(texts[5], max) && r.integer(h.shapeMode);
}

} // namespace

std::optional<SkinFileHeader> readSkinFileHeader(const QString &path)
{
    FrontReader r;
    std::array<QByteArray, 6> texts;
    SkinFileHeader h;
    if (!r.open(path) || !readHeader(r, texts, h))
        return std::nullopt;
    for (int i = 0; i < 6; ++i)
        h.texts[i] = decodeSkinText(texts[i]);
    return h;
}

SkinFilePreview readSkinFilePreview(const QString &path)
{
    SkinFilePreview preview;
    FrontReader r;
    std::array<QByteArray, 6> texts;
    SkinFileHeader h;
    if (!r.open(path) || !readHeader(r, texts, h))
        return preview;
    preview.shapeMode = h.shapeMode;
    if (!r.skip(qint64(SkinFileContent::MetricCount) * 4))
        return preview;
    for (int i = 0; i < SkinFileContent::ElementTextCount; ++i)
        if (!r.skipBlock())
            return preview;
    // The numbers and the mark before the base images.
    QByteArray picture;
    if (!r.skip(qint64(SkinFileContent::NumberCount) * 4 + 4) || !r.block(picture, MaxSkinFileSize))
        return preview;
    try {
        preview.background = decodeSkinBmp(picture);
    } catch (const std::exception &) {
        preview.background = QImage();
    }
    return preview;
}

} // namespace vp
