#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/PlaceholderFace.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemClock.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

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

// The folder of every kept file: the one given, else beside the program when
// that can be written to, else the user's configuration folder.
QString chooseDataDir(const QString &given)
{
    if (!given.isEmpty())
        return QDir(given).absolutePath();
    const QString beside = QCoreApplication::applicationDirPath();
    if (QFileInfo(beside).isWritable())
        return beside;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vantoro-pendl");
}

} // namespace

int main(int argc, char *argv[])
{
    const vp::CommandLine cl = vp::CommandLine::parse(rawArguments(argc, argv));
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
    QApplication::setApplicationDisplayName(vp::kAppTitle);
    QApplication::setApplicationVersion(QStringLiteral(VP_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    try {
        const QString dataDir = chooseDataDir(cl.dataDir);
        if (!QDir().mkpath(dataDir)) {
            std::fprintf(stderr, "vantoro-pendl: cannot create the data folder %s\n",
                         qPrintable(dataDir));
            return vp::kBadArgumentsExit;
        }
        std::unique_ptr<vp::SystemClock> clock;
        if (cl.at)
            clock = std::make_unique<vp::ShiftedClock>(*cl.at);
        else
            clock = std::make_unique<vp::RealClock>();
        vp::QtScreenMetrics screens;

        vp::ClockEnvironment env;
        env.clock = clock.get();
        env.screens = &screens;
        env.dataDir = dataDir;

        vp::Tfrm_main window(env, std::make_unique<vp::PlaceholderFace>());
        window.show();
        return app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, vp::kAppTitle, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, vp::kAppTitle,
                              QStringLiteral("An unexpected error stopped the clock."));
    }
    return 1;
}
