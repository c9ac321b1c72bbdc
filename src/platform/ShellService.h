// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening documents, folders, addresses and programs, and running the command
// processor: everything the timer actions and the launcher hand to the desktop.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

namespace vp {

// A program and its argument list, run directly (never through a shell).
struct ProgramCall {
    QString program;
    QStringList arguments;
    bool operator==(const ProgramCall &) const = default;
};

// The command processor invocation for a command text: a text that begins with
// "-c " or "/c " runs the rest, any other text runs as it is, both through
// "/bin/sh -c". The text is the command; running it is the whole point.
ProgramCall commandProcessorCall(const QString &text);

// True for a name whose extension begins with ".exe" (any case) and for an
// existing regular file the user may execute; never for an address with a URL
// scheme ("http://host/setup.exe" is opened, not started).
bool isProgramPath(const QString &path);

// The folder part of a path: everything up to and including its last "/"
// (or "\", for lists made on Windows); empty when there is none.
QString folderPartOf(const QString &path);

// What the desktop's handler is asked to open for a target: texts that carry a
// URL scheme ("http:", "mailto:", "file:", ...) as they are, anything else as a
// local file, made absolute.
QUrl urlForTarget(const QString &target);

class ShellService {
public:
    virtual ~ShellService() = default;

    // Opens a document, folder or address with the desktop's handler.
    virtual bool openDocument(const QString &target) = 0;
    // Starts a program directly, without arguments, in `workingFolder` (empty
    // or missing: the current folder).
    virtual bool startProgram(const QString &program, const QString &workingFolder) = 0;
    // Runs the command processor with a command text (see commandProcessorCall).
    virtual bool runCommand(const QString &text) = 0;
    // Opens the mail composer for "mailto:" + `address`.
    virtual bool openMail(const QString &address) = 0;
    virtual bool isProgram(const QString &path) const { return isProgramPath(path); }

    // The desktop's "open": programs are started in `workingFolder`,
    // everything else goes to the desktop's handler. Returns whether the
    // request could be made; callers that are told to ignore it may.
    bool open(const QString &target, const QString &workingFolder);
};

} // namespace vp
