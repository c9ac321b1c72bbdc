// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes/FakeMediaPlayer.h"

namespace vp {

// Every open stops playing and resets the position, and it keeps the file name even when failOpen
// makes it fail, so fileName() still names the file while isOpen() is false.
bool FakeMediaPlayer::open(const QString &fileName)
{
    calls << QStringLiteral("open:") + fileName;
    playing_ = false;
    position = 0;
    fileName_ = fileName;
    open_ = !failOpen;
    return open_;
}

bool FakeMediaPlayer::play()
{
    calls << QStringLiteral("play");
    // Play fails without an open file or when failPlay is set, yet the call is still recorded.
    if (!open_ || failPlay)
        return false;
    playing_ = true;
    return true;
}

void FakeMediaPlayer::pause()
{
    calls << QStringLiteral("pause");
    playing_ = false;
}

void FakeMediaPlayer::stop()
{
    calls << QStringLiteral("stop");
    playing_ = false;
    position = 0;
}

void FakeMediaPlayer::close()
{
    calls << QStringLiteral("close");
    playing_ = false;
    open_ = false;
    position = 0;
    fileName_.clear();
}

void FakeMediaPlayer::seek(qint64 ms)
{
    calls << QStringLiteral("seek:") + QString::number(ms);
    // Seeks are clamped to 0..length: with length 10000, seek(-5) gives 0 and seek(12000) gives
    // 10000.
    position = qBound<qint64>(0, ms, length);
}

// finish and failPlaying add nothing to calls; they stand in for the player's own events.
void FakeMediaPlayer::finish()
{
    position = length;
    playing_ = false;
    emit endOfMedia();
}

void FakeMediaPlayer::failPlaying(const QString &message)
{
    playing_ = false;
    emit errorOccurred(message);
}

} // namespace vp
