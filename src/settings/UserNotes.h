// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Things the user has to hear about that no window asked for: a kept file
// too large to read, one whose undecodable original was put aside, what a
// save at the end of the last run could not write. Each text is told once a
// run: on standard error at once, and to the program's sink (a window) as
// soon as there is one.
#include <QString>
#include <QStringList>

#include <functional>

namespace vp {

void tellUserOnce(const QString &text);

// Where notes go from now on; the notes told before are handed over at once,
// together. An empty sink keeps them queued again.
void setUserNoteSink(std::function<void(const QStringList &)> sink);

// A save that failed while the clock was ending on a signal or with the
// session, when no one can answer a box: the text goes to standard error
// and, where it can be written, to a note in the data folder that the next
// start tells and removes.
void leaveNoteForNextStart(const QString &dataDir, const QString &text);
void tellNoteFromLastRun(const QString &dataDir);

} // namespace vp
