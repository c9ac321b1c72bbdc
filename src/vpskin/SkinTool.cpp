// SPDX-License-Identifier: GPL-3.0-or-later
#include "vpskin/SkinTool.h"

#include "vpskin/CommandSupport.h"
#include "vpskin/SkinFileCommands.h"
#include "vpskin/Subcommand.h"

#include <exception>

namespace vp::tool {

namespace {

// One row per subcommand; each is implemented in its own file.
const Subcommand kSubcommands[] = {
    {"render",
     "[SKIN.gm1] [--data-dir DIR] [--at \"YYYY-MM-DD HH:MM:SS[.zzz]\"] [--tick N] "
     "[--countdown STATE,SECONDS] [--pointer X,Y] [--pressed BUTTON] -o OUT.png",
     runRender},
    {"images", "[SKIN.gm1] -o DIR", runImages},
    {"buttons", "[SKIN.gm1]", runButtons},
    {"build", "DIR -o SKIN.gm1", vp::runBuildCommand},
    {"dump", "SKIN.gm1 -o DIR", vp::runDumpCommand},
    {"check", "SKIN.gm1", vp::runCheckCommand},
};

// Writes one line per table row, in table order, and flushes before returning.
void printUsage(QTextStream &to)
{
    to << "usage:\n";
    for (const Subcommand &c : kSubcommands)
        to << "  vp-skin " << c.name << ' ' << c.usage << '\n';
    to.flush();
}

} // namespace

// The first argument names the command; --help or -h prints usage to standard output and returns
// 0. A matching command runs with the remaining arguments. UsageError gives 2 and any other
// std::exception, CommandError included, gives 1, each with a one-line message naming the command.
// No arguments or an unknown name give 2.
int runSkinTool(QStringList args)
{
    if (args.isEmpty()) {
        toolErr() << "vp-skin: no command given (try vp-skin --help)" << Qt::endl;
        return 2;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        printUsage(toolOut());
        return 0;
    }
    for (const Subcommand &c : kSubcommands) {
        if (name != QLatin1String(c.name))
            continue;
        // UsageError derives from std::exception through runtime_error, so it must be caught
        // first; in the other order, bad arguments would exit with 1.
        try {
            return c.run(args);
        } catch (const UsageError &e) {
            toolErr() << "vp-skin " << c.name << ": " << QString::fromUtf8(e.what()) << Qt::endl;
            return 2;
        } catch (const std::exception &e) {
            toolErr() << "vp-skin " << c.name << ": " << QString::fromUtf8(e.what()) << Qt::endl;
            return 1;
        }
    }
    toolErr() << "vp-skin: unknown command \"" << name << "\" (try vp-skin --help)" << Qt::endl;
    return 2;
}

} // namespace vp::tool
