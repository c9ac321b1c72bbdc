// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinFileFormat.h"

#include <QtEndian>

namespace vp {

int SkinFileContent::sectionStart(int section)
{
    // Adds up the sizes of the sections before this one. Section 2 (string strips) starts at 10 +
    // 3 = 13 and section 4 (buttons) at 19. A section number of 5 or more gives 32, the total.
    int start = 0;
    for (int s = 0; s < section && s < SectionCount; ++s)
        start += SectionSizes[s];
    return start;
}

// Stored group (s0, s1, s2) holds the layout bytes (b1, b2, b0).
void unscrambleSkinBytes(QByteArray &bytes)
{
    char *p = bytes.data();
    // Only whole groups of three are moved: for 7 bytes, whole is 6 and byte 6 keeps its place.
    const qsizetype whole = bytes.size() - bytes.size() % 3;
    for (qsizetype i = 0; i < whole; i += 3) {
        const char s0 = p[i], s1 = p[i + 1], s2 = p[i + 2];
        // This undoes scrambleSkinBytes. A layout group (b0, b1, b2) is stored as (b1, b2, b0), so
        // s2 is b0, s0 is b1 and s1 is b2.
        p[i] = s2;
        p[i + 1] = s0;
        p[i + 2] = s1;
    }
}

void scrambleSkinBytes(QByteArray &bytes)
{
    char *p = bytes.data();
    const qsizetype whole = bytes.size() - bytes.size() % 3;
    for (qsizetype i = 0; i < whole; i += 3) {
        const char b0 = p[i], b1 = p[i + 1], b2 = p[i + 2];
        p[i] = b1;
        p[i + 1] = b2;
        p[i + 2] = b0;
    }
}

namespace {

// Walks an already unshuffled buffer from the front, reading little-endian 32-bit integers and
// length-prefixed blocks while pos_ moves forward. It holds only a reference, so the bytes must
// outlive it. Each read checks what is left before taking anything.
class FieldReader {
public:
    explicit FieldReader(const QByteArray &bytes) : data_(bytes) {}

    bool integer(int &out, const char *what)
    {
        // Fewer than four bytes left means the field is cut short; pos_ does not move.
        if (data_.size() - pos_ < 4)
            return fail(QStringLiteral("the file ends inside %1").arg(QLatin1String(what)));
        out = qFromLittleEndian<qint32>(data_.constData() + pos_);
        pos_ += 4;
        return true;
    }

    // A length-prefixed block (text or picture).
    bool block(QByteArray &out, const char *what)
    {
        int length = 0;
        if (!integer(length, what))
            return false;
        if (length < 0)
            return fail(QStringLiteral("%1 has a negative length (%2)")
                            .arg(QLatin1String(what))
                            .arg(length));
        // The length is compared with what remains rather than adding it to pos_, so a huge
        // claimed length cannot wrap around.
        if (length > data_.size() - pos_)
            return fail(QStringLiteral("%1 claims %2 bytes but only %3 are left")
                            .arg(QLatin1String(what))
                            .arg(length)
                            .arg(data_.size() - pos_));
        out = data_.mid(pos_, length);
        pos_ += length;
        return true;
    }

    QByteArray rest() const { return data_.mid(pos_); }
    const QString &error() const { return error_; }

private:
    bool fail(const QString &why)
    {
        // Only the first failure is kept, so the message names the field where reading stopped.
        if (error_.isEmpty())
            error_ = why;
        return false;
    }

    const QByteArray &data_;
    qsizetype pos_ = 0;
    QString error_;
};

const char *const headerTextNames[] = {"headerText1", "headerText2", "headerText3",
                                       "headerText4", "headerText5", "headerText6"};
const char *const sectionNames[] = {"the base images", "the digit strips", "the string strips",
                                    "the hand pictures", "the button images"};

// The read order must match serialiseSkinFile field for field. That order is: two texts, the mark,
// two texts, the kind, two texts, the shape mode, 33 metrics, 22 element texts, 258 numbers, then
// for each section a mark followed by its pictures. On failure the content is left part-filled,
// and parseSkinFile discards it.
bool readAll(FieldReader &r, SkinFileContent &c)
{
    auto &t = c.headerTexts;
    if (!r.block(t[0], headerTextNames[0]) || !r.block(t[1], headerTextNames[1]) ||
        !r.integer(c.sectionMark, "sectionMark") || !r.block(t[2], headerTextNames[2]) ||
        !r.block(t[3], headerTextNames[3]) || !r.integer(c.skinKind, "skinKind") ||
        !r.block(t[4], headerTextNames[4]) || !r.block(t[5], headerTextNames[5]) ||
        !r.integer(c.shapeMode, "ShapeMode"))
        return false;
    for (int &m : c.metrics)
        if (!r.integer(m, "the set metrics"))
            return false;
    for (QByteArray &text : c.elementTexts)
        if (!r.block(text, "an element text"))
            return false;
    for (int &n : c.numbers)
        if (!r.integer(n, "the switches, colours and positions"))
            return false;
    // The picture index runs on across sections from 0 to 31, so section s begins at
    // sectionStart(s).
    int picture = 0;
    for (int s = 0; s < SkinFileContent::SectionCount; ++s) {
        if (!r.integer(c.sectionMarks[s], sectionNames[s]))
            return false;
        for (int i = 0; i < SkinFileContent::SectionSizes[s]; ++i, ++picture)
            if (!r.block(c.pictures[picture], sectionNames[s]))
                return false;
    }
    // Bytes after the last button image are kept so that writing the content back reproduces the
    // file exactly.
    c.trailing = r.rest();
    return true;
}

void putInt(QByteArray &out, int v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

void putBlock(QByteArray &out, const QByteArray &block)
{
    // The length prefix is the block size as a 32-bit integer, the same form block() reads.
    putInt(out, static_cast<int>(block.size()));
    out.append(block);
}

} // namespace

SkinParseResult parseSkinFile(const QByteArray &storedBytes)
{
    // Copies the caller's bytes so the unshuffle in the rvalue overload leaves the original
    // untouched.
    return parseSkinFile(QByteArray(storedBytes));
}

SkinParseResult parseSkinFile(QByteArray &&storedBytes)
{
    // The size is checked before any unshuffling or reading.
    if (storedBytes.size() > MaxSkinFileSize)
        return {std::nullopt, QStringLiteral("the file is larger than a skin file can be")};
    QByteArray bytes = std::move(storedBytes);
    unscrambleSkinBytes(bytes);
    FieldReader reader(bytes);
    SkinFileContent content;
    if (!readAll(reader, content))
        return {std::nullopt, reader.error()};
    return {std::move(content), QString()};
}

QByteArray serialiseSkinFile(const SkinFileContent &c)
{
    QByteArray out;
    const auto &t = c.headerTexts;
    putBlock(out, t[0]);
    putBlock(out, t[1]);
    putInt(out, c.sectionMark);
    putBlock(out, t[2]);
    putBlock(out, t[3]);
    putInt(out, c.skinKind);
    putBlock(out, t[4]);
    putBlock(out, t[5]);
    putInt(out, c.shapeMode);
    for (int m : c.metrics)
        putInt(out, m);
    for (const QByteArray &text : c.elementTexts)
        putBlock(out, text);
    for (int n : c.numbers)
        putInt(out, n);
    int picture = 0;
    for (int s = 0; s < SkinFileContent::SectionCount; ++s) {
        putInt(out, c.sectionMarks[s]);
        for (int i = 0; i < SkinFileContent::SectionSizes[s]; ++i, ++picture)
            putBlock(out, c.pictures[picture]);
    }
    out.append(c.trailing);
    // Scrambling runs once over the finished buffer, so groups of three are counted from the start
    // of the file, as parseSkinFile expects.
    scrambleSkinBytes(out);
    return out;
}

QString skinContentProblem(const SkinFileContent &c)
{
    // Content with shape mode 0 is refused, and so is content where any section mark differs from
    // the header's mark.
    if (c.shapeMode == 0)
        return QStringLiteral("ShapeMode is 0");
    for (int s = 0; s < SkinFileContent::SectionCount; ++s)
        if (c.sectionMarks[s] != c.sectionMark)
            return QStringLiteral("the section mark before %1 is %2, not %3 as in the header")
                .arg(QLatin1String(sectionNames[s]))
                .arg(c.sectionMarks[s])
                .arg(c.sectionMark);
    return QString();
}

} // namespace vp
