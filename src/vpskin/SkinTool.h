// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vp-skin as a function: the subcommand table and its error handling. The
// program's main() and the tests both call it.
#include <QStringList>

namespace vp::tool {

// Runs one command line (without the program name); returns the exit status:
// 0 done, 1 the work failed, 2 bad arguments. Writes to toolOut()/toolErr().
int runSkinTool(QStringList args);

} // namespace vp::tool
