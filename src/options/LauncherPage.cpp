// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/LauncherPage.h"

#include "options/FileDrops.h"
#include "options/OptionsHost.h"
#include "options/PageParts.h"
#include "tools/LauncherList.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

namespace vp {

// Refuses a text holding a line feed or a carriage return anywhere. An empty text passes here; Add
// refuses it separately.
bool fitsOneLine(const QString &text)
{
    return !text.contains(u'\n') && !text.contains(u'\r');
}

// icons and shell are held by reference and must outlive the page; chips is copied into chips_.
LauncherPage::LauncherPage(FileIconSource &icons, const ShellService &shell, QWidget *parent,
                           const LauncherChips &chips)
    : OptionsPage(QStringLiteral("tab_launcher"), QStringLiteral("laun"), false, parent),
      icons_(icons), shell_(shell), chips_(chips)
{
    // Created in the design's tab order: the buttons, then the edit row.
    auto title = makeTitleBand(this, QStringLiteral("laun"), QStringLiteral("Launcher"));
    laun_shpTitle = title.band;
    laun_lblTitle = title.label;
    setTitleLabel(laun_lblTitle);

    laun_list = named(new QListWidget(this), "laun_list");
    laun_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A keyboard user reaches the list to pick the entry Delete and the
    // arrows work on; Tab leaves it again (followLayoutTabOrder).
    laun_list->setFocusPolicy(Qt::StrongFocus);
    laun_list->setUniformItemSizes(true);
    laun_list->setMinimumSize(400, 200);
    // The viewport accepts drops, and this page filters its events. eventFilter handles press,
    // move and release for reordering by drag, and handles files dragged in from outside.
    laun_list->viewport()->setAcceptDrops(true);
    laun_list->viewport()->installEventFilter(this);
    // The theme's own base and text colours: a forced white base under a
    // dark theme's light text left the entries unreadable.

    const QStyle *s = style();
    laun_btnAll = named(new QPushButton(s->standardIcon(QStyle::SP_DialogResetButton),
                                        QStringLiteral("Delete all"), this),
                        "laun_btnAll");
    laun_btnDel = named(
        new QPushButton(s->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Delete"), this),
        "laun_btnDel");
    laun_btnAdd = named(new QPushButton(s->standardIcon(QStyle::SP_FileDialogNewFolder),
                                        QStringLiteral("Add"), this),
                        "laun_btnAdd");
    laun_lblIcon = named(new QLabel(QStringLiteral("Icon:"), this), "laun_lblIcon");
    laun_lblIcon->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    laun_bvl1 = named(new QFrame(this), "laun_bvl1");
    // A styled panel shows all four edges; a plain sunken panel's light lower
    // and right edges vanish on a light page and look cut off.
    laun_bvl1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    laun_imgIcon = named(new QLabel(laun_bvl1), "laun_imgIcon");
    // The preview is a fixed previewSize square, 32 px, inside the bevel with a 1 px margin.
    laun_imgIcon->setFixedSize(previewSize, previewSize);
    auto *bevel = new QHBoxLayout(laun_bvl1);
    bevel->setContentsMargins(1, 1, 1, 1);
    bevel->addWidget(laun_imgIcon);
    laun_lblCount = named(new QLabel(QStringLiteral("0"), this), "laun_lblCount");
    laun_lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    laun_btnUp = named(new QToolButton(this), "laun_btnUp");
    laun_btnUp->setArrowType(Qt::UpArrow);
    laun_btnDown = named(new QToolButton(this), "laun_btnDown");
    laun_btnDown->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {laun_btnUp, laun_btnDown})
        b->setFixedSize(28, 28);

    auto path = makePathRow(this, QStringLiteral("laun"));
    laun_shpFrame1 = path.frame1;
    laun_shpFrame2 = path.frame2;
    laun_edtFile = named(new QLineEdit(laun_shpFrame1), "laun_edtFile");
    laun_input = named(new QToolButton(laun_shpFrame1), "laun_input");
    laun_input->setIcon(s->standardIcon(QStyle::SP_DirOpenIcon));
    laun_clear = named(new QToolButton(laun_shpFrame1), "laun_clear");
    laun_clear->setIcon(s->standardIcon(QStyle::SP_LineEditClearButton));
    path.row->addWidget(laun_edtFile, 1);
    path.row->addWidget(laun_input);
    path.row->addWidget(laun_clear);

    auto *side = new QVBoxLayout;
    side->addWidget(laun_btnAll);
    side->addWidget(laun_btnDel);
    side->addWidget(laun_btnAdd);
    side->addSpacing(12);
    auto *iconRow = new QHBoxLayout;
    iconRow->addWidget(laun_lblIcon, 1);
    iconRow->addWidget(laun_bvl1);
    side->addLayout(iconRow);
    side->addWidget(laun_lblCount);
    side->addSpacing(48);
    side->addWidget(laun_btnUp);
    side->addWidget(laun_btnDown);
    side->addStretch(1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(laun_shpTitle, 0, 0);
    grid->addWidget(laun_list, 1, 0);
    // The side column spans rows 0 and 1 in column 1, and the path row spans both columns in row
    // 2. Row 1 and column 0 take the extra space, so the list grows with the dialog.
    grid->addLayout(side, 0, 1, 2, 1);
    grid->addWidget(path.holder, 2, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);

    // currentRowChanged drives laun_list_Click. refill blocks the list's signals, so rebuilding
    // the rows does not reach it.
    connect(laun_list, &QListWidget::currentRowChanged, this, &LauncherPage::laun_list_Click);
    // A click on the highlighted row brings its entry back into the edit too.
    connect(laun_list, &QListWidget::clicked, this,
            [this](const QModelIndex &index) { laun_list_Click(index.row()); });
    connect(laun_btnAll, &QPushButton::clicked, this, &LauncherPage::laun_btnAll_Click);
    connect(laun_btnDel, &QPushButton::clicked, this, &LauncherPage::laun_btnDel_Click);
    connect(laun_btnAdd, &QPushButton::clicked, this, &LauncherPage::laun_btnAdd_Click);
    connect(laun_btnUp, &QToolButton::clicked, this, &LauncherPage::laun_btnUp_Click);
    connect(laun_btnDown, &QToolButton::clicked, this, &LauncherPage::laun_btnDown_Click);
    // The browse button only emits fileChooserRequested; the frame answers through setFilePath.
    connect(laun_input, &QToolButton::clicked, this, &LauncherPage::fileChooserRequested);
    connect(laun_clear, &QToolButton::clicked, this, &LauncherPage::laun_clear_Click);
    // Every text change, whether typed, set by a list click or set by setFilePath, rebuilds the
    // preview.
    connect(laun_edtFile, &QLineEdit::textChanged, this, &LauncherPage::laun_edtFile_Change);
}

void LauncherPage::load(const QStringList &entries)
{
    // Keeps at most LauncherList::maxEntries entries; later ones are dropped from the working
    // copy.
    entries_ = entries.mid(0, LauncherList::maxEntries);
    refill();
    // Nothing is highlighted at opening; the stored selection starts at the top.
    selection_ = 0;
    // The counter's "0" matches the missing highlight. The edit text and the preview are not reset
    // by load.
    laun_lblCount->setText(QStringLiteral("0"));
}

void LauncherPage::apply(LauncherList &list) const
{
    // The whole working copy replaces the clock's list, including an empty one after Delete all.
    list.setEntries(entries_);
}

void LauncherPage::fill(OptionsHost &host)
{
    load(host.launcher().entries());
}

void LauncherPage::apply(OptionsHost &host)
{
    apply(host.launcher());
}

QString LauncherPage::counterText() const
{
    return laun_lblCount->text();
}

void LauncherPage::setFilePath(const QString &path)
{
    laun_edtFile->setText(path);
}

QString LauncherPage::filePath() const
{
    return laun_edtFile->text();
}

void LauncherPage::refill()
{
    // Without the blocker, clear() and addItems would emit currentRowChanged and rewrite the edit
    // and the counter.
    const QSignalBlocker block(laun_list);
    laun_list->clear();
    laun_list->addItems(entries_);
}

void LauncherPage::select(int row)
{
    // An out-of-range row clears the highlight with signals blocked, then zeroes the selection and
    // the counter. This covers -1 from Delete all or from deleting the only entry. The edit text
    // is left as it is.
    if (row < 0 || row >= entries_.size()) {
        const QSignalBlocker block(laun_list);
        laun_list->setCurrentRow(-1);
        selection_ = 0;
        laun_lblCount->setText(QStringLiteral("0"));
        return;
    }
    // setCurrentRow on the row that is already current emits nothing. laun_list_Click is therefore
    // called directly, so the edit and the counter still follow.
    if (laun_list->currentRow() == row)
        laun_list_Click(row);
    else
        laun_list->setCurrentRow(row); // reaches laun_list_Click
}

void LauncherPage::laun_list_Click(int row)
{
    // Guards against the -1 that currentRowChanged sends when the highlight is cleared.
    if (row < 0 || row >= entries_.size())
        return;
    laun_edtFile->setText(entries_.at(row));
    selection_ = row;
    // The counter is one-based: row 0 shows "1".
    laun_lblCount->setText(QString::number(row + 1));
}

void LauncherPage::laun_btnAll_Click()
{
    // Only the working copy is emptied. The preview is cleared, but the edit keeps its text.
    entries_.clear();
    refill();
    select(-1);
    showPreview(QImage());
}

int LauncherPage::highlightedRow() const
{
    const int row = laun_list->currentRow();
    // Returns -1 when the list's current row falls outside entries_.
    return row >= 0 && row < entries_.size() ? row : -1;
}

void LauncherPage::laun_btnDel_Click()
{
    // Acts on the entry the user sees highlighted, never on one selected earlier.
    const int row = highlightedRow();
    if (row < 0)
        return;
    entries_.removeAt(row);
    refill();
    // The highlight stays on the same index, which now holds the next entry, or moves to the last
    // entry. With 3 entries, deleting row 2 selects min(2, 1) = 1; deleting the only entry gives
    // min(0, -1) = -1, so nothing is highlighted.
    select(std::min(row, int(entries_.size()) - 1));
}

void LauncherPage::refuseFull()
{
    // Only language keys and icon 1 go out; the frame shows the message.
    emit noticeRequested(
        QStringLiteral("langOptLauncherNotAdd1"), QStringLiteral("langOptLauncherNotAdd2"),
        QStringLiteral("langOptLauncherNotAdd3"), QStringLiteral("langOptLauncherNotAddC"), 1);
}

void LauncherPage::refuseLineBreak()
{
    emit noticeRequested(
        QStringLiteral("langOptAllTimerNotFile1"), QStringLiteral("langOptAllTimerNotFile2"),
        QStringLiteral("langOptAllTimerNotFile3"), QStringLiteral("langOptAllTimerNotFileC"), 1);
}

void LauncherPage::laun_btnAdd_Click()
{
    const QString text = laun_edtFile->text();
    // The full check comes first, so with a full list even an empty text gets the full refusal.
    if (entries_.size() >= LauncherList::maxEntries) {
        refuseFull();
        return;
    }
    if (text.isEmpty()) {
        emit noticeRequested(QStringLiteral("langOptAllTimerNotView1"),
                             QStringLiteral("langOptAllTimerNotView22"),
                             QStringLiteral("langOptAllTimerNotView3"),
                             QStringLiteral("langOptAllTimerNotViewC"), 1);
        return;
    }
    // Each entry is one line of the launcher file.
    if (!fitsOneLine(text)) {
        refuseLineBreak();
        return;
    }
    entries_.append(text);
    // The item is appended without a refill. select then highlights the new last row, which writes
    // the same text back into the edit.
    laun_list->addItem(text);
    select(int(entries_.size()) - 1);
}

void LauncherPage::moveEntry(int from, int to)
{
    // QList::move shifts the entries between the two rows: move(0, 2) on [a, b, c] gives [b, c,
    // a]. The list is then rebuilt and the highlight follows the moved entry.
    entries_.move(from, to);
    refill();
    select(to);
}

void LauncherPage::laun_btnUp_Click()
{
    const int row = highlightedRow();
    // The top row cannot go up, and no highlight (-1) is ignored too.
    if (row > 0)
        moveEntry(row, row - 1);
}

void LauncherPage::laun_btnDown_Click()
{
    const int row = highlightedRow();
    // The last row cannot go down.
    if (row >= 0 && row + 1 < entries_.size())
        moveEntry(row, row + 1);
}

void LauncherPage::laun_clear_Click()
{
    // Emptying the edit fires textChanged, which clears the preview.
    laun_edtFile->clear();
}

void LauncherPage::dropFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // All or nothing: a drop that would pass maxEntries, or that holds any path with a line break,
    // adds none of its files. With 2 places free, 3 dropped files are all refused.
    if (entries_.size() + paths.size() > LauncherList::maxEntries) {
        refuseFull();
        return;
    }
    for (const QString &p : paths) {
        if (!fitsOneLine(p)) {
            refuseLineBreak();
            return;
        }
    }
    entries_.append(paths);
    laun_list->addItems(paths);
    // Highlights the last dropped file and puts it in the edit.
    select(int(entries_.size()) - 1);
}

void LauncherPage::laun_edtFile_Change(const QString &text)
{
    // An empty text shows no picture and skips the icon lookup.
    showPreview(text.isEmpty() ? QImage()
                               : launcherPicture(text, previewSize, icons_, shell_, chips_));
}

void LauncherPage::showPreview(const QImage &picture)
{
    preview_ = picture;
    // A null image shows an empty pixmap, and preview() returns it as null.
    laun_imgIcon->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

bool LauncherPage::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other watched objects go straight to the base filter.
    if (watched != laun_list->viewport())
        return OptionsPage::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // A press on the empty part of the list drags nothing.
        dragFrom_ =
            e->button() == Qt::LeftButton ? laun_list->indexAt(e->position().toPoint()).row() : -1;
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        // A move without a drag started on a row, or with the left button up, goes on to the list.
        if (dragFrom_ < 0 || !(e->buttons() & Qt::LeftButton))
            break;
        const int to = laun_list->indexAt(e->position().toPoint()).row();
        // Each time the pointer reaches another row, the entry moves there and the drag origin
        // follows it. Dragging down across rows 1 and 2 from row 0 moves 0→1, then 1→2.
        if (to >= 0 && to != dragFrom_) {
            moveEntry(dragFrom_, to);
            dragFrom_ = to;
        }
        return true; // the list must not move its highlight elsewhere
    }
    case QEvent::MouseButtonRelease:
        // Any release ends the drag.
        dragFrom_ = -1;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDropEvent *>(event);
        // The drag is accepted only when it carries URLs. True is returned either way, so the
        // list's own drag handling never runs.
        if (e->mimeData()->hasUrls())
            e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        // The drop is always accepted. Non-local URLs give an empty list, which dropFiles ignores,
        // so they add nothing.
        e->acceptProposedAction();
        dropFiles(droppedLocalFiles(e->mimeData()));
        return true;
    }
    default:
        break;
    }
    return OptionsPage::eventFilter(watched, event);
}

} // namespace vp
