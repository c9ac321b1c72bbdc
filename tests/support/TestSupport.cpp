#include "TestSupport.h"

#include "settings/ClockSettings.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

namespace vptest {

vp::ScreenLayout oneScreen(QSize size, QRect work)
{
    vp::ScreenLayout l;
    l.monitorCount = 1;
    l.virtualDesktop = QRect(QPoint(0, 0), size);
    l.primarySize = size;
    l.workArea = work;
    return l;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    if (!ok)
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
    return ok;
}

QImage solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

vp::ClockTime timeAt(const QString &when, int tick)
{
    vp::ClockTime t;
    vp::computeCalendarFields(t, QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                              vp::ClockSettings{});
    t.tickInSecond = tick;
    t.lastSecond = t.second;
    return t;
}

} // namespace vptest
