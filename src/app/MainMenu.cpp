// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainMenu.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

#include "app/ClockToggles.h"
#include "app/CountdownRecord.h"
#include "app/LauncherMenu.h"
#include "app/MenuCaptions.h"
#include "app/MenuIcons.h"
#include "lang/LanguageTexts.h"

namespace vp {

namespace {

// Both the submenu and its menu action get the name, so either can be found by object name; the
// owner menu is its Qt parent.
QMenu *makeSubmenu(QMenu *owner, const char *name)
{
    auto *sub = new QMenu(owner);
    sub->setObjectName(QLatin1String(name));
    sub->menuAction()->setObjectName(QLatin1String(name));
    owner->addMenu(sub);
    return sub;
}

// The caption is left empty here; the constructor fills it from the design captions below.
QAction *makeItem(QMenu *owner, const char *name)
{
    auto *item = owner->addAction(QString());
    item->setObjectName(QLatin1String(name));
    return item;
}

} // namespace

MainMenu::MainMenu(MenuHost &host, QObject *parent) : QObject(parent), host_(host)
{
    // Made without a parent, which is why the destructor deletes it.
    popupMenu1 = new QMenu;
    popupMenu1->setObjectName(QStringLiteral("popupMenu1"));

    popupClip = makeSubmenu(popupMenu1, "popupClip");
    popupClip->menuAction()->setIcon(menuIcon(ImgClipboard));
    popupClipTxt = makeSubmenu(popupClip, "popupClipTxt");
    popupClipBmp = makeSubmenu(popupClip, "popupClipBmp");
    popupClip->addSeparator();
    popupClipClear = makeItem(popupClip, "popupClipClear");
    popupLaun = makeSubmenu(popupMenu1, "popupLaun");
    popupLaun->menuAction()->setIcon(menuIcon(ImgLauncher));
    popupMove = makeItem(popupMenu1, "popupMove");
    popupMove->setIcon(menuIcon(ImgMove));
    popupMini = makeItem(popupMenu1, "popupMini");
    popupMini->setIcon(menuIcon(ImgMinimum));
    popupMenu1->addSeparator();
    popupStart = makeSubmenu(popupMenu1, "popupStart");
    popupStart->menuAction()->setIcon(menuIcon(ImgStartOn));
    popupPause = makeItem(popupMenu1, "popupPause");
    popupPause->setIcon(menuIcon(ImgPauseOff));
    // Pause and Stop start disabled; prepareForFace sets them from the countdown state before the
    // face's menu opens.
    popupPause->setEnabled(false);
    popupStop = makeItem(popupMenu1, "popupStop");
    popupStop->setIcon(menuIcon(ImgStopOff));
    popupStop->setEnabled(false);
    popupMenu1->addSeparator();
    popupTop = makeItem(popupMenu1, "popupTop");
    popupTop->setIcon(menuIcon(ImgTopClear));
    popupLock = makeItem(popupMenu1, "popupLock");
    popupLock->setIcon(menuIcon(ImgUnlocked));
    popupMenu1->addSeparator();
    popupOpt = makeItem(popupMenu1, "popupOpt");
    popupOpt->setIcon(menuIcon(ImgOption));
    popupMenu1->addSeparator();
    popupExit = makeItem(popupMenu1, "popupExit");
    popupExit->setIcon(menuIcon(ImgExit));

    // aboutToShow fires on every opening, including from the tray, so captions and submenus are
    // refreshed each time.
    connect(popupMenu1, &QMenu::aboutToShow, this, &MainMenu::popupMenu1_Popup);
    connect(popupClipClear, &QAction::triggered, this, &MainMenu::popupClipClear_Click);
    connect(popupMove, &QAction::triggered, this, &MainMenu::popupMove_Click);
    connect(popupMini, &QAction::triggered, this, &MainMenu::popupMini_Click);
    connect(popupPause, &QAction::triggered, this, &MainMenu::popupPause_Click);
    connect(popupStop, &QAction::triggered, this, &MainMenu::popupStop_Click);
    connect(popupTop, &QAction::triggered, this, &MainMenu::popupTop_Click);
    connect(popupLock, &QAction::triggered, this, &MainMenu::popupLock_Click);
    connect(popupOpt, &QAction::triggered, this, &MainMenu::popupOpt_Click);
    connect(popupExit, &QAction::triggered, this, &MainMenu::popupExit_Click);
    // All Start items report through the submenu's triggered(QAction*), so the items rebuilt on
    // each opening need no connections of their own.
    connect(popupStart, &QMenu::triggered, this, &MainMenu::countdownItem_Click);

    // Design captions until the first opening relabels everything from the
    // language texts (the host may not have loaded them yet).
    const LanguageTexts english;
    // The pointers refer to members of the local `english`, which lives until the end of the
    // constructor, after the loop uses them.
    const std::pair<QAction *, const QString *> captions[] = {
        {popupClip->menuAction(), &english.langPopupClip},
        {popupClipTxt->menuAction(), &english.langPopupClipText},
        {popupClipBmp->menuAction(), &english.langPopupClipBitmap},
        {popupClipClear, &english.langPopupClipClear},
        {popupLaun->menuAction(), &english.langPopupLauncher},
        {popupMove, &english.langPopupMove},
        {popupMini, &english.langPopupMinimum},
        {popupStart->menuAction(), &english.langPopupStart},
        {popupPause, &english.langPopupPause},
        {popupStop, &english.langPopupStop},
        {popupTop, &english.langPopupTop1},
        {popupLock, &english.langPopupLock1},
        {popupOpt, &english.langPopupOption},
        {popupExit, &english.langPopupExit},
    };
    for (const auto &[item, caption] : captions)
        item->setText(*caption);
    // Options stays disabled until an opening asks the host whether the dialog is available.
    popupOpt->setEnabled(false);
}

MainMenu::~MainMenu()
{
    delete popupMenu1;
}

QString MainMenu::text(const char *key) const
{
    return host_.languageText(QLatin1String(key));
}

void MainMenu::popupAtPointer()
{
    popupAt(QCursor::pos());
}

// prepareForFace runs before exec, and exec's aboutToShow then runs popupMenu1_Popup; exec blocks
// until the menu closes.
void MainMenu::popupAt(const QPoint &globalPos)
{
    prepareForFace();
    popupMenu1->exec(globalPos);
}

void MainMenu::prepareForFace()
{
    const CountdownState state = host_.countdownState();
    // Started and Running count as active: Start is greyed and Pause offered. Stop follows
    // countdownShowing, a separate test on the same state.
    const bool active = state == CountdownState::Started || state == CountdownState::Running;
    popupStart->menuAction()->setEnabled(!active);
    popupStart->menuAction()->setIcon(menuIcon(active ? ImgStartOff : ImgStartOn));
    popupPause->setEnabled(active);
    popupPause->setIcon(menuIcon(active ? ImgPauseOn : ImgPauseOff));

    const bool stoppable = countdownShowing(state);
    popupStop->setEnabled(stoppable);
    popupStop->setIcon(menuIcon(stoppable ? ImgStopOn : ImgStopOff));

    const ClockSettings &s = host_.settings();
    const bool onTop = s.staysOnTop();
    // Caption and icon follow the current setting: the langPopupTop2 caption is shown while the
    // clock stays on top, and likewise langPopupLock2 while locked.
    popupTop->setText(onTop ? text("langPopupTop2") : text("langPopupTop1"));
    popupTop->setIcon(menuIcon(onTop ? ImgTopSet : ImgTopClear));
    const bool locked = s.moveMode() == MoveMode::Locked;
    popupLock->setText(locked ? text("langPopupLock2") : text("langPopupLock1"));
    popupLock->setIcon(menuIcon(locked ? ImgLocked : ImgUnlocked));
}

void MainMenu::popupMenu1_Popup()
{
    popupLaun->setTitle(text("langPopupLauncher"));
    popupClip->setTitle(text("langPopupClip"));
    popupClipTxt->setTitle(text("langPopupClipText"));
    popupClipBmp->setTitle(text("langPopupClipBitmap"));
    popupClipClear->setText(text("langPopupClipClear"));
    popupMove->setText(text("langPopupMove"));
    popupMini->setText(text("langPopupMinimum"));
    popupStart->setTitle(text("langPopupStart"));
    popupPause->setText(text("langPopupPause"));
    popupStop->setText(text("langPopupStop"));
    popupOpt->setText(text("langPopupOption"));
    popupExit->setText(text("langPopupExit"));
    popupOpt->setEnabled(host_.optionsDialogAvailable());

    // Submenus are rebuilt on every opening, so they show the lists as they stand at that moment.
    rebuildLauncher();
    rebuildClipboard();
    rebuildStart();
}

void MainMenu::clearSubmenu(QMenu *submenu)
{
    // Deletes the items the submenu owns (every item made by addAction).
    submenu->clear();
}

void MainMenu::addNoneItem(QMenu *submenu)
{
    // Shared by the launcher and both clipboard submenus; literalMenuCaption keeps an ampersand in
    // the translated text from marking a shortcut.
    auto *none = submenu->addAction(literalMenuCaption(text("langPopupClipNone")));
    none->setObjectName(QStringLiteral("popupNone"));
}

void MainMenu::rebuildLauncher()
{
    clearSubmenu(popupLaun);
    // If the host fails or adds nothing, a single none item is added, so the submenu is never left
    // empty.
    if (!host_.fillLauncherMenu(popupLaun) || popupLaun->isEmpty())
        addNoneItem(popupLaun);
}

void MainMenu::rebuildClipboard()
{
    // Only a clipRecUse of exactly 1 shows the submenu; when hidden it returns before clearing, so
    // its old items stay.
    const bool use = host_.settings().clipRecUse == 1;
    popupClip->menuAction()->setEnabled(use);
    popupClip->menuAction()->setVisible(use);
    if (!use)
        return;
    clearSubmenu(popupClipTxt);
    if (!host_.fillClipTextMenu(popupClipTxt) || popupClipTxt->isEmpty())
        addNoneItem(popupClipTxt);
    clearSubmenu(popupClipBmp);
    if (!host_.fillClipBitmapMenu(popupClipBmp) || popupClipBmp->isEmpty())
        addNoneItem(popupClipBmp);
}

void MainMenu::rebuildStart()
{
    clearSubmenu(popupStart);
    switch (host_.countdownState()) {
    case CountdownState::Idle: {
        const QStringList records = host_.countdownList();
        // With no records Start is greyed; each item's data carries the whole record line that
        // countdownItem_Click starts.
        popupStart->menuAction()->setEnabled(!records.isEmpty());
        for (int i = 0; i < records.size(); ++i) {
            auto *item =
                popupStart->addAction(literalMenuCaption(countdownItemCaption(i, records[i])));
            item->setStatusTip(records[i]);
            item->setData(records[i]);
        }
        break;
    }
    case CountdownState::Paused: {
        // While paused the submenu holds one Restart item; its data is not read, because a click
        // in the Paused state resumes.
        auto *item = popupStart->addAction(text("langPopupRestart"));
        item->setStatusTip(QStringLiteral("Restart"));
        item->setData(QStringLiteral("Restart"));
        break;
    }
    // Started, Running and any other state leave the submenu empty; prepareForFace has already
    // disabled it for the active states.
    default:
        break;
    }
}

void MainMenu::countdownItem_Click(QAction *item)
{
    try {
        // The state is read again at click time instead of relying on the state the submenu was
        // built for.
        switch (host_.countdownState()) {
        case CountdownState::Paused:
            host_.countdownResume();
            break;
        case CountdownState::Idle:
            // An empty list starts the built-in ten-second record; a null item is only skipped
            // when records exist.
            if (host_.countdownList().isEmpty())
                startCountdown(kBuiltInCountdownRecord);
            else if (item)
                startCountdown(item->data().toString());
            break;
        default:
            break;
        }
        // The face is redrawn after every click, including in states where nothing changed.
        host_.redrawFace();
    } catch (...) {
        // A failed start or redraw leaves the countdown as it was; the next
        // tick redraws.
    }
}

void MainMenu::startCountdown(const QString &record)
{
    host_.startCountdown(record);
}

void MainMenu::popupClipClear_Click()
{
    try {
        host_.clearClipboard();
    } catch (...) {
    }
}

void MainMenu::popupMove_Click()
{
    // The face is redrawn first, so the modal dialog opens over a current face.
    host_.redrawFace();
    host_.showMoveDialogModal();
}

void MainMenu::popupMini_Click()
{
    // Only a clock that is showing is minimised.
    if (host_.clockShown())
        host_.minimiseClock();
}

void MainMenu::popupPause_Click()
{
    host_.countdownPause();
    host_.redrawFace();
}

void MainMenu::popupStop_Click()
{
    host_.countdownStop();
    host_.redrawFace();
}

void MainMenu::popupTop_Click()
{
    // The setting is toggled first; its new value is then passed to the host to apply to the
    // window.
    host_.applyStayOnTop(toggleStayOnTop(host_.settings()));
}

void MainMenu::popupLock_Click()
{
    // Only the setting changes here; no redraw or window call follows.
    toggleMoveLock(host_.settings());
}

void MainMenu::popupOpt_Click()
{
    // Checked again at click time, since the item's enabled state was only set when the menu
    // opened.
    if (!host_.optionsDialogAvailable())
        return;
    host_.redrawFace();
    host_.showOptionsDialog();
}

void MainMenu::popupExit_Click()
{
    // Everything is saved before the application quits.
    host_.saveAll();
    host_.quitApplication();
}

void MainMenu::trayIcon1_Click()
{
    host_.showClockFromTray();
}

void MainMenu::attachTrayIcon(QSystemTrayIcon *tray)
{
    // The tray's context menu is this same popupMenu1, so its aboutToShow refresh runs there too.
    tray->setContextMenu(popupMenu1);
    connect(tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only Trigger shows the clock; the context-menu request opens the menu set above,
                // and other activation reasons are ignored.
                if (reason == QSystemTrayIcon::Trigger)
                    trayIcon1_Click();
            });
}

} // namespace vp
