// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Looking into a skin file without loading it: the header the options
// dialog describes and the background the file chooser previews. Both read
// only the front of the file, and only from an existing regular file that is
// no larger than a skin file can be, so a folder, a FIFO or a device named by
// a half-typed path never blocks or fills memory.
#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace vp {

// The header texts and values for the options dialog's skin page.
struct SkinFileHeader {
    std::array<QString, 6> texts; // headerText1..6
    int sectionMark = 0;
    int skinKind = 0;
    int shapeMode = 0;
};

// Nothing when the path names no readable skin file or its header is cut
// short or claims lengths the file does not hold.
std::optional<SkinFileHeader> readSkinFileHeader(const QString &path);

// Base image 0 of a skin file (as stored, not recoloured) and the shape mode
// that says which corner holds the key colour. A null background when the
// file cannot be read or the picture cannot be decoded.
struct SkinFilePreview {
    QImage background;
    int shapeMode = 0;
};
SkinFilePreview readSkinFilePreview(const QString &path);

// The longest header text the peek accepts; a longer one marks a damaged file.
constexpr qint64 MaxSkinHeaderTextSize = qint64{64} * 1024;

} // namespace vp
