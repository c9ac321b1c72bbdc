// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A timer page of the options dialog (`tab_tmr`, `tab_tmp`, `tab_tms`,
// `tab_tmc`): the kind's TimerPage under the grey title band, filled from
// the clock's lines when the dialog is shown and handing its lines back at
// OK. A file for an action comes from the dialog's file chooser, whose path
// arrives through receiveChosenPath; the test button and the notices go to
// the clock.
#include "lang/ColumnWidths.h"
#include "options/OptionsPage.h"
#include "options/TimerMenus.h"
#include "options/TimerPageHost.h"

#include <functional>
#include <optional>

namespace vp {

class TimerPage;

class TimerOptionsPage : public OptionsPage, private TimerFileRequests {
    Q_OBJECT
public:
    // Runs the file chooser; the path comes back through receiveChosenPath
    // before it returns.
    using Chooser = std::function<void(const ChooserRequest &request, const QString &startPath)>;

    // `menus` are the dialog's shared mode menu and action chooser.
    TimerOptionsPage(TimerKind kind, OptionsHost &host, Chooser chooser, TimerMenus menus,
                     QWidget *parent = nullptr);

    TimerKind kind() const { return kind_; }
    TimerPage *timerPage() const { return page_; }

    void fill(OptionsHost &host) override;
    void apply(OptionsHost &host) override;
    void closeQuery() override;
    bool escapePressed() override;
    void receiveChosenPath(const ChooserRequest &request, const QString &path) override;

    // The widths of this page's columns out of the dialog's whole table, and
    // back for the widths file.
    void setColumnWidths(const QList<ColumnWidth> &widths);
    QList<ColumnWidth> columnWidths() const;

private:
    std::optional<QString> requestFile(const ChooserRequest &request,
                                       const QString &currentFile) override;

    TimerKind kind_;
    Chooser chooser_;
    TimerNotices &notices_;
    TimerPage *page_;
    // The target a request waits on (0: none) and the path that came for it.
    int awaitedTarget_ = 0;
    std::optional<QString> chosen_;
};

} // namespace vp
