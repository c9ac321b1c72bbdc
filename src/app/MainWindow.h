#pragma once
// The clock window: a borderless picture the size of the skin's background.
// It owns the program's state for the whole run, keeps the time with its fast
// tick, and turns mouse, drop and window-system events into the clock's
// behaviour.
#include "app/ClockEnvironment.h"
#include "app/ClockFace.h"
#include "app/CursorEscape.h"
#include "app/SkinButtonPad.h"
#include "app/WindowModes.h"
#include "lang/LanguageTexts.h"
#include "settings/ClockSettings.h"
#include "settings/DataPaths.h"
#include "timers/ClockTime.h"
#include "timers/CountdownState.h"
#include "tools/LauncherList.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QMenu;
class QTimer;
class QSystemTrayIcon;

namespace vp {

class ClipboardHistory;
class ShellService;
class ClockHosts;
class MainMenu;
class MoveDialogLauncher;
class TimerEngine;
class Tfrm_msg;

class Tfrm_main : public QWidget {
    Q_OBJECT
public:
    // Builds the whole clock state (construction and creation steps) but
    // does not show the window.
    Tfrm_main(ClockEnvironment env, std::unique_ptr<ClockFace> face, QWidget *parent = nullptr);
    ~Tfrm_main() override;

    // --- operations other parts of the program use
    void loadAll();
    // Writes everything back. False when something could not be written (the
    // user has been told); what is in memory is kept.
    bool saveAll();
    bool savePosition();
    // Reads the language file named by langFileName (or the fallback).
    void applyLanguage();
    void rebuildLauncherIcons();
    void redrawFace();
    void minimiseClock();
    void applyMainTransparency();
    void applyWindowShape();
    void resetWindowShape();
    // Shape for the current skin: cut out (modes 2, 3) or the full rectangle.
    void rebuildWindowShape();
    void setStayOnTop(bool on);
    // Installs the skin file `path` after start-up: size, shape, colours and
    // redraw, in that order. An empty path installs the built-in skin. A
    // dropped skin also keeps the window on a single screen.
    void installSkin(const QString &path, bool keepOnScreen = false);
    void onFilesDropped(const QStringList &paths);
    // Exit button, menu Exit and the sleep function: save, then end. When
    // saving failed the clock keeps running, so nothing is lost.
    void exitClock();
    // Ends the run without saving (after a successful save).
    void terminateNow();
    // Session end or a termination signal: the same way out as a close.
    void endSession();

    // --- handlers
    bool frm_CloseQuery();
    void timer1_Timer();
    void timer2_Timer();
    void frm_MouseDown(Qt::MouseButton button, QPoint client);
    void frm_MouseMove(QPoint client);
    void frm_MouseUp(Qt::MouseButton button, QPoint client);
    void frm_MouseLeave();
    void trayIcon1_Click();

    // --- state, for the menus, dialogs and tests
    ClockSettings &settings() { return settings_; }
    const ClockTime &clockTime() const { return time_; }
    MinimiseState minimiseState() const { return minimiseState_; }
    const CursorEscape &escape() const { return escape_; }
    const SkinButtonPad &buttons() const { return buttons_; }
    CountdownState countdownState() const;
    TimerEngine &engine() { return *engine_; }
    const LanguageTexts &language() const { return lang_; }
    const DataPaths &paths() const { return paths_; }
    LauncherList &launcher() { return launcher_; }
    const QList<QImage> &launcherIcons() const { return launcherIcons_; }
    ClipboardHistory &clipboardHistory() { return *clipboardHistory_; }
    Tfrm_msg *messageWindow() const { return msg_; }
    MainMenu &mainMenu() { return *menu_; }
    MoveDialogLauncher &moveDialogs() { return *move_; }
    // How often the pop-up menu and the launcher menu were opened.
    int popupMenuOpenings() const { return popupMenuOpenings_; }
    int launcherMenuOpenings() const { return launcherMenuOpenings_; }
    ShellService &shell() { return *env_.shell; }
    bool isDragging() const { return dragging_; }
    QTimer *timer1() const { return timer1_; }
    QTimer *timer2() const { return timer2_; }
    QSystemTrayIcon *trayIcon1() const { return trayIcon1_; }
    ClockFace &face() { return *face_; }
    const ClockEnvironment &environment() const { return env_; }
    // The last composed frame and how many times a new one went to the screen.
    const QImage &lastFrame() const { return lastFrame_; }
    int framesSent() const { return framesSent_; }

signals:
    // The skin's Option button; the options dialog listens here.
    void optionsDialogRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void frm_Create();
    void loadSkinAtStart();
    void placeAtStart();
    void resetWindowState();
    void runButtonAction(SkinButtonId id);
    void recomputeClockTime();
    void titleClockStep();
    void sleepCheck();
    void escapeReturnCheck();
    void shiftWindow(int dx);
    QPoint pointerInClient() const;
    void startSystemMove();
    void finishSystemMove();
    void leaveTaskbarState();
    Qt::WindowFlags shownFlags() const;
    // The application's title; the window caption too when asked.
    void setAppTitle(const QString &title, bool alsoCaption);
    void stopTicks();
    void showLauncherMenu(QPoint globalTopLeft);
    void reportError(const QString &text);

    ClockEnvironment env_;
    std::unique_ptr<ClockFace> face_;
    ClockSettings settings_;
    ClockTime time_;
    SkinButtonPad buttons_;
    CursorEscape escape_;
    MinimiseState minimiseState_ = MinimiseState::Taskbar;
    DataPaths paths_;
    LanguageTexts lang_;
    LauncherList launcher_;
    QList<QImage> launcherIcons_;
    std::vector<std::unique_ptr<QObject>> ownedQObjects_;
    std::unique_ptr<ClipboardHistory> clipboardHistory_;
    std::unique_ptr<ClockHosts> hosts_;
    std::unique_ptr<TimerEngine> engine_;
    Tfrm_msg *msg_ = nullptr;
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<MoveDialogLauncher> move_;
    QMenu *launcherPopup_ = nullptr;
    int popupMenuOpenings_ = 0;
    int launcherMenuOpenings_ = 0;

    QTimer *timer1_ = nullptr;
    QTimer *timer2_ = nullptr;
    QTimer *systemMoveSettle_ = nullptr;
    QSystemTrayIcon *trayIcon1_ = nullptr;

    bool dragging_ = false;
    QPoint dragOrigin_;
    bool systemMoving_ = false;
    bool systemMoveSawMove_ = false;
    bool ending_ = false;     // saved and terminating: a close needs no second save
    bool endingHard_ = false; // session end: close even when saving failed
    QPoint lastClientPointer_{-1, -1};
    QImage lastFrame_;
    int framesSent_ = 0;
    double appliedOpacity_ = -1.0;
};

} // namespace vp
