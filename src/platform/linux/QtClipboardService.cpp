// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/QtClipboardService.h"

#include "platform/linux/X11ClipboardProbe.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

namespace vp {

QtClipboardService::QtClipboardService(QObject *parent)
    : ClipboardService(parent), clipboard_(QGuiApplication::clipboard())
{
    connect(clipboard_, &QClipboard::dataChanged, this, &ClipboardService::changed);
}

const QMimeData *QtClipboardService::content() const
{
    return clipboard_->mimeData(QClipboard::Clipboard);
}

bool QtClipboardService::hasText() const
{
    const QMimeData *mime = content();
    return mime && mime->hasText();
}

qsizetype QtClipboardService::textLength() const
{
    // Another program's text on X11 is measured before anything is taken:
    // Qt would fetch all of it to answer the first question about it.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard_->ownsClipboard()) {
        if (const std::optional<qint64> bytes = x11ClipboardTextBytes())
            return qsizetype(*bytes);
    }
    const QMimeData *mime = content();
    if (!mime)
        return 0;
    // The encoded bytes are at least as many as the characters, and reading
    // them avoids building a string that may be refused anyway.
    for (const QString &format : mime->formats()) {
        if (format.startsWith(QLatin1String("text/plain")))
            return mime->data(format).size();
    }
    return mime->text().size();
}

QString QtClipboardService::text() const
{
    const QMimeData *mime = content();
    return mime ? mime->text() : QString();
}

bool QtClipboardService::hasImage() const
{
    const QMimeData *mime = content();
    return mime && mime->hasImage();
}

namespace {

// The size in an encoded picture's header, or an invalid size.
QSize headerSize(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.size();
}

// Enough for the header of any format Qt reads, with room for the metadata
// some put before it.
constexpr qint64 kPictureHeadBytes = 64 * 1024;

} // namespace

QSize QtClipboardService::imageSize() const
{
    const QMimeData *mime = content();
    if (!mime)
        return QSize();
    QStringList formats;
    for (const QString &format : mime->formats()) {
        if (format.startsWith(QLatin1String("image/")))
            formats << format;
    }
    // Another program's picture on X11: only the start of its encoded
    // bytes is asked for, as Qt would fetch all of them to answer.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard_->ownsClipboard()) {
        for (const QString &format : std::as_const(formats)) {
            const std::optional<X11ClipboardStart> start =
                x11ClipboardStart(format.toLatin1(), kPictureHeadBytes);
            if (!start)
                continue;
            const QSize size = headerSize(start->head);
            if (size.isValid())
                return size;
        }
    }
    // Otherwise the picture arrives encoded; its header gives the size
    // without decoding the pixels.
    for (const QString &format : std::as_const(formats)) {
        const QSize size = headerSize(mime->data(format));
        if (size.isValid())
            return size;
    }
    return image().size();
}

QImage QtClipboardService::image() const
{
    const QMimeData *mime = content();
    if (!mime || !mime->hasImage())
        return QImage();
    return qvariant_cast<QImage>(mime->imageData());
}

bool QtClipboardService::isSecret() const
{
    const QMimeData *mime = content();
    return mime && mime->data(QStringLiteral("x-kde-passwordManagerHint")) == "secret";
}

void QtClipboardService::setText(const QString &text)
{
    clipboard_->setText(text, QClipboard::Clipboard);
}

void QtClipboardService::setImage(const QImage &image)
{
    clipboard_->setImage(image, QClipboard::Clipboard);
}

void QtClipboardService::clear()
{
    clipboard_->clear(QClipboard::Clipboard);
}

} // namespace vp
