// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's handlers and programs started directly through QProcess.
#include "platform/ShellService.h"

namespace vp {

class LinuxShellService : public ShellService {
public:
    bool openDocument(const QString &target) override;
    bool startProgram(const QString &program, const QString &workingFolder) override;
    bool runCommand(const QString &text) override;
    bool openMail(const QString &address) override;
};

} // namespace vp
