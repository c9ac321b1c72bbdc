// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock's command line, parsed without needing an application object so
// that it can be read before the platform is chosen.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace vp {

struct CommandLine {
    QString dataDir;               // --data-dir DIR; empty: the default folder
    std::optional<QDateTime> at;   // --at "YYYY-MM-DD HH:MM:SS"
    std::optional<bool> autostart; // --autostart on|off: set or clear start at log-in, then end
    bool help = false;
    bool version = false;
    QString error; // one line; set when the arguments are bad

    static CommandLine parse(const QStringList &arguments); // arguments[0] is the program
    static QString usage();
};

// Exit code for bad arguments.
constexpr int kBadArgumentsExit = 2;

} // namespace vp
