// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Notifications through the desktop's org.freedesktop.Notifications service.
// Every call is asynchronous: a service that is slow to start (D-Bus
// activation) or missing never holds up the clock.
#include "platform/DesktopNotifications.h"

#include <QDBusConnection>
#include <QMap>

#include <optional>

namespace vp {

class DBusNotifications : public DesktopNotifications {
    Q_OBJECT
public:
    // The session bus by default, reached on first use only, so a clock
    // that never notifies never connects.
    explicit DBusNotifications(std::optional<QDBusConnection> bus = std::nullopt,
                               QObject *parent = nullptr);

    quint32 notify(const DesktopNotice &notice) override;
    void withdraw(quint32 key) override;
    void probe() override;

    // The body as the service is to read it: a service that reads markup
    // gets the text with its markup characters escaped.
    static QString bodyFor(const QString &text, bool serviceReadsMarkup);

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    enum class Service { Unknown, Asking, Ready, Missing };
    struct Entry {
        DesktopNotice notice;
        enum class State { Waiting, Sending, Shown } state = State::Waiting;
        uint id = 0;            // the service's id once it answered
        bool withdrawn = false; // taken back before the service answered
    };

    QDBusConnection &bus();
    void askCapabilities();
    void send(quint32 key);
    void closeOnService(uint id);
    void serviceMissing(const QString &reason);
    QMap<quint32, Entry>::iterator byServiceId(uint id);

    std::optional<QDBusConnection> bus_;
    bool listening_ = false;
    Service service_ = Service::Unknown;
    bool markup_ = false;
    quint32 nextKey_ = 1;
    QMap<quint32, Entry> entries_; // by key, so waiting notices go out in order
};

} // namespace vp
