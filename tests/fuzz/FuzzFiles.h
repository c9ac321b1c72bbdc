// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scratch folder for harnesses whose readers take files: created once per
// process (in /dev/shm when it exists, to spare the disk), emptied per input.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace vpfuzz {

inline QTemporaryDir &scratch()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/vp-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/vp-fuzz-XXXXXX"));
    return dir;
}

inline QString freshFolder()
{
    QDir dir(scratch().path());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
    return dir.path();
}

inline QString put(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

inline QByteArray slurp(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vpfuzz
