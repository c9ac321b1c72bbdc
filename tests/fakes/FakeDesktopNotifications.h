// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/DesktopNotifications.h"

#include <QMap>

namespace vp {

// Keeps what the clock shows and takes back; a test plays the desktop by
// emitting actionInvoked, closedByDesktop or unavailable itself.
class FakeDesktopNotifications : public DesktopNotifications {
    Q_OBJECT
public:
    quint32 notify(const DesktopNotice &notice) override
    {
        ++notifyCalls;
        if (missing) {
            emit unavailable(QStringLiteral("no service"));
            return nextKey++;
        }
        shown.insert(nextKey, notice);
        return nextKey++;
    }
    void withdraw(quint32 key) override
    {
        if (shown.remove(key))
            withdrawn << key;
    }
    void probe() override
    {
        ++probes;
        if (missing)
            emit unavailable(QStringLiteral("no service"));
    }

    bool missing = false;               // as a desktop without a notification service
    QMap<quint32, DesktopNotice> shown; // in the desktop's list now, by key
    QList<quint32> withdrawn;           // taken back by the clock, in order
    int notifyCalls = 0;
    int probes = 0;
    quint32 nextKey = 1;
};

} // namespace vp
