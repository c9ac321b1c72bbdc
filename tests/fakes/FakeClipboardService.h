// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/ClipboardService.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vp {

// An in-memory clipboard for tests. Writing through setText/setImage/clear
// reports a change, as the system clipboard does for our own copies.
class FakeClipboardService : public ClipboardService {
    Q_OBJECT
public:
    using ClipboardService::ClipboardService;

    bool hasText() const override { return hasText_; }
    qsizetype textLength() const override { return text_.size(); }
    QString text() const override { return text_; }
    bool hasImage() const override { return !image_.isNull(); }
    QSize imageSize() const override
    {
        return reportedImageSize.isValid() ? reportedImageSize : image_.size();
    }
    QImage image() const override
    {
        ++imageReads;
        return image_;
    }
    bool isSecret() const override { return secret_; }

    void setText(const QString &text) override
    {
        ++ownWrites;
        put(text, true, QImage(), false);
    }
    void setImage(const QImage &image) override
    {
        ++ownWrites;
        put(QString(), false, image, false);
    }
    void clear() override
    {
        ++ownWrites;
        put(QString(), false, QImage(), false);
    }

    // What another program copies: any mix of text and picture.
    void copyFromOutside(const QString &text, bool withText, const QImage &image = QImage(),
                         bool secret = false)
    {
        put(text, withText, image, secret);
    }
    void copyTextFromOutside(const QString &text) { put(text, true, QImage(), false); }
    void copyImageFromOutside(const QImage &image) { put(QString(), false, image, false); }

    int ownWrites = 0;          // setText, setImage and clear calls
    mutable int imageReads = 0; // image() calls
    QSize reportedImageSize;    // when valid, what imageSize() claims

private:
    void put(const QString &text, bool withText, const QImage &image, bool secret)
    {
        text_ = text;
        hasText_ = withText;
        image_ = image;
        secret_ = secret;
        emit changed();
    }

    QString text_;
    bool hasText_ = false;
    QImage image_;
    bool secret_ = false;
};

} // namespace vp
