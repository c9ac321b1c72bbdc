#include "app/ClockHosts.h"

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

namespace vp {

void ClockHosts::showMessageWindow(const MessageTexts &texts)
{
    if (w_.messageWindow())
        w_.messageWindow()->showMessage(texts);
}

void ClockHosts::closeMessageWindow()
{
    if (w_.messageWindow())
        w_.messageWindow()->closeWindow();
}

bool ClockHosts::clockShownNormally() const
{
    return w_.minimiseState() == MinimiseState::Shown;
}

void ClockHosts::minimiseClock()
{
    if (w_.minimiseState() == MinimiseState::Shown)
        w_.minimiseClock();
}

void ClockHosts::applySkinFile(const QString &path)
{
    w_.settings().skinFileMain = path;
    w_.installSkin(path);
}

ClockSettings &ClockHosts::settings()
{
    return w_.settings();
}

const ClockSettings &ClockHosts::settings() const
{
    return w_.settings();
}

QString ClockHosts::languageText(const QString &key) const
{
    const QString *text = w_.language().textByKey(key);
    return text ? *text : QString();
}

CountdownState ClockHosts::countdownState() const
{
    return w_.countdownState();
}

QStringList ClockHosts::countdownList() const
{
    return w_.engine().lines(TimerKind::Countdown);
}

void ClockHosts::setCurrentCountdown(const QString &record)
{
    w_.engine().setCurrentCountdown(record);
}

void ClockHosts::countdownStarted(int remainingSeconds)
{
    w_.engine().countdownStarted(remainingSeconds);
    w_.redrawFace();
}

void ClockHosts::countdownPause()
{
    w_.engine().countdownPause();
}

void ClockHosts::countdownResume()
{
    w_.engine().countdownResume();
}

void ClockHosts::countdownStop()
{
    w_.engine().countdownStop();
}

void ClockHosts::showCountdownNotInUseNotice()
{
    w_.engine().showCountdownNotInUse();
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
    lastSaveOk_ = w_.saveAll();
}

void ClockHosts::quitApplication()
{
    if (lastSaveOk_)
        w_.terminateNow();
}

void ClockHosts::clearClipboard()
{
    w_.clipboardHistory().clearClipboard();
}

void ClockHosts::showClockFromTray()
{
    w_.trayIcon1_Click();
}

bool ClockHosts::fillLauncherMenu(QMenu *menu)
{
    if (w_.launcher().isEmpty())
        return false;
    vp::fillLauncherMenu(menu, w_.launcher().entries(), w_.launcherIcons(),
                         w_.language().langPopupClipNone,
                         [this](const QString &entry) { runLauncherEntry(entry, w_.shell()); });
    return true;
}

bool ClockHosts::fillClipTextMenu(QMenu *menu)
{
    if (w_.clipboardHistory().textMenuEntries().isEmpty())
        return false;
    vp::fillClipTextMenu(menu, w_.clipboardHistory(), w_.settings().clipRecLength == 1,
                         w_.language().langPopupClipNone);
    return true;
}

bool ClockHosts::fillClipBitmapMenu(QMenu *menu)
{
    if (w_.clipboardHistory().pictureMenuEntries().isEmpty())
        return false;
    fillClipPictureMenu(menu, w_.clipboardHistory(), w_.settings().clipRecSize,
                        w_.language().langPopupClipNone);
    return true;
}

ScreenLayout ClockHosts::screenLayout() const
{
    return w_.environment().screens.layout();
}

QRect ClockHosts::clockGeometry() const
{
    return w_.frameGeometry();
}

void ClockHosts::moveClockTo(const QPoint &topLeft)
{
    w_.move(topLeft);
}

QString ClockHosts::moveCaption()
{
    const QList<Caption> captions =
        loadCaptions(&w_.settings().langFileName, w_.paths(), CaptionDialog::Move);
    for (const Caption &c : captions) {
        if (c.key == QLatin1String("move_caption"))
            return c.text;
    }
    return QStringLiteral("Move");
}

QString ClockHosts::dialogFontName() const
{
    return w_.language().langFontName1;
}

int ClockHosts::dialogFontHeight() const
{
    return w_.language().langFontHeight1;
}

} // namespace vp
