// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's own notifications (the list a desktop keeps of what programs
// told the user), beside the clock's message window.
#include <QList>
#include <QObject>
#include <QString>

namespace vp {

struct DesktopNotice {
    struct Action {
        QString key;   // what actionInvoked() reports
        QString label; // what the desktop shows on its button
        bool operator==(const Action &) const = default;
    };
    QString summary;       // the title line
    QString body;          // plain text, lines separated by '\n'
    QList<Action> actions; // in the order they are offered
    bool operator==(const DesktopNotice &) const = default;
};

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DesktopNotifications() override = default;

    // Hands a notice to the desktop and returns its key (never 0), at once:
    // the desktop answers later. A desktop without a notification service
    // answers with unavailable(); the notice is then dropped.
    virtual quint32 notify(const DesktopNotice &notice) = 0;
    // Takes a notice back from the desktop's list; unknown keys are ignored.
    virtual void withdraw(quint32 key) = 0;
    // Asks whether a notification service answers, without showing anything;
    // only a missing one answers (unavailable()).
    virtual void probe() = 0;

signals:
    // The user chose one of the notice's actions ("default": its body).
    void actionInvoked(quint32 key, const QString &action);
    // The desktop closed the notice itself (it expired or the user closed it).
    void closedByDesktop(quint32 key);
    // No notification service answered; `reason` says what the bus said.
    void unavailable(const QString &reason);
};

} // namespace vp
