// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock's media player as the program holds it: a stand-in that loads
// the media module when the first file is opened and hands every call to the
// module's player from then on. Where the module cannot be loaded, every
// open fails as it does for a file that cannot be played, and the loader's
// reason goes to standard error once.
#include "platform/MediaPlayer.h"
#include "platform/linux/MediaModule.h"

#include <memory>

namespace vp {

class ModuleMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    explicit ModuleMediaPlayer(QString modulePath = defaultModulePath(), QObject *parent = nullptr);
    ~ModuleMediaPlayer() override;

    // Beside the executable (a build or an unpacked copy), else in the
    // installed program's library folder.
    static QString defaultModulePath();

    // Both are handed to the module's player when it is made: set them
    // before the first open().
    void setVideoHost(QWidget *host) { options_.videoHost = host; }
    void setOpenTimeoutMs(int ms) { options_.openTimeoutMs = ms; }
    // Whether the module's player has been made (by the first open).
    bool hasBackend() const { return backend_ != nullptr; }

    bool open(const QString &fileName) override;
    bool play() override;
    void pause() override;
    void stop() override;
    void close() override;
    bool isOpen() const override;
    bool isLoading() const override;
    QString fileName() const override;
    qint64 lengthMs() const override;
    qint64 positionMs() const override;
    void seek(qint64 ms) override;

private:
    bool makeBackend();

    QString modulePath_;
    MediaModuleOptions options_;
    std::unique_ptr<MediaPlayer> backend_;
    QString fileName_; // of a failed open before there was a backend
};

} // namespace vp
