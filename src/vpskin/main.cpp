// SPDX-License-Identifier: GPL-3.0-or-later
// vp-skin: the skin author's command-line tool.
#include "vpskin/SkinTool.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return vp::tool::runSkinTool(app.arguments().mid(1));
}
