// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateBus.h"

#include <QStandardPaths>

namespace vp {

// Without a dbus-daemon on the PATH the constructor returns early and address_ stays empty, which
// is what address() hands the test.
PrivateBus::PrivateBus()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty())
        return;
    daemon_.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(5000))
        return;
    // Waits in 5-second steps until a whole line can be read, giving up when a wait passes with no
    // output. --print-address=1 makes that first line the bus address.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    // Asks the daemon to stop. If it has not exited within three seconds it is killed, with a
    // further wait of up to one second.
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(3000)) {
            daemon_.kill();
            daemon_.waitForFinished(1000);
        }
    }
}

QDBusConnection PrivateBus::connect(const QString &name) const
{
    return QDBusConnection::connectToBus(address_, name);
}

} // namespace vp
