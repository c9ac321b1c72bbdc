// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock window: a borderless picture the size of the skin's background.
// It turns mouse, drop, tick and window-system events into calls on the
// ClockSession, which holds the clock's state, and paints the face.
#include "app/ClockEnvironment.h"
#include "app/ClockFace.h"
#include "app/ClockSession.h"
#include "app/CursorEscape.h"
#include "app/SkinButtonPad.h"
#include "app/TickScheduler.h"
#include "app/WindowModes.h"
#include "dialogs/OpenDialog.h"

#include <QIcon>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QTimer;
class QSystemTrayIcon;

namespace vp {

class ClockHosts;
class ClockOptionsHost;
class OptionsDialogLauncher;
class MainMenu;
class WindowManager;
class MoveDialogLauncher;
class Tfrm_msg;
class AlarmNotifier;

class Tfrm_main : public QWidget, private ClockWindowSide, private TickWork {
    Q_OBJECT
public:
    // Builds the whole clock (construction and creation steps) but does not
    // show the window.
    Tfrm_main(ClockEnvironment env, std::unique_ptr<ClockFace> face, QWidget *parent = nullptr);
    ~Tfrm_main() override;

    ClockSession &session() { return *session_; }

    // --- window operations the menus and the session's hosts use
    // Composes the face and has its changed part painted with the window's
    // next repaint (the events now waiting may change it again).
    void redrawFace() { redrawFace(FrameDelivery::WithNextRepaint); }
    void minimiseClock();
    void setStayOnTop(bool on);
    // Ends the run without saving (after a successful save).
    void terminateNow() override;
    // Session end or a termination signal: the same way out as a close.
    void endSession();
    // A second start asked for the clock: restored if minimised, in front,
    // with the focus.
    void bringToFront();

    // --- the options dialog and what its OK does to the window
    // Draws the face, then shows the options until they close.
    void showOptionsDialog();
    OptionsDialogLauncher &optionsDialogs() { return *options_; }
    // The file chooser's media preview player (the program sets the real one).
    void setPreviewPlayers(PreviewPlayerFactory factory);
    // Takes the skin's size and buttons; on a single screen the right and
    // bottom edges are kept on it.
    void fitToSkin(bool keepOnScreen = true);
    // Shape for the current skin: cut out or the full rectangle.
    void rebuildWindowShape();
    // Stay-on-top and opacity as the settings say.
    void followWindowSettings();
    // The options stored new settings (`before` were the old ones): the
    // window follows them at once, a transparency being tried ends.
    void followChangedSettings(const ClockSettings &before);
    // Shows the clock at `opacity` (16..255) while the user tries it, until
    // called with none; the settings are not touched.
    void previewTransparency(std::optional<int> opacity);
    // The face changed as a whole: compose and show it afresh.
    void showNewFace();
    void showError(const QString &text) { reportError(text); }

    // --- handlers
    bool frm_CloseQuery();
    void timer1_Timer();
    void timer2_Timer();
    void frm_MouseDown(Qt::MouseButton button, QPoint client);
    void frm_MouseMove(QPoint client);
    void frm_MouseUp(Qt::MouseButton button, QPoint client);
    void frm_MouseLeave();
    void trayIcon1_Click();
    // A skin button pressed without the mouse (a screen reader's action).
    void pressSkinButton(SkinButtonId id);

    // --- window state, for the menus, the dialogs and tests
    MinimiseState minimiseState() const { return minimiseState_; }
    const CursorEscape &escape() const { return escape_; }
    const SkinButtonPad &buttons() const { return buttons_; }
    // Made when first shown: a window made before the first frame would
    // start the accessibility bridge (a D-Bus connection) before it.
    Tfrm_msg *messageWindow();
    Tfrm_msg *messageWindowIfMade() const { return msg_; }
    // Mirrors the message window's alarms in the desktop's notifications.
    AlarmNotifier &alarmNotifier();
    // The application icon is read after the first frame: reading any image
    // loads every image format plugin, which the first frame need not wait for.
    void setApplicationIconSource(std::function<QIcon()> make) { makeAppIcon_ = std::move(make); }
    MoveDialogLauncher &moveDialogs() { return *move_; }
    bool isDragging() const { return dragging_; }
    // One sleep for the face tick (time, title clock, escape check, sleep
    // deadline, redraw) and the timer tick (the timer engine, the countdown).
    TickScheduler &ticks() const { return *ticks_; }
    // The timer engine evaluates every second up to now. Before the
    // countdown starts, pauses or resumes: a sleeping engine may not have
    // looked at the time for a minute, and those seconds are no countdown's.
    void timersUpToNow();
    // Something changed that may bring the ticks' work forward: the pointer,
    // the countdown, settings, a skin.
    void scheduleTicks() { ticks_->reconsider(); }
    // Made on first use: most clocks are never minimised to the tray.
    QSystemTrayIcon *trayIcon1();
    // The last composed frame and how many times a new one went to the screen.
    const QImage &lastFrame() const { return lastFrame_; }
    int framesSent() const { return framesSent_; }
    // How often the pop-up menu and the launcher menu were opened.
    int popupMenuOpenings() const { return popupMenuOpenings_; }

signals:
    // The skin's Option button; the options dialog listens here.
    void optionsDialogRequested();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // --- ClockWindowSide
    QPoint clockPosition() const override { return pos(); }
    QPoint placeForSaving() override;
    void skinLoaded(bool keepOnScreen) override;
    void faceChanged() override;
    void reportError(const QString &text) override;
    bool exitWithoutSaving(const QString &why) override;

    // The face tick paints its frame at once: it is the only change due,
    // and a repaint left for later costs the event loop another round.
    enum class FrameDelivery { WithNextRepaint, Now };
    void redrawFace(FrameDelivery delivery);
    bool paintStraight(const QRegion &changed);
    void frm_Create();
    void placeAtStart();
    void runButtonAction(SkinButtonId id);
    void titleClockStep();
    // The tray icon's hint: `base` (the title, or the title clock while
    // minimised) with the next alarm below it.
    void setTrayHint(const QString &base);
    // The clock's tooltip and the tray's hint say which alarm comes next;
    // run after the timer jobs, so they follow without a wake of their own.
    void showNextAlarm();
    void escapeReturnCheck();
    void shiftWindow(int dx);
    QPoint pointerInClient() const;
    void startSystemMove();
    void systemMoveCheck();
    void finishSystemMove();
    void leaveTaskbarState();
    Qt::WindowFlags shownFlags() const;
    void applyMainTransparency();
    bool trayAvailable() const;
    // The clock window's own title (its taskbar entry while minimised).
    void setClockTitle(const QString &title);
    WindowManager &windowManager();
    void startTicks();
    void stopTicks();
    // --- TickWork: what the scheduler runs
    Reading readClock() override;
    qint64 nextDue(TickJob job, qint64 nowMs) override;
    void run(TickJobs due) override;
    void wakeBegins() override { session_->beginSharedReading(); }
    void wakeEnds() override { session_->endSharedReading(); }
    // The face tick's and the timer tick's work, without setting the ticks anew.
    void faceStep();
    void timerStep();
    MainMenu &mainMenu();
    QMenu *launcherPopup();
    void quitApplication();
    void showLauncherMenu(QPoint globalTopLeft);
    void popupMenuFromKeyboard();

    std::unique_ptr<ClockHosts> hosts_;
    std::unique_ptr<ClockSession> session_;
    SkinButtonPad buttons_;
    CursorEscape escape_;
    MinimiseState minimiseState_ = MinimiseState::Taskbar;
    std::vector<std::unique_ptr<QObject>> ownedQObjects_;
    Tfrm_msg *msg_ = nullptr;
    AlarmNotifier *notifier_ = nullptr; // a child, made on first use
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<MoveDialogLauncher> move_;
    std::unique_ptr<ClockOptionsHost> optionsHost_;
    std::unique_ptr<OptionsDialogLauncher> options_;
    QMenu *launcherPopup_ = nullptr;
    int popupMenuOpenings_ = 0;

    TickScheduler *ticks_ = nullptr;
    QTimer *systemMoveSettle_ = nullptr;
    QTimer *systemMovePoll_ = nullptr;
    std::unique_ptr<WindowManager> ownWindowManager_; // when none is handed in
    QSystemTrayIcon *trayIcon1_ = nullptr;
    QString trayHintBase_;
    QString nextAlarmShown_;

    bool dragging_ = false;
    QPoint dragOrigin_;
    bool systemMoving_ = false;
    bool systemMoveSawMove_ = false;
    bool endingHard_ = false; // session end: close even when saving failed
    // Where the pointer is over the clock, from its enter, move and leave
    // events; none while it is elsewhere.
    std::optional<QPoint> pointer_;
    QRegion shape_; // the window's shape; empty: the whole rectangle
    QImage lastFrame_;
    // lastFrame_ has the pixels of the face composed last, so the face's
    // word on what changed since holds against it.
    bool lastFrameComposedBefore_ = false;
    int framesSent_ = 0;
    double appliedOpacity_ = -1.0;
    std::optional<double> previewOpacity_; // a transparency being tried
    std::function<QIcon()> makeAppIcon_;
};

} // namespace vp
