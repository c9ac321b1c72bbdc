// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/ModuleMediaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <dlfcn.h>
#include <map>
#include <utility>

namespace vp {

namespace {

struct LoadedModule {
    MediaModuleFactory factory = nullptr;
    bool refusalTold = false;
};

// A module is loaded once and stays for the rest of the run (the objects and
// threads it makes may outlive any one player); one that cannot be loaded is
// reported once and not tried again.
LoadedModule &loadModule(const QString &path)
{
    static std::map<QString, LoadedModule> modules;
    const auto found = modules.find(path);
    if (found != modules.end())
        return found->second;

    LoadedModule module;
    QString error;
    // Every symbol is bound now: a module that does not fit this program
    // fails here, with the loader's reason, and not in the middle of an alarm.
    const QByteArray name = QFile::encodeName(path);
    if (void *handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL)) {
        module.factory =
            reinterpret_cast<MediaModuleFactory>(::dlsym(handle, kMediaModuleFactoryName));
        if (!module.factory) {
            error =
                QStringLiteral("%1 has no %2").arg(path, QLatin1String(kMediaModuleFactoryName));
            ::dlclose(handle);
        }
    } else {
        error = QString::fromLocal8Bit(::dlerror());
    }
    if (!error.isEmpty())
        std::fprintf(stderr,
                     "vantoro-pendl: the media module cannot be loaded (%s); sounds and "
                     "videos do not play.\n",
                     qPrintable(error));
    return modules.emplace(path, module).first->second;
}

} // namespace

ModuleMediaPlayer::ModuleMediaPlayer(QString modulePath, QObject *parent)
    : MediaPlayer(parent), modulePath_(QFileInfo(modulePath).absoluteFilePath())
{
}

ModuleMediaPlayer::~ModuleMediaPlayer() = default;

QString ModuleMediaPlayer::defaultModulePath()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(QLatin1String(kMediaModuleFileName));
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(programDir.filePath(QStringLiteral(VP_MEDIA_MODULE_FROM_BIN "/") +
                                               QLatin1String(kMediaModuleFileName)));
}

bool ModuleMediaPlayer::makeBackend()
{
    LoadedModule &module = loadModule(modulePath_);
    if (!module.factory)
        return false;
    backend_.reset(module.factory(kMediaModuleVersion, &options_));
    if (!backend_) {
        if (!std::exchange(module.refusalTold, true))
            std::fprintf(stderr,
                         "vantoro-pendl: the media module %s belongs to another build; "
                         "sounds and videos do not play.\n",
                         qPrintable(modulePath_));
        return false;
    }
    connect(backend_.get(), &MediaPlayer::endOfMedia, this, &MediaPlayer::endOfMedia);
    connect(backend_.get(), &MediaPlayer::errorOccurred, this, &MediaPlayer::errorOccurred);
    return true;
}

bool ModuleMediaPlayer::open(const QString &fileName)
{
    if (backend_)
        return backend_->open(fileName);
    // A file that is not there fails without loading anything, as it would
    // with the backend.
    fileName_ = fileName;
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile() || !info.isReadable() || !makeBackend())
        return false;
    return backend_->open(fileName);
}

bool ModuleMediaPlayer::play()
{
    return backend_ && backend_->play();
}

void ModuleMediaPlayer::pause()
{
    if (backend_)
        backend_->pause();
}

void ModuleMediaPlayer::stop()
{
    if (backend_)
        backend_->stop();
}

void ModuleMediaPlayer::close()
{
    fileName_.clear();
    if (backend_)
        backend_->close();
}

bool ModuleMediaPlayer::isOpen() const
{
    return backend_ && backend_->isOpen();
}

bool ModuleMediaPlayer::isLoading() const
{
    return backend_ && backend_->isLoading();
}

QString ModuleMediaPlayer::fileName() const
{
    return backend_ ? backend_->fileName() : fileName_;
}

qint64 ModuleMediaPlayer::lengthMs() const
{
    return backend_ ? backend_->lengthMs() : 0;
}

qint64 ModuleMediaPlayer::positionMs() const
{
    return backend_ ? backend_->positionMs() : 0;
}

void ModuleMediaPlayer::seek(qint64 ms)
{
    if (backend_)
        backend_->seek(ms);
}

} // namespace vp
