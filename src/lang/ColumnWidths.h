// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Column widths of the options dialog's four timer lists: the language
// file's section "ctrls" gives them (scaled defaults when it does not), and
// the widths the user dragged are kept in "s001List.dat" when `listColumn`
// is on, for as long as the language stays the same.
#include <QList>
#include <QString>

namespace vp {

class IniFile;

inline constexpr char kColumnWidthsFileName[] = "s001List.dat";

struct ColumnWidthKey {
    const char *list; // objectName of the list: tmr_list, tmp_list, tms_list, tmc_list
    int column;
    int defaultWidth; // at 96 dpi
};

// All 32 columns, lists in the order Standard, Periodical, Schedule, Countdown.
const QList<ColumnWidthKey> &columnWidthKeys();
// "tmr_list", 6 -> "tmr_listW6"; the caption key uses "C" instead of "W".
QString columnWidthKey(const QString &list, int column);
QString columnCaptionKey(const QString &list, int column);

struct ColumnWidth {
    QString key;
    int width;
};

// Step 1: the language file's width, default the table's value scaled.
// Step 2: with `listColumn` 1 and the widths file present, that file's value
// overrides it. The result follows columnWidthKeys().
QList<ColumnWidth> readColumnWidths(const IniFile &languageFile, double scale, int listColumn,
                                    const QString &widthsFilePath);
// Writes the given widths to section "ctrls" of the widths file, keeping
// anything else that is in it.
bool writeColumnWidths(const QString &widthsFilePath, const QList<ColumnWidth> &widths,
                       QString *error = nullptr);
bool discardColumnWidths(const QString &widthsFilePath, QString *error = nullptr);

} // namespace vp
