// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ImageRead.h"

#include <QFile>
#include <QImageReader>

namespace vp {

QImage readImageAs(const QString &path, const char *format)
{
    // Opened here: a reader that may not guess reads a file it could not
    // open before it notices.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readImageAs(&file, format);
}

QImage readImageAs(QIODevice *device, const char *format, QString *error)
{
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

} // namespace vp
