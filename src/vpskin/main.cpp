#include "vpskin/SkinFileCommands.h"

#include <QGuiApplication>
#include <QTextStream>

#include <functional>
#include <map>

namespace {

int printUsage()
{
    QTextStream(stderr) << "usage: vp-skin COMMAND ...\n"
                           "  build DIR -o SKIN.gm1    compile a skin source folder\n"
                           "  dump SKIN.gm1 -o DIR     write a skin file back as a source folder\n"
                           "  check SKIN.gm1           say whether the clock accepts a skin file\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // A command-line tool: never wait for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::map<QString, std::function<int(const QStringList &)>> commands = {
        {QStringLiteral("build"), vp::runBuildCommand},
        {QStringLiteral("dump"), vp::runDumpCommand},
        {QStringLiteral("check"), vp::runCheckCommand},
    };
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return printUsage();
    const auto command = commands.find(args.takeFirst());
    if (command == commands.end())
        return printUsage();
    return command->second(args);
}
