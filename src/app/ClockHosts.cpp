// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClockHosts.h"

#include "app/AlarmNotifier.h"
#include "app/ClipboardMenu.h"
#include "app/LauncherMenu.h"
#include "app/MainWindow.h"
#include "dialogs/MessageWindow.h"
#include "dialogs/MoveDialogLauncher.h"
#include "lang/DialogCaptions.h"
#include "timers/TimerEngine.h"
#include "tools/ClipboardHistory.h"
#include "tools/LauncherEntry.h"

#include <QMenu>

#include <utility>

namespace vp {

void ClockHosts::showOptionsDialog()
{
    w_.showOptionsDialog();
}

void ClockHosts::showMessageWindow(const MessageTexts &texts)
{
    // The notifier is told only after the window has the new texts, because noticeFor reads the
    // texts and snooze minutes from the window.
    w_.messageWindow()->showMessage(texts);
    w_.alarmNotifier().messageShown();
}

void ClockHosts::closeMessageWindow()
{
    // Uses the window only if it was already made, so closing never creates a message window;
    // messageWindowShown is false in that case.
    if (Tfrm_msg *msg = w_.messageWindowIfMade())
        msg->closeWindow();
}

bool ClockHosts::messageWindowShown() const
{
    const Tfrm_msg *msg = w_.messageWindowIfMade();
    return msg && msg->isVisible();
}

bool ClockHosts::clockShownNormally() const
{
    return w_.minimiseState() == MinimiseState::Shown;
}

void ClockHosts::minimiseClock()
{
    // Minimises only from Shown; any other minimise state is left as it is.
    if (w_.minimiseState() == MinimiseState::Shown)
        w_.minimiseClock();
}

void ClockHosts::applySkinFile(const QString &path)
{
    w_.session().applySkinFile(path);
}

ClockSettings &ClockHosts::settings()
{
    return w_.session().settings();
}

const ClockSettings &ClockHosts::settings() const
{
    return w_.session().settings();
}

QString ClockHosts::languageText(const QString &key) const
{
    return w_.session().languageText(key);
}

CountdownState ClockHosts::countdownState() const
{
    return w_.session().engine().countdownState();
}

QStringList ClockHosts::countdownList() const
{
    // Read through the const lists: the mutable accessor would make the
    // engine work out its next due second again for a mere look.
    return std::as_const(w_.session().engine()).lists()[TimerKind::Countdown].toStringList();
}

void ClockHosts::startCountdown(const QString &record)
{
    // The window's timers are brought up to date before the countdown starts, pauses or resumes;
    // countdownStop skips this step.
    w_.timersUpToNow();
    w_.session().engine().startCountdown(record);
}

void ClockHosts::countdownPause()
{
    w_.timersUpToNow();
    w_.session().engine().countdownPause();
}

void ClockHosts::countdownResume()
{
    w_.timersUpToNow();
    w_.session().engine().countdownResume();
}

void ClockHosts::countdownStop()
{
    w_.session().engine().countdownStop();
}

void ClockHosts::redrawFace()
{
    w_.redrawFace();
}

bool ClockHosts::clockShown() const
{
    return w_.minimiseState() == MinimiseState::Shown;
}

void ClockHosts::applyStayOnTop(bool onTop)
{
    w_.setStayOnTop(onTop);
}

void ClockHosts::showMoveDialogModal()
{
    w_.moveDialogs().showModal();
}

void ClockHosts::saveAll()
{
    // The result is kept for quitApplication: after a failed save the application keeps running.
    lastSaveOk_ = w_.session().saveAll();
}

void ClockHosts::quitApplication()
{
    if (lastSaveOk_)
        w_.terminateNow();
}

void ClockHosts::clearClipboard()
{
    w_.session().clipboardHistory().clearClipboard();
}

void ClockHosts::showClockFromTray()
{
    w_.trayIcon1_Click();
}

bool ClockHosts::fillLauncherMenu(QMenu *menu)
{
    // An empty list returns false with the menu untouched, instead of the single "none" item the
    // fill functions would add.
    if (w_.session().launcher().isEmpty())
        return false;
    // The clipboard's "none" caption is reused for an empty launcher menu; choosing an entry opens
    // it through the session.
    vp::fillLauncherMenu(menu, w_.session().launcher().entries(), w_.session().launcherIcons(),
                         w_.session().language().langPopupClipNone,
                         [this](const QString &entry) { w_.session().openLauncherEntry(entry); });
    return true;
}

bool ClockHosts::fillClipTextMenu(QMenu *menu)
{
    if (w_.session().clipboardHistory().textMenuEntries().isEmpty())
        return false;
    vp::fillClipTextMenu(menu, w_.session().clipboardHistory(),
                         w_.session().settings().clipRecLength == 1,
                         w_.session().language().langPopupClipNone);
    return true;
}

bool ClockHosts::fillClipBitmapMenu(QMenu *menu)
{
    if (w_.session().clipboardHistory().pictureMenuEntries().isEmpty())
        return false;
    // clipRecSize is the side of each square thumbnail in pixels.
    fillClipPictureMenu(menu, w_.session().clipboardHistory(), w_.session().settings().clipRecSize,
                        w_.session().language().langPopupClipNone);
    return true;
}

ScreenLayout ClockHosts::screenLayout() const
{
    return w_.session().environment().screens.layout();
}

QRect ClockHosts::clockGeometry() const
{
    // The frame geometry, window frame included, is reported; moveClockTo's move() also places the
    // window by its frame's top left.
    return w_.frameGeometry();
}

void ClockHosts::moveClockTo(const QPoint &topLeft)
{
    w_.move(topLeft);
}

QString ClockHosts::moveCaption()
{
    // The captions are loaded again on every call from the language file named in settings; the
    // first "move_caption" entry wins, and "Move" is used when there is none.
    const QList<Caption> captions = loadCaptions(&w_.session().settings().langFileName,
                                                 w_.session().paths(), CaptionDialog::Move);
    for (const Caption &c : captions) {
        if (c.key == QLatin1String("move_caption"))
            return c.text;
    }
    return QStringLiteral("Move");
}

QString ClockHosts::dialogFontName() const
{
    return w_.session().language().langFontName1;
}

int ClockHosts::dialogFontHeight() const
{
    return w_.session().language().langFontHeight1;
}

} // namespace vp
