// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AutostartEntry.h"

#include "settings/DataPaths.h"
#include "settings/SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace vp {

QString autostartEntryPath()
{
    // configHome() follows XDG_CONFIG_HOME when it is absolute, else ~/.config.
    return DataPaths::configHome() + QStringLiteral("/autostart/vantoro-pendl.desktop");
}

// Two passes whose order matters: the backslashes added by the first are doubled by the second.
// Example: a"b%c becomes a\"b%c, then a\\"b%%c, and the result is "a\\"b%%c" with the outer
// quotes.
QString quoteExecArgument(const QString &argument)
{
    // Inside double quotes the Exec rules want ", `, $ and \ escaped by a
    // backslash; the value as a whole is then a desktop-entry string, whose
    // own escapes double every backslash again. %% keeps a % from being read
    // as a field code.
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    QString value;
    // The second pass applies desktop-entry string escapes, so a newline or tab in a path cannot
    // break the entry onto a new line.
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case '\\':
            value += QStringLiteral("\\\\");
            break;
        case '\n':
            value += QStringLiteral("\\n");
            break;
        case '\t':
            value += QStringLiteral("\\t");
            break;
        case '\r':
            value += QStringLiteral("\\r");
            break;
        case '%':
            value += QStringLiteral("%%");
            break;
        default:
            value += c;
        }
    }
    return u'"' + value + u'"';
}

QByteArray autostartEntryText(const QString &executable, const QString &dataDir)
{
    QString exec = quoteExecArgument(executable);
    // An empty data folder adds no flag, so the clock started at log-in falls back to its default
    // folder.
    if (!dataDir.isEmpty())
        exec += QStringLiteral(" --data-dir ") + quoteExecArgument(dataDir);
    // Exec carries the quoted executable and, when given, the --data-dir argument; the other keys
    // are fixed.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Vantoro-Pendl\n"
                                        "Comment=Skinnable desktop clock with alarm timers\n"
                                        "Exec=%1\n"
                                        "Icon=vantoro-pendl\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(exec);
    return text.toUtf8();
}

bool writeAutostartEntry(const QString &executable, const QString &dataDir, QString *error)
{
    const QString path = autostartEntryPath();
    // mkpath also succeeds when the autostart folder already exists.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(QFileInfo(path).path());
        return false;
    }
    // The entry's text is built first, then written to the final path in one step.
    return writeFileAtomically(path, autostartEntryText(executable, dataDir), error);
}

bool removeAutostartEntry(QString *error)
{
    // An entry that is not there counts as removed, so turning autostart off twice succeeds.
    return removeFile(autostartEntryPath(), error);
}

} // namespace vp
