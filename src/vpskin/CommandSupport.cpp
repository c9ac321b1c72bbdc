// SPDX-License-Identifier: GPL-3.0-or-later
#include "vpskin/CommandSupport.h"

#include "settings/DataPaths.h"
#include "settings/SettingsFile.h"
#include "skin/DefaultSkin.h"
#include "skin/Skin.h"
#include "skin/SkinFileReader.h"
#include "vpskin/Subcommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <iterator>

namespace vp::tool {

namespace {

// Indexed by button number, so this order fixes both the names skinButtonName prints and the
// numbers parseSkinButton accepts: "move" is 0, "exit" is 8.
const char *const kButtonNames[] = {"move", "launcher", "minimise", "startpause", "stop",
                                    "top",  "lock",     "option",   "exit"};

// Set only while a CapturedToolOutput exists; null means the process's real streams are used.
QTextStream *capturedOut = nullptr;
QTextStream *capturedErr = nullptr;

} // namespace

QTextStream &toolOut()
{
    // Created on first use and kept for the process; returned only when no capture is active.
    static QTextStream s(stdout);
    return capturedOut ? *capturedOut : s;
}

QTextStream &toolErr()
{
    static QTextStream s(stderr);
    return capturedErr ? *capturedErr : s;
}

// Only one capture is tracked: constructing points both streams at this object, and destroying
// resets them to null.
CapturedToolOutput::CapturedToolOutput()
{
    capturedOut = &outStream_;
    capturedErr = &errStream_;
}

CapturedToolOutput::~CapturedToolOutput()
{
    capturedOut = nullptr;
    capturedErr = nullptr;
}

QString CapturedToolOutput::out() const
{
    // The stream buffers what is written to it; flushing moves that text into out_ before it is
    // returned, hence the const_cast in a const getter.
    const_cast<QTextStream &>(outStream_).flush();
    return out_;
}

QString CapturedToolOutput::err() const
{
    const_cast<QTextStream &>(errStream_).flush();
    return err_;
}

QString ArgScanner::valueOf(const QString &name)
{
    if (atEnd())
        throw UsageError(QStringLiteral("%1 needs a value").arg(name));
    return next();
}

int parseInt(const QString &text, const QString &what)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 42 " gives 42; "4x" is a usage error that names `what`.
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("%1: not a whole number: %2").arg(what, text));
    return v;
}

const char *skinButtonName(int button)
{
    return button >= 0 && button < int(std::size(kButtonNames)) ? kButtonNames[button] : "";
}

int parseSkinButton(const QString &text, const QString &what)
{
    const QString t = text.trimmed().toLower();
    for (int i = 0; i < int(std::size(kButtonNames)); ++i)
        if (t == QLatin1String(kButtonNames[i]) || t == QString::number(i))
            return i;
    throw UsageError(QStringLiteral("%1: unknown button \"%2\" (0-8 or move, launcher, "
                                    "minimise, startpause, stop, top, lock, option, exit)")
                         .arg(what, text));
}

void loadSkinArgument(const QString &path, Skin &skin)
{
    if (path.isEmpty()) {
        buildDefaultSkin(skin);
        return;
    }
    // Checked before parsing, so a folder or a missing path gets its own message.
    if (!QFileInfo(path).isFile())
        throw UsageError(QStringLiteral("no skin file %1").arg(path));
    // The clock would quietly fall back to its built-in skin; a tool says why.
    const SkinLoadResult result = loadSkinFile(skin, path);
    // result.problem carries the reader's reason into the one-line error.
    if (result.status != SkinLoadStatus::Loaded)
        throw UsageError(QStringLiteral("%1 is refused: %2").arg(path, result.problem));
}

ClockSettings loadRenderSettings(const QString &dataDir)
{
    // An empty folder means the default one, derived from the application's own directory.
    QString dir = dataDir;
    if (dir.isEmpty()) // the clock's own rule
        dir = DataPaths::defaultDataDir(QCoreApplication::applicationDirPath());
    // A missing or unreadable settings file gives the defaults, as in the clock.
    return SettingsFile(QDir(dir).filePath(QString::fromLatin1(kSettingsFileName)))
        .load(ScreenLayout{});
}

} // namespace vp::tool
