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
#include "settings/UserNotes.h"
#include "timers/TimerEngine.h"
#include "tools/ClipboardHistory.h"
#include "tools/LauncherEntry.h"
#include "tools/LauncherIcons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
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
    // Ending on a signal or with the session, nobody may be there to click
    // a box, and waiting for one would hang the log-out.
    if (endingHard_) {
        leaveNoteForNextStart(paths_.dataDir(), text);
        return;
    }
    if (env_.reportError) {
        env_.reportError(text);
        return;
    }
    // Paths and file names inside the text are never markup.
    QMessageBox box(QMessageBox::Critical, kAppTitle, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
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
    steps.lists.push_back(
        [this, folder](QString *error) { return engine_->saveLists(folder, error); });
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
