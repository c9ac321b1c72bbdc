// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "settings/ClockSettings.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace vptest {

vp::ScreenLayout oneScreen(QSize size, QRect work)
{
    vp::ScreenLayout l;
    l.monitorCount = 1;
    // With one monitor, the virtual desktop is that monitor placed at the origin, so it matches
    // the primary size.
    l.virtualDesktop = QRect(QPoint(0, 0), size);
    l.primarySize = size;
    l.workArea = work;
    return l;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first so that writing into a fresh nested path works; a short write
    // counts as failure too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    if (!ok)
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
    return ok;
}

QByteArray bmpBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer appends into `bytes`, so a failed save leaves the array empty.
    image.save(&buffer, "BMP");
    return bytes;
}

bool writeWav(const QString &path, int milliseconds, int rate)
{
    // Widened to 64 bits so that rate times milliseconds cannot overflow int; 8000 Hz for 500 ms
    // gives 4000 samples of 2 bytes each.
    const quint32 samples = quint32(qint64(rate) * milliseconds / 1000);
    const quint32 dataBytes = samples * 2;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // sample data.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(dataBytes);
    // The sign flips every 20 samples, a square wave with a 40-sample period (200 Hz at 8000 Hz),
    // kept quiet at ±800.
    for (quint32 i = 0; i < samples; ++i)
        out << qint16((i / 20) % 2 ? 800 : -800);
    return f.error() == QFile::NoError;
}

QImage solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

vp::ClockTime timeAt(const QString &when, int tick)
{
    // The format has no milliseconds, so the parsed instant's tick would be 0; the caller's tick
    // replaces it.
    vp::ClockTime t = timeAt(QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    t.tickInSecond = tick;
    return t;
}

vp::ClockTime timeAt(const QDateTime &when)
{
    vp::ClockTime t;
    vp::computeCalendarFields(t, when, vp::ClockSettings{});
    // Each tick spans 100 ms, so 250 ms falls on tick 2.
    t.tickInSecond = t.millisecond / 100;
    t.lastSecond = t.second;
    return t;
}

PlayedToEnd playToEnd(vp::MediaPlayer &player, int waitMs)
{
    PlayedToEnd out;
    // The spies exist before play() so that signals emitted inside play() are counted too.
    QSignalSpy ended(&player, &vp::MediaPlayer::endOfMedia);
    QSignalSpy failed(&player, &vp::MediaPlayer::errorOccurred);
    out.started = player.play();
    if (out.started)
        ended.wait(waitMs);
    out.endings = int(ended.count());
    for (const QList<QVariant> &args : failed)
        out.errors << args.value(0).toString();
    return out;
}

} // namespace vptest
