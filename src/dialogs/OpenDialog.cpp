// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/OpenDialog.h"

#include "dialogs/ControlNames.h"
#include "dialogs/KeyboardPath.h"
#include "dialogs/LanguageCaptions.h"
#include "lang/DialogCaptions.h"
#include "lang/LanguageFile.h"
#include "platform/BorderIcons.h"
#include "platform/MediaPlayer.h"
#include "skin/SkinFilePeek.h"
#include "skin/SkinPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

namespace vp {

namespace {

// Panel size before display scaling; scaled() truncates, so at scale 1.25 the panel is 137 by 107
// pixels.
constexpr int PanelWidth = 110;
constexpr int PanelHeight = 86;

// Only what the desktop knows as sound or video is handed to the player: a
// large archive or a disk image would otherwise keep it busy for nothing.
bool looksLikeMedia(const QString &path)
{
    // Built once and shared by every call. MatchExtension decides by the file name alone, so the
    // file is never opened to look at its content.
    static const QMimeDatabase db;
    const QString name = db.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    // A name like "movie.mkv" maps to a video/ type and passes; an unknown extension gets a
    // generic application type and fails.
    return name.startsWith(QLatin1String("audio/")) || name.startsWith(QLatin1String("video/"));
}

} // namespace

Tfrm_open::Tfrm_open(OpenDialogContext context, ChooserRequest request, ChooserReceiver *receiver,
                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      context_(std::move(context)), request_(std::move(request)), receiver_(receiver)
{
    // settings and language are dereferenced without checks throughout the dialog, so a context
    // lacking either breaks this precondition.
    Q_ASSERT(context_.settings && context_.language);
    setObjectName(QStringLiteral("Tfrm_open"));
    setWindowTitle(QStringLiteral("file open"));
    // A minimised modal chooser would leave the options blocked and out of sight.
    setBorderIcons(this, BorderIcons::CloseOnly);

    // frm_Create: one display scale for every size below.
    scale_ = vp::displayScale(context_.logicalDpi);
    // Computed once here; frm_Show applies it to the language font each time the dialog appears.
    fontHeight_ = scaleToDisplay(context_.language->langFontHeight1, scale_);

    // Sets the object name and passes the widget through, so each control is created and named in
    // one expression. Several names match the open caption keys, such as open_btnOk and open_mci.
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    open_drive = named(new QComboBox(this), "open_drive");
    open_path = named(new QLineEdit(this), "open_path");
    // The path and name fields only display; they change through list navigation and selection.
    open_path->setReadOnly(true);
    open_dir = named(new QListWidget(this), "open_dir");
    open_file = named(new QListWidget(this), "open_file");
    // Room for a file name of some length (language files run to 20
    // characters and more).
    open_file->setMinimumWidth(scaled(220));
    // "*.*" stands for no file selected; the selection handler and fillLists put it back.
    open_name = named(new QLineEdit(QStringLiteral("*.*"), this), "open_name");
    open_name->setReadOnly(true);
    open_filter = named(new QComboBox(this), "open_filter");
    open_btnOk = named(new QPushButton(QStringLiteral("OK"), this), "open_btnOk");
    open_btnCan = named(new QPushButton(QStringLiteral("Cancel"), this), "open_btnCan");
    // With neither flag set, QDialog's default-button handling does not send Enter to OK or
    // Cancel.
    for (QPushButton *b : {open_btnOk, open_btnCan}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    open_bevel = named(new QFrame(this), "open_bevel");
    open_bevel->setFrameShape(QFrame::Box);
    open_bevel->setFrameShadow(QFrame::Sunken);
    // The panel sits inside the sunken frame at a fixed size. That size is the space
    // showSkinPreview fits the background into, and the panel is what the player factory receives
    // for video.
    open_panel = named(new QFrame(open_bevel), "open_panel");
    open_panel->setFixedSize(scaled(PanelWidth), scaled(PanelHeight));
    open_panel->setAutoFillBackground(true);
    // A child of the panel outside any layout: showSkinPreview sets its geometry to the computed
    // placement and shows it.
    open_image = named(new QLabel(open_panel), "open_image");
    open_image->hide();
    open_mci = named(new QCheckBox(this), "open_mci");
    open_skin = named(new QCheckBox(this), "open_skin");
    // Only the value 1 checks a box; storeCheckBoxes writes back 1 or 0.
    open_mci->setChecked(context_.settings->fileMCI == 1);
    open_skin->setChecked(context_.settings->fileSkin == 1);
    imgRate = named(new QLabel(this), "imgRate");
    imgRate->setFixedSize(scaled(32), scaled(32));
    imgRate->hide();

    auto *bevelBox = new QVBoxLayout(open_bevel);
    bevelBox->setContentsMargins(2, 2, 2, 2);
    bevelBox->addWidget(open_panel);

    auto *fileColumn = new QVBoxLayout;
    fileColumn->addWidget(open_name);
    fileColumn->addWidget(open_file, 1);
    fileColumn->addWidget(open_filter);
    auto *dirColumn = new QVBoxLayout;
    dirColumn->addWidget(open_path);
    dirColumn->addWidget(open_dir, 1);
    dirColumn->addWidget(open_drive);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open_btnOk);
    buttons->addWidget(open_btnCan);
    auto *previewColumn = new QVBoxLayout;
    previewColumn->addWidget(open_bevel, 0, Qt::AlignHCenter);
    previewColumn->addWidget(open_mci);
    previewColumn->addWidget(open_skin);
    previewColumn->addStretch(1);
    previewColumn->addLayout(buttons);
    auto *top = new QHBoxLayout(this);
    top->addLayout(fileColumn, 3);
    top->addLayout(dirColumn, 3);
    top->addLayout(previewColumn, 2);
    setMinimumSize(scaled(716), scaled(372));
    resize(minimumSize());

    // Combo entries are added in filters_ order, so the combo's index is also the filters_ index
    // that fillLists reads.
    filters_ = parseFileFilter(request_.filter);
    for (const FileFilterItem &f : filters_)
        open_filter->addItem(f.description);
    // An empty root list in the context falls back to fileChooserRoots(); fillLists makes the same
    // choice when it matches the folder to a root.
    const QStringList roots = context_.roots.isEmpty() ? fileChooserRoots() : context_.roots;
    open_drive->addItems(roots);

    connect(open_drive, &QComboBox::activated, this, &Tfrm_open::open_drive_Change);
    // Connected only after the combo is filled, so adding the first item does not refill the lists
    // before any folder is set.
    connect(open_filter, &QComboBox::currentIndexChanged, this, [this] { fillLists(); });
    connect(open_dir, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { enterFolder(item->text()); });
    // The selection, not the current row: a mouse press moves the current
    // row before it selects the item, the arrow keys select first.
    connect(open_file, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = open_file->selectedItems();
        open_name->setText(chosen.isEmpty() ? QStringLiteral("*.*") : chosen.first()->text());
        if (!chosen.isEmpty())
            open_file_Click();
    });
    // A double-click or Enter on a file acts as OK.
    connect(open_file, &QListWidget::itemActivated, this, [this] { open_btnOk_Click(); });
    connect(open_btnOk, &QPushButton::clicked, this, &Tfrm_open::open_btnOk_Click);
    connect(open_btnCan, &QPushButton::clicked, this, &Tfrm_open::open_btnCan_Click);

    // Starts in the home folder; a caller can move elsewhere with setFolder before showing.
    setFolder(QDir::homePath());
    showFocusFrame(this);
}

Tfrm_open::~Tfrm_open()
{
    // Stops and closes an open player before player_ is destroyed with the dialog.
    stopPlayer();
}

void Tfrm_open::setVisible(bool visible)
{
    // Captions, fonts and window flags before the window appears: changing
    // the stay-on-top flag of a visible window hides it again.
    const bool appearing = visible && !isVisible();
    // Only the hidden-to-visible change runs frm_Show; hiding, or showing an already visible
    // dialog, skips it.
    if (appearing)
        frm_Show();
    QDialog::setVisible(visible);
    // The file chosen before the window appeared is previewed as a click
    // would, now that the preview panel has its size.
    if (appearing && !selectedPath().isEmpty())
        open_file_Click();
}

void Tfrm_open::frm_Show()
{
    setFont(languageFont(font(), context_.language->langFontName1, fontHeight_));
    // A missing language file falls back for the captions only: the chooser
    // never changes langFileName.
    QString languageFile = context_.settings->langFileName;
    applyCaptions(this, loadCaptions(&languageFile, context_.paths, CaptionDialog::Open));
    followLayoutTabOrder(this);
    letReturnPressButtons(this);
    addAccessKeys(this);
    nameControls(this);
    // The designed size is the least: longer captions (Japanese ones most)
    // widen the dialog instead of being cut off.
    layout()->invalidate();
    // Example: with a minimum of 716 by 372 and a layout needing 800 by 350, the minimum becomes
    // 800 by 372, and resize grows the window only where it is smaller.
    setMinimumSize(minimumSize().expandedTo(layout()->minimumSize()));
    resize(size().expandedTo(minimumSize()));

    // Opacity example: transOpenCheck 1 with transOpenCount 8 is raised to 16, giving 16/255,
    // about 0.06. Any other transOpenCheck leaves the window opaque.
    const ClockSettings &s = *context_.settings;
    // Below 16 the dialog would be all but invisible and still modal.
    setWindowOpacity(s.transOpenCheck == 1 ? qBound(16, s.transOpenCount, 255) / 255.0 : 1.0);
    const bool onTop = s.staysOnTop();
    // The flag is touched only when it differs, because setWindowFlag makes Qt recreate and hide
    // the window.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Each showing starts with focus on the place combo.
    open_drive->setFocus();
}

bool Tfrm_open::setFolder(const QString &path)
{
    const QFileInfo info(path);
    QString folder = path;
    QString file;
    // A path to an existing file splits into its folder and a name to select afterwards; anything
    // else is taken as a folder.
    if (info.isFile()) {
        folder = info.absolutePath();
        file = info.fileName();
    }
    const QDir dir(folder);
    // An empty, missing or unreadable folder returns false before folder_ changes, so the lists
    // keep showing the previous folder.
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    // cleanPath drops "." parts and trailing separators, for example "/home/a/./b/" becomes
    // "/home/a/b". This gives the ".." step and root matching a single form to work with.
    folder_ = QDir::cleanPath(dir.absolutePath());
    fillLists();
    // Selection comes after fillLists, which clears the file list.
    if (!file.isEmpty())
        selectFile(file);
    return true;
}

void Tfrm_open::fillLists()
{
    const QDir dir(folder_);
    open_path->setText(folder_);
    {
        // Blocked while the combo follows the folder. If the folder is under no listed root,
        // findText gives -1 and the combo shows nothing.
        const QSignalBlocker block(open_drive);
        open_drive->setCurrentIndex(open_drive->findText(
            rootHolding(context_.roots.isEmpty() ? fileChooserRoots() : context_.roots, folder_)));
    }
    open_dir->clear();
    if (!dir.isRoot())
        open_dir->addItem(QStringLiteral(".."));
    // Hidden entries are left out because QDir::Hidden is not requested; sorting ignores case.
    for (const QString &name :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        open_dir->addItem(name);

    // Blocked for the rest of the function, so clearing and refilling the list does not fire the
    // selection handler and start a preview.
    const QSignalBlocker block(open_file);
    open_file->clear();
    open_name->setText(QStringLiteral("*.*"));
    const int f = open_filter->currentIndex();
    // With no valid filter, because none was parsed or none is current, the file list stays empty.
    if (f < 0 || f >= filters_.size())
        return;
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (fileMatchesFilter(entry, filters_[f]))
            open_file->addItem(entry.fileName());
}

void Tfrm_open::enterFolder(const QString &name)
{
    // Example: in "/home/a/b", ".." gives "/home/a" and "c" gives "/home/a/b/c"; a target that
    // cannot be listed changes nothing.
    const QString target = name == QLatin1String("..") ? QFileInfo(folder_).absolutePath()
                                                       : QDir(folder_).filePath(name);
    setFolder(target);
}

void Tfrm_open::selectFile(const QString &name)
{
    // Exact, case-sensitive match on the shown name; a file hidden by the current filter selects
    // nothing.
    const auto found = open_file->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    // Blocked so that selecting does not preview. setVisible previews the file once the panel has
    // its size.
    const QSignalBlocker block(open_file);
    open_file->setCurrentItem(found.first());
    open_name->setText(name);
}

QString Tfrm_open::selectedPath() const
{
    const QList<QListWidgetItem *> chosen = open_file->selectedItems();
    // With several items selected, the first one is used.
    if (chosen.isEmpty())
        return QString();
    return QDir(folder_).filePath(chosen.first()->text());
}

QImage Tfrm_open::previewImage() const
{
    return preview_;
}

QRect Tfrm_open::previewPlacement() const
{
    return previewPlace_;
}

void Tfrm_open::open_drive_Change()
{
    // If the chosen place cannot be listed, the lists are refilled for the unchanged folder, so
    // the combo returns to the root that holds it.
    if (!setFolder(open_drive->currentText())) {
        const QSignalBlocker block(open_drive);
        fillLists();
    }
}

void Tfrm_open::open_file_Click()
{
    // The old preview is cleared first, so a file that neither plays nor is a skin leaves the
    // panel empty.
    preview_ = QImage();
    previewPlace_ = QRect();
    open_image->clear();
    open_image->hide();
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    // One file can go through both previews; the media check runs first.
    if (open_mci->isChecked())
        playMedia(path);
    // The suffix compare ignores case, so "A.GM1" qualifies; isFile excludes a folder with that
    // name.
    if (open_skin->isChecked() && QFileInfo(path).suffix().toLower() == QLatin1String("gm1") &&
        QFileInfo(path).isFile())
        showSkinPreview(path);
}

void Tfrm_open::playMedia(const QString &path)
{
    // The factory is called only while no player exists. A null result leaves player_ empty, so
    // the next media file calls the factory again.
    if (looksLikeMedia(path) && context_.makePlayer) {
        if (!player_)
            player_ = context_.makePlayer(open_panel);
        // Success returns here with the file playing; any failed step falls through.
        if (player_ && player_->open(path) && player_->play())
            return;
    }
    // Non-media files and failures stop and close the earlier file, so it does not keep playing
    // behind a new selection.
    if (player_ && player_->isOpen()) {
        player_->stop();
        player_->close();
    }
}

void Tfrm_open::showSkinPreview(const QString &path)
{
    const SkinFilePreview file = readSkinFilePreview(path);
    // The panel's window colour goes to skinPreviewFor along with the panel size.
    const QRgb panelColour = open_panel->palette().color(QPalette::Window).rgb();
    const PlacedPreview placed =
        skinPreviewFor(file.background, file.shapeMode, open_panel->size(), panelColour);
    // A null image leaves the panel as open_file_Click cleared it.
    if (placed.image.isNull())
        return;
    // Kept so that previewImage and previewPlacement report what the panel shows.
    preview_ = placed.image;
    previewPlace_ = placed.placement;
    open_image->setGeometry(placed.placement);
    open_image->setPixmap(QPixmap::fromImage(placed.image));
    open_image->show();
}

void Tfrm_open::stopPlayer()
{
    if (player_ && player_->isOpen()) {
        player_->stop();
        player_->close();
    }
}

void Tfrm_open::storeCheckBoxes()
{
    // Runs on OK and on every rejection, so the boxes are remembered whether or not a path is
    // chosen.
    context_.settings->fileMCI = open_mci->isChecked() ? 1 : 0;
    context_.settings->fileSkin = open_skin->isChecked() ? 1 : 0;
}

void Tfrm_open::open_btnOk_Click()
{
    // Playback stops before the path is handed over.
    stopPlayer();
    const QString path = selectedPath();
    // OK with nothing selected, or with no receiver, still accepts the dialog but delivers
    // nothing.
    if (!path.isEmpty() && receiver_)
        receiver_->receiveChosenPath(request_, path);
    storeCheckBoxes();
    accept();
}

void Tfrm_open::open_btnCan_Click()
{
    reject();
}

void Tfrm_open::reject()
{
    // Cancel reaches this through open_btnCan_Click; Escape and the close button call it directly.
    stopPlayer();
    storeCheckBoxes();
    QDialog::reject();
}

} // namespace vp
