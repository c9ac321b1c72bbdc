// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DBusNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace vp {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A service that was activated for the call may take a while to start.
constexpr int kCallTimeoutMs = 10000;

// Only the method name varies; callers append the arguments to the message.
QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

DBusNotifications::DBusNotifications(std::optional<QDBusConnection> bus, QObject *parent)
    : DesktopNotifications(parent), bus_(std::move(bus))
{
}

// The connection is made on the first call that needs it, and the two signals are subscribed
// exactly once, whichever method reaches the bus first.
QDBusConnection &DBusNotifications::bus()
{
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    if (!listening_) {
        listening_ = true;
        // From whichever connection owns the name now: a service restarted
        // by the desktop keeps its well-known name but not its unique one.
        bus_->connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
        bus_->connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                      SLOT(onClosed(uint, uint)));
    }
    return *bus_;
}

QString DBusNotifications::bodyFor(const QString &text, bool serviceReadsMarkup)
{
    return serviceReadsMarkup ? text.toHtmlEscaped() : text;
}

quint32 DBusNotifications::notify(const DesktopNotice &notice)
{
    // Keys start at 1 and skip 0 on wrap-around: after key 4294967295 is handed out, the next one
    // is 1.
    const quint32 key = nextKey_++;
    if (nextKey_ == 0)
        nextKey_ = 1;
    entries_.insert(key, Entry{notice});
    // Ready: sent now. Asking: it waits and goes out when the capabilities arrive. Unknown or
    // Missing: a new question is started, and the entry waits for its answer.
    if (service_ == Service::Ready)
        send(key);
    else if (service_ != Service::Asking)
        askCapabilities(); // a missing service may have come since
    return key;
}

// An unknown key, for example one already closed by the desktop, is ignored.
void DBusNotifications::withdraw(quint32 key)
{
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    switch (it->state) {
    case Entry::State::Waiting:
        entries_.erase(it);
        break;
    case Entry::State::Sending:
        // Notify is still in flight, so there is no service id to close yet; the reply handler
        // closes it.
        it->withdrawn = true; // closed as soon as its id is known
        break;
    case Entry::State::Shown:
        closeOnService(it->id);
        entries_.erase(it);
        break;
    }
}

// Asking or Ready already has its answer coming or in hand, so only the other two states start a
// question.
void DBusNotifications::probe()
{
    if (service_ == Service::Unknown || service_ == Service::Missing)
        askCapabilities();
}

void DBusNotifications::askCapabilities()
{
    // Set before the call, so that notices made while the answer is pending wait instead of asking
    // again.
    service_ = Service::Asking;
    auto *watcher = new QDBusPendingCallWatcher(
        bus().asyncCall(call(QStringLiteral("GetCapabilities")), kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        if (reply.isError()) {
            serviceMissing(reply.error().message());
            return;
        }
        service_ = Service::Ready;
        // Decides for every later send whether bodyFor escapes the body.
        markup_ = reply.value().contains(QStringLiteral("body-markup"));
        // QMap walks in key order, so waiting notices go out in the order they were made.
        QList<quint32> waiting;
        for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
            if (it->state == Entry::State::Waiting)
                waiting << it.key();
        }
        for (quint32 key : waiting)
            send(key);
    });
}

void DBusNotifications::send(quint32 key)
{
    // The key is always present here: notify has just inserted it, or the capabilities handler
    // found it waiting.
    Entry &entry = entries_[key];
    entry.state = Entry::State::Sending;
    QStringList actions;
    for (const DesktopNotice::Action &a : entry.notice.actions)
        actions << a.key << a.label;
    QVariantMap hints;
    // Critical: an alarm stays in view until the user answers it.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("vantoro-pendl"));
    hints.insert(QStringLiteral("category"), QStringLiteral("x-vantoro-pendl.alarm"));
    QDBusMessage m = call(QStringLiteral("Notify"));
    // The arguments follow the Notify signature: application name, replaces-id 0 for a new notice,
    // icon, summary, body, actions as key/label pairs, hints and timeout.
    m << QStringLiteral("Vantoro-Pendl") << uint(0) << QStringLiteral("vantoro-pendl")
      << entry.notice.summary << bodyFor(entry.notice.body, markup_) << actions << hints
      << int(0); // never expires: the clock takes it back itself
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(m, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, key](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                // Looked up again, because the reply arrives later and the entry may be gone by
                // then.
                const auto it = entries_.find(key);
                // A failed Notify drops its own entry; serviceMissing then drops the waiting ones,
                // and the next notify or probe asks again.
                if (reply.isError()) {
                    if (it != entries_.end())
                        entries_.erase(it);
                    serviceMissing(reply.error().message());
                    return;
                }
                if (it == entries_.end())
                    return;
                // Withdrawn while the call was in flight: now that the id is known, it is closed
                // and forgotten.
                if (it->withdrawn) {
                    closeOnService(reply.value());
                    entries_.erase(it);
                    return;
                }
                it->id = reply.value();
                it->state = Entry::State::Shown;
            });
}

void DBusNotifications::closeOnService(uint id)
{
    QDBusMessage m = call(QStringLiteral("CloseNotification"));
    m << id;
    bus().send(m);
}

// Entries that are Sending are kept, because their replies still arrive and clean them up; Shown
// ones stay until they are closed.
void DBusNotifications::serviceMissing(const QString &reason)
{
    service_ = Service::Missing;
    // What waited for the answer cannot be shown either.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->state == Entry::State::Waiting)
            it = entries_.erase(it);
        else
            ++it;
    }
    emit unavailable(reason);
}

// A linear search; only Shown entries carry a real service id, so the id 0 of unsent entries never
// matches.
QMap<quint32, DBusNotifications::Entry>::iterator DBusNotifications::byServiceId(uint id)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->state == Entry::State::Shown && it->id == id)
            return it;
    }
    return entries_.end();
}

// The signals come from every sender at that path, so ids of notices this class did not send find
// no entry and are ignored.
void DBusNotifications::onActionInvoked(uint id, const QString &action)
{
    const auto it = byServiceId(id);
    if (it != entries_.end())
        emit actionInvoked(it.key(), action);
}

// Whatever the reason, the entry is dropped. A notice withdrawn here was erased already, so its
// closing signal finds nothing and does not emit closedByDesktop.
void DBusNotifications::onClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    const auto it = byServiceId(id);
    if (it == entries_.end())
        return;
    const quint32 key = it.key();
    entries_.erase(it);
    emit closedByDesktop(key);
}

} // namespace vp
