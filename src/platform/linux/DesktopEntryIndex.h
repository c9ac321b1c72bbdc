// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which icon the desktop's application entries (".desktop" files) give each
// installed program, so that a launcher entry naming a program shows the
// icon the desktop's own menus show for it.
#include <QHash>
#include <QString>
#include <QStringList>

namespace vp {

class DesktopEntryIndex {
public:
    // Reads the ".desktop" files in `folders` (not their subfolders' order:
    // the first folder that names a program wins, as in the XDG lookup).
    explicit DesktopEntryIndex(const QStringList &folders);

    // The "Icon" value of the entry whose "TryExec" or "Exec" program is
    // `program` (compared as canonical paths); empty when none names it.
    QString iconNameFor(const QString &program) const;

    // The program an "Exec" value starts: its first word, quotes removed,
    // past a leading "env" and its VAR=value words.
    static QString programOfExec(const QString &exec);

private:
    void readEntry(const QString &path);
    static QString resolve(const QString &program);

    QHash<QString, QString> iconByProgram_;
};

} // namespace vp
