// SPDX-License-Identifier: GPL-3.0-or-later
#include "vpskin/SkinFileCommands.h"

#include "vpskin/CommandSupport.h"

#include "settings/SafeFile.h"
#include "skin/Skin.h"
#include "skin/SkinFileReader.h"
#include "skin/SkinSource.h"

#include <QFile>
#include <QTextStream>

namespace vp {

namespace {

// Writes one line prefixed "vp-skin: " to the error stream and returns 2. Every failure in this
// file goes through here, so usage and file errors share exit status 2.
int usage(const QString &text)
{
    tool::toolErr() << "vp-skin: " << text << Qt::endl;
    return 2;
}

// "INPUT -o OUTPUT" in either order.
bool inputAndOutput(const QStringList &args, QString &input, QString &output)
{
    // Accepts exactly one plain argument and one "-o VALUE" pair, in either order: "a -o b" and
    // "-o b a" pass, but "a b -o c" fails. Also fails on a second -o, a -o with no value, or any
    // other dash argument. The value after -o may itself start with a dash.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o")) {
            if (i + 1 >= args.size() || !output.isEmpty())
                return false;
            output = args[++i];
        } else if (input.isEmpty() && !args[i].startsWith(u'-')) {
            input = args[i];
        } else {
            return false;
        }
    }
    return !input.isEmpty() && !output.isEmpty();
}

} // namespace

// Reads a source folder and prints its warnings. It then writes the serialised skin to the target
// in one step. A skin the clock would refuse is still written; it only gets a warning.
int runBuildCommand(const QStringList &args)
{
    QString folder, target;
    if (!inputAndOutput(args, folder, target))
        return usage(QStringLiteral("usage: vp-skin build DIR -o SKIN.gm1"));
    SkinSourceResult source = readSkinSource(folder);
    // Printed before the content check, so the warnings appear even when the folder could not be
    // turned into a skin.
    for (const QString &w : source.warnings)
        tool::toolErr() << "vp-skin build: warning: " << w << Qt::endl;
    if (!source.content)
        return usage(QStringLiteral("build %1: %2").arg(folder, source.error));
    const QString problem = skinContentProblem(*source.content);
    if (!problem.isEmpty())
        tool::toolErr() << "vp-skin build: warning: the clock will refuse this skin: " << problem
                        << Qt::endl;
    const QByteArray bytes = serialiseSkinFile(*source.content);
    QString error;
    if (!writeFileAtomically(target, bytes, &error))
        return usage(QStringLiteral("build: %1").arg(error));
    return 0;
}

int runDumpCommand(const QStringList &args)
{
    QString skinFile, folder;
    if (!inputAndOutput(args, skinFile, folder))
        return usage(QStringLiteral("usage: vp-skin dump SKIN.gm1 -o DIR"));
    QFile file(skinFile);
    if (!file.open(QIODevice::ReadOnly))
        return usage(QStringLiteral("dump: cannot read %1: %2").arg(skinFile, file.errorString()));
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > MaxSkinFileSize)
        return usage(QStringLiteral("dump: %1 is larger than a skin file can be").arg(skinFile));
    const SkinParseResult parsed = parseSkinFile(file.readAll());
    if (!parsed.content)
        return usage(QStringLiteral("dump: %1 is not a skin file: %2").arg(skinFile, parsed.error));
    // writeSkinSource reports failure as a non-empty message.
    const QString error = writeSkinSource(*parsed.content, folder);
    if (!error.isEmpty())
        return usage(QStringLiteral("dump: %1").arg(error));
    return 0;
}

// Takes exactly one path that does not start with a dash. Returns 1 when the clock would refuse
// the skin. Otherwise it prints any clamped values and one "accepted" line with the background
// size and shape mode.
int runCheckCommand(const QStringList &args)
{
    if (args.size() != 1 || args[0].startsWith(u'-'))
        return usage(QStringLiteral("usage: vp-skin check SKIN.gm1"));
    const QString path = args[0];
    if (!QFile::exists(path))
        return usage(QStringLiteral("check: %1 does not exist").arg(path));
    const QString problem = skinFileProblem(path);
    if (!problem.isEmpty()) {
        // A refusal is the check's answer, so it goes to standard output rather than to the error
        // stream.
        tool::toolOut() << path << ": refused, the clock would show its built-in skin: " << problem
                        << Qt::endl;
        return 1;
    }
    Skin skin;
    const SkinLoadResult loaded = loadSkinFile(skin, path);
    for (const QString &note : loaded.clamped)
        tool::toolOut() << path << ": clamped " << note << Qt::endl;
    // The size reported is that of the first base picture.
    const QImage &background = skin.baseImages[0].source;
    tool::toolOut() << path << ": accepted (" << background.width() << " x " << background.height()
                    << ", shape mode " << skin.shapeMode << ")" << Qt::endl;
    return 0;
}

} // namespace vp
