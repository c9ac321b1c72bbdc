// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionTexts.h"

#include "skin/SkinFilePeek.h"

namespace vp {

// Picks the title and unit keys of one clock, then spells the time as whole hours followed by
// zero-padded minutes and seconds.
QString runningTimeText(RunningClock which, qint64 ms, const LanguageTexts &t)
{
    const bool program = which == RunningClock::Program;
    const QString &title = program ? t.langOptStartingVpTitle : t.langOptStartingWinTitle;
    const QString &hour = program ? t.langOptStartingVpHour : t.langOptStartingWinHour;
    const QString &minute = program ? t.langOptStartingVpMinute : t.langOptStartingWinMinute;
    const QString &second = program ? t.langOptStartingVpSecond : t.langOptStartingWinSecond;
    // Negative times count as zero and milliseconds are cut to whole seconds: 3725000 ms gives
    // 3725 s, which reads as hour 1, minutes 02, seconds 05; hours keep growing past 24.
    const qint64 total = qMax<qint64>(0, ms) / 1000;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return title + u' ' + QString::number(total / 3600) + hour + u' ' + two(total / 60 % 60) +
           minute + u' ' + two(total % 60) + second;
}

std::array<QString, 3> skinDescriptionLines(const QString &path,
                                            const std::optional<SkinFileHeader> &header,
                                            const LanguageTexts &t)
{
    std::array<QString, 3> lines{QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")};
    // With no path, each line is just its number.
    if (path.isEmpty())
        return lines;
    if (!header) {
        lines[0] = QStringLiteral("1. ") + t.langOptSkinViewMsgNone;
        return lines;
    }
    const auto &h = header->texts;
    lines[0] = QStringLiteral("1. ") + t.langOptSkinViewMsg11 + u' ' + h[0] + u'.' + h[1] +
               QStringLiteral("    ") + t.langOptSkinViewMsg12 + u' ' + h[2];
    // Kinds 1 and 2 have their own keys; every other value takes the third key.
    const QString &kind = header->skinKind == 1   ? t.langOptSkinViewMsg21
                          : header->skinKind == 2 ? t.langOptSkinViewMsg22
                                                  : t.langOptSkinViewMsg23;
    lines[1] = QStringLiteral("2. ") + kind;
    lines[2] = QStringLiteral("3. ") + h[4];
    return lines;
}

std::array<QString, 3> skinDescriptionLines(const QString &path, const LanguageTexts &t)
{
    // An empty path skips reading any file.
    return skinDescriptionLines(path, path.isEmpty() ? std::nullopt : readSkinFileHeader(path), t);
}

} // namespace vp
