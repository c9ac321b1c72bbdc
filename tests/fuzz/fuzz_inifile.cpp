// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a settings or language file: reading, writing back and
// reading again must neither crash nor lose the written value.
#include "lang/DialogCaptions.h"
#include "lang/LanguageFile.h"
#include "settings/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    vp::IniFile ini = vp::IniFile::fromText(vp::decodeText(bytes).text);
    vp::readLanguageTexts(ini);
    vp::readCaptions(ini, vp::CaptionDialog::Options);
    const QString value = QString::fromUtf8(bytes.left(64));
    ini.writeString(QStringLiteral("data"), QStringLiteral("langFileName"), value);
    const vp::IniFile back = vp::IniFile::fromText(ini.toText());
    QString expected = value;
    expected.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(u'\r', u' ')
        .replace(u'\n', u' ');
    if (back.readString(QStringLiteral("data"), QStringLiteral("langFileName")) != expected)
        std::abort();
    return 0;
}
