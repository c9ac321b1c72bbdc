// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Power off, restart and log off through systemd-logind on the system bus.
#include "platform/SessionService.h"

#include <QString>

namespace vp {

class LogindSessionService : public SessionService {
public:
    bool canPowerOff() override;
    bool canReboot() override;
    bool powerOff() override;
    bool reboot() override;
    // Terminates the session this program runs in: the one named by
    // XDG_SESSION_ID, else the one logind finds for our process.
    bool logOff() override;

private:
    bool askYes(const QString &method);
    bool callManager(const QString &method, const QVariantList &args);
};

} // namespace vp
