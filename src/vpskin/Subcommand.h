// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vp-skin's subcommands. Each lives in its own file and is listed in the
// table in main.cpp. A command reports bad arguments by throwing UsageError
// (one line on stderr, exit status 2).
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vp::tool {

struct UsageError : std::runtime_error {
    explicit UsageError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A failure while doing the work (unwritable output, unreadable skin): exit 1.
struct CommandError : std::runtime_error {
    explicit CommandError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

struct Subcommand {
    const char *name;
    const char *usage;                   // arguments after the name
    int (*run)(const QStringList &args); // args after the subcommand name
};

int runRender(const QStringList &args);
int runImages(const QStringList &args);
int runButtons(const QStringList &args);

} // namespace vp::tool
