// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClockAccessible.h"

#include "app/MainWindow.h"
#include "platform/SystemClock.h"
#include "timers/ClockTime.h"
#include "timers/TimerEngine.h"

#include <QLocale>

namespace vp {

namespace {

// Every '&' is removed and the ends trimmed: "&Move " becomes "Move", and "A&&B" becomes "AB".
QString plainCaption(QString caption)
{
    return caption.remove(u'&').trimmed();
}

// Pads to two digits with a leading zero: 5 gives "05", 12 stays "12", 123 stays "123".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// One of the skin's buttons. It has no object of its own: the clock's
// interface makes it and QAccessible keeps it until the clock goes.
class SkinButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The clock's interface deletes this one by id in its destructor, so the raw pointer to it
    // never outlives it; index is a SkinButtonId value.
    SkinButtonAccessible(ClockAccessible *clock, int index) : clock_(clock), index_(index) {}

    // A button the current skin leaves off the face turns invalid: it then has no name, only the
    // invalid state, and ignores doAction.
    bool isValid() const override { return clock_->isValid() && rectOnFace().has_value(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return clock_->window(); }
    QAccessibleInterface *parent() const override { return clock_; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return QString();
        Tfrm_main *w = clock_->clock();
        const LanguageTexts &l = w->session().language();
        switch (SkinButtonId(index_)) {
        case SkinButtonId::Move:
            return plainCaption(l.langPopupMove);
        case SkinButtonId::Launcher:
            return plainCaption(l.langPopupLauncher);
        case SkinButtonId::Minimise:
            return plainCaption(l.langPopupMinimum);
        case SkinButtonId::StartPause:
            // Read when asked, so the name says Pause while the countdown is counting and Start
            // otherwise.
            return plainCaption(w->session().engine().countdownCounting() ? l.langPopupPause
                                                                          : l.langPopupStart);
        case SkinButtonId::Stop:
            return plainCaption(l.langPopupStop);
        case SkinButtonId::Top:
            return plainCaption(l.langPopupTop1);
        case SkinButtonId::Lock:
            return plainCaption(l.langPopupLock1);
        case SkinButtonId::Option:
            return plainCaption(l.langPopupOption);
        case SkinButtonId::Exit:
            return plainCaption(l.langPopupExit);
        }
        return QString();
    }

    QRect rect() const override
    {
        const std::optional<QRect> r = rectOnFace();
        if (!r)
            return QRect();
        // The face rectangle is in the clock window's coordinates; only its corner is mapped to
        // global coordinates, and the size stays the same.
        return QRect(clock_->clock()->mapToGlobal(r->topLeft()), r->size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const ClockSettings &settings = clock_->clock()->session().settings();
        // Only Top and Lock are checkable, checked from the stay-on-top setting and from the move
        // mode being Locked.
        if (SkinButtonId(index_) == SkinButtonId::Top) {
            s.checkable = true;
            s.checked = settings.staysOnTop();
        } else if (SkinButtonId(index_) == SkinButtonId::Lock) {
            s.checkable = true;
            s.checked = settings.moveMode() == MoveMode::Locked;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid())
            clock_->clock()->pressSkinButton(SkinButtonId(index_));
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    std::optional<QRect> rectOnFace() const
    {
        // The button's rectangle on the face, empty when the skin has no such button.
        return clock_->clock()->buttons().rects()[size_t(index_)];
    }

    ClockAccessible *clock_;
    int index_;
};

QAccessibleInterface *clockFactory(const QString &className, QObject *object)
{
    // Matches the namespaced class name and only widgets; any other object gets nullptr, so
    // QAccessible asks its other factories.
    if (className == QLatin1String("vp::Tfrm_main") && object && object->isWidgetType())
        return new ClockAccessible(static_cast<Tfrm_main *>(object));
    return nullptr;
}

} // namespace

ClockAccessible::ClockAccessible(Tfrm_main *window) : QAccessibleWidget(window, QAccessible::Clock)
{
}

ClockAccessible::~ClockAccessible()
{
    // The button interfaces were registered with QAccessible in child(), so they are deleted here
    // by the ids kept for them.
    for (QAccessible::Id id : std::as_const(buttons_))
        QAccessible::deleteAccessibleInterface(id);
}

Tfrm_main *ClockAccessible::clock() const
{
    return static_cast<Tfrm_main *>(widget());
}

QString ClockAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name && t != QAccessible::Description)
        return QAccessibleWidget::text(t);
    ClockSession &session = clock()->session();
    // The wall clock is read each time a reader asks, so the name gives the time now, not the last
    // painted frame.
    const SystemClock::LocalReading now = session.environment().clock.readLocal();
    ClockTime time;
    computeCalendarFields(time, now.local, now.epochSecond, session.settings());
    if (t == QAccessible::Description) {
        // The date, then the alarm that comes next, as the tooltip says it.
        const QString date =
            QLocale().toString(QDate(time.year, time.month, time.day), QLocale::LongFormat);
        const QString next = session.nextAlarmText();
        // The description is the long-format date, followed by ". " and the next alarm's text when
        // there is one.
        return next.isEmpty() ? date : date + QStringLiteral(". ") + next;
    }

    QString name;
    // With hourHalf 1, hour12 0 reads as 12 and AM or PM follows the 24-hour hour: hour 0, minute
    // 5, second 9 gives "12:05:09 AM". Otherwise the hour is not padded: "7:05:09".
    if (session.settings().hourHalf == 1)
        name = QStringLiteral("%1:%2:%3 %4")
                   .arg(time.hour12 == 0 ? 12 : time.hour12)
                   .arg(twoDigits(time.minute), twoDigits(time.second),
                        time.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    else
        name = QStringLiteral("%1:%2:%3")
                   .arg(time.hour)
                   .arg(twoDigits(time.minute), twoDigits(time.second));
    const TimerEngine &engine = session.engine();
    if (countdownShowing(engine.countdownState())) {
        // A negative remainder reads as 0. Seconds become minutes and padded seconds, with no hour
        // part: 125 gives "2:05", 3700 gives "61:40".
        const int left = std::max(0, engine.countdownRemaining());
        QString caption = plainCaption(session.language().langMainCountdownExeCap1);
        // Falls back to a second caption; if both are empty, the time alone follows the comma.
        if (caption.isEmpty())
            caption = plainCaption(session.language().langMainCountdownNotUseC);
        name += QStringLiteral(", ");
        if (!caption.isEmpty())
            name += caption + u' ';
        name += QStringLiteral("%1:%2").arg(left / 60).arg(twoDigits(left % 60));
    }
    return name;
}

QList<int> ClockAccessible::shownButtons() const
{
    QList<int> shown;
    const ButtonRects &rects = clock()->buttons().rects();
    // Child indexes are positions in this list, not button ids, so they shift when a skin shows a
    // different set of buttons.
    for (int i = 0; i < kSkinButtonCount; ++i)
        if (rects[size_t(i)])
            shown << i;
    return shown;
}

int ClockAccessible::childCount() const
{
    return int(shownButtons().size());
}

QAccessibleInterface *ClockAccessible::child(int index) const
{
    const QList<int> shown = shownButtons();
    if (index < 0 || index >= shown.size())
        return nullptr;
    const int button = shown[index];
    // Interfaces are made on first request and cached by button id, so the same button returns the
    // same interface across calls and skin changes.
    if (!buttons_.contains(button))
        buttons_.insert(button, QAccessible::registerAccessibleInterface(new SkinButtonAccessible(
                                    const_cast<ClockAccessible *>(this), button)));
    return QAccessible::accessibleInterface(buttons_.value(button));
}

int ClockAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QList<int> shown = shownButtons();
    // Only shown buttons are searched, so a cached interface for a button the skin now hides gives
    // -1.
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (buttons_.contains(shown[i]) &&
            QAccessible::accessibleInterface(buttons_.value(shown[i])) == child)
            return int(i);
    return -1;
}

QAccessibleInterface *ClockAccessible::childAt(int x, int y) const
{
    // Returns the first shown button whose global rectangle holds the point; x and y are in screen
    // coordinates.
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface *c = child(i); c && c->rect().contains(x, y))
            return c;
    return nullptr;
}

void installClockAccessibility()
{
    // A function-local static is initialised once, so the factory is installed only on the first
    // call.
    static const bool installed = [] {
        QAccessible::installFactory(clockFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace vp
