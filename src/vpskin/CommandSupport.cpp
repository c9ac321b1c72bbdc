#include "vpskin/CommandSupport.h"

#include "skin/DefaultSkin.h"
#include "skin/Skin.h"
#include "vpskin/Subcommand.h"

namespace vp::tool {

QString ArgScanner::valueOf(const QString &name)
{
    if (atEnd())
        throw UsageError(QStringLiteral("%1 needs a value").arg(name));
    return next();
}

int parseInt(const QString &text, const QString &what)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("%1: not a whole number: %2").arg(what, text));
    return v;
}

void loadSkinArgument(const QString &path, Skin &skin)
{
    if (path.isEmpty()) {
        buildDefaultSkin(skin);
        return;
    }
    // Skin files are read by the skin file reader; until it is part of this
    // tool only the built-in skin can be used.
    throw UsageError(QStringLiteral("reading skin files is not supported yet (%1); leave out the "
                                    "skin to use the built-in one").arg(path));
}

ClockSettings loadRenderSettings(const QString &dataDir)
{
    // The stored settings ("s003All.dat" in the data folder) take over here
    // once the settings file reader is available; until then the defaults.
    Q_UNUSED(dataDir);
    return ClockSettings{};
}

} // namespace vp::tool
