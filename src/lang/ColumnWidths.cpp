// SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/ColumnWidths.h"

#include "lang/LanguageFile.h"
#include "settings/IniFile.h"
#include "settings/SafeFile.h"

#include <QFileInfo>

namespace vp {

namespace {

// The section that holds both the language file's widths and the saved widths.
const QString kCtrls = QStringLiteral("ctrls");

void addList(QList<ColumnWidthKey> &keys, const char *list, std::initializer_list<int> widths)
{
    // Columns are numbered from 0 in the order the widths are given.
    int column = 0;
    for (int w : widths)
        keys.append(ColumnWidthKey{list, column++, w});
}

} // namespace

const QList<ColumnWidthKey> &columnWidthKeys()
{
    // Built once: 8, 9, 9 and 6 columns make 32 entries. The defaults are given at 96 dpi and
    // scaled when read.
    static const QList<ColumnWidthKey> keys = [] {
        QList<ColumnWidthKey> k;
        addList(k, "tmr_list", {52, 52, 52, 52, 52, 52, 80, 80});
        addList(k, "tmp_list", {52, 52, 52, 52, 52, 52, 44, 80, 80});
        addList(k, "tms_list", {52, 52, 52, 52, 52, 52, 52, 80, 80});
        addList(k, "tmc_list", {52, 52, 52, 52, 80, 80});
        return k;
    }();
    return keys;
}

QString columnWidthKey(const QString &list, int column)
{
    return list + u'W' + QString::number(column);
}

QString columnCaptionKey(const QString &list, int column)
{
    return list + u'C' + QString::number(column);
}

QList<ColumnWidth> readColumnWidths(const IniFile &languageFile, double scale, int listColumn,
                                    const QString &widthsFilePath)
{
    IniFile saved;
    // Saved widths apply only when listColumn is exactly 1 and the file exists.
    const bool useSaved = listColumn == 1 && QFileInfo(widthsFilePath).isFile();
    if (useSaved)
        saved.load(widthsFilePath);
    QList<ColumnWidth> widths;
    for (const ColumnWidthKey &c : columnWidthKeys()) {
        const QString key = columnWidthKey(QString::fromLatin1(c.list), c.column);
        // Example: with no language entry and scale 1.5, tmr_listW6 starts at scaleToDisplay(80,
        // 1.5); a saved value then replaces it.
        int w = languageFile.readInteger(kCtrls, key, scaleToDisplay(c.defaultWidth, scale));
        if (useSaved)
            w = saved.readInteger(kCtrls, key, w);
        widths.append(ColumnWidth{key, w});
    }
    return widths;
}

bool writeColumnWidths(const QString &widthsFilePath, const QList<ColumnWidth> &widths,
                       QString *error)
{
    IniFile file;
    // Loaded first so keys other than these widths survive the save; setPath fixes the target even
    // when nothing was loaded.
    file.load(widthsFilePath);
    file.setPath(widthsFilePath);
    for (const ColumnWidth &w : widths)
        file.writeInteger(kCtrls, w.key, w.width);
    return file.save(error);
}

bool discardColumnWidths(const QString &widthsFilePath, QString *error)
{
    return removeFile(widthsFilePath, error);
}

} // namespace vp
