// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers for the test executables.
#include "platform/MediaPlayer.h"
#include "platform/ScreenMetrics.h"
#include "timers/ClockTime.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vptest {

// Folder where the build puts the programs, language files and sample skins.
inline QString binDir()
{
    return QStringLiteral(VP_BIN_DIR);
}

// One 1920x1080 monitor whose work area leaves a 40-pixel panel at the bottom.
vp::ScreenLayout oneScreen(QSize size = {1920, 1080}, QRect work = {0, 0, 1920, 1040});

// The whole file; "<unreadable>" when it cannot be read, so that a missing
// file never passes for an empty one.
QByteArray readFile(const QString &path);
// Writes the file whole, making its folder first when it is missing; fails the
// calling test when it cannot.
bool writeFile(const QString &path, const QByteArray &bytes);

// The picture as the bytes of a BMP file.
QByteArray bmpBytes(const QImage &image);

// A mono 16-bit PCM WAV file holding a quiet tone of the given length.
bool writeWav(const QString &path, int milliseconds, int rate = 8000);

// What playing an opened file to its end came to.
struct PlayedToEnd {
    bool started = false; // play() was accepted
    int endings = 0;      // endOfMedia signals
    QStringList errors;   // errorOccurred messages
};
// Plays the open `player` and waits up to `waitMs` for its end.
PlayedToEnd playToEnd(vp::MediaPlayer &player, int waitMs = 8000);

// A picture of one colour.
QImage solid(int width, int height, QColor colour);

// The clock's time fields at a local "yyyy-MM-dd HH:mm:ss" instant, on the
// given tick of its second.
vp::ClockTime timeAt(const QString &when, int tick = 0);
// The same at an instant of any millisecond, on the tick its milliseconds fall
// in, as the 100 ms tick would have counted it.
vp::ClockTime timeAt(const QDateTime &when);

} // namespace vptest
