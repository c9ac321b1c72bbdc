// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LogindSessionService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace vp {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
// Each blocking call on the system bus waits at most this long, so a stalled logind holds the
// caller for no more than five seconds.
constexpr int kTimeoutMs = 5000;

QDBusMessage managerCall(const QString &method, const QVariantList &args = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kManagerPath, kManager, method);
    call.setArguments(args);
    return call;
}

} // namespace

// Only the exact answer "yes" counts; any other string, an error reply or a timeout gives false.
bool LogindSessionService::askYes(const QString &method)
{
    const QDBusReply<QString> reply =
        QDBusConnection::systemBus().call(managerCall(method), QDBus::Block, kTimeoutMs);
    return reply.isValid() && reply.value() == QLatin1String("yes");
}

// True only when a method return arrives; an error reply or a timeout gives false, and any values
// the reply carries are not read.
bool LogindSessionService::callManager(const QString &method, const QVariantList &args)
{
    const QDBusMessage reply =
        QDBusConnection::systemBus().call(managerCall(method, args), QDBus::Block, kTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool LogindSessionService::canPowerOff()
{
    return askYes(QStringLiteral("CanPowerOff"));
}
bool LogindSessionService::canReboot()
{
    return askYes(QStringLiteral("CanReboot"));
}
bool LogindSessionService::powerOff()
{
    // The single boolean is logind's interactive flag, passed as false.
    return callManager(QStringLiteral("PowerOff"), {false});
}
bool LogindSessionService::reboot()
{
    return callManager(QStringLiteral("Reboot"), {false});
}

bool LogindSessionService::logOff()
{
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (!id.isEmpty() && callManager(QStringLiteral("TerminateSession"), {id}))
        return true;
    // No session named, or a stale name inherited from elsewhere: ask logind.

    const QDBusReply<QDBusObjectPath> session = QDBusConnection::systemBus().call(
        managerCall(QStringLiteral("GetSessionByPID"), {uint(QCoreApplication::applicationPid())}),
        QDBus::Block, kTimeoutMs);
    // When logind finds no session for this process, or the call fails, nothing is terminated.
    if (!session.isValid())
        return false;
    // This call goes to the session object at the path logind returned, not to the Manager, so no
    // session id string is needed.
    QDBusMessage terminate = QDBusMessage::createMethodCall(
        kService, session.value().path(), QStringLiteral("org.freedesktop.login1.Session"),
        QStringLiteral("Terminate"));
    const QDBusMessage reply =
        QDBusConnection::systemBus().call(terminate, QDBus::Block, kTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace vp
