// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Captions of the options, move and file-open dialogs. They are not kept in
// LanguageTexts: each dialog reads them from section "ctrls" of the language
// file every time it is shown, so a new language reaches it at its next
// opening. The key of a caption is the objectName of its control.
#include <QList>
#include <QString>

namespace vp {

class DataPaths;
class IniFile;

enum class CaptionDialog { Options, Move, Open };

struct CaptionKey {
    const char *key;
    const char *defaultText; // what a file without the key gives
};

// The dialog's caption keys in the order they are applied.
const QList<CaptionKey> &captionKeys(CaptionDialog dialog);

struct Caption {
    QString key;
    QString text;
};

// A key present with an empty value gives an empty caption; a missing key
// its default ("option" and " " on the options dialog, "Move", "Open", "OK",
// "Cancel" and empty check boxes on the others).
QList<Caption> readCaptions(const IniFile &languageFile, CaptionDialog dialog);
// Resolves `langFileName` first (it may change to the fallback file); a file
// set aside gives the fallback's captions, as it gives the clock its texts.
QList<Caption> loadCaptions(QString *langFileName, const DataPaths &paths, CaptionDialog dialog);

} // namespace vp
