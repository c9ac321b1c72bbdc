// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One timer page of the options dialog (`tab_tmr`, `tab_tmp`, `tab_tms`,
// `tab_tmc`): the kind's list, the edit area, Add, Delete, Delete all and
// Initialise, the in-place editors, the mode menu and the action chooser,
// the test button and dropped files. Nothing is written while the user
// edits; the dialog's OK takes lines() (and columnWidths()).
#include "lang/ColumnWidths.h"
#include "options/TimerMenus.h"
#include "options/TimerPageHost.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace vp {

struct LanguageTexts;
class SystemClock;
class TimerCellEditor;
class TimerEditArea;

class TimerPage : public QWidget {
    Q_OBJECT
public:
    // `lang` and `clock` are borrowed. `menus` are the dialog's shared
    // `opt_pop1`/`opt_pop2`; without them the page builds its own.
    TimerPage(TimerKind kind, const LanguageTexts &lang, TimerPageHost host,
              const SystemClock &clock, TimerMenus menus = {}, QWidget *parent = nullptr);
    ~TimerPage() override;

    TimerKind kind() const { return kind_; }
    // Inside the options dialog the title stands on the dialog's grey band,
    // under the same name, so the page gives up its own.
    void removeTitle();

    // Filling when the dialog opens; lines() at OK, one per row in list order.
    void fill(const QStringList &lines);
    QStringList lines();

    // Widths of this page's columns picked from the whole table
    // (readColumnWidths); columnWidths() gives them back for the widths file.
    void setColumnWidths(const QList<ColumnWidth> &widths);
    QList<ColumnWidth> columnWidths() const;

    TimerListModel *model() const { return model_; }
    TimerEditArea *editArea() const { return editArea_; }
    QTableView *list() const { return list_; }
    // The open in-place editor, if any.
    TimerCellEditor *cellEditor() const;
    int selectedRow() const;

    // When the selected row is next due ("Next due: Mon 07:30"), shown under
    // the list of a Standard, Periodical or Schedule page; the clock says it
    // from the line. Without it the place stays empty.
    using NextDueText = std::function<QString(TimerKind, const QString &line)>;
    void setNextDueText(NextDueText text);
    // How a pop-up menu is run; tests choose an item instead of a user.
    using MenuRunner = std::function<QAction *(QMenu *, const QPoint &)>;
    void setMenuRunner(MenuRunner runner) { runMenu_ = std::move(runner); }

public slots:
    void list_Click(int row);
    // Opens the in-place editor of a cell (double click); nothing outside the rows.
    void list_DblClick(int row, int column);
    void list_ColumnClick(int column);
    void btnAdd_Click();
    void btnDel_Click();
    void btnAll_Click();
    void btnFor_Click();
    void select_Click();
    void input_Click();
    void test_Click();
    // Closes the open in-place editor, writing its value into the cell when
    // `keep`.
    void closeCellEditor(bool keep = true);
    // Files dropped on the list (Standard, Periodical, Schedule) or on the
    // Countdown's file edit.
    void dropFiles(const QStringList &paths);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString name(const char *suffix) const;
    QPushButton *button(const char *suffix, const QString &text);
    void notify(const QList<TimerNotice> &notices);
    void onFocusChanged(QWidget *old, QWidget *now);
    // The action chooser for the edit area (`row` -1) or a list row: returns
    // the chosen code and file text, or nothing.
    std::optional<std::pair<QString, QString>> chooseAction(const QPoint &at, int row);
    void dropOnFileEdit(const QStringList &paths);
    QPoint belowCell(int row, int column) const;
    void showNextDue();

    TimerKind kind_;
    const LanguageTexts &lang_;
    TimerPageHost host_;
    const SystemClock &clock_;
    TimerMenus menus_;
    MenuRunner runMenu_;
    TimerListModel *model_;
    QLabel *title_;
    QLabel *nextDue_ = nullptr;
    NextDueText nextDueText_;
    QTableView *list_;
    TimerEditArea *editArea_;
    QPointer<TimerCellEditor> cellEditor_;
    int editedRow_ = -1;
    TimerRow held_;
    bool holding_ = false;
};

} // namespace vp
