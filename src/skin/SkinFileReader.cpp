// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinFileReader.h"

#include "settings/ClockSettings.h"
#include "skin/DefaultSkin.h"
#include "skin/ImageRead.h"
#include "skin/Skin.h"
#include "skin/SkinRanges.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QStringDecoder>
#include <QtEndian>

#include <exception>

namespace vp {

namespace {

// Bounds on what a skin may ask the reader to allocate. A clock face larger
// than 8K on a side or a skin holding more than a few screens' worth of
// pixels is not a skin but a damaged or hostile file.
constexpr qint64 MaxPictureSide = 8192;
constexpr qint64 MaxPicturePixels = qint64(8192) * 4096;
constexpr qint64 MaxSkinPixels = qint64(48) * 1024 * 1024;

// Picture size as read from the BMP header, widened to 64 bits so that products cannot overflow.
struct BmpInfo {
    qint64 width = 0;
    qint64 height = 0;
};

// Judges a BMP file from its header fields alone, without decoding pixels. It checks the size
// limits, the bit depth, where the pixel data starts and, for uncompressed layouts, that the rows
// fit. For example, a 24-bit picture 10 pixels wide needs (240 + 31) / 32 * 4 = 32 bytes per row.
std::optional<BmpInfo> inspectBmp(const QByteArray &b, QString *problem)
{
    auto fail = [&](const QString &why) -> std::optional<BmpInfo> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const auto *p = reinterpret_cast<const uchar *>(b.constData());
    const qint64 size = b.size();
    // 26 bytes cover every field the 12-byte core header reads (up to offset 25). The longer
    // headers also need 54 bytes, because compression is read at offset 30.
    if (size < 26 || p[0] != 'B' || p[1] != 'M')
        return fail(QStringLiteral("not a BMP file"));
    const qint64 offset = qFromLittleEndian<quint32>(p + 10);
    const qint64 dib = qFromLittleEndian<quint32>(p + 14);
    qint64 width = 0, height = 0;
    int bpp = 0;
    quint32 compression = 0;
    // A 12-byte info header stores width and height as 16-bit values and bit depth at offset 24.
    // The 40- to 124-byte headers use 32-bit sizes, with bit depth at 28.
    if (dib == 12) {
        width = qFromLittleEndian<qint16>(p + 18);
        height = qFromLittleEndian<qint16>(p + 20);
        bpp = qFromLittleEndian<quint16>(p + 24);
    } else if (dib >= 40 && dib <= 124 && size >= 14 + 40) {
        width = qFromLittleEndian<qint32>(p + 18);
        height = qFromLittleEndian<qint32>(p + 22);
        bpp = qFromLittleEndian<quint16>(p + 28);
        compression = qFromLittleEndian<quint32>(p + 30);
    } else {
        return fail(QStringLiteral("not a BMP file (unknown info header)"));
    }
    // A negative height means rows run top-down; only its magnitude counts for the size checks.
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0)
        return fail(QStringLiteral("a BMP picture without pixels"));
    // Both sides are at most 8192 by now, so width * height fits easily in 64 bits.
    if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
        return fail(
            QStringLiteral("a BMP picture of %1 x %2 pixels is too large").arg(width).arg(height));
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return fail(QStringLiteral("a BMP picture with %1 bits per pixel").arg(bpp));
    // Pixel data must start after the 14-byte file header and the info header, and within the
    // file.
    if (offset < 14 + dib || offset > size)
        return fail(QStringLiteral("a BMP file whose pixels lie outside it"));
    // Compression 0, 3 and 6 store rows uncompressed, each padded to a multiple of 4 bytes. The
    // run-length forms 1 and 2 are allowed without a length check, since their size cannot be
    // found from the header.
    if (compression == 0 || compression == 3 || compression == 6) {
        const qint64 rowBytes = (width * bpp + 31) / 32 * 4;
        if (rowBytes * height > size - offset)
            return fail(QStringLiteral("a BMP file cut short"));
    } else if (compression != 1 && compression != 2) {
        return fail(QStringLiteral("a BMP file with unknown compression %1").arg(compression));
    }
    return BmpInfo{width, height};
}

QImage placeholder(int section)
{
    // Section 0 (base images) gets BLANK1 and every other section gets BLANK2.
    return loadResourceImage(section == 0 ? QStringLiteral("BLANK1") : QStringLiteral("BLANK2"));
}

QImage decodePicture(const SkinFileContent &c, int index, int section, QString *problem)
{
    // An empty picture block means the skin has no picture there, so it gets a placeholder instead
    // of a failure.
    if (c.pictures[index].isEmpty())
        return placeholder(section);
    return decodeSkinBmp(c.pictures[index], problem);
}

} // namespace

QImage decodeSkinBmp(const QByteArray &bytes, QString *problem)
{
    // The header is checked first, so a damaged or oversized file never reaches the image reader.
    if (!inspectBmp(bytes, problem))
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    QImage image = readImageAs(&buffer, "bmp", &error);
    if (image.isNull()) {
        if (problem)
            *problem = QStringLiteral("a BMP file that cannot be decoded (%1)").arg(error);
        return image;
    }
    // Every decoded picture is converted to RGB32, so the rest of the skin code sees a single
    // format.
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray encodeSkinBmp(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    // A null image gives empty bytes, which decodePicture turns into a placeholder when read back.
    writer.write(image.convertToFormat(QImage::Format_RGB32));
    return bytes;
}

QString decodeSkinText(const QByteArray &bytes)
{
    // Texts are tried as UTF-8 first, then Shift_JIS if that codec is available, then Latin-1,
    // which accepts any bytes. Stateless means every call decodes independently.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder sjis("Shift_JIS");
    if (sjis.isValid()) {
        text = sjis(bytes);
        if (!sjis.hasError())
            return text;
    }
    return QString::fromLatin1(bytes);
}

// Works in two passes: it checks the headers and the pixel total of all 32 pictures first, and
// only then decodes them. If it fails at any point, out is left untouched.
bool skinFromContent(const SkinFileContent &c, Skin &out, QString *problem, QStringList *clamped)
{
    // Check every picture's header before decoding any, so a damaged file is
    // refused before the large allocations and the total stays bounded.
    qint64 pixels = 0;
    for (int i = 0; i < SkinFileContent::PictureCount; ++i) {
        if (c.pictures[i].isEmpty())
            continue;
        QString why;
        const auto info = inspectBmp(c.pictures[i], &why);
        if (!info) {
            if (problem)
                *problem = QStringLiteral("picture %1: %2").arg(i).arg(why);
            return false;
        }
        // Each picture holds at most 8192 x 4096 pixels and there are 32 of them, so the 64-bit
        // sum cannot overflow.
        pixels += info->width * info->height;
    }
    if (pixels > MaxSkinPixels) {
        if (problem)
            *problem =
                QStringLiteral("the pictures hold %1 pixels, more than a skin may").arg(pixels);
        return false;
    }

    Skin skin;
    for (int i = 0; i < SkinFileContent::HeaderTextCount; ++i) {
        QString *texts[] = {&skin.headerText1, &skin.headerText2, &skin.headerText3,
                            &skin.headerText4, &skin.headerText5, &skin.headerText6};
        *texts[i] = decodeSkinText(c.headerTexts[i]);
    }
    skin.sectionMark = c.sectionMark;
    skin.skinKind = c.skinKind;
    skin.shapeMode = c.shapeMode;
    for (int i = 0; i < SkinFileContent::MetricCount; ++i)
        skin.metricArray(i / Skin::SetCount)[i % Skin::SetCount] = c.metrics[i];
    for (int i = 0; i < SkinFileContent::ElementTextCount; ++i)
        skin.elementText(i) = decodeSkinText(c.elementTexts[i]);
    // The 258 numbers come in order: 52 switches, 162 dial colours, then 22 (x, y) pairs. n ends
    // at 52 + 162 + 44 = 258.
    int n = 0;
    for (int i = 0; i < Skin::SwitchCount; ++i)
        skin.switchValue(i) = c.numbers[n++];
    for (int i = 0; i < Skin::DialColourCount; ++i)
        skin.dialColours[i] = c.numbers[n++];
    for (int i = 0; i < Skin::PositionCount; ++i) {
        const int x = c.numbers[n++];
        const int y = c.numbers[n++];
        skin.position(i) = QPoint(x, y);
    }
    // The clamping runs on the numbers before any picture is decoded. Its list reaches the caller
    // only when clamped is not null.
    const QStringList held = clampSkinNumbers(skin);
    if (clamped)
        *clamped = held;

    int index = 0;
    const ImageKind kinds[] = {ImageKind::Base, ImageKind::Digit, ImageKind::String,
                               ImageKind::Hand, ImageKind::Button};
    for (int s = 0; s < SkinFileContent::SectionCount; ++s) {
        for (int i = 0; i < SkinFileContent::SectionSizes[s]; ++i, ++index) {
            QString why;
            // An empty block gives a placeholder; a null image here means a picture that passed
            // inspection still failed to decode, and the whole load is refused.
            QImage image = decodePicture(c, index, s, &why);
            if (image.isNull()) {
                if (problem)
                    *problem = QStringLiteral("picture %1: %2").arg(index).arg(why);
                return false;
            }
            // Hand pictures have no display copy, so they are stored directly instead of through
            // skinImage().
            if (kinds[s] == ImageKind::Hand)
                skin.handPictures[i] = image;
            else
                skin.skinImage(kinds[s], i)->source = image;
        }
    }
    // Display copies are made only once every source is set.
    skin.resetDisplayCopies();
    out = std::move(skin);
    return true;
}

namespace {

// missing separates "no such file" from a file that exists but cannot be used, so callers can
// report the two apart.
struct ReadOutcome {
    std::optional<SkinFileContent> content;
    bool missing = false;
    QString problem;
};

ReadOutcome readContent(const QString &path)
{
    const QFileInfo info(path);
    // isFile() is false for folders, FIFOs, sockets and devices, so none of these is ever opened.
    if (path.isEmpty() || !info.isFile())
        return {std::nullopt, true, QStringLiteral("no such file")};
    if (info.size() > MaxSkinFileSize)
        return {std::nullopt, false, QStringLiteral("the file is larger than a skin file can be")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, false,
                QStringLiteral("the file cannot be read: %1").arg(file.errorString())};
    // Reads at most one byte past the limit: if the file grew after the size check,
    // parseSkinFile's size test still refuses it.
    QByteArray bytes = file.read(MaxSkinFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, false,
                QStringLiteral("the file cannot be read: %1").arg(file.errorString())};
    SkinParseResult parsed = parseSkinFile(std::move(bytes));
    if (!parsed.content)
        return {std::nullopt, false, parsed.error};
    return {std::move(parsed.content), false, QString()};
}

} // namespace

// The file is read into a separate Skin, and the caller's skin is replaced only when every step
// succeeds. On a missing file, invalid content or any exception, the skin is rebuilt as the
// built-in skin, and the status and message say why.
SkinLoadResult loadSkinFile(Skin &skin, const QString &path)
{
    SkinLoadResult result;
    try {
        ReadOutcome read = readContent(path);
        if (read.content) {
            QString problem = skinContentProblem(*read.content);
            Skin loaded;
            QStringList clamped;
            // skinFromContent runs only when skinContentProblem finds nothing; otherwise problem
            // already holds the reason.
            if (problem.isEmpty() && skinFromContent(*read.content, loaded, &problem, &clamped)) {
                skin = std::move(loaded);
                return {SkinLoadStatus::Loaded, QString(), clamped};
            }
            result = {SkinLoadStatus::Invalid, problem, {}};
        } else {
            result = {
                read.missing ? SkinLoadStatus::Missing : SkinLoadStatus::Invalid, read.problem, {}};
        }
    } catch (const std::exception &e) {
        // Exceptions, such as a failed allocation while decoding, become an Invalid result with
        // the exception's text.
        result = {SkinLoadStatus::Invalid, QString::fromLocal8Bit(e.what()), {}};
    } catch (...) {
        result = {SkinLoadStatus::Invalid, QStringLiteral("unexpected failure while reading"), {}};
    }
    buildDefaultSkin(skin);
    return result;
}

SkinLoadResult loadSkinFile(Skin &skin, const ClockSettings &settings)
{
    // Loads the file named by the settings' skinFileMain.
    return loadSkinFile(skin, settings.skinFileMain);
}

// Runs the same checks as loadSkinFile without changing any skin in use. An empty result means the
// file would load.
QString skinFileProblem(const QString &path)
{
    ReadOutcome read = readContent(path);
    if (!read.content)
        return read.problem;
    QString problem = skinContentProblem(*read.content);
    if (!problem.isEmpty())
        return problem;
    Skin skin;
    try {
        // No clamping list is requested here, because only success or failure matters.
        if (!skinFromContent(*read.content, skin, &problem))
            return problem;
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
    return QString();
}

// Builds the stored form from a Skin in the order skinFromContent reads it, using numbers, metrics
// and texts the same way. Texts are stored as UTF-8, the first encoding decodeSkinText tries.
SkinFileContent contentFromSkin(const Skin &skin)
{
    SkinFileContent c;
    const QString *texts[] = {&skin.headerText1, &skin.headerText2, &skin.headerText3,
                              &skin.headerText4, &skin.headerText5, &skin.headerText6};
    for (int i = 0; i < SkinFileContent::HeaderTextCount; ++i)
        c.headerTexts[i] = texts[i]->toUtf8();
    c.sectionMark = skin.sectionMark;
    c.skinKind = skin.skinKind;
    c.shapeMode = skin.shapeMode;
    for (int i = 0; i < SkinFileContent::MetricCount; ++i)
        c.metrics[i] = skin.metricArray(i / Skin::SetCount)[i % Skin::SetCount];
    for (int i = 0; i < SkinFileContent::ElementTextCount; ++i)
        c.elementTexts[i] = skin.elementText(i).toUtf8();
    int n = 0;
    for (int i = 0; i < Skin::SwitchCount; ++i)
        c.numbers[n++] = skin.switchValue(i);
    for (int i = 0; i < Skin::DialColourCount; ++i)
        c.numbers[n++] = skin.dialColours[i];
    for (int i = 0; i < Skin::PositionCount; ++i) {
        c.numbers[n++] = skin.position(i).x();
        c.numbers[n++] = skin.position(i).y();
    }
    // Every section mark is set to the header's mark, so skinContentProblem does not refuse the
    // result on that account.
    c.sectionMarks.fill(skin.sectionMark);
    int index = 0;
    const ImageKind kinds[] = {ImageKind::Base, ImageKind::Digit, ImageKind::String,
                               ImageKind::Hand, ImageKind::Button};
    for (int s = 0; s < SkinFileContent::SectionCount; ++s)
        for (int i = 0; i < SkinFileContent::SectionSizes[s]; ++i, ++index)
            c.pictures[index] = encodeSkinBmp(skin.image(kinds[s], i, false));
    return c;
}

} // namespace vp
