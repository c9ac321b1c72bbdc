// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes/FakeShellService.h"

namespace vp {

// All four requests pass through here, adding one Call whose folder is empty except for
// startProgram, and return false only when fail is set.
bool FakeShellService::record(Kind kind, const QString &target, const QString &folder)
{
    calls.append({kind, target, folder});
    return !fail;
}

bool FakeShellService::openDocument(const QString &target)
{
    return record(Kind::OpenDocument, target);
}
bool FakeShellService::startProgram(const QString &program, const QString &workingFolder)
{
    return record(Kind::StartProgram, program, workingFolder);
}
bool FakeShellService::runCommand(const QString &text)
{
    return record(Kind::RunCommand, text);
}
bool FakeShellService::openMail(const QString &address)
{
    return record(Kind::OpenMail, address);
}

bool FakeShellService::isProgram(const QString &path) const
{
    // Paths in extraPrograms count as programs before the base rule is asked; any other path gets
    // ShellService's own answer.
    return extraPrograms.contains(path) || ShellService::isProgram(path);
}

} // namespace vp
