// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "app/AlarmNotifier.h"
#include "app/ClockAccessible.h"
#include "app/ClockHosts.h"
#include "app/ClockOptionsHost.h"
#include "app/MainMenu.h"
#include "app/WindowPlacement.h"
#include "dialogs/MessageWindow.h"
#include "dialogs/MoveDialogLauncher.h"
#include "options/OptionsDialogLauncher.h"
#include "platform/ScreenMetrics.h"
#include "platform/WindowManager.h"
#include "settings/UserNotes.h"
#include "skin/FrameDiff.h"
#include "skin/ImageBlit.h"
#include "timers/TimerEngine.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace vp {

namespace {

// The tray icon's picture: a small clock face.
QIcon clockIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(220, 220, 220), 2));
    p.setBrush(QColor(32, 40, 48));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.drawLine(QPointF(16, 16), QPointF(16, 7));
    p.drawLine(QPointF(16, 16), QPointF(23, 16));
    return QIcon(pm);
}

// One reading of the clock for everything a tick does.
class SharedClockReading {
public:
    explicit SharedClockReading(ClockSession &session) : session_(session)
    {
        session_.beginSharedReading();
    }
    ~SharedClockReading() { session_.endSharedReading(); }
    SharedClockReading(const SharedClockReading &) = delete;
    SharedClockReading &operator=(const SharedClockReading &) = delete;

private:
    ClockSession &session_;
};

} // namespace

Tfrm_main::Tfrm_main(ClockEnvironment env, std::unique_ptr<ClockFace> face, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_main"));
    hosts_ = std::make_unique<ClockHosts>(*this);
    ClockWindowSide &side = *this;
    session_ = std::make_unique<ClockSession>(std::move(env), std::move(face), *hosts_, side);

    setWindowFlags(shownFlags());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAcceptDrops(true);
    installClockAccessibility();
    setWindowTitle(kAppTitle);

    TickWork &work = *this;
    ticks_ = new TickScheduler(work, session_->environment().wallAlarm, this);
    // A tick that opens a modal box runs other ticks inside it: those read
    // the clock afresh.
    if (QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance()) {
        connect(events, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { session_->endSharedReading(); });
        connect(events, &QAbstractEventDispatcher::awake, this,
                [this] { session_->endSharedReading(); });
    }

    // The window system reports no end of its move loop (see finishSystemMove).
    systemMoveSettle_ = new QTimer(this);
    systemMoveSettle_->setSingleShot(true);
    systemMoveSettle_->setInterval(600);
    connect(systemMoveSettle_, &QTimer::timeout, this, &Tfrm_main::finishSystemMove);
    // Where the pointer's buttons can be asked, the move ends when they are
    // all released: a pause with the button held is no end.
    systemMovePoll_ = new QTimer(this);
    systemMovePoll_->setInterval(50);
    connect(systemMovePoll_, &QTimer::timeout, this, &Tfrm_main::systemMoveCheck);

    move_ = std::make_unique<MoveDialogLauncher>(*hosts_, this);
    optionsHost_ = std::make_unique<ClockOptionsHost>(*this);
    options_ = std::make_unique<OptionsDialogLauncher>(*optionsHost_, this);
    // The skin's button acts once the press is over, not inside its handler.
    connect(this, &Tfrm_main::optionsDialogRequested, this, &Tfrm_main::showOptionsDialog,
            Qt::QueuedConnection);
    // Losing the foreground closes a move dialog opened by the skin's button.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive && move_->moveDialogShown())
                    move_->dialog()->close();
            });

    frm_Create();

    // The native window exists from here on, so the window manager's marks
    // can be set before it first maps it.
    winId();
    windowManager().watch(windowHandle());
    startTicks();
}

Tfrm_main::~Tfrm_main() = default;

// The menus, their icons (and the image plugins those pull in) and the tray
// icon (a D-Bus service on most desktops) are made when first asked for.
MainMenu &Tfrm_main::mainMenu()
{
    if (!menu_) {
        menu_ = std::make_unique<MainMenu>(*hosts_);
        if (trayIcon1_)
            menu_->attachTrayIcon(trayIcon1_);
    }
    return *menu_;
}

Tfrm_msg *Tfrm_main::messageWindow()
{
    if (!msg_) {
        msg_ = new Tfrm_msg(session_->settings(), session_->language(), nullptr);
        msg_->setObjectName(QStringLiteral("frm_msg"));
        msg_->setClockWindow(this);
        ownedQObjects_.emplace_back(msg_);
        connect(msg_, &Tfrm_msg::okPressed, this, [this] { session_->engine().messageWindowOk(); });
        // Before the OK that follows, while the window still holds the texts.
        connect(msg_, &Tfrm_msg::snoozed, this, [this](int minutes) {
            session_->snoozeMessage(msg_->texts(), minutes);
            ticks_->reconsider(TickJob::Snooze);
        });
        alarmNotifier().watch(msg_);
    }
    return msg_;
}

AlarmNotifier &Tfrm_main::alarmNotifier()
{
    if (!notifier_)
        notifier_ = new AlarmNotifier(session_->environment().notifications, session_->settings(),
                                      session_->language(), this);
    return *notifier_;
}

QSystemTrayIcon *Tfrm_main::trayIcon1()
{
    if (!trayIcon1_) {
        const bool menuMade = menu_ != nullptr;
        // The application's own icon where it has one (the program sets it).
        const QIcon appIcon = QGuiApplication::windowIcon();
        trayIcon1_ = new QSystemTrayIcon(appIcon.isNull() ? clockIcon() : appIcon, this);
        trayIcon1_->setObjectName(QStringLiteral("trayIcon1"));
        setTrayHint(kAppTitle);
        if (menuMade)
            menu_->attachTrayIcon(trayIcon1_);
        else
            mainMenu(); // made with the tray icon attached
    }
    return trayIcon1_;
}

QMenu *Tfrm_main::launcherPopup()
{
    if (!launcherPopup_) {
        launcherPopup_ = new QMenu(this);
        launcherPopup_->setObjectName(QStringLiteral("popupLauncher"));
    }
    return launcherPopup_;
}

// One ordinary frameless window for the whole run: the taskbar entry comes
// and goes with the skip-taskbar mark. Changing the window's type would
// recreate it, and a window manager takes a new window anew: another place,
// its stay-on-top state dropped, a restore that needs a second activation.
Qt::WindowFlags Tfrm_main::shownFlags() const
{
    Qt::WindowFlags f = Qt::Window | Qt::FramelessWindowHint;
    if (session_->settings().staysOnTop())
        f |= Qt::WindowStaysOnTopHint;
    return f;
}

void Tfrm_main::frm_Create()
{
    ClockSession &s = *session_;
    s.loadAll();
    s.loadSkinAtStart();
    buttons_.setRects(s.face().buttonRects());
    setFixedSize(s.face().backgroundSize());
    placeAtStart();
    escape_.reset();
    minimiseState_ = MinimiseState::Taskbar;
    buttons_.reset();
    s.startRun();
    s.rebuildLauncherIcons();
    s.face().adjustColours(s.settings());
    try {
        timer1_Timer();
    } catch (...) {
        // The next tick tries again.
    }
    if (s.settings().staysOnTop())
        setWindowFlags(shownFlags());
    rebuildWindowShape();
}

void Tfrm_main::placeAtStart()
{
    const ClockSettings &s = session_->settings();
    const ScreenLayout screens = session_->environment().screens.layout();
    move(vp::placeAtStart({s.pos.left, s.pos.top}, size(), screens, s.keepsInWorkArea()));
}

// ---------------------------------------------------------------- what the session asks

QPoint Tfrm_main::placeForSaving()
{
    if (session_->settings().cursorEscape == 1 && escape_.isEscaped())
        shiftWindow(escape_.comeHome(size()));
    return pos();
}

void Tfrm_main::skinLoaded(bool keepOnScreen)
{
    fitToSkin(keepOnScreen);
    rebuildWindowShape();
    if (session_->settings().staysOnTop())
        windowManager().setKeepAbove(windowHandle(), true);
}

void Tfrm_main::faceChanged()
{
    showNewFace();
}

// ---------------------------------------------------------------- the options dialog

void Tfrm_main::showOptionsDialog()
{
    redrawFace();
    options_->open();
}

void Tfrm_main::setPreviewPlayers(PreviewPlayerFactory factory)
{
    optionsHost_->setPreviewPlayers(std::move(factory));
}

void Tfrm_main::fitToSkin(bool keepOnScreen)
{
    buttons_.setRects(session_->face().buttonRects());
    setFixedSize(session_->face().backgroundSize());
    if (keepOnScreen)
        move(keepOnScreenAfterResize(pos(), size(), session_->environment().screens.layout()));
}

void Tfrm_main::showNewFace()
{
    lastFrame_ = QImage();
    lastFrameComposedBefore_ = false;
    redrawFace();
}

void Tfrm_main::followWindowSettings()
{
    // Changing the flags recreates the window, so only when they differ.
    const bool onTop = session_->settings().staysOnTop();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        setStayOnTop(onTop);
    else if (onTop)
        windowManager().setKeepAbove(windowHandle(), true);
    applyMainTransparency();
}

void Tfrm_main::reportError(const QString &text)
{
    // Ending on a signal or with the session, nobody may be there to click
    // a box, and waiting for one would hang the log-out.
    if (endingHard_) {
        leaveNoteForNextStart(session_->paths().dataDir(), text);
        return;
    }
    const ClockEnvironment &env = session_->environment();
    if (env.reportError) {
        env.reportError(text);
        return;
    }
    // Paths and file names inside the text are never markup.
    QMessageBox box(QMessageBox::Critical, kAppTitle, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool Tfrm_main::exitWithoutSaving(const QString &why)
{
    const ClockEnvironment &env = session_->environment();
    if (env.askExitWithoutSaving)
        return env.askExitWithoutSaving(why);
    if (env.reportError || endingHard_) {
        reportError(why);
        return false;
    }
    // Without a way out, a data folder that cannot be written would keep
    // the clock running until a signal ends it.
    QMessageBox box(QMessageBox::Critical, kAppTitle,
                    why + QStringLiteral("\n\nExit without saving?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// ---------------------------------------------------------------- ticks

void Tfrm_main::startTicks()
{
    ticks_->start();
}

void Tfrm_main::stopTicks()
{
    ticks_->stop();
}

TickWork::Reading Tfrm_main::readClock()
{
    return session_->readTickClock();
}

qint64 Tfrm_main::nextDue(TickJob job, qint64 nowMs)
{
    const ClockSettings &s = session_->settings();
    ClockSession::TickConditions c;
    if (job == TickJob::Face) {
        TimerEngine &engine = session_->engine();
        c.cadence = session_->face().cadence(
            FaceFrameInput{session_->clockTime(), s, buttons_, pointer_.value_or(QPoint(-1, -1)),
                           engine.countdownState(), engine.countdownRemaining()});
    }
    c.titleClock = minimiseState_ != MinimiseState::Shown && s.titleChange == 1;
    c.escaped = s.cursorEscape == 1 && escape_.isEscaped();
    return session_->nextTickDue(job, nowMs, c);
}

void Tfrm_main::run(TickJobs due)
{
    // The timers first: the face then shows the countdown's new second.
    if (due & (TickJob::Timers | TickJob::Countdown))
        timerStep();
    if (due & TickJob::Snooze)
        session_->serveSnoozes();
    if (due & (TickJob::Timers | TickJob::Snooze))
        showNextAlarm();
    if (due & (TickJob::Face | TickJob::TitleClock | TickJob::EscapeCheck | TickJob::SleepDeadline))
        faceStep();
}

void Tfrm_main::timer1_Timer()
{
    const SharedClockReading reading(*session_);
    faceStep();
}

void Tfrm_main::faceStep()
{
    if (session_->settings().cursorEscape == 1)
        escapeReturnCheck();
    if (session_->advanceClock()) {
        titleClockStep();
        session_->sleepCheck();
    }
    redrawFace(FrameDelivery::Now); // which asks for the ticks anew
}

void Tfrm_main::timer2_Timer()
{
    const SharedClockReading reading(*session_);
    timerStep();
    scheduleTicks();
}

void Tfrm_main::timersUpToNow()
{
    const SharedClockReading reading(*session_);
    timerStep();
}

void Tfrm_main::timerStep()
{
    TimerEngine &engine = session_->engine();
    const CountdownState state = engine.countdownState();
    const int remaining = engine.countdownRemaining();
    session_->refreshTime();
    engine.tick();
    // The countdown is on the face; it changes with the engine's seconds.
    if (engine.countdownState() != state || engine.countdownRemaining() != remaining)
        redrawFace();
}

void Tfrm_main::setTrayHint(const QString &base)
{
    trayHintBase_ = base;
    if (trayIcon1_)
        trayIcon1_->setToolTip(nextAlarmShown_.isEmpty() ? base : base + u'\n' + nextAlarmShown_);
}

void Tfrm_main::showNextAlarm()
{
    const QString next = session_->nextAlarmText();
    if (next == nextAlarmShown_)
        return;
    nextAlarmShown_ = next;
    setToolTip(next);
    if (trayIcon1_)
        setTrayHint(trayHintBase_.isEmpty() ? kAppTitle : trayHintBase_);
}

void Tfrm_main::titleClockStep()
{
    const MinimisedTitles titles =
        titlesOnTick(minimiseState_, session_->settings(), session_->clockTime());
    if (titles.appTitle.isEmpty())
        return;
    if (minimiseState_ == MinimiseState::Taskbar)
        setClockTitle(titles.appTitle);
    if (!titles.trayHint.isEmpty()) {
        trayIcon1();
        setTrayHint(titles.trayHint);
    }
}

void Tfrm_main::redrawFace(FrameDelivery delivery)
{
    // Whatever made the face change may change when it changes next.
    scheduleTicks();
    QImage frame;
    std::optional<QRect> maybeChanged;
    // Not known for sure until this frame is composed.
    const bool lastFrameComposedBefore = lastFrameComposedBefore_;
    lastFrameComposedBefore_ = false;
    try {
        const QPoint pointer = pointer_.value_or(QPoint(-1, -1));
        TimerEngine &engine = session_->engine();
        ClockFace &face = session_->face();
        frame = face.compose(FaceFrameInput{session_->clockTime(), session_->settings(), buttons_,
                                            pointer, engine.countdownState(),
                                            engine.countdownRemaining()});
        maybeChanged = face.changedArea();
        session_->frameDrawn();
        buttons_.hover(pointer);
    } catch (...) {
        return; // the next tick redraws
    }
    if (frame.isNull())
        return;
    // Where the face knows what it drew, only that part is compared.
    const QRegion changed = changedRegion(
        lastFrame_, frame, lastFrameComposedBefore && maybeChanged ? *maybeChanged : frame.rect());
    // An unchanged frame is not kept: the one shown has the same pixels.
    lastFrameComposedBefore_ = true;
    if (changed.isEmpty())
        return;
    lastFrame_ = frame;
    ++framesSent_;
    if (delivery == FrameDelivery::WithNextRepaint)
        update(changed);
    else if (!paintStraight(changed))
        repaint(changed);
}

// A face tick's frame goes straight into the window's backing store: for a
// seconds hand, the widget repaint machinery costs more than the drawing.
// Only while a paint event would do nothing more than this.
bool Tfrm_main::paintStraight(const QRegion &changed)
{
    QWindow *window = windowHandle();
    QBackingStore *store = backingStore();
    if (!window || !store || !window->isExposed() || !isVisible() || isMinimized() ||
        minimiseState_ != MinimiseState::Shown || makeAppIcon_ || windowTitle() != kAppTitle)
        return false;
    store->beginPaint(changed);
    QPaintDevice *device = store->paintDevice();
    auto *image = device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
    const bool plain32 = image && (image->format() == QImage::Format_RGB32 ||
                                   image->format() == QImage::Format_ARGB32_Premultiplied);
    if (plain32 && lastFrame_.format() == QImage::Format_RGB32 &&
        image->devicePixelRatio() == 1.0) {
        // The same pixels a painter would give an opaque frame, without
        // setting one up for a few rectangles.
        for (const QRect &r : changed)
            blitAsOpaque(*image, r.topLeft(), lastFrame_, r);
    } else {
        QPainter p(device);
        for (const QRect &r : changed)
            p.drawImage(r.topLeft(), lastFrame_, r);
    }
    store->endPaint();
    store->flush(changed, window);
    return true;
}

void Tfrm_main::paintEvent(QPaintEvent *event)
{
    // A clock that repaints where it can be seen is no longer minimised.
    if (isVisible() && !isMinimized()) {
        setClockTitle(kAppTitle);
        if (trayIcon1_) {
            setTrayHint(kAppTitle);
            trayIcon1_->hide();
        }
        if (minimiseState_ != MinimiseState::Shown) {
            minimiseState_ = MinimiseState::Shown;
            scheduleTicks(); // the title clock stops
        }
    }
    if (lastFrame_.isNull())
        redrawFace();
    // Only what was asked for: a seconds hand repaints a few narrow bands.
    QPainter p(this);
    for (const QRect &asked : event->region()) {
        if (!lastFrame_.isNull())
            p.drawImage(asked.topLeft(), lastFrame_, asked);
        else
            p.fillRect(asked, Qt::gray);
    }
    p.end();
    applyMainTransparency();
    if (makeAppIcon_) {
        QTimer::singleShot(0, this, [this, make = std::move(makeAppIcon_)] {
            QApplication::setWindowIcon(make());
            if (trayIcon1_)
                trayIcon1_->setIcon(QApplication::windowIcon());
        });
        makeAppIcon_ = nullptr;
    }
}

// Only the clock's own window carries the title clock: the application's
// display name stays, so no other window's title changes with it.
void Tfrm_main::setClockTitle(const QString &title)
{
    if (windowTitle() != title)
        setWindowTitle(title);
}

WindowManager &Tfrm_main::windowManager()
{
    if (WindowManager *wm = session_->environment().windowManager)
        return *wm;
    if (!ownWindowManager_)
        ownWindowManager_ = std::make_unique<QtWindowManager>();
    return *ownWindowManager_;
}

void Tfrm_main::showEvent(QShowEvent *event)
{
    // Sent before the window is mapped: a window manager drops the marks of
    // a window it gave up (the tray state hides the clock), so they are set
    // again each time.
    QWidget::showEvent(event);
    if (!isMinimized())
        windowManager().setSkipTaskbar(windowHandle(), true);
}

void Tfrm_main::bringToFront()
{
    if (minimiseState_ == MinimiseState::Tray) {
        trayIcon1_Click();
        return;
    }
    if (minimiseState_ == MinimiseState::Taskbar && isMinimized())
        showNormal();
    windowManager().activate(windowHandle());
}

// ---------------------------------------------------------------- ending

void Tfrm_main::quitApplication()
{
    const ClockEnvironment &env = session_->environment();
    if (env.terminate)
        env.terminate();
    else
        QCoreApplication::quit();
}

void Tfrm_main::terminateNow()
{
    session_->markEnding();
    stopTicks();
    if (trayIcon1_)
        trayIcon1_->hide();
    quitApplication();
}

bool Tfrm_main::frm_CloseQuery()
{
    if (session_->isEnding())
        return true;
    stopTicks();
    if (!session_->saveAll() && !endingHard_) {
        // Keep the window and what it holds so the user can try again.
        startTicks();
        return false;
    }
    session_->markEnding();
    if (trayIcon1_)
        trayIcon1_->hide();
    return true;
}

void Tfrm_main::closeEvent(QCloseEvent *event)
{
    if (!frm_CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    quitApplication();
}

void Tfrm_main::endSession()
{
    // The same steps as a close, also while the clock is hidden in the tray.
    endingHard_ = true;
    if (!frm_CloseQuery())
        return;
    hide();
    quitApplication();
}

} // namespace vp
