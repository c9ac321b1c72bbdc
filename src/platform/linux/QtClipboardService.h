// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's clipboard (QClipboard, mode Clipboard).
#include "platform/ClipboardService.h"

class QClipboard;
class QMimeData;

namespace vp {

class QtClipboardService : public ClipboardService {
    Q_OBJECT
public:
    // Needs a QGuiApplication. Changes are reported from now on; what is on
    // the clipboard already is not.
    explicit QtClipboardService(QObject *parent = nullptr);

    bool hasText() const override;
    qsizetype textLength() const override;
    QString text() const override;
    bool hasImage() const override;
    QSize imageSize() const override;
    QImage image() const override;
    bool isSecret() const override;
    void setText(const QString &text) override;
    void setImage(const QImage &image) override;
    void clear() override;

private:
    const QMimeData *content() const;
    QClipboard *clipboard_;
};

} // namespace vp
