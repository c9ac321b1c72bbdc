// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts the options dialog composes from language keys and values: the
// running-time labels at its foot and the skin page's three lines about the
// chosen file. No widgets here, so tests check the words directly.
#include "lang/LanguageTexts.h"

#include <QString>

#include <array>
#include <optional>

namespace vp {

struct SkinFileHeader;

enum class RunningClock { Program, System };

// "<title> <h><hour> <mm><minute> <ss><second>" from the language keys of
// the program's or the system's running time; `ms` is the running time.
QString runningTimeText(RunningClock which, qint64 ms, const LanguageTexts &texts);

// The three description lines of a skin file: "1.", "2.", "3." for an empty
// path; the file's name, author, kind and description for a skin file; and
// for a path that names no readable skin file, a quiet note in line 1.
std::array<QString, 3> skinDescriptionLines(const QString &path,
                                            const std::optional<SkinFileHeader> &header,
                                            const LanguageTexts &texts);
// The same, reading the header from the file.
std::array<QString, 3> skinDescriptionLines(const QString &path, const LanguageTexts &texts);

} // namespace vp
