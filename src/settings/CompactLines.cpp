// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/CompactLines.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace vp {

namespace {

const char kUtf8Bom[] = "\xEF\xBB\xBF";

// Only the first kAsciiHead (48) bytes are checked. A line with a non-ASCII byte at position 50
// still counts, and an empty line counts too.
bool isAsciiHead(const char *p, qsizetype n)
{
    n = std::min(n, CompactLines::kAsciiHead);
    for (qsizetype k = 0; k < n; ++k) {
        if (uchar(p[k]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

CompactLines::CompactLines(const QStringList &lines)
{
    append(lines);
    // Spare room left by the reserve in append(list) is given back, since the list is not expected
    // to grow much.
    bytes_.squeeze();
}

CompactLines::CompactLines(std::initializer_list<QString> lines)
{
    for (const QString &line : lines)
        append(line);
}

CompactLines CompactLines::fromUtf8Text(QByteArray bytes)
{
    // Offsets are 30 bits; the files the clock reads are capped far below.
    Q_ASSERT(bytes.size() <= qsizetype(kOffsetMask));
    CompactLines out;
    const qsizetype n = bytes.size();
    // One entry per LF plus one is enough for LF and CR LF files; files ending lines with a lone
    // CR make the table grow as it goes.
    out.index_.reserve(std::count(bytes.cbegin(), bytes.cend(), '\n') + 1);
    char *d = bytes.data();
    qsizetype kept = 0;
    qsizetype start = 0;
    // i runs up to n so a last line without a line end is still taken. Example "a\r\nb\n" gives
    // "ab" with offsets 0 and 1; at i == n, start == n, so no empty third line is added. Empty
    // input gives no lines.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && d[i] != '\r' && d[i] != '\n')
            continue;
        if (i == n && start == n)
            break;
        const qsizetype length = i - start;
        // Source and target overlap and kept never passes start, so memmove moves each line down
        // within the same buffer.
        std::memmove(d + kept, d + start, size_t(length));
        out.index_.append(quint32(kept) | (isAsciiHead(d + kept, length) ? kAsciiHeadFlag : 0));
        kept += length;
        // CR LF is one line end; CR CR is two, with an empty line between them.
        if (i + 1 < n && d[i] == '\r' && d[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    bytes.truncate(kept);
    // Giving back the line ends' bytes shrinks the buffer where it lies.
    bytes.squeeze();
    out.index_.squeeze();
    out.bytes_ = std::move(bytes);
    return out;
}

CompactLines CompactLines::fromText(QStringView text)
{
    CompactLines out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out.append(text.sliced(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // As in fromUtf8Text, text ending in a line end leaves start == n and adds no empty line.
    if (start < n)
        out.append(text.sliced(start));
    out.bytes_.squeeze();
    out.index_.squeeze();
    return out;
}

QString CompactLines::at(qsizetype i) const
{
    const char *p = bytes_.constData() + begin(i);
    const qsizetype n = end(i) - begin(i);
    // A UTF-16 line is stored as its raw units, two bytes each, so n / 2 is its length in
    // characters.
    if (index_[i] & kUtf16Flag) {
        QString s(n / 2, Qt::Uninitialized);
        std::memcpy(s.data(), p, size_t(n / 2) * 2);
        return s;
    }
    // The decoder is made per call and stateless, so no state from another line affects this one.
    if (n >= 3 && std::memcmp(p, kUtf8Bom, 3) == 0) {
        // A line may begin with U+FEFF, which QString::fromUtf8 would drop.
        QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
        return dec.decode(QByteArrayView(p, n));
    }
    return QString::fromUtf8(p, n);
}

QStringList CompactLines::toStringList() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

QByteArray CompactLines::encode(QStringView line, quint32 *flags)
{
    // An unpaired surrogate makes the line invalid UTF-16. It is then kept as raw units, without
    // the ASCII flag, and at() copies them back unchanged.
    if (line.isValidUtf16()) {
        QByteArray utf8 = line.toUtf8();
        *flags = isAsciiHead(utf8.constData(), utf8.size()) ? kAsciiHeadFlag : 0;
        return utf8;
    }
    *flags = kUtf16Flag;
    return QByteArray(reinterpret_cast<const char *>(line.utf16()), line.size() * 2);
}

void CompactLines::spliceBytes(qsizetype i, qsizetype removedLines, const QByteArray &stored,
                               quint32 flags)
{
    // An index equal to size() appends at the end of the buffer.
    const qsizetype at = i < size() ? begin(i) : bytes_.size();
    const qsizetype oldLength = removedLines ? end(i) - at : 0;
    Q_ASSERT(bytes_.size() - oldLength + stored.size() <= qsizetype(kOffsetMask));
    if (oldLength == 0)
        bytes_.insert(at, stored);
    else
        bytes_.replace(at, oldLength, stored);
    // A replaced line keeps its table entry, whose offset does not change; only its flags are
    // rewritten.
    if (removedLines)
        index_[i] = quint32(at) | flags;
    else
        index_.insert(i, quint32(at) | flags);
    // Only the later offsets move, by the change in length. Example: replacing "ab" with "abcd"
    // gives delta +2, and the next line's offset 2 becomes 4.
    const qsizetype delta = stored.size() - oldLength;
    if (delta == 0)
        return;
    for (qsizetype k = i + 1; k < index_.size(); ++k)
        index_[k] = quint32(qsizetype(index_[k]) + delta);
}

void CompactLines::append(QStringView line)
{
    insert(size(), line);
}

void CompactLines::append(const QStringList &lines)
{
    // The reserve counts characters, which is exact for ASCII; non-ASCII lines need more bytes and
    // the buffer grows.
    qsizetype characters = 0;
    for (const QString &line : lines)
        characters += line.size();
    bytes_.reserve(bytes_.size() + characters);
    index_.reserve(index_.size() + lines.size());
    for (const QString &line : lines)
        append(line);
}

void CompactLines::insert(qsizetype i, QStringView line)
{
    quint32 flags = 0;
    const QByteArray stored = encode(line, &flags);
    spliceBytes(i, 0, stored, flags);
}

void CompactLines::replace(qsizetype i, QStringView line)
{
    quint32 flags = 0;
    const QByteArray stored = encode(line, &flags);
    spliceBytes(i, 1, stored, flags);
}

void CompactLines::removeAt(qsizetype i)
{
    const qsizetype at = begin(i);
    const qsizetype length = end(i) - at;
    bytes_.remove(at, length);
    index_.removeAt(i);
    // Every later line starts the removed length earlier.
    for (qsizetype k = i; k < index_.size(); ++k)
        index_[k] = quint32(qsizetype(index_[k]) - length);
}

void CompactLines::clear()
{
    bytes_.clear();
    index_.clear();
}

qsizetype CompactLines::heldBytes() const
{
    // Capacity rather than size, so reserved but unused room counts as held.
    return bytes_.capacity() + index_.capacity() * qsizetype(sizeof(quint32));
}

// Compares the decoded lines, unlike the CompactLines overload, which compares the stored bytes
// and table.
bool operator==(const CompactLines &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b[i])
            return false;
    }
    return true;
}

} // namespace vp
