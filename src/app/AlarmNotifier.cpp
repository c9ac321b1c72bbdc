// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AlarmNotifier.h"

#include "dialogs/MessageWindow.h"
#include "lang/LanguageTexts.h"
#include "platform/DesktopNotifications.h"
#include "settings/ClockSettings.h"

#include <QEvent>

#include <cstdio>
#include <utility>

namespace vp {

namespace {

// The two action keys sent with every notice and matched in onAction; an action the desktop
// reports under any other key is ignored.
const QString kSnooze = QStringLiteral("snooze");
const QString kDismiss = QStringLiteral("dismiss");

} // namespace

AlarmNotifier::AlarmNotifier(DesktopNotifications &service, const ClockSettings &settings,
                             const LanguageTexts &language, QObject *parent)
    : QObject(parent), service_(service), settings_(settings), language_(language)
{
    // Every answer the service gives, for any notice, reaches this object; only the key checks in
    // the slots tie an answer to the notice that is open now.
    connect(&service_, &DesktopNotifications::actionInvoked, this, &AlarmNotifier::onAction);
    connect(&service_, &DesktopNotifications::closedByDesktop, this,
            &AlarmNotifier::onClosedByDesktop);
    connect(&service_, &DesktopNotifications::unavailable, this, &AlarmNotifier::onUnavailable);
}

// Moves the event filter from the old window to the new one, so only the watched window's Hide
// withdraws a notice; passing null just stops watching.
void AlarmNotifier::watch(Tfrm_msg *window)
{
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
}

DesktopNotice AlarmNotifier::noticeFor(const Tfrm_msg &window) const
{
    const MessageTexts &t = window.texts();
    DesktopNotice n;
    n.summary = t.caption;
    QStringList lines;
    // Empty lines are dropped, not joined, so texts with only line1 and line3 give a two-line body
    // with no blank line between them.
    for (const QString &line : {t.line1, t.line2, t.line3}) {
        if (!line.isEmpty())
            lines << line;
    }
    n.body = lines.join(QLatin1Char('\n'));
    // For a countdown snooze the language text is filled in with the window's snooze minutes;
    // otherwise the plain Snooze caption is used.
    const QString snooze = t.snooze.countdown
                               ? language_.langMainSnoozeCountdown.arg(window.snoozeMinutes())
                               : language_.langMainSnooze;
    n.actions = {{kSnooze, snooze}, {kDismiss, language_.langMainNotifyDismiss}};
    return n;
}

void AlarmNotifier::messageShown()
{
    // The previous notice is taken back first, even when the new message will not be mirrored, so
    // at most one notice is out at a time.
    withdraw();
    // A notice goes out only when desktopNotify is exactly 1, a window is watched and its message
    // offers a snooze.
    if (settings_.desktopNotify != 1 || !window_ || !window_->snoozeOffered())
        return;
    // A service that answers (or is found missing) at once says so inside
    // notify(); its answer is about this notice.
    missing_ = false;
    // If onUnavailable runs during notify(), missing_ turns true and the returned key is dropped;
    // shown_ then stays 0 and no withdraw is asked for later.
    const quint32 key = service_.notify(noticeFor(*window_));
    if (!missing_)
        shown_ = key;
}

void AlarmNotifier::checkService()
{
    // Cleared first so that serviceMissing() reflects what this probe reports; if the probe raises
    // no unavailable signal, it stays false.
    missing_ = false;
    service_.probe();
}

bool AlarmNotifier::eventFilter(QObject *watched, QEvent *event)
{
    // Hide covers every way the window goes away. The event is still passed on, so the filter
    // never swallows it.
    if (watched == window_.data() && event->type() == QEvent::Hide)
        withdraw();
    return QObject::eventFilter(watched, event);
}

void AlarmNotifier::withdraw()
{
    if (shown_ == 0)
        return;
    // shown_ is cleared before the service is called, so a closedByDesktop for this key that
    // arrives afterwards no longer matches anything.
    const quint32 key = std::exchange(shown_, 0);
    service_.withdraw(key);
}

void AlarmNotifier::onAction(quint32 key, const QString &action)
{
    // Answers for an older or withdrawn notice, for an unknown action, or arriving after the
    // window is gone change nothing.
    if (key != shown_ || !window_ || (action != kSnooze && action != kDismiss))
        return;
    // The desktop closes a notice whose action was chosen.
    shown_ = 0;
    // shown_ is already 0 here, so the Hide that snooze or dismiss may cause finds nothing to
    // withdraw, and the desktop is not asked to close a notice it has already closed.
    if (action == kSnooze)
        window_->snooze();
    else
        window_->dismiss();
}

void AlarmNotifier::onClosedByDesktop(quint32 key)
{
    // The user cleared the notice: the alarm itself stays in its window.
    if (key == shown_)
        shown_ = 0;
}

// Any failure marks the service missing and forgets the open notice; told_ is never reset, so the
// report on stderr appears at most once for each notifier.
void AlarmNotifier::onUnavailable(const QString &reason)
{
    missing_ = true;
    shown_ = 0;
    if (told_)
        return;
    told_ = true;
    std::fprintf(stderr,
                 "vantoro-pendl: no desktop notification service answers (%s); alarms show "
                 "in the clock's own window only\n",
                 qPrintable(reason));
}

} // namespace vp
