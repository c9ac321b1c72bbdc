// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The in-place editor that opens over one cell of a timer list: day boxes,
// one check box, a few numbers or one text, as the column needs. Enter in
// any of its controls keeps the value, Escape drops it, and the page closes
// it (keeping the value) when the focus goes elsewhere. The mode and action
// columns use the pop-up menus instead.
#include "options/TimerRow.h"

#include <QFrame>
#include <functional>

class QCheckBox;
class QLineEdit;

namespace vp {

class NumberEdit;

enum class CellEditorKind { None, Week, Check, Numbers, Text, ModeMenu, ActionMenu };

CellEditorKind cellEditorKind(TimerKind kind, int column);

struct CellEditorCaptions {
    QStringList days; // the edit area's day boxes
    QString check;    // the message or in-use box
};

class TimerCellEditor : public QFrame {
    Q_OBJECT
public:
    // Opened on `row`'s values for `column`; objectName "<prefix>_sub<column + 1>_pnl".
    TimerCellEditor(TimerKind kind, int column, const TimerRow &row,
                    const CellEditorCaptions &captions, QWidget *parent);

    int column() const { return column_; }
    // The row with this editor's values written into its cell (numbers
    // clamped into their ranges).
    TimerRow apply(TimerRow row) const;
    // The user changed something since the editor opened (a damaged number
    // shown at its lowest value is no change until the user makes one).
    bool edited(const TimerRow &row) const { return !(apply(row) == opened_); }
    // Gives the focus to the first control.
    void focusFirst();

signals:
    // Enter (keep = true) or Escape (keep = false).
    void finished(bool keep);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct NumberField {
        int TimerRow::*member;
        NumberEdit *edit;
    };

    void watch(QWidget *control);

    TimerKind kind_;
    int column_;
    QString name_;
    QList<QCheckBox *> days_;
    QCheckBox *check_ = nullptr;
    std::function<void(TimerRow &, bool)> writeCheck_;
    QList<NumberField> numbers_;
    QLineEdit *text_ = nullptr;
    QString TimerRow::*textMember_ = nullptr;
    TimerRow opened_;
};

} // namespace vp
