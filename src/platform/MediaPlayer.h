// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock's single media player: sounds and videos of the timer actions and
// the timer tabs' test buttons. Times are in milliseconds.
#include <QObject>
#include <QString>
#include <QStringList>

namespace vp {

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaPlayer() override = default;

    // Opens a file by name, replacing whatever was open. Returns once the
    // media is loaded (its length known) or has failed; false when it cannot
    // be opened. The real player keeps the event loop running while it waits
    // (isLoading() is true then), so timers fire during the call: a tick that
    // sees isLoading() must not start another action (open() refuses then).
    virtual bool open(const QString &fileName) = 0;
    // Starts or resumes playing; false when nothing is open or playing fails.
    // A video shows in a window of the player's own.
    virtual bool play() = 0;
    virtual void pause() = 0;
    // Stops and rewinds; the media stays open.
    virtual void stop() = 0;
    // Stops, hides any video window and forgets the media. Never fails.
    virtual void close() = 0;

    virtual bool isOpen() const = 0;
    virtual bool isLoading() const = 0;
    virtual QString fileName() const = 0;
    virtual qint64 lengthMs() const = 0;
    virtual qint64 positionMs() const = 0;
    virtual void seek(qint64 ms) = 0;

signals:
    // The open media played to its end.
    void endOfMedia();
    // Playing failed after a successful open (a broken stream, a lost device).
    void errorOccurred(const QString &message);
};

} // namespace vp
