// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TimerOptionsPage.h"

#include "options/OptionsHost.h"
#include "options/TimerEditArea.h"
#include "options/TimerPage.h"
#include "timers/TimerEntry.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace vp {

namespace {

int editTarget(TimerKind kind)
{
    return (int(kind) + 1) * 10 + 1;
}

} // namespace

TimerOptionsPage::TimerOptionsPage(TimerKind kind, OptionsHost &host, Chooser chooser,
                                   TimerMenus menus, QWidget *parent)
    // The page keeps its own held values: restoring them sets the mode and
    // the ranges before the values, which a plain copy of the edits' texts
    // would not.
    : OptionsPage(QStringLiteral("tab_") + timerControlPrefix(kind), timerControlPrefix(kind),
                  false, parent),
      kind_(kind), chooser_(std::move(chooser)), notices_(host.timerNotices())
{
    auto *layout = new QVBoxLayout(this);
    addTitleBand(layout);
    titleLabel()->setText(timerTabCaption(kind));
    page_ = new TimerPage(kind, host.language(),
                          TimerPageHost{*this, host.timerTester(), host.timerNotices()},
                          host.systemClock(), menus, this);
    page_->removeTitle();
    page_->setNextDueText(
        [&host](TimerKind k, const QString &line) { return host.nextDueText(k, line); });
    // One control carries the page's name: this page.
    page_->setObjectName(QString());
    layout->addWidget(page_, 1);
}

void TimerOptionsPage::fill(OptionsHost &host)
{
    page_->fill(host.timerLines(kind_));
}

void TimerOptionsPage::apply(OptionsHost &host)
{
    host.replaceTimerLines(kind_, page_->lines());
}

void TimerOptionsPage::closeQuery()
{
    for (QWidget *w : findChildren<QWidget *>())
        if (w->acceptDrops())
            w->setAcceptDrops(false);
}

bool TimerOptionsPage::escapePressed()
{
    if (!page_->cellEditor())
        return false;
    page_->closeCellEditor(false);
    page_->list()->setFocus();
    return true;
}

void TimerOptionsPage::setColumnWidths(const QList<ColumnWidth> &widths)
{
    page_->setColumnWidths(widths);
}

QList<ColumnWidth> TimerOptionsPage::columnWidths() const
{
    return page_->columnWidths();
}

std::optional<QString> TimerOptionsPage::requestFile(const ChooserRequest &request,
                                                     const QString &currentFile)
{
    chosen_.reset();
    awaitedTarget_ = request.chooserTarget;
    chooser_(request, currentFile);
    awaitedTarget_ = 0;
    return std::exchange(chosen_, std::nullopt);
}

void TimerOptionsPage::receiveChosenPath(const ChooserRequest &request, const QString &path)
{
    if (awaitedTarget_ != 0) {
        if (request.chooserTarget == awaitedTarget_)
            chosen_ = path;
        return;
    }
    // A path nobody on this page asked for: the edit area takes it with the
    // action that waits for it, as long as the line can hold it. A list row
    // is edited only while its chooser is open, so it takes nothing.
    if (request.chooserTarget != editTarget(kind_) || !actionTakesFile(request.chooserPending))
        return;
    if (!storableFileName(kind_, path)) {
        notices_.showNotice(TimerListModel::unusableFileNotice());
        return;
    }
    page_->editArea()->setAction(fixedNumber(request.chooserPending, 2), path);
}

} // namespace vp
