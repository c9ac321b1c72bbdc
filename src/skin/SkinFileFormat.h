// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ".gm1" skin file as it is stored: every field kept exactly as written
// (texts as raw bytes, pictures as the BMP files they hold), so a file can be
// read, written back and compared byte for byte. Decoding into a Skin is the
// reader's job (SkinFileReader.h). docs/skin-format.md describes the layout.
#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace vp {

struct SkinFileContent {
    static constexpr int HeaderTextCount = 6;
    static constexpr int MetricCount = 33;
    static constexpr int ElementTextCount = 22;
    static constexpr int NumberCount = 258; // 52 switches, 162 dial colours, 44 position values
    static constexpr int SectionCount = 5;
    static constexpr int PictureCount = 32; // 10 base, 3 digit, 3 string, 3 hand, 13 button
    static constexpr std::array<int, SectionCount> SectionSizes = {10, 3, 3, 3, 13};

    std::array<QByteArray, HeaderTextCount> headerTexts; // headerText1..6
    int sectionMark = 0;
    int skinKind = 0;
    int shapeMode = 0;
    std::array<int, MetricCount> metrics{};
    std::array<QByteArray, ElementTextCount> elementTexts;
    std::array<int, NumberCount> numbers{};
    std::array<int, SectionCount> sectionMarks{};  // as found before each picture section
    std::array<QByteArray, PictureCount> pictures; // complete BMP files; empty = none
    QByteArray trailing;                           // anything after the last button image

    bool operator==(const SkinFileContent &) const = default;

    // First picture index of section s (0 base, 1 digit, 2 string, 3 hand, 4 button).
    static int sectionStart(int section);
};

// The three-byte shuffle of the stored file. Groups of three bytes from the
// start are rearranged; a last group of one or two bytes stays as it is.
void unscrambleSkinBytes(QByteArray &bytes); // stored -> layout
void scrambleSkinBytes(QByteArray &bytes);   // layout -> stored

// Why stored bytes could not be read as a skin file layout (empty = fine).
struct SkinParseResult {
    std::optional<SkinFileContent> content;
    QString error;
};

// Reads the stored (scrambled) bytes. Every length is checked against what is
// left before anything is taken, so a damaged file fails fast.
SkinParseResult parseSkinFile(const QByteArray &storedBytes);
// The same, unshuffling in place: a large file is not held twice.
SkinParseResult parseSkinFile(QByteArray &&storedBytes);

// The stored (scrambled) bytes of a content; parseSkinFile gives it back.
QByteArray serialiseSkinFile(const SkinFileContent &content);

// Empty when the clock accepts the content as a skin (shape mode not 0, every
// section mark equal to the header's); else the reason, in English.
QString skinContentProblem(const SkinFileContent &content);

// The largest skin file the clock reads, in bytes.
constexpr qint64 MaxSkinFileSize = qint64(256) * 1024 * 1024;

} // namespace vp
