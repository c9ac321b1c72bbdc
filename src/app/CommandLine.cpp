// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCommandLineParser>

namespace vp {

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine cl;
    QCommandLineParser parser;
    // In this mode a single-dash word such as -data-dir or -help is read as that long option, not
    // as a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep settings and lists in DIR."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption at(QStringLiteral("at"),
                                QStringLiteral("Start the clock at this local time."),
                                QStringLiteral("YYYY-MM-DD HH:MM:SS"));
    const QCommandLineOption autostart(QStringLiteral("autostart"),
                                       QStringLiteral("Start the clock at log-in, or stop that."),
                                       QStringLiteral("on|off"));
    // Given both names, so -h and --help both set it.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version."));
    parser.addOptions({dataDir, at, autostart, help, version});

    // parse() neither prints nor exits, unlike process(), so every failure comes back to the
    // caller as one line in error.
    if (!parser.parse(arguments)) {
        cl.error = parser.errorText();
        return cl;
    }
    // Any positional argument is refused; only the first is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        cl.error =
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
        return cl;
    }
    // Help and version are only recorded here; acting on them is up to the caller, and they don't
    // stop the checks below.
    cl.help = parser.isSet(help);
    cl.version = parser.isSet(version);
    if (parser.isSet(dataDir)) {
        // values() lists every occurrence, so a second --data-dir is refused instead of one
        // silently winning.
        if (parser.values(dataDir).size() > 1) {
            cl.error = QStringLiteral("--data-dir given more than once");
            return cl;
        }
        cl.dataDir = parser.value(dataDir);
        // An empty folder is refused because an empty dataDir means the default folder.
        if (cl.dataDir.isEmpty()) {
            cl.error = QStringLiteral("--data-dir needs a folder");
            return cl;
        }
    }
    if (parser.isSet(at)) {
        const QString text = parser.value(at).trimmed();
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        // The parsed time is local; an invalid result means either badly written text or a
        // wall-clock time that does not exist here.
        const QDateTime t = QDateTime::fromString(text, format);
        if (!t.isValid()) {
            // Well written but not a local time: the clocks skip it when
            // daylight saving begins.
            const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
            const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
            // The two causes are told apart by shape: exactly 19 characters, a space at index 10,
            // and the date and time parts valid on their own mean the text was well written.
            if (text.size() == 19 && text[10] == u' ' && day.isValid() && time.isValid()) {
                cl.error = QStringLiteral("--at %1: no such local time here (the clocks skip it "
                                          "when daylight saving begins)")
                               .arg(text);
            } else {
                cl.error = QStringLiteral("--at wants \"YYYY-MM-DD HH:MM:SS\", not '%1'").arg(text);
            }
            return cl;
        }
        cl.at = t;
    }
    if (parser.isSet(autostart)) {
        if (parser.values(autostart).size() > 1) {
            cl.error = QStringLiteral("--autostart given more than once");
            return cl;
        }
        // Trimmed and lowercased first, so " ON " counts as on; the message quotes the value as it
        // was given.
        const QString value = parser.value(autostart).trimmed().toLower();
        if (value != QLatin1String("on") && value != QLatin1String("off")) {
            cl.error = QStringLiteral("--autostart wants \"on\" or \"off\", not '%1'")
                           .arg(parser.value(autostart));
            return cl;
        }
        // Left empty when the option is absent, so off (false) stays distinct from not given.
        cl.autostart = value == QLatin1String("on");
    }
    return cl;
}

// Written by hand, not built by the parser, so it has to be kept in step with the options declared
// in parse.
QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: vantoro-pendl [--data-dir DIR] [--at \"YYYY-MM-DD HH:MM:SS\"] "
        "[--autostart on|off] [--help] [--version]\n"
        "A skinnable desktop clock.\n"
        "\n"
        "  --data-dir DIR   keep settings, timer lists and history in DIR\n"
        "  --at TIME        start the clock at this local time (it then runs on)\n"
        "  --autostart on   start the clock at log-in (with this --data-dir), then end\n"
        "  --autostart off  no longer start the clock at log-in, then end\n"
        "  --help           show this help\n"
        "  --version        show the version\n");
}

} // namespace vp
