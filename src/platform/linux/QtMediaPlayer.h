// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player on QtMultimedia: sound through the default audio output,
// video in a window of its own.
#include "platform/MediaPlayer.h"

#include <QPointer>
#include <QVideoWidget>

class QAudioOutput;
class QMediaPlayer;

namespace vp {

class QtMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    explicit QtMediaPlayer(QObject *parent = nullptr);
    ~QtMediaPlayer() override;

    bool open(const QString &fileName) override;
    bool play() override;
    void pause() override;
    void stop() override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool isLoading() const override { return loading_; }
    QString fileName() const override { return fileName_; }
    qint64 lengthMs() const override;
    qint64 positionMs() const override;
    void seek(qint64 ms) override;

    // How long open() waits for the media to load.
    void setOpenTimeoutMs(int ms) { openTimeoutMs_ = ms; }
    // The video window; null until a video was opened in a widget application.
    QVideoWidget *videoWindow() const { return video_; }
    // Whether the backend has been made (by the first open).
    bool hasBackend() const { return player_ != nullptr; }
    // Shows video inside `host`, filling it, instead of in a window of its
    // own (the file chooser's preview panel). Set before the first open().
    void setVideoHost(QWidget *host) { videoHost_ = host; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensurePlayer();
    void showVideoIfAny();
    void hideVideo();

    QMediaPlayer *player_ = nullptr;
    QAudioOutput *audio_ = nullptr;
    QPointer<QVideoWidget> video_;
    QPointer<QWidget> videoHost_;
    QString fileName_;
    int openTimeoutMs_ = 5000;
    bool open_ = false;
    bool loading_ = false;
    bool ended_ = false;
};

} // namespace vp
