// SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/LanguageFile.h"

#include "settings/DataPaths.h"
#include "settings/FileTrials.h"
#include "settings/IniFile.h"

#include <QFileInfo>

#include <cmath>

namespace vp {

bool resolveLanguageFile(QString *langFileName, const DataPaths &paths)
{
    // An empty name, a folder or a missing file all fall through to the shipped fallback; only an
    // existing regular file is kept as it is.
    if (!langFileName->isEmpty() && QFileInfo(*langFileName).isFile())
        return false;
    *langFileName = paths.findShipped(QString::fromLatin1(kFallbackLanguageFile));
    return true;
}

QString languageFileToRead(QString *langFileName, const DataPaths &paths)
{
    resolveLanguageFile(langFileName, paths);
    // The set-aside test uses the resolved name, so after a switch it asks about the fallback
    // path; when the fallback is returned, the caller's *langFileName still holds the set-aside
    // name.
    if (FileTrials(paths.dataDir()).isSetAside(FileTrials::Kind::Language, *langFileName))
        return paths.findShipped(QString::fromLatin1(kFallbackLanguageFile));
    return *langFileName;
}

bool isLanguageFileName(const QString &path)
{
    return path.endsWith(QLatin1String(".str"), Qt::CaseInsensitive);
}

LanguageTexts readLanguageTexts(const IniFile &file)
{
    LanguageTexts t;
    for (const LanguageKey &k : languageTextKeys()) {
        const QString section = QString::fromLatin1(k.section);
        const QString key = QString::fromLatin1(k.key);
        // Each read passes the member's current value as its default, so a missing key keeps the
        // initializer from LanguageTexts.
        if (k.isInteger)
            t.*k.number = file.readInteger(section, key, t.*k.number);
        else
            t.*k.text = file.readString(section, key, t.*k.text);
    }
    return t;
}

LanguageTexts loadLanguage(QString *langFileName, const DataPaths &paths)
{
    resolveLanguageFile(langFileName, paths);
    IniFile file;
    // Unlike languageFileToRead, there is no set-aside check here: the resolved name is read as it
    // is.
    file.load(*langFileName, nullptr, kMaxLanguageFileBytes);
    return readLanguageTexts(file);
}

double displayScale(double logicalDpi)
{
    // At 120 dpi this gives 1.25; a zero or negative dpi gives 1.0.
    return logicalDpi > 0 ? logicalDpi / 96.0 : 1.0;
}

int scaleToDisplay(int value, double scale)
{
    // The small nudge keeps products such as 80 x 1.25 from landing just
    // below a whole number and losing a pixel to rounding error.
    const double v = double(value) * scale;
    return int(std::trunc(v + (v < 0 ? -1e-9 : 1e-9)));
}

} // namespace vp
