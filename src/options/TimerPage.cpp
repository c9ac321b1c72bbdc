// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TimerPage.h"

#include "dialogs/LanguageCaptions.h"
#include "lang/LanguageTexts.h"
#include "options/FileDrops.h"
#include "options/TimerCellEditor.h"
#include "options/TimerEditArea.h"
#include "platform/SystemClock.h"
#include "timers/TimerEntry.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vp {

namespace {

// Walks up the parent chain from `w`. Returns true when `w` is `container` itself or any widget
// under it, and false for a null `w`.
bool inside(const QWidget *w, const QWidget *container)
{
    for (; w; w = w->parentWidget()) {
        if (w == container)
            return true;
    }
    return false;
}

// The notice shown when more than one file is dropped on the file edit: three language keys for
// its lines, a key for its caption, and icon 1.
TimerNotice oneFileNotice()
{
    return {QStringLiteral("langOptCountdownOneFile1"), QStringLiteral("langOptCountdownOneFile2"),
            QStringLiteral("langOptCountdownOneFile3"), QStringLiteral("langOptCountdownOneFileC"),
            1};
}

} // namespace

// By default a menu runs modally at the given point and returns the chosen action, or null when
// dismissed. setMenuRunner replaces this.
TimerPage::TimerPage(TimerKind kind, const LanguageTexts &lang, TimerPageHost host,
                     const SystemClock &clock, TimerMenus menus, QWidget *parent)
    : QWidget(parent), kind_(kind), lang_(lang), host_(host), clock_(clock), menus_(menus),
      runMenu_([](QMenu *menu, const QPoint &at) { return menu->exec(at); })
{
    setObjectName(QStringLiteral("tab_") + timerControlPrefix(kind));
    // If either shared menu is missing, the page builds a whole new pair owned by itself, so a
    // half-given pair is dropped.
    if (!menus_.modes || !menus_.actions)
        menus_ = buildTimerMenus(this);
    const TimerLabels labels{&lang_};
    model_ = new TimerListModel(kind, labels, this);

    list_ = new QTableView(this);
    list_->setObjectName(name("list"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    // Row height is the font height plus 4 pixels. eventFilter recomputes it when the list's font
    // changes.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->horizontalHeader()->setSectionsClickable(true);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->setFont(QFontDatabase::systemFont(
        kind == TimerKind::Standard || kind == TimerKind::Periodical ? QFontDatabase::FixedFont
                                                                     : QFontDatabase::GeneralFont));
    // Starts from the default widths whose key names this list. setColumnWidths can override them
    // later.
    for (const ColumnWidthKey &k : columnWidthKeys()) {
        if (QLatin1String(k.list) == list_->objectName())
            list_->setColumnWidth(k.column, k.defaultWidth);
    }
    // A new selection loads that row into the edit area. When nothing is selected, only the
    // next-due label is refreshed, which clears it.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int row = selectedRow();
        if (row >= 0)
            list_Click(row);
        showNextDue();
    });
    // An edit to any row may change the selected row's line, so the next-due text is recomputed.
    connect(model_, &QAbstractItemModel::dataChanged, this, &TimerPage::showNextDue);
    connect(list_, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { list_DblClick(index.row(), index.column()); });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TimerPage::list_ColumnClick);
    list_->installEventFilter(this);
    // Only non-Countdown lists accept drops on their viewport. A Countdown page gets files through
    // the edit area's filesDropped signal instead.
    if (kind != TimerKind::Countdown) {
        list_->viewport()->setAcceptDrops(true);
        list_->viewport()->installEventFilter(this);
    }

    editArea_ = new TimerEditArea(kind, labels, this);
    if (QPushButton *select = editArea_->selectButton())
        connect(select, &QPushButton::clicked, this, &TimerPage::select_Click);
    connect(editArea_->inputButton(), &QToolButton::clicked, this, &TimerPage::input_Click);
    connect(editArea_->testButton(), &QToolButton::clicked, this, &TimerPage::test_Click);
    connect(editArea_, &TimerEditArea::filesDropped, this, &TimerPage::dropOnFileEdit);
    // A new schedule is most often for the next days: start at today.
    if (kind == TimerKind::Schedule)
        editArea_->initialise(clock_.localNow().date());

    auto *buttons = new QHBoxLayout;
    connect(button("btnAdd", QStringLiteral("追加 ")), &QPushButton::clicked, this,
            &TimerPage::btnAdd_Click);
    connect(button("btnDel", QStringLiteral("削除 ")), &QPushButton::clicked, this,
            &TimerPage::btnDel_Click);
    connect(button("btnAll", QStringLiteral("全て削除 ")), &QPushButton::clicked, this,
            &TimerPage::btnAll_Click);
    connect(button("btnFor", QStringLiteral("初期化")), &QPushButton::clicked, this,
            &TimerPage::btnFor_Click);
    // The buttons are found again by object name. button() parents each one to this page, and
    // name() must give the same string here as it did at creation.
    for (const char *b : {"btnAdd", "btnDel", "btnAll", "btnFor"})
        buttons->addWidget(findChild<QPushButton *>(name(b)));
    buttons->addStretch();

    title_ = new QLabel(timerTabCaption(kind), this);
    title_->setObjectName(name("lblTitle"));
    title_->setTextFormat(Qt::PlainText); // a language file's text, never markup

    if (kind != TimerKind::Countdown) {
        nextDue_ = new QLabel(this);
        nextDue_->setObjectName(name("lblNext"));
        nextDue_->setTextFormat(Qt::PlainText);
        buttons->addWidget(nextDue_);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    layout->addWidget(editArea_);

    // Focus changes anywhere in the application are watched so that an open cell editor is
    // committed once focus leaves it.
    connect(qApp, &QApplication::focusChanged, this, &TimerPage::onFocusChanged);
}

TimerPage::~TimerPage()
{
    // Disconnects before the children are torn down. A focus change during that teardown then
    // never reaches onFocusChanged on a page that is partly destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TimerPage::removeTitle()
{
    // After this, title_ is null, and showEvent skips setting the title's font.
    delete title_;
    title_ = nullptr;
}

QString TimerPage::name(const char *suffix) const
{
    return timerControlPrefix(kind_) + u'_' + QString::fromLatin1(suffix);
}

QPushButton *TimerPage::button(const char *suffix, const QString &text)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name(suffix));
    // With autoDefault off, the button does not become the default button when it gets focus.
    b->setAutoDefault(false);
    return b;
}

void TimerPage::fill(const QStringList &lines)
{
    // Any open editor is dropped without writing, because its row is about to be replaced.
    closeCellEditor(false);
    model_->fill(lines);
}

QStringList TimerPage::lines()
{
    // The open editor is committed first, so an edit still in progress is included in the returned
    // lines.
    closeCellEditor(true);
    return model_->lines();
}

void TimerPage::setColumnWidths(const QList<ColumnWidth> &widths)
{
    // Keys have the form list name + 'W' + column, so "<list>W3" sets column 3. A key with no
    // number after the prefix, a column out of range, or a negative width is skipped.
    const QString prefix = list_->objectName() + u'W';
    for (const ColumnWidth &w : widths) {
        if (!w.key.startsWith(prefix))
            continue;
        bool ok = false;
        const int column = w.key.mid(prefix.size()).toInt(&ok);
        if (ok && column >= 0 && column < model_->columnCount() && w.width >= 0)
            list_->setColumnWidth(column, w.width);
    }
}

QList<ColumnWidth> TimerPage::columnWidths() const
{
    QList<ColumnWidth> widths;
    for (int c = 0; c < model_->columnCount(); ++c)
        widths.append({columnWidthKey(list_->objectName(), c), list_->columnWidth(c)});
    return widths;
}

TimerCellEditor *TimerPage::cellEditor() const
{
    return cellEditor_;
}

int TimerPage::selectedRow() const
{
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    // Selection is single-row, so this is the one selected row, or -1 when there is none.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TimerPage::notify(const QList<TimerNotice> &notices)
{
    for (const TimerNotice &n : notices)
        host_.notices.showNotice(n);
}

void TimerPage::list_Click(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    editArea_->setDraft(model_->row(row));
}

void TimerPage::setNextDueText(NextDueText text)
{
    nextDueText_ = std::move(text);
    showNextDue();
}

void TimerPage::showNextDue()
{
    if (!nextDue_)
        return;
    const int row = selectedRow();
    // The label stays empty when no text provider is set or no valid row is selected.
    if (!nextDueText_ || row < 0 || row >= model_->rowCount()) {
        nextDue_->clear();
        return;
    }
    // The row is turned back into its line text, and the provider phrases the due time from that
    // line.
    nextDue_->setText(nextDueText_(kind_, lineFromRow(kind_, model_->row(row))));
}

void TimerPage::list_ColumnClick(int column)
{
    // The open edit is committed before sorting. Sorting reorders rows, so editedRow_ would
    // otherwise point at a different row.
    closeCellEditor(true);
    model_->sortByColumn(column);
}

void TimerPage::btnAdd_Click()
{
    closeCellEditor(true);
    // A notice may come back whether or not the row was added. The list only scrolls to the bottom
    // when it was.
    const AddOutcome out = model_->add(editArea_->draft());
    if (out.notice)
        host_.notices.showNotice(*out.notice);
    if (out.added)
        list_->scrollToBottom();
}

void TimerPage::btnDel_Click()
{
    closeCellEditor(true);
    // The selected row, whatever sorting did to the order; none selected, none deleted.
    const int row = selectedRow();
    if (row < 0)
        return;
    model_->removeAt(row);
    // Clearing the selection fires selectionChanged, and that empties the next-due label.
    list_->selectionModel()->clearSelection();
}

void TimerPage::btnAll_Click()
{
    // The editor is discarded, not committed, because every row is removed anyway.
    closeCellEditor(false);
    model_->removeAll();
}

void TimerPage::btnFor_Click()
{
    editArea_->initialise(clock_.localNow().date());
}

void TimerPage::select_Click()
{
    QPushButton *select = editArea_->selectButton();
    if (!select)
        return;
    // The menu opens under the button's bottom-left corner. For example, tag 2 becomes mode '1',
    // and a dismissed menu changes nothing.
    QAction *chosen = runMenu_(menus_.modes, select->mapToGlobal(QPoint(0, select->height())));
    if (chosen)
        editArea_->setMode(QChar(u'0' + chosen->data().toInt() - 1));
}

std::optional<std::pair<QString, QString>> TimerPage::chooseAction(const QPoint &at, int row)
{
    const bool forCell = row >= 0;
    // The "none" item and its separator are shown only when the chooser is for a list cell.
    showNoneItem(menus_, forCell);
    QAction *chosen = runMenu_(menus_.actions, at);
    if (!chosen)
        return std::nullopt;
    const int code = chosen->data().toInt();
    // An action without a file returns its code, formatted by fixedNumber to two places, along
    // with its preset text. No file dialog is shown.
    if (!actionTakesFile(code))
        return std::make_pair(fixedNumber(code, 2), actionPresetText(code));
    // Targets 11, 21, 31, 41 are the edit areas, 12, 22, 32, 42 the rows.
    const ChooserRequest request{(int(kind_) + 1) * 10 + (forCell ? 2 : 1), code,
                                 actionFileFilter(code)};
    // The chooser starts from the file currently in the row or in the edit area's file edit.
    const std::optional<QString> path =
        host_.files.requestFile(request, forCell ? model_->row(row).file : editArea_->fileText());
    if (!path)
        return std::nullopt;
    // A path the line cannot store is refused with a notice, and the caller then changes nothing.
    if (!storableFileName(kind_, *path)) {
        host_.notices.showNotice(TimerListModel::unusableFileNotice());
        return std::nullopt;
    }
    return std::make_pair(fixedNumber(code, 2), *path);
}

void TimerPage::input_Click()
{
    QToolButton *input = editArea_->inputButton();
    const auto choice = chooseAction(input->mapToGlobal(QPoint(0, input->height())), -1);
    if (choice)
        editArea_->setAction(choice->first, choice->second);
}

void TimerPage::test_Click()
{
    // The action text is turned into a number by decimalValue before it goes to the tester.
    host_.tester.testAction(decimalValue(editArea_->action()), editArea_->fileText(),
                            editArea_->messageChecked());
}

QPoint TimerPage::belowCell(int row, int column) const
{
    // Returns the global position of the cell's bottom-left corner, where a menu can drop down.
    const QRect cell = list_->visualRect(model_->index(row, column));
    return list_->viewport()->mapToGlobal(cell.bottomLeft());
}

void TimerPage::list_DblClick(int row, int column)
{
    // Any editor already open is committed before another cell is handled, even when the row turns
    // out to be invalid.
    closeCellEditor(true);
    if (row < 0 || row >= model_->rowCount())
        return;
    switch (cellEditorKind(kind_, column)) {
    case CellEditorKind::None:
        return;
    case CellEditorKind::ModeMenu: {
        QAction *chosen = runMenu_(menus_.modes, belowCell(row, column));
        if (chosen)
            model_->setMode(row, QChar(u'0' + chosen->data().toInt() - 1));
        return;
    }
    case CellEditorKind::ActionMenu: {
        const auto choice = chooseAction(belowCell(row, column), row);
        if (choice) {
            TimerRow r = model_->row(row);
            r.action = choice->first;
            r.file = choice->second;
            // The action and the file are written back together, so the file never stays paired
            // with the old action.
            model_->setRow(row, r);
        }
        return;
    }
    default:
        break;
    }
    CellEditorCaptions captions;
    captions.days = editArea_->dayCaptions();
    // The checkbox caption is the in-use caption for column 0 and the message caption for every
    // other column.
    captions.check = column == 0 ? editArea_->inUseCaption() : editArea_->messageCaption();
    auto *editor =
        new TimerCellEditor(kind_, column, model_->row(row), captions, list_->viewport());
    const QRect cell = list_->visualRect(model_->index(row, column));
    editor->adjustSize();
    // Text editors stretch to the viewport's right edge, with a minimum of 120 pixels. For a
    // 500-pixel viewport, a cell starting at 380 gives 120 and a cell starting at 100 gives 400.
    int width = std::max(editor->width(), cell.width());
    if (cellEditorKind(kind_, column) == CellEditorKind::Text)
        width = std::max(120, list_->viewport()->width() - cell.left());
    // The editor is raised 4 pixels above the cell but never placed above the viewport's top.
    editor->setGeometry(cell.left(), std::max(0, cell.top() - 4), width, editor->height());
    connect(editor, &TimerCellEditor::finished, this, [this](bool keep) {
        closeCellEditor(keep);
        list_->setFocus();
    });
    // closeCellEditor reads this row to know where to write the editor's value.
    editedRow_ = row;
    cellEditor_ = editor;
    editor->show();
    editor->raise();
    editor->focusFirst();
}

void TimerPage::closeCellEditor(bool keep)
{
    if (!cellEditor_)
        return;
    TimerCellEditor *editor = cellEditor_;
    // Both fields are cleared before applying. A re-entrant call, for example from focus moving as
    // the editor hides, then finds no editor and returns.
    cellEditor_ = nullptr;
    const int row = editedRow_;
    editedRow_ = -1;
    if (keep && row >= 0 && row < model_->rowCount()) {
        const TimerRow before = model_->row(row);
        const TimerRow after = editor->apply(before);
        // Opening and closing an editor without a change keeps the line as it was.
        if (editor->edited(before)) {
            // For a Schedule page's column 1, only the year is written back through setYear. Other
            // columns write the whole row.
            if (kind_ == TimerKind::Schedule && editor->column() == 1)
                model_->setYear(row, after.year);
            else
                model_->setRow(row, after);
        }
    }
    editor->hide();
    // deleteLater is used because this can run inside the editor's own finished signal.
    editor->deleteLater();
}

void TimerPage::onFocusChanged(QWidget *, QWidget *now)
{
    // Focus moving to a widget outside the editor commits it. A null `now`, with no widget in
    // focus, leaves the editor open.
    if (cellEditor_ && now && !inside(now, cellEditor_))
        closeCellEditor(true);
}

void TimerPage::dropFiles(const QStringList &paths)
{
    if (kind_ == TimerKind::Countdown) {
        dropOnFileEdit(paths);
        return;
    }
    closeCellEditor(true);
    // Dropped files become rows built on the current draft, and every notice the model returns is
    // shown.
    notify(model_->drop(paths, editArea_->draft()));
}

void TimerPage::dropOnFileEdit(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // The file edit holds one path, so a drop of several files is refused as a whole.
    if (paths.size() > 1) {
        host_.notices.showNotice(oneFileNotice());
        return;
    }
    if (!storableFileName(kind_, paths.first())) {
        host_.notices.showNotice(TimerListModel::unusableFileNotice());
        return;
    }
    // The label follows at once, so it never names the previous action.
    editArea_->setAction(QStringLiteral("04"), paths.first());
}

void TimerPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The title's font is reapplied on every show from the language file's first font name.
    if (title_)
        title_->setFont(languageFont(title_->font(), lang_.langFontName1, 0));
    // The draft saved at hide goes back through setDraft, so it comes back the same way as loading
    // a row.
    if (holding_) {
        editArea_->setDraft(held_);
        holding_ = false;
    }
}

void TimerPage::hideEvent(QHideEvent *event)
{
    closeCellEditor(true);
    held_ = editArea_->draft();
    holding_ = true;
    QWidget::hideEvent(event);
}

bool TimerPage::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog gives the list the language file's font: rows follow it.
    if (watched == list_ && event->type() == QEvent::FontChange)
        list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    // F2 opens the current cell's editor, as a double click does.
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        // F2 is consumed even when there is no current cell, in which case nothing opens.
        const QModelIndex current = list_->currentIndex();
        if (current.isValid())
            list_DblClick(current.row(), current.column());
        return true;
    }
    // takeFileDrop handles drag and drop events on the viewport and reports whether it consumed
    // the event. Consumed events stop here.
    if (watched == list_->viewport() &&
        takeFileDrop(event, [this](const QStringList &paths) { dropFiles(paths); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace vp
