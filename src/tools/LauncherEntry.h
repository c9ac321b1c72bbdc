// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a launcher entry is, decided from its text every time it is needed,
// and how it is handed to the desktop.
#include <QString>

namespace vp {

class ShellService;

// Entry kinds in the order the launcher tests them when it opens an entry.
enum class LauncherKind {
    Program, // extension begins with ".exe", or an executable program file
    Web,     // begins with "http" or "ttp", any case
    Mail,    // names no file and has an "@" before its last two characters
    Other,   // anything else: a document, a folder, a name that names nothing
};

bool isWebEntry(const QString &entry);
bool isMailEntry(const QString &entry);
bool entryNamesFile(const QString &entry);

// The kind used to open `entry`. A program name that is also a web address
// and names no file ("http://host/setup.exe") counts as web.
LauncherKind launcherKindOf(const QString &entry, const ShellService &shell);

// Hands the entry to the desktop: programs are started directly with their
// folder as working folder, addresses and documents go to the desktop's
// handler, mail addresses to the mail composer. Nothing goes through a shell.
// False when the request could not be made (a missing file or program, no
// handler for the address).
bool runLauncherEntry(const QString &entry, ShellService &shell);

} // namespace vp
