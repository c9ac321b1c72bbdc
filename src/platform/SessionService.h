// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ending the user's session or the machine's run (timer actions log off,
// restart, power off).
#include <QStringList>

namespace vp {

enum class SessionEnd { LogOff, Reboot, PowerOff };

class SessionService {
public:
    virtual ~SessionService() = default;

    // Whether this user may power off / restart the machine now.
    virtual bool canPowerOff() = 0;
    virtual bool canReboot() = 0;
    // The requests themselves; false when refused or failed.
    virtual bool powerOff() = 0;
    virtual bool reboot() = 0;
    virtual bool logOff() = 0;

    // The whole step a timer action takes: check the right, then ask. Returns
    // false when the right is missing or the request failed, in which case
    // nothing else of the action should follow. Logging off the own session
    // needs no right beyond being that session.
    bool end(SessionEnd what);
};

} // namespace vp
