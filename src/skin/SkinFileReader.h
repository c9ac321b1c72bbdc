// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading ".gm1" skin files into the in-memory Skin, and the way back for the
// skin tool. A skin is installed whole or not at all: a file that is missing,
// damaged or not valid leaves the built-in skin.
#include "skin/SkinFileFormat.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace vp {

struct Skin;
struct ClockSettings;

enum class SkinLoadStatus {
    Loaded,  // the file's skin is installed
    Missing, // no such file (or no name): built-in skin
    Invalid, // damaged or refused: built-in skin
};

struct SkinLoadResult {
    SkinLoadStatus status = SkinLoadStatus::Missing;
    QString problem;     // why a file was refused, in English (for vp-skin check)
    QStringList clamped; // numbers held to their range (clampSkinNumbers), in English
};

// Reads the skin file at `path` into `skin`. On any failure the built-in skin
// is built instead; the skin is never left half loaded. Does not resize,
// reshape or recolour anything: the caller does that afterwards.
SkinLoadResult loadSkinFile(Skin &skin, const QString &path);
// The same for the file named by the setting skinFileMain (left unchanged).
SkinLoadResult loadSkinFile(Skin &skin, const ClockSettings &settings);

// Decodes stored content into a complete skin (pictures, texts, numbers,
// placeholders for empty pictures, display copies), every position and metric
// held to its range (what was changed goes to `clamped`). Returns false with
// a reason when a picture is not a usable BMP; `out` is then unspecified.
bool skinFromContent(const SkinFileContent &content, Skin &out, QString *problem = nullptr,
                     QStringList *clamped = nullptr);

// Reads and checks a file the way the clock does, without touching any skin.
// Empty when the clock would accept it.
QString skinFileProblem(const QString &path);

// The stored content of a skin (pictures written as 24-bit BMP files, texts
// as UTF-8), for the skin tool and for tests.
SkinFileContent contentFromSkin(const Skin &skin);

// A BMP file decoded as a 24-bit picture (Format_RGB32), or a null image
// when the bytes are not a BMP file or describe an implausibly large one.
QImage decodeSkinBmp(const QByteArray &bytes, QString *problem = nullptr);
// A picture as the complete 24-bit BMP file a skin file stores.
QByteArray encodeSkinBmp(const QImage &image);

// A stored 8-bit text as shown to the user: UTF-8 when it is valid UTF-8,
// else Shift_JIS (skins made on Japanese systems).
QString decodeSkinText(const QByteArray &bytes);

} // namespace vp
