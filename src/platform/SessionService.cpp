// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SessionService.h"

namespace vp {

bool SessionService::end(SessionEnd what)
{
    switch (what) {
    case SessionEnd::LogOff:
        return logOff();
    case SessionEnd::Reboot:
        // The && sends no request when the right is missing; logging off above makes no such
        // check.
        return canReboot() && reboot();
    case SessionEnd::PowerOff:
        return canPowerOff() && powerOff();
    }
    return false;
}

} // namespace vp
