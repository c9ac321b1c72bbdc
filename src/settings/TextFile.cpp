// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TextFile.h"

#include "settings/SafeFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace vp {

namespace {

// Byte-order marks tested by decodeText and decodeCompactLines and put in front by the encoders;
// the UTF-8 mark is three bytes, each UTF-16 mark two.
const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LeBom("\xFF\xFE", 2);
const QByteArray kUtf16BeBom("\xFE\xFF", 2);

bool decodeStrictUtf8(const QByteArray &bytes, QString *out)
{
    // The whole buffer is decoded in one call; any invalid sequence sets hasError, while out still
    // receives the text with replacement characters.
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *out = dec.decode(bytes);
    return !dec.hasError();
}

// iconv knows CP932's extensions (NEC and IBM rows) that plain Shift_JIS lacks.
bool decodeCp932(const QByteArray &bytes, QString *out)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == iconv_t(-1))
        return false;
    // Each CP932 input byte yields at most three UTF-8 bytes, so three times the input size plus a
    // little room lets one iconv call convert everything.
    QByteArray utf8(bytes.size() * 3 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *dst = utf8.data();
    size_t outLeft = size_t(utf8.size());
    const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // An invalid or incomplete sequence, or a full output buffer, makes iconv return -1, and the
    // bytes then count as not CP932.
    if (r == size_t(-1))
        return false;
    // outLeft is the unused tail of the buffer; cutting it off leaves only the bytes iconv wrote.
    utf8.truncate(utf8.size() - qsizetype(outLeft));
    *out = QString::fromUtf8(utf8);
    return true;
}

} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText d;
    // Tests run in order: UTF-8 mark, UTF-16 marks, plain UTF-8, CP932, then the lossy fallback. A
    // marked file never reaches the CP932 test, so bad bytes after a UTF-8 mark count as lossy
    // rather than being retried as Shift_JIS.
    if (bytes.startsWith(kUtf8Bom)) {
        d.encoding = TextEncoding::Utf8Bom;
        d.lossy = !decodeStrictUtf8(bytes.mid(3), &d.text);
        return d;
    }
    if (bytes.startsWith(kUtf16LeBom) || bytes.startsWith(kUtf16BeBom)) {
        const bool le = bytes.startsWith(kUtf16LeBom);
        d.encoding = le ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        QStringDecoder dec(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
        d.text = dec.decode(bytes.mid(2));
        // An odd byte count leaves half a UTF-16 unit at the end, which also counts as loss. For
        // example, 7 bytes give a 2-byte mark, two full units and one stray byte.
        d.lossy = dec.hasError() || bytes.size() % 2 != 0;
        return d;
    }
    // Valid UTF-8 keeps the default Utf8 encoding, so pure ASCII always reads as UTF-8 and never
    // as Shift_JIS.
    if (decodeStrictUtf8(bytes, &d.text))
        return d;
    QString sjis;
    if (decodeCp932(bytes, &sjis)) {
        d.encoding = TextEncoding::ShiftJis;
        d.text = sjis;
        return d;
    }
    // Neither: keep what UTF-8 makes of it (bad bytes become U+FFFD).
    d.text = QString::fromUtf8(bytes);
    d.lossy = true;
    return d;
}

QByteArray encodeText(const QString &text, TextEncoding encoding)
{
    // Utf8 and ShiftJis leave the switch and get plain UTF-8 without a mark, so a file read as
    // Shift_JIS is written back as UTF-8.
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return kUtf8Bom + text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        return kUtf16LeBom + QByteArray(enc.encode(text));
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder enc(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
        return kUtf16BeBom + QByteArray(enc.encode(text));
    }
    case TextEncoding::Utf8:
    case TextEncoding::ShiftJis:
        break;
    }
    return text.toUtf8();
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // For example, "a\r\nb\rc\n\nd" gives "a", "b", "c", "", "d": a CR LF pair is one line end
    // because i skips the LF, and text ending in a line end adds no empty last line since start
    // then equals n.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString joinLines(const QStringList &lines)
{
    QString out;
    for (const QString &l : lines) {
        // Every line, the last included, gets CR LF, so joinLines(splitLines(t)) ends with a line
        // end even when t did not.
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

bool readTextFile(const QString &path, DecodedText *out, QString *error)
{
    *out = DecodedText{};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // readAll can stop early on a read error, so the error is checked after it rather than
    // trusting a short result.
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
    *out = decodeText(bytes);
    return true;
}

DecodedCompactLines decodeCompactLines(QByteArray bytes)
{
    DecodedCompactLines out;
    // A marked file always goes through decodeText, which strips the mark and records it as the
    // encoding.
    const bool marked = bytes.startsWith(kUtf8Bom) || bytes.startsWith(kUtf16LeBom) ||
                        bytes.startsWith(kUtf16BeBom);
    // Valid as a whole is valid line by line: the line ends are ASCII.
    if (!marked && QByteArrayView(bytes).isValidUtf8()) {
        out.lines = CompactLines::fromUtf8Text(std::move(bytes));
        return out;
    }
    const DecodedText decoded = decodeText(bytes);
    // Released before the lines are built, so the raw bytes are not held alongside the decoded
    // text and the lines.
    bytes = QByteArray();
    out.lines = CompactLines::fromText(decoded.text);
    out.encoding = decoded.encoding;
    out.lossy = decoded.lossy;
    return out;
}

DecodedLines decodeLines(QByteArrayView bytes)
{
    // Goes through the compact form and copies it to a QStringList, so both readers decode alike.
    DecodedCompactLines compact = decodeCompactLines(bytes.toByteArray());
    return {compact.lines.toStringList(), compact.encoding, compact.lossy};
}

namespace {

QByteArray encodeLines(const CompactLines &lines, TextEncoding encoding)
{
    // UTF-16 has no stored UTF-8 bytes to reuse: after one mark, each line with its CR LF is
    // encoded separately.
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
        const bool le = encoding == TextEncoding::Utf16LE;
        QStringEncoder enc(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
        QByteArray out = le ? kUtf16LeBom : kUtf16BeBom;
        for (qsizetype i = 0; i < lines.size(); ++i)
            out += enc.encode(lines.at(i) + QLatin1String("\r\n"));
        return out;
    }
    QByteArray out = encoding == TextEncoding::Utf8Bom ? kUtf8Bom : QByteArray();
    // Reserves the text bytes plus two per line for the CR LF, so the loop does not grow the
    // buffer line by line.
    out.reserve(out.size() + lines.textBytes() + 2 * lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView utf8 = lines.utf8(i);
        if (utf8.isEmpty())
            out += lines.at(i).toUtf8(); // empty, or kept as UTF-16
        else
            out += utf8;
        out += "\r\n";
    }
    return out;
}

} // namespace

bool writeTextLines(const QString &path, const CompactLines &lines, TextEncoding encoding,
                    QString *error)
{
    // The lines are fully encoded before writeFileAtomically receives them, so encoding never
    // happens partway through a write.
    return writeFileAtomically(path, encodeLines(lines, encoding), error);
}

} // namespace vp
