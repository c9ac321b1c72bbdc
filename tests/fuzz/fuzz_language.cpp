// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a language file: every text, font and height, every dialog's
// captions and the column widths it gives must read without a crash, and a
// height that reads as a number must be one the file holds.
#include "lang/ColumnWidths.h"
#include "lang/DialogCaptions.h"
#include "lang/LanguageFile.h"
#include "settings/IniFile.h"

#include <cstdint>
#include <cstdlib>

using namespace vp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniFile ini = IniFile::fromText(decodeText(bytes).text);
    const LanguageTexts texts = readLanguageTexts(ini);
    for (CaptionDialog d : {CaptionDialog::Options, CaptionDialog::Move, CaptionDialog::Open})
        readCaptions(ini, d);
    for (double scale : {1.0, 1.25, 3.0}) {
        const QList<ColumnWidth> widths = readColumnWidths(ini, scale, 0, QString());
        if (widths.size() != columnWidthKeys().size())
            std::abort();
    }
    for (const LanguageKey &k : languageTextKeys()) {
        if (!k.isInteger)
            continue;
        const QString section = QString::fromLatin1(k.section);
        const QString key = QString::fromLatin1(k.key);
        const auto raw = ini.value(section, key);
        const int *v = texts.intByKey(key);
        if (raw && IniFile::parseInteger(*raw) && *v != *IniFile::parseInteger(*raw))
            std::abort();
    }
    return 0;
}
