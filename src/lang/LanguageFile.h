// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading a language file (".str", INI form) into LanguageTexts, and the
// fallback to "lang_vp_english.str" when the chosen file is not there.
#include "lang/LanguageTexts.h"

namespace vp {

class DataPaths;
class IniFile;

inline constexpr char kFallbackLanguageFile[] = "lang_vp_english.str";

// When no file exists at *langFileName (or it is empty, or names a folder),
// it becomes the path of "lang_vp_english.str" among the shipped files; that
// path is not tested again. Returns true when it changed.
bool resolveLanguageFile(QString *langFileName, const DataPaths &paths);
// resolveLanguageFile, then the file whose texts are shown: the fallback
// instead of a file set aside after it ended a run (see FileTrials), which
// *langFileName still names.
QString languageFileToRead(QString *langFileName, const DataPaths &paths);

// A file dropped on the clock is a language file when its extension is
// ".str", in any case.
bool isLanguageFileName(const QString &path);

// Sections "all", "main" and "opt"; missing keys and non-numeric heights
// give their defaults.
LanguageTexts readLanguageTexts(const IniFile &file);

// resolveLanguageFile, then read. A file that cannot be read gives every
// default, as an empty file would.
LanguageTexts loadLanguage(QString *langFileName, const DataPaths &paths);

// The dialogs' display scale: logical dots per inch / 96 (1.0 at 96 dpi).
double displayScale(double logicalDpi);
// A font height or column width for the display: value x scale, truncated
// toward zero (-11 at 1.25 gives -13).
int scaleToDisplay(int value, double scale);

} // namespace vp
