// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxShellService.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace vp {

bool LinuxShellService::openDocument(const QString &target)
{
    // The desktop's handler reports a missing file to nobody (it may not
    // even run): a file that is not there cannot be opened.
    const QUrl url = urlForTarget(target);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

bool LinuxShellService::startProgram(const QString &program, const QString &workingFolder)
{
    // A folder that is gone would make the start fail; the program itself may
    // still be there, so it runs in the current folder instead.
    const QString folder = QFileInfo(workingFolder).isDir() ? workingFolder : QString();
    return QProcess::startDetached(program, {}, folder);
}

bool LinuxShellService::runCommand(const QString &text)
{
    const ProgramCall call = commandProcessorCall(text);
    return QProcess::startDetached(call.program, call.arguments);
}

bool LinuxShellService::openMail(const QString &address)
{
    return QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address, QUrl::TolerantMode));
}

} // namespace vp
