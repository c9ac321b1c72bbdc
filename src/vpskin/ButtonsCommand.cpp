// SPDX-License-Identifier: GPL-3.0-or-later
// vp-skin buttons: where a skin's buttons are, for scripts that click them.
#include "skin/Skin.h"
#include "skin/SkinButtons.h"
#include "vpskin/CommandSupport.h"
#include "vpskin/Subcommand.h"

namespace vp::tool {

// Takes at most one skin path and refuses any argument that starts with a dash. With no path,
// loadSkinArgument supplies the built-in skin. Prints one line "name x y width height" per button
// and returns 0; errors leave as exceptions.
int runButtons(const QStringList &args)
{
    QString skinPath;
    ArgScanner scan(args);
    while (!scan.atEnd()) {
        const QString a = scan.next();
        if (a.startsWith(QLatin1Char('-')))
            throw UsageError(QStringLiteral("unknown option %1").arg(a));
        if (!skinPath.isEmpty())
            throw UsageError(QStringLiteral("more than one skin given (%1)").arg(a));
        skinPath = a;
    }
    Skin skin;
    loadSkinArgument(skinPath, skin);
    for (int b = 0; b < Skin::ButtonCount; ++b) {
        const QRect r = buttonHitRect(skin, b);
        // A button with an empty hit rectangle prints nothing, so the output can have fewer lines
        // than Skin::ButtonCount.
        if (r.isEmpty())
            continue;
        toolOut() << skinButtonName(b) << ' ' << r.x() << ' ' << r.y() << ' ' << r.width() << ' '
                  << r.height() << '\n';
    }
    toolOut().flush();
    return 0;
}

} // namespace vp::tool
