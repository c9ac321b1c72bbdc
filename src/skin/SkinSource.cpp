// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinSource.h"

#include "settings/SafeFile.h"
#include "skin/SkinFileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>

#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <vector>

namespace vp {

namespace {

// Offsets into content.numbers. The 52 switches are: 0–5 number drawMode, 6–8 string drawMode,
// 9–11 dial drawMode, 12 countdown drawMode, 13–21 button enabled, 22–31 animation images, 32–37
// number set, 38–40 string set, 41 countdown set, and 42–51 animation durations.
constexpr int SwitchBase = 0;     // numbers[0..51]
// 162 colour values = 6 blocks × 27, each block holding 3 elements × 3 channels × 3 dials.
constexpr int ColourBase = 52;    // numbers[52..213]
// 22 positions × 2 coordinates: position p has x at 214 + 2p and y at 215 + 2p.
constexpr int PositionBase = 214; // numbers[214..257], x before y

// Key names of the [metrics] section in the order of content.metrics, with three values each.
const char *const metricNames[] = {"digitWidth",  "slashWidth",  "colonWidth",   "weekdayWidth",
                                   "ampmWidth",   "digitHeight", "stringHeight", "digitSpace",
                                   "stringSpace", "dialWidth",   "dialHeight"};
const char *const colourBlockNames[] = {"handOutline", "handFill",    "capOutline",
                                        "capFill",     "markOutline", "markFill"};
// Written as the comment above each button's enabled key; index i names section button i.
const char *const buttonNames[] = {"Move", "Launcher", "Minimise", "StartPause", "Stop",
                                   "Top",  "Lock",     "Option",   "Exit"};

// One key of skin.ini and where its value lives in the content.
struct Field {
    // Each field hands out a reference into a SkinFileContent, so the same table both reads
    // skin.ini into content and writes content back out; kind chooses which accessor is set and
    // used.
    enum Kind { Text, Integer, IntegerList };
    QString section;
    QString key;
    Kind kind;
    int count = 1;                                       // values in an IntegerList
    std::function<QByteArray &(SkinFileContent &)> text; // Text
    std::function<int &(SkinFileContent &, int)> value;  // Integer (k = 0), IntegerList
    QString comment;                                     // written above the key by dump
    // The default of 1 stands for Text and Integer fields; listField replaces it, and fieldText
    // starts a new space-separated group every `group` values.
    int group = 1; // IntegerList: values per space-separated group
};

Field textField(const QString &section, const QString &key,
                std::function<QByteArray &(SkinFileContent &)> f, const QString &comment = {})
{
    // Aggregate initialisation leaves value empty and group at its default.
    Field x{section, key, Field::Text, 1, std::move(f), {}, comment};
    return x;
}

Field intField(const QString &section, const QString &key,
               std::function<int &(SkinFileContent &)> f, const QString &comment = {})
{
    // The single-value accessor is wrapped to the list signature, so readField and fieldText can
    // call every numeric field as value(c, k) with k = 0.
    Field x{section, key, Field::Integer,
            1,       {},  [f = std::move(f)](SkinFileContent &c, int) -> int & { return f(c); },
            comment};
    return x;
}

Field listField(const QString &section, const QString &key, int count,
                std::function<int &(SkinFileContent &, int)> f, const QString &comment = {},
                int group = 0)
{
    Field x{section, key, Field::IntegerList, count, {}, std::move(f), comment};
    // A group of 0 means one group holding every value, so no spaces are written.
    x.group = group > 0 ? group : count;
    return x;
}

Field positionField(const QString &section, int position)
{
    return listField(section, QStringLiteral("pos"), 2,
                     [position](SkinFileContent &c, int k) -> int & {
                         // k = 0 gives x and k = 1 gives y.
                         return c.numbers[PositionBase + 2 * position + k];
                     });
}

// A text group (number group, string group, countdown display).
void addGroup(std::vector<Field> &f, const QString &section, int textIndex, int modeIndex,
              int setIndex, int position)
{
    // Number, string and countdown groups share this key layout: the format text, the drawMode and
    // set switches, then pos.
    f.push_back(textField(
        section, QStringLiteral("format"),
        [textIndex](SkinFileContent &c) -> QByteArray & { return c.elementTexts[textIndex]; }));
    f.push_back(
        intField(section, QStringLiteral("drawMode"), [modeIndex](SkinFileContent &c) -> int & {
            return c.numbers[SwitchBase + modeIndex];
        }));
    f.push_back(intField(section, QStringLiteral("set"), [setIndex](SkinFileContent &c) -> int & {
        return c.numbers[SwitchBase + setIndex];
    }));
    f.push_back(positionField(section, position));
}

// The table's order is both the order keys are read in and the order skin.ini is written in; each
// section's fields are contiguous. Built once, on first use.
const std::vector<Field> &fields()
{
    static const std::vector<Field> all = [] {
        std::vector<Field> f;
        const QString h = QStringLiteral("header");
        auto headerText = [&](int i, const QString &comment = {}) {
            f.push_back(textField(
                h, QStringLiteral("text%1").arg(i + 1),
                [i](SkinFileContent &c) -> QByteArray & { return c.headerTexts[i]; }, comment));
        };
        headerText(
            0, QStringLiteral("texts 1, 2, 3 and 5 are shown on the options dialog's skin page"));
        headerText(1);
        // The header's own mark; readSectionMarks copies it to every section mark when no
        // sectionMarks key is given.
        f.push_back(intField(
            h, QStringLiteral("sectionMark"),
            [](SkinFileContent &c) -> int & { return c.sectionMark; },
            QStringLiteral("any value; repeated before each picture section")));
        headerText(2);
        headerText(3);
        f.push_back(intField(h, QStringLiteral("skinKind"),
                             [](SkinFileContent &c) -> int & { return c.skinKind; }));
        headerText(4);
        headerText(5);
        f.push_back(intField(
            h, QStringLiteral("shapeMode"), [](SkinFileContent &c) -> int & { return c.shapeMode; },
            QStringLiteral("0 refused, 1 rectangle, 2 cut out the top-left colour, 3 the "
                           "bottom-left colour")));

        const QString m = QStringLiteral("metrics");
        // Metric i for set k is content.metrics[3i + k]. For example, digitHeight (i = 5) for set
        // 2 is metrics[16].
        for (int i = 0; i < 11; ++i)
            f.push_back(listField(
                m, QString::fromLatin1(metricNames[i]), 3,
                [i](SkinFileContent &c, int k) -> int & { return c.metrics[3 * i + k]; },
                i == 0 ? QStringLiteral("three values: set (or dial) 1, 2, 3") : QString()));

        // Number group g uses text g, drawMode switch g, set switch 32 + g and position g.
        for (int g = 0; g < 6; ++g)
            addGroup(f, QStringLiteral("number%1").arg(g), g, g, 32 + g, g);
        for (int g = 0; g < 3; ++g)
            addGroup(f, QStringLiteral("string%1").arg(g), 6 + g, 6 + g, 38 + g, 6 + g);
        // The countdown uses text 21, drawMode switch 12, set switch 41 and position 12.
        addGroup(f, QStringLiteral("countdown"), 21, 12, 41, 12);

        for (int d = 0; d < 3; ++d) {
            const QString s = QStringLiteral("dial%1").arg(d);
            f.push_back(intField(s, QStringLiteral("drawMode"), [d](SkinFileContent &c) -> int & {
                return c.numbers[SwitchBase + 9 + d];
            }));
            f.push_back(positionField(s, 9 + d));
            const char *specs[] = {"handSpec", "capSpec", "markSpec", "pictureSpec"};
            for (int k = 0; k < 4; ++k) {
                // Spec k of dial d is element text 9 + 3k + d: hand specs 9–11, cap 12–14, mark
                // 15–17 and picture 18–20.
                const int index = 9 + 3 * k + d;
                f.push_back(textField(
                    s, QString::fromLatin1(specs[k]),
                    [index](SkinFileContent &c) -> QByteArray & { return c.elementTexts[index]; }));
            }
            for (int b = 0; b < 6; ++b)
                f.push_back(listField(
                    s, QString::fromLatin1(colourBlockNames[b]), 9,
                    [b, d](SkinFileContent &c, int k) -> int & {
                        // Nine values per key: e selects the element (hour, minute and second
                        // hand, or cap 1–3) and ch the channel. For b = 1, k = 4 and d = 2: e = 1,
                        // ch = 1, index 52 + 27 + 9 + 3 + 2 = 93.
                        const int e = k / 3, ch = k % 3;
                        return c.numbers[ColourBase + 27 * b + 9 * e + 3 * ch + d];
                    },
                    b == 0 ? QStringLiteral("red,green,blue for the hour, minute and second hand "
                                            "(caps: cap 1, 2, 3)")
                           : QString(),
                    3));
        }

        // Button i's enabled switch is 13 + i, and its position is 13 + i.
        for (int i = 0; i < 9; ++i) {
            const QString s = QStringLiteral("button%1").arg(i);
            f.push_back(intField(
                s, QStringLiteral("enabled"),
                [i](SkinFileContent &c) -> int & { return c.numbers[SwitchBase + 13 + i]; },
                QString::fromLatin1(buttonNames[i])));
            f.push_back(positionField(s, 13 + i));
        }

        const QString a = QStringLiteral("animation");
        // Ten steps, with image numbers in switches 22–31 and durations in 42–51.
        f.push_back(listField(
            a, QStringLiteral("image"), 10,
            [](SkinFileContent &c, int k) -> int & { return c.numbers[SwitchBase + 22 + k]; },
            QStringLiteral("base image number of steps 0..9")));
        f.push_back(listField(
            a, QStringLiteral("duration"), 10,
            [](SkinFileContent &c, int k) -> int & { return c.numbers[SwitchBase + 42 + k]; },
            QStringLiteral("in half-seconds; all 0 = no animation")));
        return f;
    }();
    return all;
}

// --- value escaping: texts are stored bytes, skin.ini is UTF-8 text

QByteArray escapeText(const QByteArray &bytes)
{
    // The whole text is decoded once. Bytes from 0x80 are kept raw only when all of the text is
    // valid UTF-8, so a text in another encoding is escaped byte by byte and not written out as
    // broken UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8(bytes);
    const bool keepHigh = !utf8.hasError();
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = static_cast<uchar>(bytes[i]);
        // Spaces and tabs at either end are escaped because parseIni trims values: " ab" is
        // written as "\x20ab" and reads back with its space.
        const bool edgeSpace = (b == ' ' || b == '\t') && (i == 0 || i == bytes.size() - 1);
        // Backslash is doubled so unescapeText can tell it apart from a \xHH escape.
        if (b == '\\')
            out += "\\\\";
        else if (b < 0x20 || b == 0x7f || edgeSpace || (b >= 0x80 && !keepHigh))
            out += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0');
        else
            out += static_cast<char>(b);
    }
    return out;
}

// Inverse of escapeText: a doubled backslash gives one backslash, \x followed by two hex digits
// gives that byte, and any other backslash, including one too near the end, refuses the text. On
// refusal, out holds the bytes decoded so far.
bool unescapeText(const QByteArray &text, QByteArray &out)
{
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x') {
            bool ok = false;
            const int v = text.mid(i + 2, 2).toInt(&ok, 16);
            if (!ok)
                return false;
            out += static_cast<char>(v);
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// After trimming, only an optional sign and decimal digits are accepted, so "0x10", "1.5", "1 2"
// and an empty value are refused. The 64-bit parse and range check refuse values outside 32 bits,
// such as 2147483648, instead of letting them wrap.
bool parseInt(const QByteArray &text, int &out)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!(std::isdigit(static_cast<uchar>(t[i])) || (i == 0 && (t[i] == '-' || t[i] == '+'))))
            return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

// line is 1-based and used only in messages. used is set once a field or sectionMarks takes the
// key, and checkAllUsed reports any key left unused.
struct IniValue {
    QByteArray value;
    int line = 0;
    bool used = false;
};
using IniSections = std::map<QString, std::map<QString, IniValue>>;

// Returns an empty string on success, or else the first problem without the "skin.ini " prefix
// that readSkinSource adds. A repeated section header merges into the same section, but a key
// given twice is still an error.
QString parseIni(const QByteArray &text, IniSections &sections)
{
    QString section;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        // Files with CRLF line ends read the same as LF files.
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray t = line.trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
            continue;
        if (t.startsWith('[')) {
            if (!t.endsWith(']'))
                return QStringLiteral("line %1: a section name needs a closing ']'").arg(n + 1);
            section = QString::fromUtf8(t.mid(1, t.size() - 2).trimmed());
            // Creates the section even when it gets no keys, so checkAllUsed can warn about an
            // empty unknown section.
            sections[section];
            continue;
        }
        // The key ends at the first '=', so a value may itself contain '='.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return QStringLiteral("line %1: expected key=value").arg(n + 1);
        // Also reached after a "[]" line, whose section name is empty.
        if (section.isEmpty())
            return QStringLiteral("line %1: a key before the first [section]").arg(n + 1);
        const QString key = QString::fromUtf8(line.left(eq).trimmed());
        auto &keys = sections[section];
        if (keys.count(key))
            return QStringLiteral("line %1: [%2] %3 is given twice").arg(n + 1).arg(section, key);
        // Values are trimmed, which is why escapeText escapes whitespace at the edges.
        keys[key] = IniValue{line.mid(eq + 1).trimmed(), n + 1, false};
    }
    return QString();
}

QString fieldError(const IniValue &v, const Field &f, const QString &what)
{
    return QStringLiteral("skin.ini line %1: [%2] %3: %4").arg(v.line).arg(f.section, f.key, what);
}

QString readPictures(const QString &folder, SkinFileContent &c, QStringList &warnings)
{
    QDir dir(folder);
    QStringList known;
    for (int i = 0; i < SkinFileContent::PictureCount; ++i) {
        const QString name = skinPictureName(i);
        const QString bmp = dir.filePath(name + QStringLiteral(".bmp"));
        const QString png = dir.filePath(name + QStringLiteral(".png"));
        known << name + QStringLiteral(".bmp") << name + QStringLiteral(".png");
        const bool hasBmp = QFileInfo(bmp).isFile(), hasPng = QFileInfo(png).isFile();
        if (hasBmp && hasPng)
            return QStringLiteral("both %1.bmp and %1.png exist; keep one").arg(name);
        if (hasBmp) {
            QFile file(bmp);
            if (!file.open(QIODevice::ReadOnly))
                return QStringLiteral("%1: %2").arg(bmp, file.errorString());
            c.pictures[i] = file.readAll();
            QString why;
            if (decodeSkinBmp(c.pictures[i], &why).isNull())
                return QStringLiteral("%1: %2").arg(bmp, why);
        } else if (hasPng) {
            QImageReader reader(png, "png");
            const QImage image = reader.read();
            if (image.isNull())
                return QStringLiteral("%1: %2").arg(png, reader.errorString());
            c.pictures[i] = encodeSkinBmp(image);
        }
    }
    const QString trailing = dir.filePath(QStringLiteral("trailing.bin"));
    if (QFileInfo(trailing).isFile()) {
        QFile file(trailing);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1: %2").arg(trailing, file.errorString());
        c.trailing = file.readAll();
    }
    for (const QString &entry :
         dir.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.png")}, QDir::Files))
        if (!known.contains(entry))
            warnings
                << QStringLiteral("%1 is not a picture name of a skin and is left out").arg(entry);
    return QString();
}

} // namespace

// Indices 0–9 are base0–9, 10–12 digit1–3, 13–15 string1–3, 16–18 hand1–3, and 19 onward button0
// upward; for example, 21 is button2.
QString skinPictureName(int index)
{
    if (index < 10)
        return QStringLiteral("base%1").arg(index);
    if (index < 13)
        return QStringLiteral("digit%1").arg(index - 9);
    if (index < 16)
        return QStringLiteral("string%1").arg(index - 12);
    if (index < 19)
        return QStringLiteral("hand%1").arg(index - 15);
    return QStringLiteral("button%1").arg(index - 19);
}

namespace {

// Takes one key's value into the content; the error names the line.
QString readField(const Field &f, const IniValue &v, SkinFileContent &c)
{
    // Accessors write straight into the content, so a failing value may be partly stored;
    // readSkinSource then throws the content away.
    if (f.kind == Field::Text) {
        if (!unescapeText(v.value, f.text(c)))
            return fieldError(v, f, QStringLiteral("bad escape (use \\\\ or \\xHH)"));
        return QString();
    }
    if (f.kind == Field::Integer) {
        if (!parseInt(v.value, f.value(c, 0)))
            return fieldError(v, f, QStringLiteral("not a whole number"));
        return QString();
    }
    // Spaces count as commas and empty pieces are dropped, so "1,2,3 4,5,6", "1, 2, 3" and "1,,2"
    // all split into their numbers; the count must then match exactly.
    QByteArray flat = v.value;
    flat.replace(' ', ',');
    QList<QByteArray> parts = flat.split(',');
    parts.removeAll(QByteArray());
    if (parts.size() != f.count)
        return fieldError(v, f, QStringLiteral("expected %1 whole numbers").arg(f.count));
    for (int i = 0; i < f.count; ++i)
        if (!parseInt(parts[i], f.value(c, i)))
            return fieldError(v, f, QStringLiteral("not a whole number"));
    return QString();
}

// Marks are normally all the header's; a dump of an odd file lists them.
QString readSectionMarks(IniSections &sections, SkinFileContent &c)
{
    // Must run after the field loop: without a sectionMarks key, each section mark is copied from
    // the header's sectionMark read there.
    IniValue *marks = nullptr;
    auto header = sections.find(QStringLiteral("header"));
    if (header != sections.end()) {
        auto found = header->second.find(QStringLiteral("sectionMarks"));
        if (found != header->second.end())
            marks = &found->second;
    }
    if (!marks) {
        c.sectionMarks.fill(c.sectionMark);
        return QString();
    }
    // Marked before parsing so that checkAllUsed never reports it as an unknown key.
    marks->used = true;
    // Split on commas only; parseInt trims each piece, so spaces after the commas are allowed.
    QList<QByteArray> parts = marks->value.split(',');
    if (parts.size() != SkinFileContent::SectionCount)
        return QStringLiteral("skin.ini line %1: [header] sectionMarks: expected 5 whole numbers")
            .arg(marks->line);
    for (int i = 0; i < SkinFileContent::SectionCount; ++i)
        if (!parseInt(parts[i], c.sectionMarks[i]))
            return QStringLiteral("skin.ini line %1: [header] sectionMarks: not a whole number")
                .arg(marks->line);
    return QString();
}

// A key no field took is an error; a section of nothing but such keys too,
// an empty one only a warning.
QString checkAllUsed(const IniSections &sections, QStringList &warnings)
{
    // Sections are visited in std::map key order, so when several keys are unknown, the one
    // reported lies in the alphabetically first section, not on the first line.
    for (const auto &[section, keys] : sections) {
        bool sectionKnown = false;
        // A section is known when any table field belongs to it.
        for (const Field &f : fields())
            sectionKnown = sectionKnown || f.section == section;
        for (const auto &[key, v] : keys)
            if (!v.used)
                return sectionKnown ? QStringLiteral("skin.ini line %1: unknown key %2 in [%3]")
                                          .arg(v.line)
                                          .arg(key, section)
                                    : QStringLiteral("skin.ini line %1: unknown section [%2]")
                                          .arg(v.line)
                                          .arg(section);
        // Reached only when every key of the section was used, so an unknown section here has no
        // keys at all.
        if (!sectionKnown)
            warnings << QStringLiteral("skin.ini: empty unknown section [%1]").arg(section);
    }
    return QString();
}

} // namespace

// The steps run in order: parse skin.ini, take each table key, read sectionMarks, reject unused
// keys, and only then read the pictures. A key that is left out keeps the value a
// default-constructed SkinFileContent holds. On any error content stays empty and the warnings are
// dropped.
SkinSourceResult readSkinSource(const QString &folder)
{
    SkinSourceResult result;
    QFile ini(QDir(folder).filePath(QStringLiteral("skin.ini")));
    if (!ini.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("%1: %2").arg(ini.fileName(), ini.errorString());
        return result;
    }
    IniSections sections;
    result.error = parseIni(ini.readAll(), sections);
    if (!result.error.isEmpty()) {
        result.error = QStringLiteral("skin.ini ") + result.error;
        return result;
    }

    SkinFileContent c;
    for (const Field &f : fields()) {
        auto s = sections.find(f.section);
        if (s == sections.end())
            continue;
        auto k = s->second.find(f.key);
        if (k == s->second.end())
            continue;
        // Marking the key here is what lets checkAllUsed find the keys no field took.
        k->second.used = true;
        QString error = readField(f, k->second, c);
        if (!error.isEmpty())
            return {std::nullopt, error, {}};
    }
    QString error = readSectionMarks(sections, c);
    if (error.isEmpty())
        error = checkAllUsed(sections, result.warnings);
    if (!error.isEmpty())
        return {std::nullopt, error, {}};

    result.error = readPictures(folder, c, result.warnings);
    if (!result.error.isEmpty())
        return result;
    // content is set only once every step has succeeded.
    result.content = std::move(c);
    return result;
}

namespace {

// Inverse of readField. In a list, a space separates groups and a comma separates the values
// within a group, so a colour block with group 3 comes out as "r,g,b r,g,b r,g,b".
QByteArray fieldText(const Field &f, SkinFileContent &c)
{
    if (f.kind == Field::Text)
        return escapeText(f.text(c));
    if (f.kind == Field::Integer)
        return QByteArray::number(f.value(c, 0));
    QByteArray out;
    for (int i = 0; i < f.count; ++i) {
        if (i > 0)
            out += (i % f.group == 0) ? ' ' : ',';
        out += QByteArray::number(f.value(c, i));
    }
    return out;
}

// Written only when the sections' marks differ from the header's.
QByteArray sectionMarksLine(const SkinFileContent &c)
{
    // When every mark equals sectionMark nothing is written; readSectionMarks then refills them
    // from sectionMark, so the content read back is the same.
    bool same = true;
    for (int m : c.sectionMarks)
        same = same && m == c.sectionMark;
    if (same)
        return QByteArray();
    QByteArray out = "sectionMarks=";
    for (int i = 0; i < SkinFileContent::SectionCount; ++i)
        out += (i ? "," : "") + QByteArray::number(c.sectionMarks[i]);
    return out + '\n';
}

} // namespace

QByteArray skinIniText(const SkinFileContent &content)
{
    // Field accessors hand out non-const references, so they are called on a copy rather than on
    // the caller's content.
    SkinFileContent c = content; // the accessors hand out references
    QByteArray out =
        "; Vantoro-Pendl skin source: \"vp-skin build\" compiles this folder into a .gm1 file.\n"
        "; Pictures: base0..9, digit1..3, string1..3, hand1..3, button0..12 (.bmp or .png).\n";
    QString section;
    for (const Field &f : fields()) {
        // A section's fields are contiguous in the table, so each [section] header is written
        // once.
        if (f.section != section) {
            section = f.section;
            out += "\n[" + section.toUtf8() + "]\n";
        }
        if (!f.comment.isEmpty())
            out += "; " + f.comment.toUtf8() + '\n';
        out += f.key.toUtf8() + '=' + fieldText(f, c) + '\n';
        // sectionMarks, when written at all, follows shapeMode in [header].
        if (f.section == QLatin1String("header") && f.key == QLatin1String("shapeMode"))
            out += sectionMarksLine(c);
    }
    return out;
}

QString writeSkinSource(const SkinFileContent &content, const QString &folder)
{
    // A non-empty folder is refused so that no old .png or stray file sits beside the new .bmp
    // files, which readPictures would reject or warn about. mkpath also succeeds for an existing
    // empty folder.
    QDir dir(folder);
    if (dir.exists() && !dir.isEmpty())
        return QStringLiteral("%1 is not empty; dump into a new folder").arg(folder);
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create %1").arg(folder);
    // Each file goes through writeFileAtomically; any error text it sets stops the writes that
    // remain.
    auto write = [&](const QString &name, const QByteArray &bytes) -> QString {
        QString error;
        writeFileAtomically(dir.filePath(name), bytes, &error);
        return error;
    };
    QString error = write(QStringLiteral("skin.ini"), skinIniText(content));
    // Pictures are always written as .bmp files holding the stored bytes. Empty pictures are
    // skipped, so reading the folder back leaves them empty.
    for (int i = 0; error.isEmpty() && i < SkinFileContent::PictureCount; ++i)
        if (!content.pictures[i].isEmpty())
            error = write(skinPictureName(i) + QStringLiteral(".bmp"), content.pictures[i]);
    // Files written before a failure stay in the folder.
    if (error.isEmpty() && !content.trailing.isEmpty())
        error = write(QStringLiteral("trailing.bin"), content.trailing);
    return error;
}

} // namespace vp
