// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/MediaPlayer.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vp {

// Records every call with its arguments; tests drive its position, its end and
// its failures.
class FakeMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    using MediaPlayer::MediaPlayer;

    bool open(const QString &fileName) override;
    bool play() override;
    void pause() override;
    void stop() override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool isLoading() const override { return false; }
    QString fileName() const override { return fileName_; }
    qint64 lengthMs() const override { return open_ ? length : 0; }
    qint64 positionMs() const override { return position; }
    void seek(qint64 ms) override;

    // Plays to the end: position := length, then endOfMedia.
    void finish();
    // Reports a playing failure through errorOccurred.
    void failPlaying(const QString &message = QStringLiteral("failed"));

    bool playing() const { return playing_; }

    QStringList calls;      // "open:FILE", "play", "pause", "stop", "close", "seek:MS"
    qint64 length = 10'000; // the length every opened file reports
    qint64 position = 0;
    bool failOpen = false;
    bool failPlay = false;

private:
    bool open_ = false;
    bool playing_ = false;
    QString fileName_;
};

} // namespace vp
