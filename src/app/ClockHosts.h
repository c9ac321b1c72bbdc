// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock as the timer engine, the pop-up menu and the move dialog see it.
// Each call is passed on to the window or its session; the adapter keeps
// those interfaces out of both classes.
#include "app/MenuHost.h"
#include "dialogs/MoveDialogHost.h"
#include "timers/TimerHost.h"

namespace vp {

class Tfrm_main;

class ClockHosts : public TimerHost, public MenuHost, public MoveDialogHost {
public:
    explicit ClockHosts(Tfrm_main &window) : w_(window) {}

    // --- TimerHost
    void showMessageWindow(const MessageTexts &texts) override;
    void closeMessageWindow() override;
    bool clockShownNormally() const override;
    bool messageWindowShown() const override;
    void minimiseClock() override;
    void applySkinFile(const QString &path) override;

    // --- MenuHost
    ClockSettings &settings() override;
    QString languageText(const QString &key) const override;
    CountdownState countdownState() const override;
    QStringList countdownList() const override;
    void startCountdown(const QString &record) override;
    void countdownPause() override;
    void countdownResume() override;
    void countdownStop() override;
    void redrawFace() override;
    bool clockShown() const override;
    void applyStayOnTop(bool onTop) override;
    void showMoveDialogModal() override;
    void saveAll() override;
    // Ends the run only when the save just before it succeeded.
    void quitApplication() override;
    void clearClipboard() override;
    void showClockFromTray() override;
    bool fillLauncherMenu(QMenu *menu) override;
    bool fillClipTextMenu(QMenu *menu) override;
    bool fillClipBitmapMenu(QMenu *menu) override;
    bool optionsDialogAvailable() const override { return true; }
    void showOptionsDialog() override;

    // --- MoveDialogHost
    const ClockSettings &settings() const override;
    ScreenLayout screenLayout() const override;
    QRect clockGeometry() const override;
    void moveClockTo(const QPoint &topLeft) override;
    QString moveCaption() override;
    QString dialogFontName() const override;
    int dialogFontHeight() const override;

private:
    Tfrm_main &w_;
    bool lastSaveOk_ = false;
};

} // namespace vp
