// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/FileChooserModel.h"

#include <QDir>
#include <QRegularExpression>
#include <QStorageInfo>

namespace vp {

namespace {

// The match is exact apart from case: "*.EXE" counts, but "prog*.exe" does not.
bool namesPrograms(const QStringList &patterns)
{
    for (const QString &p : patterns)
        if (p.compare(QLatin1String("*.exe"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Both forms match every name without a regex, including names that have no dot.
bool matchesEverything(const QString &pattern)
{
    return pattern == QLatin1String("*") || pattern == QLatin1String("*.*");
}

} // namespace

QList<FileFilterItem> parseFileFilter(const QString &filter)
{
    QList<FileFilterItem> items;
    const QStringList parts = filter.split(u'|');
    // Parts alternate between a description and its pattern list. Example:
    // "Sounds|*.wav;*.mp3|All|*.*" gives two items, and "Programs|*.exe" gives Programs followed
    // by "Executable files".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        FileFilterItem item;
        item.description = parts[i].trimmed();
        if (i + 1 < parts.size())
            for (const QString &p : parts[i + 1].split(u';', Qt::SkipEmptyParts))
                item.patterns << p.trimmed();
        if (item.patterns.isEmpty())
            item.patterns << QStringLiteral("*.*");
        // "A|*.a|" splits into "A", "*.a" and "", and the last, empty piece is dropped. An empty
        // whole text still gives one "*.*" item, because `items` is empty then.
        if (item.description.isEmpty() && i + 1 >= parts.size() && !items.isEmpty())
            continue; // a trailing "|"
        const bool programs = namesPrograms(item.patterns);
        items << item;
        if (programs)
            items << FileFilterItem{
                QStringLiteral("Executable files"), {QStringLiteral("*")}, true};
    }
    return items;
}

bool fileMatchesFilter(const QFileInfo &file, const FileFilterItem &filter)
{
    if (!file.isFile())
        return false;
    // An executables item ignores its patterns and asks only about the execute permission.
    if (filter.executables)
        return file.isExecutable();
    const QString name = file.fileName();
    for (const QString &p : filter.patterns) {
        if (matchesEverything(p))
            return true;
        // fromWildcard anchors the pattern to the whole name, so "*.wav" does not match
        // "a.wav.bak".
        const QRegularExpression re = QRegularExpression::fromWildcard(p, Qt::CaseInsensitive);
        if (re.match(name).hasMatch())
            return true;
    }
    return false;
}

QStringList fileChooserRoots(const QString &home, const QStringList &mountedVolumes,
                             const QStringList &extraPlaces)
{
    // "/" is always first. cleanPath of an empty string is empty, so an empty home is skipped, and
    // a volume mounted at "/" drops as a repeat.
    QStringList roots{QStringLiteral("/")};
    auto add = [&](const QString &path) {
        const QString clean = QDir::cleanPath(path);
        if (!clean.isEmpty() && !roots.contains(clean))
            roots << clean;
    };
    add(home);
    for (const QString &v : mountedVolumes)
        add(v);
    for (const QString &p : extraPlaces)
        add(p);
    return roots;
}

QStringList fileChooserRoots(const QStringList &extraPlaces)
{
    QStringList volumes;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            volumes << v.rootPath();
    return fileChooserRoots(QDir::homePath(), volumes, extraPlaces);
}

QString rootHolding(const QStringList &roots, const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    QString best = QStringLiteral("/");
    for (const QString &r : roots) {
        // The separator test keeps "/home/a" from holding "/home/ab". "/" already ends in '/', so
        // it holds every absolute path. The longest holding root wins, and on a tie the earlier
        // one stays. Example: roots "/", "/home/u" and folder "/home/u/Music/" give "/home/u".
        const bool holds = clean == r || clean.startsWith(r.endsWith(u'/') ? r : r + u'/');
        if (holds && r.size() > best.size())
            best = r;
    }
    return best;
}

} // namespace vp
