// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClockOptionsHost.h"

#include "app/MainWindow.h"
#include "dialogs/MessageWindow.h"
#include "platform/ScreenMetrics.h"
#include "platform/ShellService.h"
#include "platform/SystemClock.h"
#include "timers/TimerEngine.h"

#include <utility>

namespace vp {

namespace {

// Hours are widened to qint64 before the multiply, so a large hour count cannot overflow int.
// Example: 1 h 2 min 3 s gives (3600 + 120 + 3) * 1000 = 3 723 000 ms.
qint64 toMs(const Duration3 &d)
{
    return (qint64(d.hours) * 3600 + d.minutes * 60 + d.seconds) * 1000;
}

// Read from the clock itself, not from the clock's last tick: a face that
// changes once a minute ticks once a minute, and the labels count seconds.
ClockTime runTimesNow(Tfrm_main &w)
{
    // This is a copy of the session's time, so updating its run times leaves the session's own
    // time untouched.
    ClockTime t = w.session().clockTime();
    updateRunTimes(t, w.session().environment().clock.millisecondsSinceBoot());
    return t;
}

} // namespace

ClockSettings &ClockOptionsHost::settings()
{
    return w_.session().settings();
}

const LanguageTexts &ClockOptionsHost::language() const
{
    return w_.session().language();
}

const DataPaths &ClockOptionsHost::paths() const
{
    return w_.session().paths();
}

qint64 ClockOptionsHost::runTimeMs() const
{
    // Each call reads the clock afresh. A run time and an uptime from two separate calls can
    // therefore come from slightly different instants.
    return toMs(runTimesNow(w_).runTime);
}

qint64 ClockOptionsHost::uptimeMs() const
{
    return toMs(runTimesNow(w_).uptime);
}

double ClockOptionsHost::logicalDpi() const
{
    return w_.session().environment().screens.layout().logicalDpi;
}

QStringList ClockOptionsHost::timerLines(TimerKind kind) const
{
    // Through the const lists: a look must not make the engine forget when
    // its next line is due.
    return std::as_const(w_.session().engine()).lists()[kind].toStringList();
}

void ClockOptionsHost::replaceTimerLines(TimerKind kind, const QStringList &lines)
{
    // Replaces the whole list of this kind through the engine's non-const access, which timerLines
    // deliberately avoids.
    w_.session().engine().lines(kind) = lines;
}

TimerEngineActions &ClockOptionsHost::timerActions()
{
    // Made once, on the first call, around the session's engine. Every later call returns the same
    // object, so whatever it holds carries over between timerTester and timerNotices.
    if (!timerActions_)
        timerActions_ = std::make_unique<TimerEngineActions>(w_.session().engine());
    return *timerActions_;
}

TimerTester &ClockOptionsHost::timerTester()
{
    // The same TimerEngineActions object serves as the tester and as the notices (see
    // timerNotices), so it must implement both interfaces.
    return timerActions();
}

TimerNotices &ClockOptionsHost::timerNotices()
{
    return timerActions();
}

SkinFileLoad ClockOptionsHost::loadSkinFile(const QString &path)
{
    // A skin the reader refuses (false) and one whose load throws end the same way. The answer is
    // then SetAside if the file is set aside and Refused otherwise; the exception itself is
    // swallowed.
    ClockSession &session = w_.session();
    try {
        if (session.loadSkinOnTrial(path))
            return SkinFileLoad::Loaded;
    } catch (...) {
    }
    return session.isSkinSetAside(path) ? SkinFileLoad::SetAside : SkinFileLoad::Refused;
}

void ClockOptionsHost::buildDefaultSkin()
{
    w_.session().face().buildDefault();
}

void ClockOptionsHost::loadLanguage()
{
    w_.session().applyLanguage();
}

bool ClockOptionsHost::saveAll()
{
    return w_.session().saveAll();
}

QString ClockOptionsHost::columnWidthsFile() const
{
    // The column widths live in the data folder under the fixed name kColumnWidthsFileName.
    return paths().filePath(QString::fromLatin1(kColumnWidthsFileName));
}

bool ClockOptionsHost::writeColumnWidths(const QList<ColumnWidth> &widths)
{
    QString error;
    // On failure the window shows the error text and false goes back to the dialog.
    if (vp::writeColumnWidths(columnWidthsFile(), widths, &error))
        return true;
    w_.showError(error);
    return false;
}

void ClockOptionsHost::discardColumnWidths()
{
    QString error;
    // A failed discard is shown to the user but not reported back to the caller.
    if (!vp::discardColumnWidths(columnWidthsFile(), &error))
        w_.showError(error);
}

void ClockOptionsHost::resizeToSkin()
{
    w_.fitToSkin();
}

void ClockOptionsHost::applySkinShape()
{
    w_.rebuildWindowShape();
}

void ClockOptionsHost::adjustColours()
{
    // Colours are recomputed from the settings as they stand at this call, including changes the
    // dialog has already made.
    w_.session().face().adjustColours(settings());
}

void ClockOptionsHost::stopCurrentAction()
{
    w_.session().engine().stopCurrentAction();
}

void ClockOptionsHost::applyMainTransparency()
{
    w_.followWindowSettings();
}

void ClockOptionsHost::rebuildLauncherIcons()
{
    w_.session().rebuildLauncherIcons();
}

void ClockOptionsHost::redrawFace()
{
    w_.showNewFace();
}

void ClockOptionsHost::showInfoMessage(const MessageTexts &texts)
{
    // The engine's flag and the message window are kept in step: the flag is set here and cleared
    // in closeInfoMessage.
    w_.session().engine().setInfoShown(true);
    Tfrm_msg *msg = w_.messageWindow();
    msg->showMessage(texts);
    msg->raise();
}

bool ClockOptionsHost::infoShown() const
{
    return w_.session().engine().infoShown();
}

void ClockOptionsHost::closeInfoMessage()
{
    w_.session().engine().setInfoShown(false);
    // Only a message window that already exists is closed, so closing never creates one.
    if (Tfrm_msg *msg = w_.messageWindowIfMade())
        msg->closeWindow();
}

bool ClockOptionsHost::openDocument(const QString &path)
{
    return w_.session().environment().shell.openDocument(path);
}

void ClockOptionsHost::showOpenNotice(const QString &target)
{
    w_.session().engine().showOpenNotice(target);
}

// ---------------------------------------------------------------- launcher, clipboard, other
// settings

LauncherList &ClockOptionsHost::launcher()
{
    return w_.session().launcher();
}

ClipboardHistory &ClockOptionsHost::clipboardHistory()
{
    return w_.session().clipboardHistory();
}

FileIconSource &ClockOptionsHost::fileIcons()
{
    return w_.session().environment().fileIcons;
}

const ShellService &ClockOptionsHost::shell() const
{
    return w_.session().environment().shell;
}

QString ClockOptionsHost::nextDueText(TimerKind kind, const QString &line) const
{
    return w_.session().nextDueText(kind, line);
}

const SystemClock &ClockOptionsHost::systemClock() const
{
    return w_.session().environment().clock;
}

// The three text keys, the caption key and the icon are handed on to the engine unchanged.
void ClockOptionsHost::showNotice(const QString &key1, const QString &key2, const QString &key3,
                                  const QString &captionKey, int icon)
{
    w_.session().engine().showNotice(key1, key2, key3, captionKey, icon);
}

} // namespace vp
