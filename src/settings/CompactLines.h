// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of text lines held as UTF-8 in one buffer with a table of where
// each line starts: about a third of what a QStringList of the same lines
// costs (two bytes a character, a header and an allocation per line), which
// matters for timer lists of tens of thousands of lines that live as long as
// the clock. Reading a line gives a QString made on the spot; code that
// looks at many lines each second reads the bytes (utf8()) where the line
// begins with plain ASCII (asciiHead()).
//
// Every QString comes back exactly as it was put in: a line UTF-8 cannot
// carry (an unpaired surrogate, as a cut text may end with) is kept as its
// UTF-16 units instead. Copies share the buffer until one of them changes.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

namespace vp {

class CompactLines {
public:
    CompactLines() = default;
    // Implicit, so a list of lines can be handed over wherever one is wanted.
    CompactLines(const QStringList &lines);
    CompactLines(std::initializer_list<QString> lines);

    // Lines of `bytes`, which must be valid UTF-8, split at CR LF, LF or a
    // lone CR (a final line end does not add an empty line). The lines are
    // moved together inside `bytes` itself, so a file's contents become the
    // list without a second copy.
    static CompactLines fromUtf8Text(QByteArray bytes);
    // The same for decoded text.
    static CompactLines fromText(QStringView text);

    qsizetype size() const { return index_.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return index_.isEmpty(); }

    // What lines[i] gives on a list that may change: it reads as the line,
    // and assigning to it replaces the line, as with a QStringList.
    class LineRef {
    public:
        LineRef(CompactLines &lines, qsizetype i) : lines_(lines), i_(i) {}
        LineRef &operator=(QStringView line)
        {
            lines_.replace(i_, line);
            return *this;
        }
        LineRef &operator=(const LineRef &other) { return *this = QString(other); }
        operator QString() const { return lines_.at(i_); }
        friend bool operator==(const LineRef &a, const QString &b) { return QString(a) == b; }

    private:
        CompactLines &lines_;
        qsizetype i_;
    };

    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    LineRef operator[](qsizetype i) { return {*this, i}; }
    QString first() const { return at(0); }
    QString last() const { return at(size() - 1); }
    QStringList toStringList() const;

    // The first kAsciiHead bytes of the line (all of a shorter line) are
    // ASCII, so there utf8() has one byte per character at the positions a
    // QString of the line would.
    static constexpr qsizetype kAsciiHead = 48;
    bool asciiHead(qsizetype i) const { return index_[i] & kAsciiHeadFlag; }
    // The line's UTF-8 bytes; empty for a line kept as UTF-16 (asciiHead()
    // is false for those).
    QByteArrayView utf8(qsizetype i) const
    {
        if (index_[i] & kUtf16Flag)
            return {};
        return QByteArrayView(bytes_.constData() + begin(i), end(i) - begin(i));
    }

    void append(QStringView line);
    void append(const QStringList &lines);
    CompactLines &operator<<(const QString &line)
    {
        append(line);
        return *this;
    }
    CompactLines &operator<<(const QStringList &lines)
    {
        append(lines);
        return *this;
    }
    void insert(qsizetype i, QStringView line);
    void replace(qsizetype i, QStringView line);
    void removeAt(qsizetype i);
    void removeFirst() { removeAt(0); }
    void removeLast() { removeAt(size() - 1); }
    void clear();

    // The bytes of all lines together.
    qsizetype textBytes() const { return bytes_.size(); }
    // The bytes of the text and the table (what the list costs beyond the
    // object itself).
    qsizetype heldBytes() const;

    friend bool operator==(const CompactLines &a, const CompactLines &b)
    {
        return a.index_ == b.index_ && a.bytes_ == b.bytes_;
    }
    friend bool operator==(const CompactLines &a, const QStringList &b);

private:
    // Each entry of the table: where the line starts in bytes_, and two flags.
    static constexpr quint32 kUtf16Flag = 0x80000000u;
    static constexpr quint32 kAsciiHeadFlag = 0x40000000u;
    static constexpr quint32 kOffsetMask = 0x3FFFFFFFu;

    qsizetype begin(qsizetype i) const { return index_[i] & kOffsetMask; }
    qsizetype end(qsizetype i) const
    {
        return i + 1 < index_.size() ? begin(i + 1) : bytes_.size();
    }
    // The line as it is stored, and its flags.
    static QByteArray encode(QStringView line, quint32 *flags);
    void spliceBytes(qsizetype i, qsizetype removedLines, const QByteArray &stored, quint32 flags);

    QByteArray bytes_;
    QList<quint32> index_;
};

} // namespace vp
