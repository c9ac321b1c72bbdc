// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skin-file subcommands of vp-skin: build, dump and check. Each takes the
// arguments after the subcommand's name and returns the exit status
// (0 success, 1 a skin the clock refuses (check only), 2 a usage or file error).
#include <QStringList>

namespace vp {

int runBuildCommand(const QStringList &args);
int runDumpCommand(const QStringList &args);
int runCheckCommand(const QStringList &args);

} // namespace vp
