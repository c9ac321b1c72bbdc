// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system clipboard as the clipboard history needs it: change reports,
// reading and writing text and pictures, and emptying it.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

namespace vp {

class ClipboardService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ClipboardService() override = default;

    virtual bool hasText() const = 0;
    // An upper bound of the text's length in characters (the length of its
    // encoded bytes will do), known without converting the text; lets
    // callers refuse huge texts before they are converted.
    virtual qsizetype textLength() const = 0;
    virtual QString text() const = 0;

    virtual bool hasImage() const = 0;
    // The picture's size, read from the encoded data's header where possible
    // so that a huge picture is not decoded just to be refused.
    virtual QSize imageSize() const = 0;
    virtual QImage image() const = 0;

    // Whether a password manager marked the current content as secret.
    virtual bool isSecret() const = 0;

    virtual void setText(const QString &text) = 0;
    virtual void setImage(const QImage &image) = 0;
    virtual void clear() = 0;

signals:
    // Emitted for every change of the content after watching started; the
    // content present when watching starts is never reported.
    void changed();
};

} // namespace vp
