#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/SkinFace.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemClock.h"
#include "platform/linux/LinuxServices.h"
#include "platform/linux/QtClipboardService.h"
#include "platform/linux/QuitSignalBridge.h"
#include "platform/linux/SingleInstance.h"
#include "platform/linux/ThemeFileIconSource.h"
#include "platform/linux/X11WindowManager.h"
#include "platform/linux/X11WindowProperties.h"
#include "settings/DataPaths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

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

// Qt cannot place windows on Wayland, and the clock has to stand where it was
// left; XWayland can. A platform the user chose is left alone.
void preferX11OnWayland()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb");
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
    vp::DataPaths::setCurrent(paths);

    // One clock per data folder: a second start shows the first one.
    vp::SingleInstance instance;
    if (!instance.tryBecomePrimary(paths.dataDir()))
        return 0;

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
                              clipboard, fileIcons});
    // The window manager is reached through X11 where the clock runs on it.
    std::unique_ptr<vp::WindowManager> windowManager = vp::X11WindowManager::create();
    if (!windowManager)
        windowManager = std::make_unique<vp::QtWindowManager>();
    env.windowManager = windowManager.get();

    vp::Tfrm_main window(env, std::make_unique<vp::SkinFace>());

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
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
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

    preferX11OnWayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantoro-pendl"));
    // The desktop knows the program by this name; each window's title is
    // still exactly its own caption.
    QApplication::setApplicationDisplayName(vp::kAppTitle);
    vp::X11WindowProperties::install();
    QApplication::setApplicationVersion(QStringLiteral(VP_VERSION));
    // The clock leaves through its own close and exit paths.
    QApplication::setQuitOnLastWindowClosed(false);

    try {
        return runClock(cl, args);
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, vp::kAppTitle, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, vp::kAppTitle,
                              QStringLiteral("An unexpected error stopped the clock."));
    }
    return 1;
}
