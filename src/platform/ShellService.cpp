// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellService.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace vp {

namespace {

// Two letters at least, so that "C:\..." from a Windows list stays a path.
bool hasUrlScheme(const QString &text)
{
    // The scheme needs at least two characters before the colon, so "http:" matches but "C:" does
    // not.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

} // namespace

ProgramCall commandProcessorCall(const QString &text)
{
    QString command = text;
    // A leading "-c " or "/c " is dropped, e.g. "/c ls -l" runs /bin/sh with -c and "ls -l".
    if (text.startsWith(QLatin1String("-c ")) || text.startsWith(QLatin1String("/c ")))
        command = text.mid(3);
    return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}};
}

bool isProgramPath(const QString &path)
{
    // An address is never started as a program, whatever its last part says.
    if (hasUrlScheme(path))
        return false;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // The extension counts only after the last slash or backslash, so "dir.x/run" has none; a
    // match counts as a program without checking the file.
    if (dot >= 0 && dot > slash && path.mid(dot).toLower().startsWith(QLatin1String(".exe")))
        return true;
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Otherwise only an existing regular file with execute permission counts.
    return info.isFile() && info.isExecutable();
}

QString folderPartOf(const QString &path)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // The separator is kept: "a/b/c.txt" gives "a/b/", and a bare name gives an empty string.
    return cut < 0 ? QString() : path.left(cut + 1);
}

QUrl urlForTarget(const QString &target)
{
    if (hasUrlScheme(target))
        return QUrl(target, QUrl::TolerantMode);
    // A relative path is made absolute against the current directory before it becomes a file URL.
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

bool ShellService::open(const QString &target, const QString &workingFolder)
{
    if (isProgram(target))
        return startProgram(target, workingFolder);
    return openDocument(target);
}

} // namespace vp
