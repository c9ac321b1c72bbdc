// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsDialog.h"

#include "dialogs/ControlNames.h"
#include "dialogs/KeyboardPath.h"
#include "dialogs/LanguageCaptions.h"
#include "lang/DialogCaptions.h"
#include "lang/LanguageFile.h"
#include "options/ClipboardPage.h"
#include "options/ControlContexts.h"
#include "options/LanguagePage.h"
#include "options/LauncherPage.h"
#include "options/OptionTexts.h"
#include "options/OptionsHost.h"
#include "options/OptionsPage.h"
#include "options/OtherSettingsPage.h"
#include "options/SkinPage.h"
#include "options/TimerOptionsPage.h"
#include "platform/BorderIcons.h"
#include "settings/IniFile.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace vp {

namespace {

const char *const kTimerLists[] = {"tmr_list", "tmp_list", "tms_list", "tmc_list"};

// Where the shipped files of a chooser target lie; empty for other targets.
QString shippedFolderFor(int chooserTarget, const DataPaths &paths)
{
    if (chooserTarget == ChooserTarget::Skin)
        return paths.skinFolders().value(0);
    if (chooserTarget == ChooserTarget::Language)
        return QFileInfo(paths.findShipped(QString::fromLatin1(kFallbackLanguageFile)))
            .absolutePath();
    return QString();
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

Tfrm_opt::Tfrm_opt(OptionsHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      host_(host)
{
    setObjectName(QStringLiteral("Tfrm_opt"));
    setWindowTitle(QStringLiteral("option"));
    // A minimised modal dialog would leave the clock blocked and out of sight.
    setBorderIcons(this, BorderIcons::CloseOnly);

    // frm_Create: one scale, from the screen's logical dots per inch. Qt's
    // own device pixel ratio applies on top of logical pixels, so nothing
    // here multiplies with it.
    const LanguageTexts &texts = host_.language();
    scale_ = vp::displayScale(host_.logicalDpi());
    dialogFontHeight_ = scaleToDisplay(texts.langFontHeight1, scale_);
    listFontHeight_ = scaleToDisplay(texts.langFontHeight2, scale_);
    setFont(languageFont(font(), texts.langFontName1, dialogFontHeight_));

    opt_page = new QTabWidget(this);
    opt_page->setObjectName(QStringLiteral("opt_page"));
    opt_page->setVisible(false);
    // Every tab stays in sight: long or CJK captions widen the dialog.
    opt_page->setUsesScrollButtons(false);
    auto chooser = [this](const ChooserRequest &r, const QString &start) { openChooser(r, start); };
    // The four timer pages share the Standard-mode menu and the action
    // chooser, so the language file's captions reach all of them.
    const TimerMenus timerMenus = buildTimerMenus(this);
    opt_pop1 = timerMenus.modes;
    opt_pop2 = timerMenus.actions;
    for (TimerKind kind : kAllTimerKinds) {
        timerPages_ << new TimerOptionsPage(kind, host_, chooser, timerMenus);
        pages_ << timerPages_.last();
    }
    // The launcher and clipboard pages.
    launcherPage_ = new LauncherPage(host_.fileIcons(), host_.shell());
    connect(launcherPage_, &LauncherPage::fileChooserRequested, this, [this] {
        openChooser(ChooserRequest{ChooserTarget::Launcher, 0, kLauncherFileFilter},
                    launcherPage_->filePath());
    });
    connect(launcherPage_, &LauncherPage::noticeRequested, this,
            [this](const QString &k1, const QString &k2, const QString &k3, const QString &caption,
                   int icon) { host_.showNotice(k1, k2, k3, caption, icon); });
    pages_ << launcherPage_ << new ClipboardPage(host_.clipboardHistory());
    skinPage_ = new SkinPage(scale_, chooser);
    languagePage_ = new LanguagePage(scale_, chooser);
    // The other-settings page.
    pages_ << skinPage_ << languagePage_
           << new OtherSettingsPage(host_.windowSettings(), host_.systemClock(), host_.language());
    for (OptionsPage *p : pages_) {
        opt_page->addTab(p, QStringLiteral(" "));
        if (QLabel *title = p->titleLabel()) {
            QFont f = title->font();
            if (dialogFontHeight_ < 0)
                f.setPixelSize(-dialogFontHeight_);
            title->setFont(f);
        }
    }

    opt_tickVp = new QLabel(this);
    opt_tickVp->setObjectName(QStringLiteral("opt_tickVp"));
    opt_tickWin = new QLabel(this);
    opt_tickWin->setObjectName(QStringLiteral("opt_tickWin"));
    opt_bvlSelect = new QFrame(this);
    opt_bvlSelect->setObjectName(QStringLiteral("opt_bvlSelect"));
    opt_bvlSelect->setFrameShape(QFrame::Box);
    opt_bvlSelect->setFrameShadow(QFrame::Sunken);
    opt_btnOk = button(opt_bvlSelect, "opt_btnOk", QStringLiteral("OK"));
    opt_btnCancel = button(opt_bvlSelect, "opt_btnCancel", QStringLiteral("Cancel"));
    opt_btnHelp = button(opt_bvlSelect, "opt_btnHelp", QStringLiteral("Help"));
    opt_btnVersion = button(opt_bvlSelect, "opt_btnVersion", QStringLiteral("Version"));
    auto *buttons = new QHBoxLayout(opt_bvlSelect);
    buttons->setContentsMargins(1, 1, 1, 1);
    buttons->setSpacing(0);
    for (QPushButton *b : {opt_btnOk, opt_btnCancel, opt_btnHelp, opt_btnVersion}) {
        b->setMinimumWidth(scaled(100));
        buttons->addWidget(b);
    }
    imgRate = new QLabel(this);
    imgRate->setObjectName(QStringLiteral("imgRate"));
    imgRate->setFixedSize(scaled(32), scaled(32));
    imgRate->hide();

    auto *ticks = new QVBoxLayout;
    ticks->setSpacing(0);
    ticks->addWidget(opt_tickVp);
    ticks->addWidget(opt_tickWin);
    auto *foot = new QHBoxLayout;
    foot->addLayout(ticks);
    foot->addStretch(1);
    foot->addWidget(opt_bvlSelect);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(scaled(4), scaled(4), scaled(4), scaled(4));
    layout->addWidget(opt_page, 1);
    layout->addLayout(foot);
    // The designed size is a minimum: longer captions and CJK text grow it.
    setMinimumSize(scaled(940), scaled(540));
    resize(minimumSize());

    connect(opt_page, &QTabWidget::currentChanged, this, &Tfrm_opt::pageChanged);
    connect(opt_btnOk, &QPushButton::clicked, this, &Tfrm_opt::opt_btnOk_Click);
    connect(opt_btnCancel, &QPushButton::clicked, this, &Tfrm_opt::opt_btnCancel_Click);
    connect(opt_btnHelp, &QPushButton::clicked, this, &Tfrm_opt::opt_btnHelp_Click);
    connect(opt_btnVersion, &QPushButton::clicked, this, &Tfrm_opt::opt_btnVersion_Click);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("timer"));
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &Tfrm_opt::timer_Timer);
    timer_->start();
    showFocusFrame(this);
}

Tfrm_opt::~Tfrm_opt() = default;

OptionsPage *Tfrm_opt::page(const QString &name) const
{
    for (OptionsPage *p : pages_)
        if (p->objectName() == name)
            return p;
    return nullptr;
}

void Tfrm_opt::setVisible(bool visible)
{
    // Filled before the window appears: the stay-on-top flag cannot change
    // on a visible window without hiding it again.
    if (visible && !shown_) {
        shown_ = true;
        frm_Show();
    }
    QDialog::setVisible(visible);
}

void Tfrm_opt::frm_Show()
{
    applyCaptionsAndWidths();
    timer_Timer();

    for (OptionsPage *p : pages_)
        p->fill(host_);
    for (OptionsPage *p : pages_)
        if (p->holdsValues())
            p->resetHeldValues();
    shownLanguageFile_ = host_.settings().langFileName;
    opt_page->setVisible(true);
    for (OptionsPage *p : pages_)
        if (p != languagePage_)
            showPage(p);
    currentPage_ = opt_page->currentIndex();

    // Enter in an edit must never press OK or a page's delete-all button.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The other pages are built in their designed tab order already.
    for (TimerOptionsPage *p : timerPages_)
        followLayoutTabOrder(p);
    for (auto *view : findChildren<QAbstractItemView *>())
        view->setTabKeyNavigation(false);
    letReturnPressButtons(this);
    addAccessKeys(this);
    nameControls(this, optionsNameContexts());

    // The designed size is the least; the captions just applied may need more.
    layout()->invalidate();
    setMinimumSize(minimumSize().expandedTo(layout()->minimumSize()));
    resize(size().expandedTo(minimumSize()));

    const ClockSettings &s = host_.settings();
    // Below 16 a modal dialog would be all but invisible.
    setWindowOpacity(s.transOptCheck == 1 ? qBound(16, s.transOptCount, 255) / 255.0 : 1.0);
    const bool onTop = s.staysOnTop();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void Tfrm_opt::applyCaptionsAndWidths()
{
    const LanguageTexts &texts = host_.language();
    if (!texts.langFontName2.isEmpty() || listFontHeight_ != 0)
        for (const char *name : kTimerLists)
            if (auto *list = findChild<QAbstractItemView *>(QLatin1String(name)))
                list->setFont(languageFont(list->font(), texts.langFontName2, listFontHeight_));

    // The captions come from the language file as it would be resolved; the
    // setting itself is left as it is until OK.
    QString languageFile = host_.settings().langFileName;
    IniFile file;
    file.load(languageFileToRead(&languageFile, host_.paths()), nullptr, kMaxLanguageFileBytes);
    applyCaptions(this, readCaptions(file, CaptionDialog::Options));
    shownWidths_ =
        readColumnWidths(file, scale_, host_.settings().listColumn,
                         host_.paths().filePath(QString::fromLatin1(kColumnWidthsFileName)));
    for (const ColumnWidth &w : shownWidths_) {
        const QString list = w.key.left(w.key.lastIndexOf(u'W'));
        const int column = w.key.mid(list.size() + 1).toInt();
        if (auto *tree = findChild<QTreeView *>(list))
            tree->header()->resizeSection(column, w.width);
    }
    for (TimerOptionsPage *p : timerPages_)
        p->setColumnWidths(shownWidths_);
}

QList<ColumnWidth> Tfrm_opt::currentColumnWidths() const
{
    QList<ColumnWidth> widths = shownWidths_;
    for (ColumnWidth &w : widths) {
        const QString list = w.key.left(w.key.lastIndexOf(u'W'));
        const int column = w.key.mid(list.size() + 1).toInt();
        if (auto *tree = findChild<QTreeView *>(list))
            if (column < tree->header()->count())
                w.width = tree->header()->sectionSize(column);
    }
    // The timer lists as the user left them.
    for (TimerOptionsPage *p : timerPages_)
        for (const ColumnWidth &now : p->columnWidths())
            for (ColumnWidth &w : widths)
                if (w.key == now.key)
                    w.width = now.width;
    return widths;
}

void Tfrm_opt::showPage(OptionsPage *p)
{
    opt_page->setFocus();
    if (QLabel *title = p->titleLabel(); title && !host_.language().langFontName1.isEmpty()) {
        QFont f = title->font();
        f.setFamily(host_.language().langFontName1);
        title->setFont(f);
    }
    p->pageShow();
}

void Tfrm_opt::pageChanged(int index)
{
    if (!shown_)
        return;
    if (currentPage_ >= 0 && currentPage_ < pages_.size())
        pages_[currentPage_]->pageHide();
    currentPage_ = index;
    if (index >= 0 && index < pages_.size())
        showPage(pages_[index]);
}

void Tfrm_opt::timer_Timer()
{
    const LanguageTexts &texts = host_.language();
    opt_tickVp->setText(runningTimeText(RunningClock::Program, host_.runTimeMs(), texts));
    opt_tickWin->setText(runningTimeText(RunningClock::System, host_.uptimeMs(), texts));
    for (OptionsPage *p : pages_)
        p->tick(host_);
}

bool Tfrm_opt::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        frm_Activate();
    return QDialog::event(event);
}

void Tfrm_opt::frm_Activate()
{
    // Coming back to the dialog takes the version message away.
    if (host_.infoShown())
        host_.closeInfoMessage();
}

void Tfrm_opt::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // An open in-place editor takes Escape for itself (it reverts).
        OptionsPage *current = currentPage_ >= 0 ? pages_.value(currentPage_) : nullptr;
        if (!(current && current->escapePressed()))
            opt_btnCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrm_opt::opt_btnOk_Click()
{
    ClockSettings &s = host_.settings();
    // Timer lists, launcher, clipboard, skin.
    for (OptionsPage *p : pages_)
        if (p != languagePage_ && p->objectName() != QLatin1String("tab_custom"))
            p->apply(host_);
    // Language.
    s.langFileName = languagePage_->path();
    const bool languageChanged = s.langFileName != shownLanguageFile_;
    if (languageChanged)
        host_.loadLanguage();
    // Other settings, then everything to the settings file unless it is
    // written only at exit. A failed save has told the user; OK goes on
    // with what is in memory.
    page(QStringLiteral("tab_custom"))->apply(host_);
    const bool saveOnlyAtExit = s.vpSaveLimit == 1; // as the other-settings page left it
    s.vpSaveLimit = saveOnlyAtExit ? 1 : 0;
    if (!saveOnlyAtExit)
        host_.saveAll();
    // Column widths belong to one language.
    if (!languageChanged && s.listColumn == 1)
        host_.writeColumnWidths(currentColumnWidths());
    else
        host_.discardColumnWidths();
    // The window follows the skin.
    host_.resizeToSkin();
    host_.applySkinShape();
    host_.adjustColours();

    host_.stopCurrentAction();
    host_.applyMainTransparency();
    host_.rebuildLauncherIcons();
    host_.redrawFace();
    done(Accepted);
}

void Tfrm_opt::opt_btnCancel_Click()
{
    host_.stopCurrentAction();
    done(Rejected);
}

void Tfrm_opt::opt_btnHelp_Click()
{
    // Said as the launcher says it: a click with no visible effect leaves the
    // user guessing whether help exists at all.
    QString document = host_.paths().findShipped(kHelpDocument);
    if (document.isEmpty())
        document = kHelpDocument;
    if (!host_.openDocument(document)) {
        host_.showOpenNotice(document);
        return;
    }
    // The guide opens in another program's window, which a dialog kept on
    // top would hide. Only the native window steps down: changing the
    // widget's flags would hide the dialog and end its modal loop.
    if (QWindow *w = windowHandle(); w && w->flags().testFlag(Qt::WindowStaysOnTopHint))
        w->setFlag(Qt::WindowStaysOnTopHint, false);
}

void Tfrm_opt::opt_btnVersion_Click()
{
    MessageTexts texts;
    texts.set(kVersionLine, kCopyrightLine, host_.language().langOptVersionMsg3,
              host_.language().langOptVersionMsgC, 0);
    host_.showInfoMessage(texts);
}

void Tfrm_opt::done(int result)
{
    if (!closing_) {
        closing_ = true;
        frm_CloseQuery();
    }
    QDialog::done(result);
}

void Tfrm_opt::frm_CloseQuery()
{
    for (OptionsPage *p : pages_)
        p->closeQuery();
}

void Tfrm_opt::openChooser(const ChooserRequest &request, const QString &startPath)
{
    if (chooserRunner_) {
        chooserRunner_(request, startPath, *this);
        return;
    }
    OpenDialogContext context;
    context.settings = &host_.settings();
    context.language = &host_.language();
    context.paths = host_.paths();
    context.logicalDpi = host_.logicalDpi();
    context.makePlayer = host_.previewPlayers();
    // Skins lie in several places (the shipped samples, the user's own in
    // ~/.local/share/vantoro-pendl/skins): each is offered beside the roots.
    if (request.chooserTarget == ChooserTarget::Skin)
        context.roots = fileChooserRoots(context.paths.skinFolders());
    Tfrm_open chooser(context, request, this, this);
    // Start where the current path points, else where the shipped skins or
    // language files are.
    const bool atPath =
        !startPath.isEmpty() &&
        (chooser.setFolder(startPath) || chooser.setFolder(QFileInfo(startPath).absolutePath()));
    if (!atPath)
        chooser.setFolder(shippedFolderFor(request.chooserTarget, host_.paths()));
    chooser.setWindowModality(Qt::WindowModal);
    chooser.exec();
}

void Tfrm_opt::receiveChosenPath(const ChooserRequest &request, const QString &path)
{
    const ChooserDestination d = chooserDestination(request.chooserTarget);
    switch (d.kind) {
    case ChooserDestination::Kind::Nothing:
        return;
    case ChooserDestination::Kind::Edit:
        if (auto *edit = findChild<QLineEdit *>(d.control))
            edit->setText(path);
        return;
    case ChooserDestination::Kind::TimerEdit:
    case ChooserDestination::Kind::ListRow:
        // The timer pages know their action and the row being edited.
        if (OptionsPage *p = page(QStringLiteral("tab_") + d.control.section(u'_', 0, 0)))
            p->receiveChosenPath(request, path);
        return;
    }
}

} // namespace vp
