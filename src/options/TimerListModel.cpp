// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TimerListModel.h"

#include "options/TimerCellEditor.h"

#include <algorithm>

namespace vp {

namespace {

// True for CR, LF and the Unicode line and paragraph separators; storableFileName refuses such
// names because a line break inside a row's line would split it.
bool hasLineBreak(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

// Builds the four language keys from one prefix: "langOptAllTimerNotFile" gives
// "langOptAllTimerNotFile1", "…2" and "…3" as lines and "…C" as caption.
TimerNotice notice(const char *prefix, int icon)
{
    const QString p = QString::fromLatin1(prefix);
    return {p + u'1', p + u'2', p + u'3', p + u'C', icon};
}

} // namespace

// The length is counted in UTF-16 units and compared with the kind's fileTextLimit, the same limit
// the edit area puts on its file edit.
bool storableFileName(TimerKind kind, const QString &path)
{
    return !hasLineBreak(path) && path.size() <= fileTextLimit(kind);
}

// Every column starts with a one-space header until setHeaderData gives it a caption.
TimerListModel::TimerListModel(TimerKind kind, TimerLabels labels, QObject *parent)
    : QAbstractTableModel(parent), kind_(kind), labels_(labels)
{
    for (int i = 0; i < vp::columnCount(kind); ++i)
        headers_.append(QStringLiteral(" "));
}

int TimerListModel::rowLimit() const
{
    return kind_ == TimerKind::Countdown ? kMaxCountdownLines : kMaxTimerLines;
}

// Replaces every row inside a model reset, so attached views re-read everything.
void TimerListModel::fill(const QStringList &lines)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(lines.size());
    for (const QString &line : lines)
        rows_.append(rowFromLine(kind_, line));
    endResetModel();
}

QStringList TimerListModel::lines() const
{
    QStringList out;
    out.reserve(rows_.size());
    for (const TimerRow &r : rows_)
        out.append(lineFromRow(kind_, r));
    return out;
}

// Marks the row changed, so lines() rebuilds its line, and signals every column of that row; an
// index outside the list changes nothing.
void TimerListModel::setRow(int index, TimerRow row)
{
    if (index < 0 || index >= rows_.size())
        return;
    row.changed = true;
    rows_[index] = std::move(row);
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

QString TimerListModel::text(int row, int column) const
{
    if (row < 0 || row >= rows_.size())
        return {};
    return cellText(kind_, rows_[row], column, labels_);
}

// Seven dashes is the week with no day checked; for the other kinds any mark but O, including an
// empty one, counts as off.
bool TimerListModel::switchedOff(const TimerRow &row) const
{
    if (kind_ == TimerKind::Standard || kind_ == TimerKind::Periodical)
        return row.week == QLatin1String("-------");
    return row.inUse != u'O';
}

TimerNotice TimerListModel::fullNotice() const
{
    switch (kind_) {
    case TimerKind::Standard:
        return notice("langOptStandardNotAdd", 1);
    case TimerKind::Periodical:
        return notice("langOptPeriodicalNotAdd", 1);
    case TimerKind::Schedule:
        return notice("langOptScheduleNotAdd", 1);
    case TimerKind::Countdown:
        return notice("langOptCountdownNotAdd", 1);
    }
    return {};
}

// Spelled out because its second line's key does not follow the prefix pattern of notice().
TimerNotice TimerListModel::emptyTimerNotice()
{
    return {QStringLiteral("langOptAllTimerNotView1"), QStringLiteral("langOptAllTimerNotView21"),
            QStringLiteral("langOptAllTimerNotView3"), QStringLiteral("langOptAllTimerNotViewC"),
            1};
}

TimerNotice TimerListModel::willNotRunNotice()
{
    return notice("langOptAllTimerNotWeek", 3);
}

TimerNotice TimerListModel::unusableFileNotice()
{
    return notice("langOptAllTimerNotFile", 1);
}

// A switched-off draft is still appended, with the warning as its notice. The copy drops its
// original line and is marked changed, so it is written as a new line.
AddOutcome TimerListModel::add(const TimerRow &draft)
{
    AddOutcome out;
    if (rows_.size() >= rowLimit()) {
        out.notice = fullNotice();
        return out;
    }
    if (!draft.message && draft.action == QLatin1String("00")) {
        out.notice = emptyTimerNotice();
        return out;
    }
    if (switchedOff(draft))
        out.notice = willNotRunNotice();
    TimerRow row = draft;
    row.original.clear();
    row.changed = true;
    beginInsertRows({}, int(rows_.size()), int(rows_.size()));
    rows_.append(row);
    endInsertRows();
    out.added = true;
    return out;
}

void TimerListModel::removeAt(int index)
{
    if (index < 0 || index >= rows_.size())
        return;
    beginRemoveRows({}, index, index);
    rows_.removeAt(index);
    endRemoveRows();
}

void TimerListModel::removeAll()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

// Unlike add, a switched-off draft adds nothing here, and its warning is shown with icon 1 instead
// of 3. With 98 Countdown rows, dropping three files gives 101 > 100, so the full notice comes
// back and no file is added.
QList<TimerNotice> TimerListModel::drop(const QStringList &paths, const TimerRow &draft)
{
    if (paths.isEmpty())
        return {};
    // Checked once for the whole drop, so a drop that does not fit adds nothing.
    if (rows_.size() + paths.size() > rowLimit())
        return {fullNotice()};
    // The edit area decides for every file alike; one notice says so.
    if (switchedOff(draft)) {
        TimerNotice off = willNotRunNotice();
        off.icon = 1;
        return {off};
    }
    if (!draft.message && draft.action == QLatin1String("00"))
        return {emptyTimerNotice()};
    bool refused = false;
    // Names that cannot be stored are skipped while the others still go in; a single unusable-file
    // notice follows if any was skipped.
    for (const QString &path : paths) {
        if (!storableFileName(kind_, path)) {
            refused = true;
            continue;
        }
        TimerRow row = draft;
        row.action = QStringLiteral("04");
        row.file = path;
        row.original.clear();
        row.changed = true;
        beginInsertRows({}, int(rows_.size()), int(rows_.size()));
        rows_.append(row);
        endInsertRows();
    }
    if (refused)
        return {unusableFileNotice()};
    return {};
}

// Sorts an index list by keys built once, then moves the rows and remaps persistent indexes so
// selections and the current cell follow their rows. Keys "b", "a", "b" give order 1, 0, 2 and
// newPlace 1, 0, 2: old row 1 moves to row 0.
void TimerListModel::sortByColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> order(rows_.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    QStringList keys;
    keys.reserve(rows_.size());
    for (const TimerRow &r : rows_)
        keys.append(cellText(kind_, r, column, labels_));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return QString::compare(keys[a], keys[b], Qt::CaseSensitive) < 0;
    });
    QList<TimerRow> sorted;
    sorted.reserve(rows_.size());
    QList<int> newPlace(rows_.size());
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(rows_[order[i]]);
        newPlace[order[i]] = i;
    }
    rows_ = std::move(sorted);
    QModelIndexList after;
    for (const QModelIndex &i : before)
        after.append(index(newPlace[i.row()], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Goes through setRow, so the row is marked changed; the hour is lowered only when it exceeds the
// new mode's hourMaximum.
void TimerListModel::setMode(int index, QChar mode)
{
    if (index < 0 || index >= rows_.size())
        return;
    TimerRow r = rows_[index];
    r.mode = mode;
    if (r.hour > hourMaximum(mode))
        r.hour = hourMaximum(mode);
    setRow(index, r);
}

// Only February is touched: day 29 with year 2023 becomes 28, while 29 February 2024 stays.
void TimerListModel::setYear(int index, int year)
{
    if (index < 0 || index >= rows_.size())
        return;
    TimerRow r = rows_[index];
    r.year = year;
    if (r.month == 2 && r.day >= 29 && !isLeapYear(year))
        r.day = 28;
    setRow(index, r);
}

// A flat table: any valid parent has no rows or columns.
int TimerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TimerListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : vp::columnCount(kind_);
}

// Rows past the end give no data. Alignment, centred or left, follows columnCentred for both cells
// and headers.
QVariant TimerListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole) {
        QString shown = text(index.row(), index.column());
        // In the list font a plain O reads as a zero: the marks are drawn as
        // a circle and a cross, the text (and the files) keep O and X.
        const CellEditorKind k = cellEditorKind(kind_, index.column());
        if (k == CellEditorKind::Week || k == CellEditorKind::Check)
            shown.replace(u'O', u'\u25CB').replace(u'X', u'\u00D7');
        return shown;
    }
    if (role == Qt::TextAlignmentRole)
        return int((columnCentred(kind_, index.column()) ? Qt::AlignHCenter : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    return {};
}

QVariant TimerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < headers_.size())
        return headers_[section];
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int((columnCentred(kind_, section) ? Qt::AlignHCenter : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Accepts only horizontal sections within the column count, for the edit or display role, and
// tells views which header changed.
bool TimerListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                                   int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size() ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    headers_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

} // namespace vp
