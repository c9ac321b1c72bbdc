// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of one timer list of the options dialog and everything done to
// them that needs no widget: filling from the kind's lines, writing them back
// at OK, Add with its refusals and warnings, Delete, Delete all, drops,
// sorting, and the rules the in-place editors follow.
#include "options/TimerRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <optional>

namespace vp {

// A message window notice named by language keys.
struct TimerNotice {
    QString line1, line2, line3, caption;
    int icon = 1;
    bool operator==(const TimerNotice &) const = default;
};

struct AddOutcome {
    bool added = false;
    std::optional<TimerNotice> notice; // a refusal, or the warning of a row still added
};

class TimerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TimerListModel(TimerKind kind, TimerLabels labels, QObject *parent = nullptr);

    TimerKind kind() const { return kind_; }
    // 10000 rows, 100 for the Countdown.
    int rowLimit() const;

    void fill(const QStringList &lines);
    // One line per row in list order; rows nobody changed give their
    // original line byte for byte.
    QStringList lines() const;

    const TimerRow &row(int index) const { return rows_.at(index); }
    // Replaces a row's values; it is written back as a new line from then on.
    void setRow(int index, TimerRow row);
    QString text(int row, int column) const;

    // Appends the edit area's row after the checks, in order: the row limit,
    // an empty timer (no message and action 00), then the "will not run"
    // warning (no day / not in use), which still adds.
    AddOutcome add(const TimerRow &draft);
    // Removes one row; nothing for an index outside the list.
    void removeAt(int index);
    void removeAll();

    // Files dropped on the list, added as action 04 rows built on the edit
    // area's row. The row limit is checked once for all of them; names that
    // cannot be stored in a line are refused with a notice, the others added.
    // Returns the notices to show, in order.
    QList<TimerNotice> drop(const QStringList &paths, const TimerRow &draft);

    // Ascending by the column's text, ordinal comparison (no locale, case
    // sensitive); equal texts keep their order.
    void sortByColumn(int column);

    // The in-place editors' rules that touch more than their own cell.
    // Standard: a new mode keeps the time, the hour clamped to its range.
    void setMode(int index, QChar mode);
    // Schedule: a new year moves 29..31 February of a non-leap year to the 28th.
    void setYear(int index, int year);

    // Notices shared by the pages.
    TimerNotice fullNotice() const;
    static TimerNotice emptyTimerNotice();
    static TimerNotice willNotRunNotice();
    static TimerNotice unusableFileNotice();

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    // No day checked (Standard, Periodical) or not in use (Schedule, Countdown).
    bool switchedOff(const TimerRow &row) const;

    TimerKind kind_;
    TimerLabels labels_;
    QList<TimerRow> rows_;
    QStringList headers_;
};

// A file name a line can hold: no line break, short enough for the kind.
bool storableFileName(TimerKind kind, const QString &path);

} // namespace vp
