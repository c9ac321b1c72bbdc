// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog `Tfrm_opt`: nine pages that edit copies of what the
// clock keeps, and OK, which hands them back in a fixed order. Made for one
// opening from the clock's current state; the clock keeps ticking while it is
// open.
#include "dialogs/OpenDialog.h"
#include "lang/ColumnWidths.h"

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace vp {

class LanguagePage;
class LauncherPage;
class OptionsHost;
class OptionsPage;
class SkinPage;
class TimerOptionsPage;

// The first line of the version message.
inline const QString kVersionLine = QStringLiteral("Vantoro-Pendl Version5.11");
inline const QString kCopyrightLine =
    QStringLiteral("Copyright (C) 2026 The Vantoro-Pendl developers");
// The help document among the shipped files.
inline const QString kHelpDocument = QStringLiteral("help/index.html");

class Tfrm_opt : public QDialog, public ChooserReceiver {
    Q_OBJECT
public:
    // frm_Create: builds every page and control; nothing is filled yet.
    explicit Tfrm_opt(OptionsHost &host, QWidget *parent = nullptr);
    ~Tfrm_opt() override;

    // Runs the file chooser for a page. The default shows Tfrm_open
    // modally over this dialog; tests put a runner of their own in.
    using ChooserRunner = std::function<void(const ChooserRequest &request,
                                             const QString &startPath, ChooserReceiver &receiver)>;
    void setChooserRunner(ChooserRunner runner) { chooserRunner_ = std::move(runner); }
    void openChooser(const ChooserRequest &request, const QString &startPath);
    void receiveChosenPath(const ChooserRequest &request, const QString &path) override;

    QTabWidget *pageControl() const { return opt_page; }
    OptionsPage *page(const QString &name) const;
    QString shownLanguageFile() const { return shownLanguageFile_; }
    double dialogScale() const { return scale_; }
    int dialogFontHeight() const { return dialogFontHeight_; }
    int listFontHeight() const { return listFontHeight_; }
    QTimer *timer() const { return timer_; }
    // The widths the lists have now (the read ones for lists not built yet).
    QList<ColumnWidth> currentColumnWidths() const;

    void setVisible(bool visible) override;
    void done(int result) override;

public slots:
    void timer_Timer();
    void frm_Activate();
    void opt_btnOk_Click();
    void opt_btnCancel_Click();
    void opt_btnHelp_Click();
    void opt_btnVersion_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void frm_Show();
    void frm_CloseQuery();
    void applyCaptionsAndWidths();
    void showPage(OptionsPage *page);
    void pageChanged(int index);
    int scaled(int v) const { return int(v * scale_); }

    OptionsHost &host_;
    ChooserRunner chooserRunner_;
    double scale_ = 1.0;
    int dialogFontHeight_ = 0;
    int listFontHeight_ = 0;
    QString shownLanguageFile_;
    QList<ColumnWidth> shownWidths_;
    QList<OptionsPage *> pages_;
    int currentPage_ = -1;
    bool shown_ = false;
    bool closing_ = false;

    QList<TimerOptionsPage *> timerPages_;
    LauncherPage *launcherPage_;
    SkinPage *skinPage_;
    LanguagePage *languagePage_;
    QTabWidget *opt_page;
    QLabel *opt_tickVp;
    QLabel *opt_tickWin;
    QFrame *opt_bvlSelect;
    QPushButton *opt_btnOk;
    QPushButton *opt_btnCancel;
    QPushButton *opt_btnHelp;
    QPushButton *opt_btnVersion;
    QTimer *timer_;
    QLabel *imgRate;
    QMenu *opt_pop1;
    QMenu *opt_pop2;
};

} // namespace vp
