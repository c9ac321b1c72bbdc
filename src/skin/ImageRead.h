// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures whose format is known before they are read: the skin's own
// bitmaps and the program's resources.
#include <QImage>
#include <QString>

class QIODevice;

namespace vp {

// Reads `path` (or `device`) as `format` only. Left to guess, an image
// reader loads every image-format plugin and asks each of them first,
// which costs a start several milliseconds for pictures that are known to
// be BMP or PNG. A null image when it is not of that format.
QImage readImageAs(const QString &path, const char *format);
QImage readImageAs(QIODevice *device, const char *format, QString *error = nullptr);

} // namespace vp
