// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/SkinFace.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemClock.h"
#include "platform/linux/DisplayProbes.h"
#include "platform/linux/LinuxServices.h"
#include "platform/linux/QtClipboardService.h"
#include "platform/linux/QuitSignalBridge.h"
#include "platform/linux/SingleInstance.h"
#include "platform/linux/ThemeFileIconSource.h"
#include "platform/linux/TimerFdAlarm.h"
#include "platform/linux/X11WindowManager.h"
#include "platform/linux/X11WindowProperties.h"
#include "settings/AutostartEntry.h"
#include "settings/DataPaths.h"
#include "settings/SafeFile.h"
#include "settings/UserNotes.h"
#include "skin/ImageRead.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

QStringList rawArguments(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

// --autostart needs no display: it only writes or removes the log-in entry,
// which starts this executable again with the data folder given now.
int setAutostart(const vp::CommandLine &cl, int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString executable = QCoreApplication::applicationFilePath();
    const QString dataDir = cl.dataDir.isEmpty() ? QString() : QDir(cl.dataDir).absolutePath();
    const QString entry = vp::autostartEntryPath();
    const bool existed = QFileInfo::exists(entry);
    QString error;
    const bool ok = *cl.autostart ? vp::writeAutostartEntry(executable, dataDir, &error)
                                  : vp::removeAutostartEntry(&error);
    if (!ok) {
        std::fprintf(stderr, "vantoro-pendl: %s\n", qPrintable(error));
        return 1;
    }
    if (*cl.autostart)
        std::printf("The clock now starts at log-in (%s).\n", qPrintable(entry));
    else if (existed)
        std::printf("The clock no longer starts at log-in (%s removed).\n", qPrintable(entry));
    else
        std::printf("The clock was not set to start at log-in.\n");
    return 0;
}

// The application icon in every size the install puts in the icon theme,
// compiled in so that a copy run from its build folder shows it too.
QIcon applicationIcon()
{
    // Read as PNG: added by file name, each picture would be handed to an
    // image reader that loads every image plugin to guess its format.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage picture = vp::readImageAs(
            QStringLiteral(":/icons/%1x%1/apps/vantoro-pendl.png").arg(size), "png");
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

// Another clock holds the data folder and cannot be reached.
constexpr int kRefusedExit = 1;
// No display answers, or none Qt can use.
constexpr int kNoDisplayExit = 3;

// Error texts carry paths and other text from outside: never markup.
void showPlainError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, vp::kAppTitle, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int runClock(const vp::CommandLine &cl, const QStringList &args)
{
    const vp::DataPaths paths =
        vp::DataPaths::fromArguments(args, QCoreApplication::applicationDirPath());
    if (!QFileInfo(paths.dataDir()).isDir()) {
        std::fprintf(stderr, "vantoro-pendl: cannot create the data folder %s\n",
                     qPrintable(QDir::toNativeSeparators(paths.dataDir())));
        return vp::kBadArgumentsExit;
    }

    // One clock per data folder: a second start shows the first one, or
    // says why it cannot.
    vp::SingleInstance instance;
    const bool primary = instance.tryBecomePrimary(paths.dataDir());
    if (!instance.message().isEmpty())
        std::fprintf(stderr, "vantoro-pendl: %s\n", qPrintable(instance.message()));
    if (!primary) {
        if (instance.shownOther())
            return 0;
        showPlainError(instance.message());
        return kRefusedExit;
    }
    // Saves cut short by a crash or a kill leave their temporaries; only the
    // clock that holds the folder may clear them.
    vp::removeLeftoverTemporaries(paths.dataDir());
    vp::tellNoteFromLastRun(paths.dataDir());
    // Told in a box once the clock shows, not only on stderr: every change
    // would be lost at the end.
    vp::tellUserOnce(vp::dataFolderWriteProblem(paths.dataDir()));

    std::unique_ptr<vp::SystemClock> clock;
    if (cl.at)
        clock = std::make_unique<vp::ShiftedClock>(*cl.at);
    else
        clock = std::make_unique<vp::RealClock>();
    vp::QtScreenMetrics screens;
    vp::LinuxServices services;
    vp::QtClipboardService clipboard;
    vp::ThemeFileIconSource fileIcons;

    vp::ClockEnvironment env(*clock, screens, paths,
                             {services.player, services.shell, services.wallpaper, services.session,
                              clipboard, fileIcons, services.notifications});
    // Without it, the ticks' own timers wake every sleep.
    vp::TimerFdAlarm wallAlarm;
    if (wallAlarm.isValid())
        env.wallAlarm = &wallAlarm;
    // The window manager is reached through X11 where the clock runs on it.
    std::unique_ptr<vp::WindowManager> windowManager = vp::X11WindowManager::create();
    if (!windowManager)
        windowManager = std::make_unique<vp::QtWindowManager>();
    env.windowManager = windowManager.get();

    vp::Tfrm_main window(env, std::make_unique<vp::SkinFace>());
    window.setApplicationIconSource(applicationIcon);
    // The file chooser plays a previewed sound or video with a player of
    // its own, the video inside its preview panel.
    window.setPreviewPlayers([](QWidget *panel) {
        auto player = std::make_unique<vp::ModuleMediaPlayer>();
        player->setVideoHost(panel);
        return std::unique_ptr<vp::MediaPlayer>(std::move(player));
    });

    // SIGTERM, SIGINT, SIGHUP and the end of the desktop session leave the
    // way a close does: both ticks stop and everything is saved.
    vp::QuitSignalBridge bridge;
    bridge.install();
    bridge.watchSession();
    QObject::connect(&bridge, &vp::QuitSignalBridge::quitRequested, &window,
                     &vp::Tfrm_main::endSession);
    QObject::connect(&instance, &vp::SingleInstance::showRequested, &window,
                     &vp::Tfrm_main::bringToFront);

    window.show();
    // What the start had to leave out (a file too large to read, ...) is told
    // in a box that does not hold the clock up; at the end only on stderr.
    vp::setUserNoteSink([&window](const QStringList &notes) {
        auto *box = new QMessageBox(QMessageBox::Information, vp::kAppTitle,
                                    notes.join(QStringLiteral("\n\n")), QMessageBox::Ok, &window);
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { vp::setUserNoteSink({}); });
    const int status = QApplication::exec();
    vp::setUserNoteSink({});
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    // Past the file-size limit a write fails with EFBIG, an ordinary error
    // of that one file, instead of the signal killing the clock mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    const QStringList args = rawArguments(argc, argv);
    const vp::CommandLine cl = vp::CommandLine::parse(args);
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "vantoro-pendl: %s\n", qPrintable(cl.error));
        return vp::kBadArgumentsExit;
    }
    if (cl.help) {
        std::fputs(qPrintable(vp::CommandLine::usage()), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("vantoro-pendl %s\n", VP_VERSION);
        return 0;
    }

    if (cl.autostart)
        return setAutostart(cl, argc, argv);

    // Qt cannot place windows on Wayland, and the clock has to stand where it
    // was left, so XWayland is preferred; without any display Qt would abort.
    const vp::DisplayChoice display =
        vp::chooseDisplay(vp::DisplayEnvironment::fromProcess(), vp::systemDisplayProbes());
    if (!display.message.isEmpty())
        std::fprintf(stderr, "vantoro-pendl: %s\n", qPrintable(display.message));
    if (display.kind == vp::DisplayChoice::Kind::None)
        return kNoDisplayExit;
    if (!display.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", display.platform);
    // The frames are small: sent over the socket they cost less than through
    // shared memory, whose completion events wake a second thread each frame.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    // The name is also the window class the menu entry's StartupWMClass names.
    QApplication::setApplicationName(QStringLiteral("vantoro-pendl"));
    // The desktop knows the program by this name; each window's title is
    // still exactly its own caption.
    QApplication::setApplicationDisplayName(vp::kAppTitle);
    vp::X11WindowProperties::install();
    QApplication::setApplicationVersion(QStringLiteral(VP_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("vantoro-pendl"));
    // The clock leaves through its own close and exit paths.
    QApplication::setQuitOnLastWindowClosed(false);

    try {
        return runClock(cl, args);
    } catch (const std::exception &e) {
        showPlainError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showPlainError(QStringLiteral("An unexpected error stopped the clock."));
    }
    return 1;
}
