#include "app/MainWindow.h"

#include "app/ClockHosts.h"
#include "app/LauncherMenu.h"
#include "app/MainMenu.h"
#include "app/WindowPlacement.h"
#include "dialogs/MessageWindow.h"
#include "dialogs/MoveDialogLauncher.h"
#include "lang/LanguageFile.h"
#include "platform/ClipboardService.h"
#include "platform/FileIconSource.h"
#include "platform/MediaPlayer.h"
#include "platform/ScreenMetrics.h"
#include "platform/SessionService.h"
#include "platform/ShellService.h"
#include "platform/SystemClock.h"
#include "platform/WallpaperService.h"
#include "settings/SettingsFile.h"
#include "timers/TimerEngine.h"
#include "tools/ClipboardHistory.h"
#include "tools/LauncherEntry.h"
#include "tools/LauncherIcons.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QWindow>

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

} // namespace

Tfrm_main::Tfrm_main(ClockEnvironment env, std::unique_ptr<ClockFace> face, QWidget *parent)
    : QWidget(parent), env_(std::move(env)), face_(std::move(face))
{
    provideStandInServices();
    paths_ = env_.paths;
    setObjectName(QStringLiteral("frm_main"));
    setWindowFlags(shownFlags());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAcceptDrops(true);
    setWindowTitle(kAppTitle);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("timer1"));
    timer1_->setInterval(100);
    timer1_->setTimerType(Qt::PreciseTimer);
    connect(timer1_, &QTimer::timeout, this, &Tfrm_main::timer1_Timer);

    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("timer2"));
    timer2_->setInterval(250);
    timer2_->setTimerType(Qt::PreciseTimer);
    connect(timer2_, &QTimer::timeout, this, &Tfrm_main::timer2_Timer);

    // The window system reports no end of its move loop (see finishSystemMove).
    systemMoveSettle_ = new QTimer(this);
    systemMoveSettle_->setSingleShot(true);
    systemMoveSettle_->setInterval(600);
    connect(systemMoveSettle_, &QTimer::timeout, this, &Tfrm_main::finishSystemMove);

    trayIcon1_ = new QSystemTrayIcon(clockIcon(), this);
    trayIcon1_->setObjectName(QStringLiteral("trayIcon1"));
    trayIcon1_->setToolTip(kAppTitle);

    hosts_ = std::make_unique<ClockHosts>(*this);
    engine_ = std::make_unique<TimerEngine>(
        time_, settings_, lang_,
        TimerServices{*env_.player, *env_.shell, *env_.wallpaper, *env_.session}, *hosts_);
    clipboardHistory_ = std::make_unique<ClipboardHistory>(settings_, *env_.clipboard);
    clipboardHistory_->setFolder(paths_.dataDir());
    connect(env_.clipboard, &ClipboardService::changed, this,
            [this] { clipboardHistory_->recordChange(); });

    menu_ = std::make_unique<MainMenu>(*hosts_);
    menu_->attachTrayIcon(trayIcon1_);
    move_ = std::make_unique<MoveDialogLauncher>(*hosts_, this);
    launcherPopup_ = new QMenu(this);
    launcherPopup_->setObjectName(QStringLiteral("popupLauncher"));
    // Losing the foreground closes a move dialog opened by the skin's button.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive && move_->moveDialogShown())
                    move_->dialog()->close();
            });

    frm_Create();

    msg_ = new Tfrm_msg(settings_, lang_, nullptr);
    msg_->setObjectName(QStringLiteral("frm_msg"));
    msg_->setClockWindow(this);
    ownedQObjects_.emplace_back(msg_);
    connect(msg_, &Tfrm_msg::okPressed, this, [this] { engine_->messageWindowOk(); });

    timer1_->start();
    timer2_->start();
}

void Tfrm_main::provideStandInServices()
{
    // Whatever the caller did not hand in is replaced by the stand-in that
    // only records, so nothing reaches the desktop unasked.
    auto keep = [this](auto *service) {
        ownedServices_.emplace_back(std::shared_ptr<void>(service, [](void *p) {
            delete static_cast<std::remove_pointer_t<decltype(service)> *>(p);
        }));
        return service;
    };
    if (!env_.player)
        env_.player = keep(new FakeMediaPlayer);
    if (!env_.shell)
        env_.shell = keep(new FakeShellService);
    if (!env_.wallpaper)
        env_.wallpaper = keep(new FakeWallpaperService);
    if (!env_.session)
        env_.session = keep(new FakeSessionService);
    if (!env_.clipboard)
        env_.clipboard = keep(new FakeClipboardService);
    if (!env_.fileIcons)
        env_.fileIcons = keep(new FakeFileIconSource);
}

Tfrm_main::~Tfrm_main() = default;

Qt::WindowFlags Tfrm_main::shownFlags() const
{
    Qt::WindowFlags f = Qt::Tool | Qt::FramelessWindowHint;
    if (settings_.frmTopCheck == 1)
        f |= Qt::WindowStaysOnTopHint;
    return f;
}

void Tfrm_main::frm_Create()
{
    loadAll();
    loadSkinAtStart();
    setFixedSize(face_->backgroundSize());
    placeAtStart();
    resetWindowState();
    time_.startSeconds = env_.clock->millisecondsSinceBoot() / 1000;
    rebuildLauncherIcons();
    face_->adjustColours(settings_);
    try {
        timer1_Timer();
    } catch (...) {
        // The next tick tries again.
    }
    if (settings_.frmTopCheck == 1)
        setWindowFlags(shownFlags());
    if (face_->shapeMode() == 2 || face_->shapeMode() == 3)
        applyWindowShape();
}

void Tfrm_main::loadAll()
{
    engine_->loadLists(paths_.dataDir());
    launcher_.load(paths_.dataDir());
    settings_ = SettingsFile(paths_.filePath(QString::fromLatin1(kSettingsFileName)))
                    .load(env_.screens->layout());
    clipboardHistory_->loadHistory();
    applyLanguage();
}

void Tfrm_main::applyLanguage()
{
    lang_ = loadLanguage(&settings_.langFileName, paths_);
}

void Tfrm_main::rebuildLauncherIcons()
{
    launcherIcons_ = buildLauncherIcons(launcher_.entries(), *env_.fileIcons, *env_.shell);
}

void Tfrm_main::reportError(const QString &text)
{
    if (env_.reportError)
        env_.reportError(text);
    else
        QMessageBox::critical(this, kAppTitle, text);
}

void Tfrm_main::loadSkinAtStart()
{
    try {
        if (!settings_.skinFileMain.isEmpty())
            face_->loadFile(settings_.skinFileMain);
        else
            face_->buildDefault();
    } catch (...) {
        face_->buildDefault();
        settings_.skinFileMain.clear();
    }
    buttons_.setRects(face_->buttonRects());
}

void Tfrm_main::placeAtStart()
{
    const ScreenLayout screens = env_.screens->layout();
    move(vp::placeAtStart({settings_.pos.left, settings_.pos.top}, size(), screens,
                          settings_.taskbarPos));
}

void Tfrm_main::resetWindowState()
{
    escape_.reset();
    minimiseState_ = MinimiseState::Taskbar;
    time_.lastMinute = 100;
    time_.lastSecond = 100;
    buttons_.reset();
}

bool Tfrm_main::saveAll()
{
    if (settings_.cursorEscape == 1 && escape_.isEscaped())
        shiftWindow(escape_.comeHome(size()));
    const QString folder = paths_.dataDir();
    SaveAllSteps steps;
    steps.lists.push_back([this, folder](QString *error) { return engine_->saveLists(folder, error); });
    steps.lists.push_back([this, folder](QString *error) { return launcher_.save(folder, error); });
    steps.clipboard = [this](QString *error) {
        if (clipboardHistory_->saveHistory())
            return true;
        if (error)
            *error = tr("The clipboard history could not be saved in %1.")
                         .arg(QDir::toNativeSeparators(clipboardHistory_->folder()));
        return false;
    };
    const SaveAllResult result =
        runSaveAll(SettingsFile(paths_.filePath(QString::fromLatin1(kSettingsFileName))),
                   &settings_, env_.screens->layout(), pos(), steps);
    if (!result.ok())
        reportError(result.message());
    return result.ok();
}

bool Tfrm_main::savePosition()
{
    QString error;
    const bool ok = SettingsFile(paths_.filePath(QString::fromLatin1(kSettingsFileName)))
                        .savePosition(&settings_, env_.screens->layout(), pos(), &error);
    if (!ok)
        reportError(error);
    return ok;
}

CountdownState Tfrm_main::countdownState() const
{
    return engine_->countdownState();
}

// ---------------------------------------------------------------- ticks

void Tfrm_main::timer1_Timer()
{
    if (settings_.cursorEscape == 1)
        escapeReturnCheck();
    recomputeClockTime();
    if (advanceTick(time_)) {
        updateRunTimes(time_, env_.clock->millisecondsSinceBoot());
        titleClockStep();
        sleepCheck();
    }
    redrawFace();
}

void Tfrm_main::timer2_Timer()
{
    engine_->tick();
}

void Tfrm_main::recomputeClockTime()
{
    computeCalendarFields(time_, env_.clock->localNow(), settings_);
}

void Tfrm_main::titleClockStep()
{
    const MinimisedTitles titles = titlesOnTick(minimiseState_, settings_, time_);
    if (titles.appTitle.isEmpty())
        return;
    setAppTitle(titles.appTitle, minimiseState_ == MinimiseState::Taskbar);
    if (!titles.trayHint.isEmpty())
        trayIcon1_->setToolTip(titles.trayHint);
}

void Tfrm_main::sleepCheck()
{
    if (ending_ || !sleepDue(settings_, time_))
        return;
    engine_->stopCurrentAction();
    exitClock();
}

void Tfrm_main::redrawFace()
{
    QImage frame;
    try {
        const QPoint pointer = pointerInClient();
        frame = face_->compose(FaceFrameInput{time_, settings_, buttons_, pointer,
                                              engine_->countdownState(),
                                              engine_->countdownRemaining()});
        buttons_.hover(pointer);
    } catch (...) {
        return; // the next tick redraws
    }
    if (frame.isNull() || frame == lastFrame_)
        return;
    lastFrame_ = frame;
    ++framesSent_;
    update();
}

void Tfrm_main::paintEvent(QPaintEvent *)
{
    // A clock that repaints where it can be seen is no longer minimised.
    if (isVisible() && !isMinimized() && (windowType() == Qt::Tool)) {
        setAppTitle(kAppTitle, true);
        trayIcon1_->setToolTip(kAppTitle);
        trayIcon1_->hide();
        minimiseState_ = MinimiseState::Shown;
    }
    if (lastFrame_.isNull())
        redrawFace();
    QPainter p(this);
    if (!lastFrame_.isNull())
        p.drawImage(0, 0, lastFrame_);
    else
        p.fillRect(rect(), Qt::gray);
    p.end();
    applyMainTransparency();
}

void Tfrm_main::setAppTitle(const QString &title, bool alsoCaption)
{
    if (QGuiApplication::applicationDisplayName() != title)
        QGuiApplication::setApplicationDisplayName(title);
    if (alsoCaption && windowTitle() != title)
        setWindowTitle(title);
}

// ---------------------------------------------------------------- window modes

void Tfrm_main::minimiseClock()
{
    const bool tray = env_.trayAvailable ? env_.trayAvailable()
                                         : QSystemTrayIcon::isSystemTrayAvailable();
    const MinimiseState target = minimiseTarget(settings_, tray);
    const MinimisedTitles titles = titlesOnMinimise(target, settings_, time_);
    if (!titles.appTitle.isEmpty())
        setAppTitle(titles.appTitle, target == MinimiseState::Taskbar);
    if (target == MinimiseState::Tray) {
        if (!titles.trayHint.isEmpty())
            trayIcon1_->setToolTip(titles.trayHint);
        hide();
        trayIcon1_->show();
        minimiseState_ = MinimiseState::Tray;
        return;
    }
    // An ordinary top-level window gets a taskbar entry; minimised, it shows
    // the title clock there until the user activates it.
    Qt::WindowFlags f = Qt::Window | Qt::FramelessWindowHint;
    if (settings_.frmTopCheck == 1)
        f |= Qt::WindowStaysOnTopHint;
    setWindowFlags(f);
    showMinimized();
    minimiseState_ = MinimiseState::Taskbar;
}

void Tfrm_main::trayIcon1_Click()
{
    if (minimiseState_ != MinimiseState::Tray)
        return;
    show();
    raise();
    activateWindow();
}

void Tfrm_main::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !(windowType() == Qt::Tool) &&
        !isMinimized()) {
        // Changing flags from inside the state change would recreate the
        // window under the platform's feet; do it once the event is done.
        QMetaObject::invokeMethod(this, &Tfrm_main::leaveTaskbarState, Qt::QueuedConnection);
    }
}

void Tfrm_main::leaveTaskbarState()
{
    if (windowType() == Qt::Tool)
        return;
    const QPoint at = pos();
    setWindowFlags(shownFlags());
    move(at);
    showNormal();
    update();
}

void Tfrm_main::setStayOnTop(bool on)
{
    settings_.frmTopCheck = on ? 1 : 0;
    if (!(windowType() == Qt::Tool))
        return; // minimised to the taskbar: the flag is taken when restored
    const bool wasVisible = isVisible();
    const QPoint at = pos();
    setWindowFlags(shownFlags());
    move(at);
    if (wasVisible)
        show();
}

void Tfrm_main::applyMainTransparency()
{
    const double opacity = mainOpacity(settings_);
    if (opacity == appliedOpacity_)
        return;
    appliedOpacity_ = opacity;
    setWindowOpacity(opacity);
}

void Tfrm_main::applyWindowShape()
{
    setMask(face_->shapeRegion());
}

void Tfrm_main::resetWindowShape()
{
    clearMask();
}

void Tfrm_main::rebuildWindowShape()
{
    if (face_->shapeMode() == 2 || face_->shapeMode() == 3)
        applyWindowShape();
    else
        resetWindowShape();
}

// ---------------------------------------------------------------- skins and drops

void Tfrm_main::installSkin(const QString &path, bool keepOnScreen)
{
    try {
        if (path.isEmpty())
            face_->buildDefault();
        else
            face_->loadFile(path);
    } catch (...) {
        face_->buildDefault();
        settings_.skinFileMain.clear();
    }
    buttons_.setRects(face_->buttonRects());
    setFixedSize(face_->backgroundSize());
    if (keepOnScreen)
        move(keepOnScreenAfterResize(pos(), size(), env_.screens->layout()));
    rebuildWindowShape();
    face_->adjustColours(settings_);
    lastFrame_ = QImage();
    redrawFace();
}

void Tfrm_main::onFilesDropped(const QStringList &paths)
{
    const DropResult drop = launcher_.acceptDrop(paths);
    if (drop.outcome == DropResult::Outcome::LauncherFull) {
        engine_->showNotice(QStringLiteral("langMainLauncherNotAdd1"),
                            QStringLiteral("langMainLauncherNotAdd2"),
                            QStringLiteral("langMainLauncherNotAdd3"),
                            QStringLiteral("langMainLauncherNotAddC"), 1);
        return;
    }
    for (const DroppedFile &file : drop.files) {
        try {
            if (file.use == DroppedFile::Use::Skin) {
                settings_.skinFileMain = file.path;
                installSkin(file.path, true);
            } else if (file.use == DroppedFile::Use::Language) {
                settings_.langFileName = file.path;
                applyLanguage();
            }
        } catch (...) {
            // A file that cannot be applied leaves the clock as it was.
        }
    }
    rebuildLauncherIcons();
}

void Tfrm_main::dragEnterEvent(QDragEnterEvent *event)
{
    const auto urls = event->mimeData()->urls();
    for (const QUrl &u : urls) {
        if (u.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void Tfrm_main::dropEvent(QDropEvent *event)
{
    QStringList paths;
    const auto urls = event->mimeData()->urls();
    for (const QUrl &u : urls) {
        if (u.isLocalFile())
            paths.append(u.toLocalFile());
    }
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    onFilesDropped(paths);
}

// ---------------------------------------------------------------- mouse

QPoint Tfrm_main::pointerInClient() const
{
    const QPoint global = env_.cursorPos ? env_.cursorPos() : QCursor::pos();
    return global - pos();
}

void Tfrm_main::shiftWindow(int dx)
{
    if (dx != 0)
        move(x() + dx, y());
}

void Tfrm_main::escapeReturnCheck()
{
    shiftWindow(escape_.returnCheck(pointerInClient(), size()));
}

void Tfrm_main::mousePressEvent(QMouseEvent *event)
{
    finishSystemMove();
    frm_MouseDown(event->button(), event->position().toPoint());
}

void Tfrm_main::mouseMoveEvent(QMouseEvent *event)
{
    // Computed from the global pointer and the window's own idea of its
    // place, so a move still on its way to the screen cannot make a drag jump.
    frm_MouseMove(event->globalPosition().toPoint() - pos());
}

void Tfrm_main::mouseReleaseEvent(QMouseEvent *event)
{
    frm_MouseUp(event->button(), event->globalPosition().toPoint() - pos());
}

void Tfrm_main::leaveEvent(QEvent *)
{
    frm_MouseLeave();
}

void Tfrm_main::frm_MouseDown(Qt::MouseButton button, QPoint client)
{
    if (buttons_.press(client)) {
        redrawFace();
        return;
    }
    if (button == Qt::LeftButton) {
        if (settings_.frmMoveCheck == 1) {
            dragOrigin_ = client;
            dragging_ = true;
        } else if (settings_.frmMoveCheck == 2) {
            dragOrigin_ = client;
            startSystemMove();
        }
        if (settings_.cursorEscape == 1)
            escape_.caught();
    } else if (button == Qt::RightButton) {
        ++popupMenuOpenings_;
        menu_->popupAt(mapToGlobal(client));
        if (settings_.cursorEscape == 1)
            shiftWindow(escape_.comeHome(size()));
    }
}

void Tfrm_main::startSystemMove()
{
    QWindow *w = windowHandle();
    if (w && w->startSystemMove()) {
        systemMoving_ = true;
        systemMoveSawMove_ = false;
        systemMoveSettle_->start();
        return;
    }
    // No window manager move loop here: the clock's own drag does the move,
    // with the same clamp.
    dragging_ = true;
}

void Tfrm_main::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (systemMoving_) {
        systemMoveSawMove_ = true;
        systemMoveSettle_->start();
    }
}

// The window system's move loop has ended: it does not say so, but the
// pointer reaches the window again once it has moved it, or the window
// stands still for a moment.
void Tfrm_main::finishSystemMove()
{
    if (!systemMoving_)
        return;
    systemMoving_ = false;
    systemMoveSettle_->stop();
    const QPoint clamped = clampAfterSystemMove(pos(), size(), env_.screens->layout(),
                                                settings_.taskbarPos);
    if (clamped != pos())
        move(clamped);
    if (settings_.vpSaveLimit == 0)
        savePosition();
}

void Tfrm_main::frm_MouseMove(QPoint client)
{
    if (systemMoving_ && systemMoveSawMove_)
        finishSystemMove();
    if (settings_.cursorEscape == 1 && escape_.state() == EscapeState::Home)
        shiftWindow(escape_.pointerOverClock(x(), size(),
                                             env_.screens->layout().primarySize.width()));
    if (dragging_) {
        const QPoint to = dragTo(pos(), client - dragOrigin_, size(), env_.screens->layout(),
                                 settings_.taskbarPos);
        if (to != pos())
            move(to);
    }
    if (!buttons_.hover(client).isEmpty())
        redrawFace();
}

void Tfrm_main::frm_MouseUp(Qt::MouseButton, QPoint client)
{
    dragging_ = false;
    if (settings_.vpSaveLimit == 0)
        savePosition();
    escape_.released();
    const QList<SkinButtonId> actions = buttons_.release(client);
    for (SkinButtonId id : actions)
        runButtonAction(id);
    redrawFace();
}

void Tfrm_main::frm_MouseLeave()
{
    redrawFace();
}

void Tfrm_main::runButtonAction(SkinButtonId id)
{
    const QRect r = buttons_.rects()[int(id)].value_or(QRect());
    switch (id) {
    case SkinButtonId::Move:
        move_->showBesideButton(QRect(mapToGlobal(r.topLeft()), r.size()));
        break;
    case SkinButtonId::Launcher:
        showLauncherMenu(mapToGlobal(r.topLeft()));
        break;
    case SkinButtonId::Minimise:
        if (minimiseState_ == MinimiseState::Shown)
            minimiseClock();
        break;
    case SkinButtonId::StartPause:
        engine_->countdownButton();
        break;
    case SkinButtonId::Stop:
        // An elapsed countdown's action runs to its end under the engine's
        // supervision, which then resumes what it interrupted.
        engine_->countdownStop();
        break;
    case SkinButtonId::Top:
        setStayOnTop(settings_.frmTopCheck != 1);
        break;
    case SkinButtonId::Lock:
        if (settings_.frmMoveCheck != 0)
            settings_.frmMoveCheck = 0;
        else
            settings_.frmMoveCheck = settings_.frmMoveWindow == 1 ? 2 : 1;
        break;
    case SkinButtonId::Option:
        emit optionsDialogRequested();
        break;
    case SkinButtonId::Exit:
        exitClock();
        break;
    }
}

void Tfrm_main::showLauncherMenu(QPoint globalTopLeft)
{
    ++launcherMenuOpenings_;
    fillLauncherMenu(launcherPopup_, launcher_.entries(), launcherIcons_, lang_.langPopupClipNone,
                     [this](const QString &entry) { runLauncherEntry(entry, *env_.shell); });
    launcherPopup_->exec(globalTopLeft);
}

// ---------------------------------------------------------------- ending

void Tfrm_main::stopTicks()
{
    timer1_->stop();
    timer2_->stop();
}

void Tfrm_main::exitClock()
{
    if (ending_)
        return;
    if (!saveAll())
        return; // nothing is lost: the clock keeps running with its state
    terminateNow();
}

void Tfrm_main::terminateNow()
{
    ending_ = true;
    stopTicks();
    trayIcon1_->hide();
    if (env_.terminate)
        env_.terminate();
    else
        QCoreApplication::quit();
}

bool Tfrm_main::frm_CloseQuery()
{
    if (ending_)
        return true;
    stopTicks();
    if (!saveAll() && !endingHard_) {
        // Keep the window and what it holds so the user can try again.
        timer1_->start();
        timer2_->start();
        return false;
    }
    ending_ = true;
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
    if (env_.terminate)
        env_.terminate();
    else
        QCoreApplication::quit();
}

void Tfrm_main::endSession()
{
    // The same steps as a close, also while the clock is hidden in the tray.
    endingHard_ = true;
    if (!frm_CloseQuery())
        return;
    hide();
    if (env_.terminate)
        env_.terminate();
    else
        QCoreApplication::quit();
}

} // namespace vp
