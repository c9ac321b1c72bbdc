// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/QtMediaPlayer.h"

#include <QApplication>
#include <QAudioOutput>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoWidget>

namespace vp {

QtMediaPlayer::QtMediaPlayer(QObject *parent) : MediaPlayer(parent) {}

// The backend (GStreamer, the sound server, their threads) costs memory and
// start-up time, and most clocks never play anything: it is made on the
// first media action or test.
void QtMediaPlayer::ensurePlayer()
{
    if (player_)
        return;
    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    player_->setAudioOutput(audio_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia && open_ && !loading_) {
                    ended_ = true;
                    hideVideo();
                    emit endOfMedia();
                }
            });
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &text) {
                if (open_ && !loading_) {
                    hideVideo();
                    emit errorOccurred(text);
                }
            });
    connect(player_, &QMediaPlayer::hasVideoChanged, this, [this](bool) {
        if (player_->playbackState() == QMediaPlayer::PlayingState)
            showVideoIfAny();
    });
}

QtMediaPlayer::~QtMediaPlayer()
{
    if (player_) {
        player_->stop();
        player_->setVideoOutput(nullptr);
    }
    delete video_.data();
}

bool QtMediaPlayer::open(const QString &fileName)
{
    // A call from inside the wait below would pull the media from under it.
    if (loading_)
        return false;
    close();
    fileName_ = fileName;
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    ensurePlayer();

    // Only a widget application can show a video; the window is made once.
    if (!video_ && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        if (videoHost_) {
            video_ = new QVideoWidget(videoHost_);
            video_->setGeometry(videoHost_->rect());
            video_->hide();
        } else {
            video_ = new QVideoWidget;
            video_->setAttribute(Qt::WA_QuitOnClose, false);
            video_->resize(640, 360);
            video_->installEventFilter(this);
        }
        player_->setVideoOutput(video_.data());
    }

    // The backend loads asynchronously, but callers need the length right
    // after opening, so wait here for the outcome.
    QEventLoop loop;
    auto settled = [this] {
        const auto s = player_->mediaStatus();
        return player_->error() != QMediaPlayer::NoError || s == QMediaPlayer::LoadedMedia ||
               s == QMediaPlayer::BufferedMedia || s == QMediaPlayer::BufferingMedia ||
               s == QMediaPlayer::InvalidMedia || s == QMediaPlayer::EndOfMedia;
    };
    const auto c1 = connect(player_, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
        if (settled())
            loop.quit();
    });
    const auto c2 = connect(player_, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(openTimeoutMs_, &loop, &QEventLoop::quit);
    loading_ = true;
    player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (!settled())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Some backends report the duration a moment after the media loaded.
    if (player_->error() == QMediaPlayer::NoError && player_->duration() <= 0 &&
        player_->mediaStatus() != QMediaPlayer::InvalidMedia) {
        QEventLoop more;
        connect(player_, &QMediaPlayer::durationChanged, &more, &QEventLoop::quit);
        QTimer::singleShot(qMin(openTimeoutMs_, 1000), &more, &QEventLoop::quit);
        more.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(c1);
    disconnect(c2);
    loading_ = false;

    const auto s = player_->mediaStatus();
    open_ = player_->error() == QMediaPlayer::NoError &&
            (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia ||
             s == QMediaPlayer::BufferingMedia);
    if (!open_)
        player_->setSource(QUrl());
    return open_;
}

bool QtMediaPlayer::play()
{
    if (!open_)
        return false;
    ended_ = false;
    player_->play();
    if (player_->error() != QMediaPlayer::NoError)
        return false;
    showVideoIfAny();
    return true;
}

void QtMediaPlayer::pause()
{
    if (player_)
        player_->pause();
}

void QtMediaPlayer::stop()
{
    ended_ = false;
    if (player_)
        player_->stop();
    hideVideo();
}

void QtMediaPlayer::close()
{
    ended_ = false;
    open_ = false;
    fileName_.clear();
    if (player_) {
        player_->stop();
        player_->setSource(QUrl());
    }
    hideVideo();
}

qint64 QtMediaPlayer::lengthMs() const
{
    return open_ ? qMax<qint64>(0, player_->duration()) : 0;
}

qint64 QtMediaPlayer::positionMs() const
{
    if (!open_)
        return 0;
    // Some backends rewind when the media ends; the end must still read as the end.
    return ended_ ? qMax(player_->position(), lengthMs()) : player_->position();
}

void QtMediaPlayer::seek(qint64 ms)
{
    if (!open_)
        return;
    ended_ = false;
    player_->setPosition(qMax<qint64>(0, ms));
}

void QtMediaPlayer::showVideoIfAny()
{
    if (!video_ || !player_ || !player_->hasVideo())
        return;
    if (videoHost_) {
        video_->setGeometry(videoHost_->rect());
        video_->show();
        return;
    }
    video_->setWindowTitle(QFileInfo(fileName_).fileName());
    video_->show();
    video_->raise();
}

void QtMediaPlayer::hideVideo()
{
    if (video_)
        video_->hide();
}

bool QtMediaPlayer::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the video window is the user's way of stopping the video: it
    // ends like a video that played to its end.
    if (watched == video_ && event->type() == QEvent::Close && open_ && !loading_ && player_ &&
        player_->playbackState() != QMediaPlayer::StoppedState) {
        player_->pause();
        emit endOfMedia();
    }
    return MediaPlayer::eventFilter(watched, event);
}

} // namespace vp
