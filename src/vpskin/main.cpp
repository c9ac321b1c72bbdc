// vp-skin: the skin author's command-line tool.
#include "vpskin/SkinFileCommands.h"
#include "vpskin/Subcommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

using vp::tool::Subcommand;

// One row per subcommand; each is implemented in its own file.
const Subcommand kSubcommands[] = {
    {"render",
     "[SKIN.gm1] [--data-dir DIR] [--at \"YYYY-MM-DD HH:MM:SS[.zzz]\"] [--tick N] "
     "[--countdown STATE,SECONDS] [--pointer X,Y] [--pressed BUTTON] -o OUT.png",
     vp::tool::runRender},
    {"images", "[SKIN.gm1] -o DIR", vp::tool::runImages},
    {"build", "DIR -o SKIN.gm1", vp::runBuildCommand},
    {"dump", "SKIN.gm1 -o DIR", vp::runDumpCommand},
    {"check", "SKIN.gm1", vp::runCheckCommand},
};

void printUsage(FILE *to)
{
    std::fprintf(to, "usage:\n");
    for (const Subcommand &c : kSubcommands)
        std::fprintf(to, "  vp-skin %s %s\n", c.name, c.usage);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "vp-skin: no command given (try vp-skin --help)\n");
        return 2;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        printUsage(stdout);
        return 0;
    }
    for (const Subcommand &c : kSubcommands) {
        if (name != QLatin1String(c.name))
            continue;
        try {
            return c.run(args);
        } catch (const vp::tool::UsageError &e) {
            std::fprintf(stderr, "vp-skin %s: %s\n", c.name, e.what());
            return 2;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "vp-skin %s: %s\n", c.name, e.what());
            return 1;
        }
    }
    std::fprintf(stderr, "vp-skin: unknown command \"%s\" (try vp-skin --help)\n",
                 name.toLocal8Bit().constData());
    return 2;
}
