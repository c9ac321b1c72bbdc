// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting the clock at log-in: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/vantoro-pendl.desktop, that runs this very
// executable again, with the data folder it was given when there was one.
#include <QByteArray>
#include <QString>

namespace vp {

// Where the entry lives.
QString autostartEntryPath();

// The entry's text. `dataDir` empty: the clock's default data folder.
QByteArray autostartEntryText(const QString &executable, const QString &dataDir);

// One argument of an Exec line, quoted and escaped so that a launcher hands
// the program exactly this text, whatever characters it holds.
QString quoteExecArgument(const QString &argument);

// Writes (atomically) or removes the entry; false with `error` set on failure.
// Removing an entry that is not there succeeds.
bool writeAutostartEntry(const QString &executable, const QString &dataDir, QString *error);
bool removeAutostartEntry(QString *error);

} // namespace vp
