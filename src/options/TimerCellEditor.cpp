// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TimerCellEditor.h"

#include "options/NumberEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vp {

namespace {

// One number box of a cell: the TimerRow field it edits, its allowed range, and the text of a
// label placed before it, null when there is none.
struct FieldLimits {
    int TimerRow::*member;
    int min;
    int max;
    const char16_t *separatorBefore;
};

// Lists a column's number boxes in display order; columns without numbers give an empty list. For
// example, a Countdown's column 1 gives minutes 0..9999, then ":" and seconds 0..59.
QList<FieldLimits> numberFields(TimerKind kind, int column, const TimerRow &row)
{
    // Repeat count 1..99, the last number column of Standard, Periodical and Schedule.
    const FieldLimits repeat{&TimerRow::repeat, 1, 99, nullptr};
    switch (kind) {
    case TimerKind::Standard:
        // The hour's upper limit depends on the row's mode through hourMaximum.
        if (column == 2)
            return {{&TimerRow::hour, 0, hourMaximum(row.mode), nullptr},
                    {&TimerRow::minute, 0, 59, u":"},
                    {&TimerRow::second, 0, 59, u"."}};
        if (column == 5)
            return {repeat};
        break;
    case TimerKind::Periodical:
        if (column == 1)
            return {{&TimerRow::hour, 0, 23, nullptr}, {&TimerRow::minute, 0, 59, u":"}};
        if (column == 2)
            return {{&TimerRow::endHour, 0, 23, nullptr}, {&TimerRow::endMinute, 0, 59, u":"}};
        if (column == 3)
            return {{&TimerRow::interval, 1, 1439, nullptr}};
        if (column == 6)
            return {repeat};
        break;
    case TimerKind::Schedule:
        if (column == 1)
            return {{&TimerRow::year, 1000, 9999, nullptr}};
        if (column == 2)
            return {{&TimerRow::month, 1, 12, nullptr}, {&TimerRow::day, 1, 31, u"/"}};
        if (column == 3)
            return {{&TimerRow::hour, 0, 23, nullptr},
                    {&TimerRow::minute, 0, 59, u":"},
                    {&TimerRow::second, 0, 59, u"."}};
        if (column == 6)
            return {repeat};
        break;
    case TimerKind::Countdown:
        if (column == 1)
            return {{&TimerRow::minute, 0, 9999, nullptr}, {&TimerRow::second, 0, 59, u":"}};
        break;
    }
    return {};
}

} // namespace

// Picks the editor for a column: outside 0..count−1 gives None, the last two columns give Text,
// and the rest come from per-kind tables indexed by column, so each table must cover every column
// before those two.
CellEditorKind cellEditorKind(TimerKind kind, int column)
{
    const int columns = columnCount(kind);
    if (column < 0 || column >= columns)
        return CellEditorKind::None;
    // The last two columns are the file and message texts everywhere.
    if (column >= columns - 2)
        return CellEditorKind::Text;
    switch (kind) {
    case TimerKind::Standard: {
        static const CellEditorKind k[] = {CellEditorKind::Week,       CellEditorKind::ModeMenu,
                                           CellEditorKind::Numbers,    CellEditorKind::Check,
                                           CellEditorKind::ActionMenu, CellEditorKind::Numbers};
        return k[column];
    }
    case TimerKind::Periodical:
    case TimerKind::Schedule: {
        // Periodical and Schedule share the table from column 1 on; column 0 is the week boxes for
        // Periodical and a checkbox for Schedule.
        if (column == 0)
            return kind == TimerKind::Periodical ? CellEditorKind::Week : CellEditorKind::Check;
        static const CellEditorKind k[] = {CellEditorKind::None,    CellEditorKind::Numbers,
                                           CellEditorKind::Numbers, CellEditorKind::Numbers,
                                           CellEditorKind::Check,   CellEditorKind::ActionMenu,
                                           CellEditorKind::Numbers};
        return k[column];
    }
    case TimerKind::Countdown: {
        static const CellEditorKind k[] = {CellEditorKind::Check, CellEditorKind::Numbers,
                                           CellEditorKind::Check, CellEditorKind::ActionMenu};
        return k[column];
    }
    }
    return CellEditorKind::None;
}

// Builds one cell's controls from the row, named after the kind's prefix and the column counted
// from 1: column 2 gives "<prefix>_sub3", then "_pnl", "_chk1", "_edt1" and so on.
TimerCellEditor::TimerCellEditor(TimerKind kind, int column, const TimerRow &row,
                                 const CellEditorCaptions &captions, QWidget *parent)
    : QFrame(parent), kind_(kind), column_(column),
      name_(timerControlPrefix(kind) + QStringLiteral("_sub%1").arg(column + 1))
{
    setObjectName(name_ + QStringLiteral("_pnl"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);

    switch (cellEditorKind(kind, column)) {
    case CellEditorKind::Week: {
        // Two boxes a line, in the order of the edit area.
        auto *grid = new QGridLayout;
        grid->setSpacing(0);
        layout->addLayout(grid);
        for (int i = 0; i < 7; ++i) {
            auto *box = new QCheckBox(captions.days.value(i), this);
            box->setObjectName(name_ + QStringLiteral("_chk%1").arg(i + 1));
            // Box i is checked only for an "O" at position i; a shorter week string leaves the
            // remaining boxes unchecked.
            box->setChecked(i < row.week.size() && row.week[i] == u'O');
            grid->addWidget(box, i / 2, i % 2);
            days_.append(box);
            watch(box);
        }
        break;
    }
    case CellEditorKind::Check: {
        check_ = new QCheckBox(captions.check, this);
        check_->setObjectName(name_ + QStringLiteral("_chk"));
        // Column 0 is the in-use flag, stored as "O" or "X"; any other Check column edits the
        // message flag, and writeCheck_ records which one for apply.
        const bool inUseColumn = column == 0;
        check_->setChecked(inUseColumn ? row.inUse == u'O' : row.message);
        writeCheck_ = [inUseColumn](TimerRow &r, bool on) {
            if (inUseColumn)
                r.inUse = on ? u'O' : u'X';
            else
                r.message = on;
        };
        layout->addWidget(check_);
        watch(check_);
        break;
    }
    case CellEditorKind::Numbers: {
        int n = 0;
        for (const FieldLimits &f : numberFields(kind, column, row)) {
            if (f.separatorBefore)
                layout->addWidget(new QLabel(QString::fromUtf16(f.separatorBefore), this));
            auto *edit = new NumberEdit(f.min, f.max, f.min, this);
            edit->setObjectName(name_ + QStringLiteral("_edt%1").arg(++n));
            // A damaged number opens at the lowest value.
            edit->setValue(row.*f.member);
            // Boxes whose maximum has three or more digits get the wider size.
            edit->setFixedWidth(f.max > 99 ? 64 : 44);
            layout->addWidget(edit);
            // Each box is kept with its member pointer, so apply writes back without looking at
            // the column again.
            numbers_.append({f.member, edit});
            // Keys arrive at the inner line edit, so that is the control watched.
            watch(edit->lineEdit());
        }
        break;
    }
    case CellEditorKind::Text: {
        // The second-to-last column is the file and the last is the message text, each with its
        // own length limit.
        const bool file = column == columnCount(kind) - 2;
        textMember_ = file ? &TimerRow::file : &TimerRow::text;
        text_ = new QLineEdit(row.*textMember_, this);
        text_->setObjectName(name_ + QStringLiteral("_edt"));
        text_->setMaxLength(file ? fileTextLimit(kind) : messageTextLimit);
        layout->addWidget(text_);
        watch(text_);
        break;
    }
    default:
        break;
    }
    // The row as the untouched controls would write it, so a value they cannot hold (a week string
    // of another length, a damaged number) already appears here in its corrected form.
    opened_ = apply(row);
}

void TimerCellEditor::watch(QWidget *control)
{
    // The filter routes Enter and Escape from every control to eventFilter, whichever one has
    // focus.
    control->installEventFilter(this);
}

void TimerCellEditor::focusFirst()
{
    // The constructor builds only one editor kind, so only one of these groups is filled; focus
    // goes to its first control.
    if (!days_.isEmpty())
        days_.first()->setFocus();
    else if (check_)
        check_->setFocus();
    else if (!numbers_.isEmpty())
        numbers_.first().edit->lineEdit()->setFocus();
    else if (text_)
        text_->setFocus();
}

// Takes the row by value and overwrites only the fields this editor owns, leaving the rest as
// given: with boxes 1 and 3 checked, the week becomes "OXOXXXX".
TimerRow TimerCellEditor::apply(TimerRow row) const
{
    if (!days_.isEmpty()) {
        // Seven "X" when none is checked: kept, but it never fires.
        QString week;
        for (QCheckBox *d : days_)
            week += d->isChecked() ? u'O' : u'X';
        row.week = week;
    }
    if (check_ && writeCheck_)
        writeCheck_(row, check_->isChecked());
    for (const NumberField &f : numbers_)
        row.*f.member = f.edit->value();
    if (text_ && textMember_)
        row.*textMember_ = text_->text();
    return row;
}

bool TimerCellEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter ends editing with true and Escape with false; both are consumed, so neither the
        // control nor its parent widgets act on them as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit finished(true);
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit finished(false);
            return true;
        }
    }
    // Every other event goes on unchanged to the control.
    return QFrame::eventFilter(watched, event);
}

} // namespace vp
