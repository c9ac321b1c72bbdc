// SPDX-License-Identifier: GPL-3.0-or-later
// vp-skin images: every source picture of a skin as a BMP file.
#include "settings/SafeFile.h"
#include "skin/Skin.h"
#include "vpskin/CommandSupport.h"
#include "vpskin/Subcommand.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

namespace vp::tool {

// Writes every source picture of the skin to the -o folder as a BMP, named by kind and number. The
// skin is the built-in one when no path is given. -o is required and at most one skin is accepted.
// Returns 0, or throws at the first picture it cannot write; files already written stay.
int runImages(const QStringList &args)
{
    QString skinPath, outDir;
    ArgScanner scan(args);
    while (!scan.atEnd()) {
        const QString a = scan.next();
        if (a == QLatin1String("-o"))
            outDir = scan.valueOf(a);
        else if (a.startsWith(QLatin1Char('-')))
            throw UsageError(QStringLiteral("unknown option %1").arg(a));
        else if (skinPath.isEmpty())
            skinPath = a;
        else
            throw UsageError(QStringLiteral("more than one skin given (%1)").arg(a));
    }
    if (outDir.isEmpty())
        throw UsageError(QStringLiteral("-o DIR is required"));

    Skin skin;
    loadSkinArgument(skinPath, skin);
    if (!QDir().mkpath(outDir))
        throw CommandError(QStringLiteral("cannot create folder %1").arg(outDir));

    struct Kind {
        ImageKind kind;
        const char *prefix;
        int firstNumber;
    };
    // firstNumber shifts the file numbers. Base and button pictures start at 0 (base0.bmp); digit,
    // string and hand pictures start at 1, so digit index 0 becomes digit1.bmp.
    const Kind kinds[] = {{ImageKind::Base, "base", 0},
                          {ImageKind::Digit, "digit", 1},
                          {ImageKind::String, "string", 1},
                          {ImageKind::Hand, "hand", 1},
                          {ImageKind::Button, "button", 0}};
    const QDir dir(outDir);
    for (const Kind &k : kinds) {
        for (int i = 0; i < Skin::imageCount(k.kind); ++i) {
            const QImage &img = skin.image(k.kind, i, false);
            const QString path = dir.filePath(
                QStringLiteral("%1%2.bmp").arg(QLatin1String(k.prefix)).arg(i + k.firstNumber));
            if (img.isNull())
                throw CommandError(QStringLiteral("%1 has no picture").arg(path));
            QByteArray bmp;
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "bmp");
            // Converted to 24-bit RGB, so any alpha is dropped. The picture is encoded into memory
            // first, so an encoder failure writes no file at all.
            if (!writer.write(img.convertToFormat(QImage::Format_RGB888)))
                throw CommandError(
                    QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
            QString error;
            // The encoded bytes replace the file in one step; the writer's error text is passed on
            // as it is.
            if (!writeFileAtomically(path, bmp, &error))
                throw CommandError(error);
        }
    }
    return 0;
}

} // namespace vp::tool
