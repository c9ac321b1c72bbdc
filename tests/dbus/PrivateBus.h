// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session bus of the test's own (a dbus-daemon child), so nothing a test
// sends reaches the desktop the tests run on.
#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace vp {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    // Empty when no dbus-daemon could be started (the test skips then).
    const QString &address() const { return address_; }
    // A connection of its own to the bus, under `name` within this process.
    QDBusConnection connect(const QString &name) const;

private:
    QProcess daemon_;
    QString address_;
};

} // namespace vp
