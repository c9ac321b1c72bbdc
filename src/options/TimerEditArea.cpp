// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TimerEditArea.h"

#include "dialogs/ControlNames.h"
#include "lang/LanguageTexts.h"
#include "options/FileDrops.h"
#include "options/NumberEdit.h"
#include "timers/TimerEntry.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vp {

namespace {

// Appends a new horizontal layout below the ones already in `column`, which owns it, so rows
// appear in the order the constructor makes them.
QHBoxLayout *row(QVBoxLayout *column)
{
    auto *r = new QHBoxLayout;
    column->addLayout(r);
    return r;
}

// Compares the file's lowered suffix with a fixed list; QFileInfo takes the part after the last
// dot, so "clip.tar.MP3" gives "mp3" and matches, and a name without a dot never matches.
bool playableByTest(const QString &file)
{
    static const QStringList extensions = {QStringLiteral("wav"), QStringLiteral("wma"),
                                           QStringLiteral("mid"), QStringLiteral("mp3"),
                                           QStringLiteral("avi"), QStringLiteral("wmv"),
                                           QStringLiteral("mpg"), QStringLiteral("mpeg")};
    return extensions.contains(QFileInfo(file).suffix().toLower());
}

} // namespace

// Builds only the controls the kind uses and leaves the other pointers null: Standard and
// Periodical get seven day boxes, Schedule and Countdown one in-use box. The other methods test
// those pointers (use_, year_, endHour_, repeat_) to know which values the kind has, so what is
// created here decides what draft and setDraft read and write.
TimerEditArea::TimerEditArea(TimerKind kind, TimerLabels labels, QWidget *parent)
    : QWidget(parent), kind_(kind), labels_(labels), prefix_(timerControlPrefix(kind))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto *top = row(column);
    if (kind == TimerKind::Standard || kind == TimerKind::Periodical) {
        top->addWidget(label("lblWeek", QString()));
        static const char16_t *const dayNames[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
        // Box names count from one, "<prefix>_chkWeek1" to "<prefix>_chkWeek7"; every box starts
        // checked.
        for (int i = 0; i < 7; ++i) {
            days_[size_t(i)] = new QCheckBox(QString::fromUtf16(dayNames[i]), this);
            days_[size_t(i)]->setObjectName(name("chkWeek") + QString::number(i + 1));
            days_[size_t(i)]->setChecked(true);
            top->addWidget(days_[size_t(i)]);
        }
    } else {
        use_ = new QCheckBox(QStringLiteral("使用する"), this);
        use_->setObjectName(name("chkUse"));
        use_->setChecked(true);
        top->addWidget(use_);
    }
    top->addStretch();

    auto *numbers = row(column);
    switch (kind) {
    case TimerKind::Standard:
        select_ = new QPushButton(QStringLiteral("..."), this);
        select_->setObjectName(name("select"));
        lblSelect_ = label("lblSelect", QString());
        numbers->addWidget(select_);
        numbers->addWidget(lblSelect_);
        numbers->addWidget(hour_ = number("edtHour", 0, 23, 0));
        numbers->addWidget(label("lblHour", QStringLiteral("時")));
        numbers->addWidget(minute_ = number("edtMinute", 0, 59, 0));
        numbers->addWidget(label("lblMinute", QStringLiteral("分")));
        numbers->addWidget(second_ = number("edtSecond", 0, 59, 0));
        numbers->addWidget(label("lblSecond", QStringLiteral("秒")));
        break;
    case TimerKind::Periodical: {
        numbers->addWidget(hour_ = number("edtHour1", 0, 23, 0));
        numbers->addWidget(label("lblHour1", QStringLiteral("時")));
        numbers->addWidget(minute_ = number("edtMinute1", 0, 59, 0));
        numbers->addWidget(label("lblMinute1", QStringLiteral("分から")));
        numbers->addWidget(endHour_ = number("edtHour2", 0, 23, 0));
        numbers->addWidget(label("lblHour2", QStringLiteral("時")));
        numbers->addWidget(endMinute_ = number("edtMinute2", 0, 59, 0));
        numbers->addWidget(label("lblMinute2", QStringLiteral("分まで")));
        // Periodical puts its interval on a row of its own, starting at 10 within 1..1439.
        auto *every = row(column);
        every->addWidget(interval_ = number("edtMinPer", 1, 1439, 10));
        every->addWidget(label("lblMinPer1", QStringLiteral("分ごとに")));
        every->addWidget(label("lblMinPer2", QStringLiteral("実行")));
        every->addStretch();
        break;
    }
    case TimerKind::Schedule:
        numbers->addWidget(label("lblYear", QStringLiteral("西暦 :")));
        numbers->addWidget(year_ = number("edtYear", 1000, 9999, 2000));
        numbers->addWidget(label("lblMonth", QStringLiteral("月 :")));
        numbers->addWidget(month_ = number("edtMonth", 1, 12, 1));
        numbers->addWidget(label("lblDay", QStringLiteral("日 :")));
        numbers->addWidget(day_ = number("edtDay", 1, 31, 1));
        numbers->addWidget(label("lblHour", QStringLiteral("時 :")));
        numbers->addWidget(hour_ = number("edtHour", 0, 23, 0));
        numbers->addWidget(label("lblMinute", QStringLiteral("分 :")));
        numbers->addWidget(minute_ = number("edtMinute", 0, 59, 0));
        numbers->addWidget(label("lblSecond", QStringLiteral("秒 :")));
        numbers->addWidget(second_ = number("edtSecond", 0, 59, 0));
        // Only Schedule has a day edit, so only its year and month re-limit it: moving to February
        // 2023 narrows the day to 1..28.
        connect(year_, &NumberEdit::valueChanged, this, &TimerEditArea::updateDayLimit);
        connect(month_, &NumberEdit::valueChanged, this, &TimerEditArea::updateDayLimit);
        break;
    case TimerKind::Countdown:
        numbers->addWidget(minute_ = number("edtMinute", 0, 9999, 0));
        numbers->addWidget(label("lblMinute", QStringLiteral("分")));
        numbers->addWidget(second_ = number("edtSecond", 0, 59, 1));
        numbers->addWidget(label("lblSecond1", QStringLiteral("秒後に")));
        numbers->addWidget(label("lblSecond2", QStringLiteral("実行")));
        break;
    }
    numbers->addStretch();

    auto *options = row(column);
    // Countdown gets no repeat edit; repeat_ stays null and draft reports a repeat of 1 for it.
    if (kind != TimerKind::Countdown) {
        options->addWidget(label("lblRepeat", QStringLiteral("繰り返し :")));
        options->addWidget(repeat_ = number("edtRepeat", 1, 99, 1));
    }
    message_ = new QCheckBox(QStringLiteral("メッセージ表示"), this);
    message_->setObjectName(name("chkMsg"));
    message_->setChecked(true);
    options->addWidget(message_);
    options->addStretch();

    auto *fileRow = row(column);
    lblFile_ = label("lblFile", QString());
    file_ = new QLineEdit(this);
    file_->setObjectName(name("edtFile"));
    // The message start after the file text must fit its four digits.
    file_->setMaxLength(fileTextLimit(kind));
    // With action code 4 the test picture depends on the file's suffix, so every edit of the file
    // text re-runs refresh.
    connect(file_, &QLineEdit::textChanged, this, &TimerEditArea::refresh);
    auto tool = [this](const char *suffix, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(name(suffix));
        b->setText(text);
        return b;
    };
    input_ = tool("input", QStringLiteral("..."));
    clear_ = tool("clear", QStringLiteral("x"));
    test_ = tool("test", QString());
    test_->setIcon(QIcon(QStringLiteral(":/chip_test_of.bmp")));
    fileRow->addWidget(lblFile_);
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(input_);
    fileRow->addWidget(clear_);
    fileRow->addWidget(test_);
    connect(clear_, &QToolButton::clicked, this, &TimerEditArea::clearAction);

    auto *textRow = row(column);
    textRow->addWidget(label("lblMsg", QStringLiteral("メッセージ文 :")));
    text_ = new QLineEdit(this);
    text_->setObjectName(name("edtMsg"));
    text_->setMaxLength(messageTextLimit);
    textRow->addWidget(text_, 1);

    // Only the Countdown's file edit takes drops; eventFilter hands their paths on through
    // filesDropped.
    if (kind == TimerKind::Countdown) {
        file_->setAcceptDrops(true);
        file_->installEventFilter(this);
    }
    refresh();
}

QString TimerEditArea::name(const char *suffix) const
{
    return prefix_ + u'_' + QString::fromLatin1(suffix);
}

// Edits whose maximum exceeds 99 get the wider 64 pixels: the year (9999), the Countdown minutes
// (9999) and the interval (1439) are wide, while the repeat (99) and the time fields stay at 44.
NumberEdit *TimerEditArea::number(const char *suffix, int min, int max, int value)
{
    auto *edit = new NumberEdit(min, max, value, this);
    edit->setObjectName(name(suffix));
    edit->setFixedWidth(max > 99 ? 64 : 44);
    return edit;
}

QLabel *TimerEditArea::label(const char *suffix, const QString &text)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(name(suffix));
    return l;
}

// Only reached when year_, month_ and day_ exist, that is for Schedule.
void TimerEditArea::updateDayLimit()
{
    // Year and month first, then the day within that month.
    day_->setRange(1, daysInMonth(year_->value(), month_->value()));
}

// Reads the controls into a fresh TimerRow: the in-use box as O or X, or the seven boxes through
// weekCaption, then only the fields the kind has, the rest keeping TimerRow's defaults. It is not
// const because it re-limits the day to the shown year and month first, so the day is read within
// that month's range.
TimerRow TimerEditArea::draft()
{
    TimerRow r;
    if (use_) {
        r.inUse = use_->isChecked() ? u'O' : u'X';
    } else {
        std::array<bool, 7> on{};
        for (size_t i = 0; i < 7; ++i)
            on[i] = days_[i]->isChecked();
        r.week = weekCaption(on);
    }
    r.mode = mode_;
    if (year_) {
        r.year = year_->value();
        r.month = month_->value();
        updateDayLimit();
        r.day = day_->value();
    }
    if (hour_)
        r.hour = hour_->value();
    // Every kind creates minute_, so it is read unchecked.
    r.minute = minute_->value();
    if (second_)
        r.second = second_->value();
    if (endHour_) {
        r.endHour = endHour_->value();
        r.endMinute = endMinute_->value();
        r.interval = interval_->value();
    }
    r.repeat = repeat_ ? repeat_->value() : 1;
    r.message = message_->isChecked();
    r.action = action_;
    r.file = file_->text();
    r.text = text_->text();
    return r;
}

// Writes a row into the controls. Missing week letters count as unchecked, so a short or empty
// week clears the remaining boxes; a Standard mode outside 0..3 is shown as 0.
void TimerEditArea::setDraft(const TimerRow &r)
{
    if (use_) {
        use_->setChecked(r.inUse == u'O');
    } else {
        for (size_t i = 0; i < 7; ++i)
            days_[i]->setChecked(i < size_t(r.week.size()) && r.week[int(i)] == u'O');
    }
    // Ranges before values.
    if (kind_ == TimerKind::Standard)
        setMode(r.mode >= u'0' && r.mode <= u'3' ? r.mode : QChar(u'0'));
    if (year_) {
        year_->setValue(r.year);
        month_->setValue(r.month);
        updateDayLimit();
        day_->setValue(r.day);
    }
    if (hour_)
        hour_->setValue(r.hour);
    minute_->setValue(r.minute);
    if (second_)
        second_->setValue(r.second);
    if (endHour_) {
        endHour_->setValue(r.endHour);
        endMinute_->setValue(r.endMinute);
        interval_->setValue(r.interval);
    }
    if (repeat_)
        repeat_->setValue(r.repeat);
    message_->setChecked(r.message);
    // A row whose action the clock does not know keeps the area's action.
    if (actionNumber(r) >= 0)
        action_ = r.action;
    file_->setText(r.file);
    text_->setText(r.text);
    // setText above sends textChanged only when the text differs, so this call is what updates the
    // labels for a new action with the same file.
    refresh();
}

// Schedule starts on today's date, year and month first so today's day fits the limit; Countdown
// starts at 0 minutes 10 seconds, Periodical at 00:00 to 00:00 every 10 minutes. Every kind ends
// with repeat 1 where it has one, no file or text, and action 00.
void TimerEditArea::initialise(const QDate &today)
{
    // Null entries belong to Schedule and Countdown, which have no day boxes.
    for (QCheckBox *d : days_) {
        if (d)
            d->setChecked(true);
    }
    if (use_)
        use_->setChecked(true);
    message_->setChecked(true);
    switch (kind_) {
    case TimerKind::Standard:
        // The second keeps its value.
        setMode(u'0');
        hour_->setValue(0);
        minute_->setValue(0);
        break;
    case TimerKind::Periodical:
        hour_->setValue(0);
        minute_->setValue(0);
        endHour_->setValue(0);
        endMinute_->setValue(0);
        interval_->setValue(10);
        break;
    case TimerKind::Schedule:
        year_->setValue(today.year());
        month_->setValue(today.month());
        updateDayLimit();
        day_->setValue(today.day());
        hour_->setValue(0);
        minute_->setValue(0);
        second_->setValue(0);
        break;
    case TimerKind::Countdown:
        minute_->setValue(0);
        second_->setValue(10);
        break;
    }
    if (repeat_)
        repeat_->setValue(1);
    file_->clear();
    text_->clear();
    action_ = QStringLiteral("00");
    refresh();
}

// Ignored for every kind but Standard. The mode's hourMaximum becomes the hour's upper bound, and
// refresh rewrites the select label with the mode's text.
void TimerEditArea::setMode(QChar mode)
{
    if (kind_ != TimerKind::Standard)
        return;
    mode_ = mode;
    hour_->setRange(0, hourMaximum(mode));
    refresh();
}

// The explicit refresh covers a new code with an unchanged file text, which sends no textChanged.
void TimerEditArea::setAction(const QString &code, const QString &fileText)
{
    action_ = code;
    file_->setText(fileText);
    refresh();
}

void TimerEditArea::clearAction()
{
    setAction(QStringLiteral("00"), QString());
}

bool TimerEditArea::messageChecked() const
{
    return message_->isChecked();
}

QString TimerEditArea::fileText() const
{
    return file_->text();
}

// Codes 1 and 2 are always testable, code 4 only for a file the suffix list accepts, any other
// never. The icon is reloaded only when testable flips; testable_ and the icon both start off, so
// they agree from the start. The file label and its accessible name follow the action's text.
void TimerEditArea::refresh()
{
    if (lblSelect_)
        lblSelect_->setText(labels_.modeText(mode_) + QStringLiteral(" :"));
    const int code = decimalValue(action_);
    const bool testable = code == 1 || code == 2 || (code == 4 && playableByTest(file_->text()));
    if (testable != testable_) {
        testable_ = testable;
        test_->setIcon(QIcon(testable ? QStringLiteral(":/chip_test_on.bmp")
                                      : QStringLiteral(":/chip_test_of.bmp")));
    }
    lblFile_->setText(labels_.actionText(action_) + QStringLiteral(" :"));
    // The field's meaning follows the action, so its name does too.
    file_->setAccessibleName(bareCaption(lblFile_->text()));
    // The test button's accessible name is set only when language texts exist and this entry is
    // not empty; otherwise it keeps its previous one.
    if (labels_.lang && !labels_.lang->langOptAllTimerTestInC.isEmpty())
        test_->setAccessibleName(labels_.lang->langOptAllTimerTestInC);
}

// Empty for Schedule and Countdown, whose days_ entries are all null.
QStringList TimerEditArea::dayCaptions() const
{
    QStringList captions;
    for (QCheckBox *d : days_) {
        if (d)
            captions.append(d->text());
    }
    return captions;
}

QString TimerEditArea::messageCaption() const
{
    return message_->text();
}

// Empty for Standard and Periodical, which have no in-use box.
QString TimerEditArea::inUseCaption() const
{
    return use_ ? use_->text() : QString();
}

// Only the file edit is watched, and only for Countdown. A drop that takeFileDrop accepts is
// consumed and its paths emitted; every other event goes on to the base filter.
bool TimerEditArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == file_ &&
        takeFileDrop(event, [this](const QStringList &paths) { emit filesDropped(paths); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace vp
