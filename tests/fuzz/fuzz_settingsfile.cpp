// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the settings file: reading must not crash, and what a save
// writes must read back as the same settings (the file's other lines kept).
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <cstdlib>

using namespace vp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ScreenLayout layout;
    IniFile ini = IniFile::fromText(decodeText(bytes).text);
    ClockSettings read;
    readSettings(ini, layout, &read);

    writePosition(ini, layout, QPoint(read.pos.left, read.pos.top));
    writeData(ini, read);
    const IniFile back = IniFile::fromText(ini.toText());
    ClockSettings again;
    readSettings(back, layout, &again);
#define VP_SAME_INT_KEY(name, def)                                                                 \
    if (again.name != read.name)                                                                   \
        std::abort();
    VP_DATA_INT_KEYS(VP_SAME_INT_KEY)
#undef VP_SAME_INT_KEY
    // Values lose only what a line cannot hold: their line breaks.
    QString path = read.skinFileMain;
    path.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(u'\r', u' ')
        .replace(u'\n', u' ');
    if (again.skinFileMain != path)
        std::abort();
    return 0;
}
