// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the column widths file "s001List.dat": reading must not
// crash, and widths written over it must read back exactly.
#include "lang/ColumnWidths.h"
#include "settings/IniFile.h"

#include "FuzzFiles.h"

#include <cstdint>
#include <cstdlib>

using namespace vp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString folder = vpfuzz::freshFolder();
    const QString path = vpfuzz::put(folder, QString::fromLatin1(kColumnWidthsFileName), bytes);
    const IniFile language;
    QList<ColumnWidth> widths = readColumnWidths(language, 1.0, 1, path);
    if (widths.size() != columnWidthKeys().size())
        std::abort();
    for (int i = 0; i < widths.size(); ++i)
        widths[i].width = (widths[i].width ^ i) % 5000;
    if (!writeColumnWidths(path, widths))
        return 0; // a file the writer refuses (undecodable, kept aside) is fine
    const QList<ColumnWidth> back = readColumnWidths(language, 1.0, 1, path);
    for (int i = 0; i < widths.size(); ++i)
        if (back[i].width != widths[i].width)
            std::abort();
    return 0;
}
