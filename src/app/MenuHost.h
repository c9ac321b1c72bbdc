// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pop-up menu needs from the clock. ClockHosts implements
// this; the menu never reaches into the window any other way, so tests can
// drive the menu with a fake.
#include <QString>
#include <QStringList>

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

    // The current text of a language key of section "all"/"main", as loaded
    // (defaults already applied by the language loader).
    virtual QString languageText(const QString &key) const = 0;

    // Quick countdown.
    virtual CountdownState countdownState() const = 0;
    virtual QStringList countdownList() const = 0;
    // The countdown start with a record, the one rule the menu's items and
    // the skin's StartPause button share: the record becomes the current
    // one; it starts when it can run, else the notice for a countdown that
    // is not in use appears (also for a record whose numbers are damaged).
    virtual void startCountdown(const QString &record) = 0;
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
