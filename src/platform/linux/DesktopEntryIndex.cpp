// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopEntryIndex.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vp {

namespace {

// Desktop entries are small; anything bigger is not one.
constexpr qint64 kMaxEntrySize = qint64{256} * 1024;

// Splits on whitespace outside double quotes; inside quotes, a backslash takes the next character
// as it is. `"/opt/My App/run" --x` gives "/opt/My App/run" and "--x".
QStringList splitExecWords(const QString &exec)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            // A backslash that ends the text inside quotes is kept as an ordinary character.
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // An opening quote starts a word, so `""` still yields an empty word.
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

} // namespace

// Folders are read in the given order, and readEntry only adds programs not yet indexed, so the
// first folder that names a program wins.
DesktopEntryIndex::DesktopEntryIndex(const QStringList &folders)
{
    for (const QString &folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            readEntry(it.next());
    }
}

QString DesktopEntryIndex::programOfExec(const QString &exec)
{
    const QStringList words = splitExecWords(exec);
    qsizetype i = 0;
    // "env LANG=C /usr/bin/foo" gives "/usr/bin/foo"; a word with "=" that starts with "/" counts
    // as the program.
    if (i < words.size() && words[i] == QLatin1String("env")) {
        ++i;
        while (i < words.size() && words[i].contains(QLatin1Char('=')) &&
               !words[i].startsWith(QLatin1Char('/')))
            ++i;
    }
    return i < words.size() ? words[i] : QString();
}

QString DesktopEntryIndex::resolve(const QString &program)
{
    if (program.isEmpty())
        return QString();
    // Bare names are looked up on PATH. The result is canonical so that symlinks compare equal; a
    // name that is not found, or a path that does not exist, gives empty.
    const QString path =
        program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

void DesktopEntryIndex::readEntry(const QString &path)
{
    QFile file(path);
    // Oversized or unreadable files are skipped without a message.
    if (file.size() > kMaxEntrySize || !file.open(QIODevice::ReadOnly))
        return;
    bool inMainGroup = false;
    QString exec, tryExec, icon;
    bool hidden = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Only keys of the [Desktop Entry] group count; keys in any other group, such as
            // action groups, are skipped.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no "=" and lines with an empty key; a localised key such as "Icon[de]"
        // never equals "Icon" below.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Exec"))
            exec = value;
        else if (key == QLatin1String("TryExec"))
            tryExec = value;
        else if (key == QLatin1String("Icon"))
            icon = value;
        else if (key == QLatin1String("Hidden"))
            hidden = value == QLatin1String("true");
    }
    // Hidden entries and entries without an icon add nothing.
    if (hidden || icon.isEmpty())
        return;
    // Both the TryExec and the Exec program map to the same icon.
    for (const QString &program : {resolve(tryExec), resolve(programOfExec(exec))}) {
        if (!program.isEmpty() && !iconByProgram_.contains(program))
            iconByProgram_.insert(program, icon);
    }
}

QString DesktopEntryIndex::iconNameFor(const QString &program) const
{
    // A program that does not exist has no canonical path and gets an empty answer.
    const QString canonical = QFileInfo(program).canonicalFilePath();
    return canonical.isEmpty() ? QString() : iconByProgram_.value(canonical);
}

} // namespace vp
