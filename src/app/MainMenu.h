// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock's right-click menu `popupMenu1`: window commands, the quick
// countdown's commands and the submenus rebuilt at every opening.
#include <QObject>
#include <QPoint>
#include <memory>

#include "app/MenuHost.h"

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace vp {

class MainMenu : public QObject {
    Q_OBJECT
public:
    explicit MainMenu(MenuHost &host, QObject *parent = nullptr);
    ~MainMenu() override;

    QMenu *menu() const { return popupMenu1; }

    // Right-click on the face: prepare the countdown/top/lock items, then
    // run the menu at the pointer until it closes.
    void popupAtPointer();
    void popupAt(const QPoint &globalPos);
    // The preparation alone (the tray opens the menu without it).
    void prepareForFace();

    // The tray icon: left click shows the clock, right click opens this
    // menu unprepared.
    void attachTrayIcon(QSystemTrayIcon *tray);

    // Starts the quick countdown with `record` (a Countdown list line), or
    // has the not-in-use notice shown.
    void startCountdown(const QString &record);

public slots:
    void popupMenu1_Popup();
    void popupClipClear_Click();
    void popupMove_Click();
    void popupMini_Click();
    void popupStart_Click() {}
    void popupPause_Click();
    void popupStop_Click();
    void popupTop_Click();
    void popupLock_Click();
    void popupOpt_Click();
    void popupExit_Click();
    void trayIcon1_Click();
    void countdownItem_Click(QAction *item);

private:
    QString text(const char *key) const;
    void rebuildLauncher();
    void rebuildClipboard();
    void rebuildStart();
    void addNoneItem(QMenu *submenu);
    static void clearSubmenu(QMenu *submenu);

    MenuHost &host_;
    QMenu *popupMenu1;
    QMenu *popupClip;
    QMenu *popupClipTxt;
    QMenu *popupClipBmp;
    QAction *popupClipClear;
    QMenu *popupLaun;
    QAction *popupMove;
    QAction *popupMini;
    QMenu *popupStart;
    QAction *popupPause;
    QAction *popupStop;
    QAction *popupTop;
    QAction *popupLock;
    QAction *popupOpt;
    QAction *popupExit;
};

} // namespace vp
