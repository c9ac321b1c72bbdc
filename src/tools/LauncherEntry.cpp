// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/LauncherEntry.h"

#include "platform/ShellService.h"

#include <QFileInfo>

namespace vp {

bool isWebEntry(const QString &entry)
{
    // "ttp://" is how addresses are often written where a link should not be
    // followed automatically; they are listed with web addresses.
    return entry.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ||
           entry.startsWith(QLatin1String("ttp"), Qt::CaseInsensitive);
}

bool entryNamesFile(const QString &entry)
{
    return !entry.isEmpty() && QFileInfo::exists(entry);
}

bool isMailEntry(const QString &entry)
{
    // "a@b" has its "@" among the last two characters, so it is no address.
    return entry.size() > 2 && entry.left(entry.size() - 2).contains(QLatin1Char('@')) &&
           !entryNamesFile(entry);
}

LauncherKind launcherKindOf(const QString &entry, const ShellService &shell)
{
    const bool web = isWebEntry(entry);
    // "http://host/setup.exe" is a program by its name, but only the desktop's
    // handler can open an address; an existing program file stays a program.
    if (shell.isProgram(entry) && !(web && !entryNamesFile(entry)))
        return LauncherKind::Program;
    if (web)
        return LauncherKind::Web;
    if (isMailEntry(entry))
        return LauncherKind::Mail;
    return LauncherKind::Other;
}

bool runLauncherEntry(const QString &entry, ShellService &shell)
{
    switch (launcherKindOf(entry, shell)) {
    case LauncherKind::Program:
        return shell.startProgram(entry, folderPartOf(entry));
    case LauncherKind::Web:
        // Passed exactly as written, "ttp://..." included.
        return shell.openDocument(entry);
    case LauncherKind::Mail:
        return shell.openMail(entry);
    case LauncherKind::Other:
        return shell.open(entry, folderPartOf(entry));
    }
    return false;
}

} // namespace vp
