// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fired timer's message, also in the desktop's notification list when the
// user asks for it (`desktopNotify`): the same texts, with Snooze and
// Dismiss acting on the message window, and the notice taken back whenever
// the window closes, however it closes.
#include <QObject>
#include <QPointer>
#include <QString>

namespace vp {

class DesktopNotifications;
class Tfrm_msg;
struct ClockSettings;
struct DesktopNotice;
struct LanguageTexts;

class AlarmNotifier : public QObject {
    Q_OBJECT
public:
    // All three are borrowed and read at each message.
    AlarmNotifier(DesktopNotifications &service, const ClockSettings &settings,
                  const LanguageTexts &language, QObject *parent = nullptr);

    // The message window whose messages are mirrored.
    void watch(Tfrm_msg *window);
    // The window has just shown a message (a new one, or new texts in the
    // open window): a fired timer's gets a notice, in place of any before.
    void messageShown();
    // The notice for the window's open message, as it is sent.
    DesktopNotice noticeFor(const Tfrm_msg &window) const;

    // No notification service answered the last time one was asked.
    bool serviceMissing() const { return missing_; }
    // The user turned the option on: ask at once whether a service answers.
    void checkService();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void withdraw();
    void onAction(quint32 key, const QString &action);
    void onClosedByDesktop(quint32 key);
    void onUnavailable(const QString &reason);

    DesktopNotifications &service_;
    const ClockSettings &settings_;
    const LanguageTexts &language_;
    QPointer<Tfrm_msg> window_;
    quint32 shown_ = 0; // the open message's notice, 0 for none
    bool missing_ = false;
    bool told_ = false; // the missing service has been reported
};

} // namespace vp
