#pragma once
// What the pop-up menu needs from the clock window. The window implements
// this; the menu never reaches into the window any other way, so tests can
// drive the menu with a fake.
#include <QString>
#include <QStringList>

#include "lang/LanguageTexts.h"
#include "settings/ClockSettings.h"
#include "timers/CountdownState.h"

class QMenu;

namespace vp {

class MenuHost {
public:
    virtual ~MenuHost() = default;

    // The live settings record; the menu reads the top/lock/clipboard keys
    // and writes frmTopCheck and frmMoveCheck.
    virtual ClockSettings &settings() = 0;

    // The loaded language texts; read at every opening, so a reload shows
    // at the next one.
    virtual const LanguageTexts &languageTexts() const = 0;

    // Quick countdown.
    virtual CountdownState countdownState() const = 0;
    virtual QStringList countdownList() const = 0;
    // currentCountdown := record; Started with this many seconds left.
    virtual void countdownStarted(const QString &record, int remainingSeconds) = 0;
    // currentCountdown := record, which cannot run (not in use, or its
    // numbers are damaged); the notice for a countdown that is not in use
    // appears on top of all windows and the countdown stays Idle.
    virtual void countdownNotInUse(const QString &record) = 0;
    virtual void countdownPause() = 0;  // Started/Running -> Paused
    virtual void countdownResume() = 0; // Paused -> Running
    virtual void countdownStop() = 0;   // Started/Running/Paused -> Idle

    // Window commands.
    virtual void redrawFace() = 0;
    virtual bool clockShown() const = 0; // MinimiseState is Shown
    virtual void minimiseClock() = 0;
    virtual void applyStayOnTop(bool onTop) = 0;
    virtual void showMoveDialogModal() = 0;
    virtual bool optionsDialogAvailable() const { return false; }
    virtual void showOptionsDialog() {}
    virtual void saveAll() = 0;
    virtual void quitApplication() = 0;
    virtual void clearClipboard() = 0;
    // Left click on the tray icon: show the clock again.
    virtual void showClockFromTray() = 0;

    // Submenus that other parts of the clock fill (they arrive emptied).
    // Each returns false when it added nothing; the menu then adds the
    // "[none]" placeholder.
    virtual bool fillLauncherMenu(QMenu *) { return false; }
    virtual bool fillClipTextMenu(QMenu *) { return false; }
    virtual bool fillClipBitmapMenu(QMenu *) { return false; }
};

} // namespace vp
