// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/SessionService.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vp {

// Records every call; nothing is ever ended.
class FakeSessionService : public SessionService {
public:
    // Each query and request appends its name to calls, so a test can check both which ones ran
    // and in what order.
    bool canPowerOff() override
    {
        calls << QStringLiteral("canPowerOff");
        return powerOffAllowed;
    }
    bool canReboot() override
    {
        calls << QStringLiteral("canReboot");
        return rebootAllowed;
    }
    // Power-off, reboot and log-off all succeed unless failRequests is set; powerOffAllowed and
    // rebootAllowed only answer the can- queries and never stop a request.
    bool powerOff() override
    {
        calls << QStringLiteral("powerOff");
        return !failRequests;
    }
    bool reboot() override
    {
        calls << QStringLiteral("reboot");
        return !failRequests;
    }
    bool logOff() override
    {
        calls << QStringLiteral("logOff");
        return !failRequests;
    }

    QStringList calls;
    bool powerOffAllowed = true;
    bool rebootAllowed = true;
    bool failRequests = false;
};

} // namespace vp
