// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces shared by vp-skin's subcommands: argument scanning, the skin to work
// on and the settings a rendering uses.
#include "settings/ClockSettings.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace vp {
struct Skin;
}

namespace vp::tool {

// Walks an argument list: options with a value, and plain arguments.
class ArgScanner {
public:
    explicit ArgScanner(const QStringList &args) : m_args(args) {}
    bool atEnd() const { return m_pos >= m_args.size(); }
    QString next() { return m_args.at(m_pos++); }
    // The value after option `name`; a missing value is a usage error.
    QString valueOf(const QString &name);

private:
    QStringList m_args;
    int m_pos = 0;
};

// Fills `skin` from a skin file, or with the built-in skin when `path` is
// empty. Throws UsageError/CommandError with a one-line reason.
void loadSkinArgument(const QString &path, Skin &skin);

// The settings a rendering uses: those stored in the data folder when they
// can be read, else the defaults.
ClockSettings loadRenderSettings(const QString &dataDir);

int parseInt(const QString &text, const QString &what);

// The skin buttons' names on the command line, in button order (0-8).
const char *skinButtonName(int button);
// A button by name or number; a usage error naming `what` otherwise.
int parseSkinButton(const QString &text, const QString &what);

// Where the commands write: the process's standard output and error, or the
// strings of a CapturedToolOutput while one exists.
QTextStream &toolOut();
QTextStream &toolErr();

// Collects what the commands write, for running them inside another program.
class CapturedToolOutput {
public:
    CapturedToolOutput();
    ~CapturedToolOutput();
    CapturedToolOutput(const CapturedToolOutput &) = delete;
    CapturedToolOutput &operator=(const CapturedToolOutput &) = delete;
    QString out() const;
    QString err() const;

private:
    QString out_;
    QString err_;
    QTextStream outStream_{&out_};
    QTextStream errStream_{&err_};
};

} // namespace vp::tool
