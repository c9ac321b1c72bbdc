// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniFile.h"

#include "settings/SafeFile.h"

#include <limits>

namespace vp {

namespace {

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// Position of the '=' of a key line, or -1 for lines that hold no key.
// Through views: the index reads every line of a language file at start.
qsizetype keySeparator(QStringView line)
{
    const QStringView t = line.trimmed();
    if (t.isEmpty() || isComment(t) || t.startsWith(u'['))
        return -1;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.first(eq).trimmed().isEmpty())
        return -1;
    return eq;
}

} // namespace

bool IniFile::load(const QString &path, QString *error, qint64 maxBytes)
{
    path_ = path;
    file_ = KeptTextFile(path, maxBytes);
    const bool ok = file_.read(&lines_, error);
    encoding_ = file_.encoding();
    reindex();
    return ok;
}

IniFile IniFile::fromText(const QString &text)
{
    IniFile f;
    f.lines_ = splitLines(text);
    f.reindex();
    return f;
}

QString IniFile::lookupKey(const QString &section, const QString &key)
{
    return section.trimmed().toLower() + QChar(0x1f) + key.trimmed().toLower();
}

// A section line is "[name]" with anything after the bracket ignored.
void IniFile::reindex()
{
    sections_.clear();
    keys_.clear();
    keys_.reserve(lines_.size());
    QString prefix; // the current section's lookup key up to the key's name
    bool inSection = false;
    SectionSpan *span = nullptr;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString &line = lines_.at(i);
        const QStringView t = QStringView(line).trimmed();
        if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            if (close < 0)
                continue;
            const QString current = t.sliced(1, close - 1).trimmed().toString().toLower();
            prefix = current + QChar(0x1f);
            inSection = true;
            // A repeated section continues the first one: its keys are read
            // after those of the first and new keys go to the first.
            auto it = sections_.find(current);
            if (it == sections_.end()) {
                it = sections_.insert(current, SectionSpan{i, i});
                span = &it.value();
            } else {
                span = nullptr;
            }
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = keySeparator(line);
        if (eq < 0)
            continue;
        if (span)
            span->lastLine = i;
        const QString k = prefix + QStringView(line).first(eq).trimmed().toString().toLower();
        if (!keys_.contains(k))
            keys_.insert(k, i);
    }
}

bool IniFile::hasSection(const QString &section) const
{
    return sections_.contains(section.trimmed().toLower());
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return keys_.contains(lookupKey(section, key));
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const auto it = keys_.constFind(lookupKey(section, key));
    if (it == keys_.constEnd())
        return std::nullopt;
    const QString &line = lines_.at(it.value());
    return decodeValue(line.mid(keySeparator(line) + 1));
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto v = value(section, key);
    if (!v)
        return defaultValue;
    return parseInteger(*v).value_or(defaultValue);
}

std::optional<int> IniFile::parseInteger(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-')) {
        negative = t.at(i) == u'-';
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    qint64 n = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c - u'0');
        if (n > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        n = -n;
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(n);
}

// Values are written as they are. Only a value that reading would change
// (surrounding blanks or quotes) is put in quotes, and a line break, which
// would end the line and start a key of its own, becomes a blank.
QString IniFile::encodeValue(const QString &value)
{
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    const bool needsQuotes =
        !v.isEmpty() && (v.front().isSpace() || v.back().isSpace() ||
                         (v.size() >= 2 && v.front() == u'"' && v.back() == u'"'));
    return needsQuotes ? u'"' + v + u'"' : v;
}

QString IniFile::decodeValue(const QString &raw)
{
    const QString t = raw.trimmed();
    if (t.size() >= 2 && t.front() == u'"' && t.back() == u'"')
        return t.mid(1, t.size() - 2);
    return t;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString encoded = encodeValue(value);
    const auto it = keys_.constFind(lookupKey(section, key));
    if (it != keys_.constEnd()) {
        QString &line = lines_[it.value()];
        // The key keeps its spelling in the file; only the value changes.
        line = line.left(keySeparator(line)) + u'=' + encoded;
        return;
    }
    const QString newLine = key.trimmed() + u'=' + encoded;
    const auto s = sections_.constFind(section.trimmed().toLower());
    if (s != sections_.constEnd()) {
        lines_.insert(s->lastLine + 1, newLine);
    } else {
        lines_.append(u'[' + section.trimmed() + u']');
        lines_.append(newLine);
    }
    reindex();
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

bool IniFile::save(QString *error)
{
    const TextEncoding kept =
        file_.encoding() == TextEncoding::ShiftJis ? TextEncoding::Utf8 : file_.encoding();
    if (path_ != file_.path() || (encoding_ != kept && encoding_ != file_.encoding()))
        return saveAs(path_, error);
    return file_.write(lines_, error);
}

bool IniFile::saveAs(const QString &path, QString *error) const
{
    return writeFileAtomically(path, encodeText(toText(), encoding_), error);
}

} // namespace vp
