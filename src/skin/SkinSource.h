// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A skin's source folder: "skin.ini" with every stored field as readable text,
// and one picture file per stored picture. "vp-skin build" compiles a folder
// into a ".gm1" file, "vp-skin dump" writes a file back as a folder; the two
// are exact inverses, so dump then build gives the same bytes.
#include "skin/SkinFileFormat.h"

#include <QString>
#include <QStringList>

namespace vp {

// File name (without extension) of stored picture i: base0..base9,
// digit1..3, string1..3, hand1..3, button0..button12.
QString skinPictureName(int index);

struct SkinSourceResult {
    std::optional<SkinFileContent> content;
    QString error;        // why the folder cannot be built
    QStringList warnings; // built all the same
};

// Reads a source folder. Pictures may be BMP files (stored as they are) or
// PNG files (stored as 24-bit BMP); a missing picture is stored as empty.
SkinSourceResult readSkinSource(const QString &folder);

// The text of skin.ini for a content.
QByteArray skinIniText(const SkinFileContent &content);

// Writes a content as a source folder, which must be empty or not exist yet.
// Returns an error text, empty on success.
QString writeSkinSource(const SkinFileContent &content, const QString &folder);

} // namespace vp
