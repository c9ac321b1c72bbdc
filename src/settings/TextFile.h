// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text files the clock keeps or reads (timer lists, launcher list, clipboard
// texts, INI files): how their bytes become text and back. A byte-order mark
// decides the encoding and is written back; without one the file is UTF-8,
// or Shift_JIS (CP932) when it is not valid UTF-8, as files made on a
// Japanese Windows system are. Lines are written with CR LF.
#include "settings/CompactLines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace vp {

enum class TextEncoding {
    Utf8, // no byte-order mark (also what a Shift_JIS file is written back as)
    Utf8Bom,
    Utf16LE,  // with its byte-order mark
    Utf16BE,  // with its byte-order mark
    ShiftJis, // read only: no mark and not valid UTF-8
};

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    // Some bytes fitted no encoding and became U+FFFD: writing the text
    // back would not give the file's bytes again.
    bool lossy = false;
};

DecodedText decodeText(const QByteArray &bytes);

// Encodes in `encoding` with its byte-order mark; ShiftJis gives UTF-8.
// Line ends are not touched here (see joinLines).
QByteArray encodeText(const QString &text, TextEncoding encoding);

// Splits at CR LF, LF or a lone CR; a final line end does not add an empty line.
QStringList splitLines(const QString &text);
// Each line followed by CR LF.
QString joinLines(const QStringList &lines);

// Reads a whole file. A missing or unreadable file gives false (and `error`)
// with an empty text in UTF-8.
bool readTextFile(const QString &path, DecodedText *out, QString *error = nullptr);
// A file's bytes as lines: the same as decodeText then splitLines, but a
// UTF-8 file without a mark keeps its bytes, which become the lines in
// place, so a long list never exists as one big text besides its lines.
struct DecodedCompactLines {
    CompactLines lines;
    TextEncoding encoding = TextEncoding::Utf8;
    bool lossy = false; // as DecodedText::lossy
};
DecodedCompactLines decodeCompactLines(QByteArray bytes);
// The same as a QStringList.
struct DecodedLines {
    QStringList lines;
    TextEncoding encoding = TextEncoding::Utf8;
    bool lossy = false;
};
DecodedLines decodeLines(QByteArrayView bytes);
// Writes lines with CR LF through writeFileAtomically.
bool writeTextLines(const QString &path, const CompactLines &lines, TextEncoding encoding,
                    QString *error = nullptr);

} // namespace vp
