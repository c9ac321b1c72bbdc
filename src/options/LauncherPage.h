// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog's launcher page `tab_launcher`: a working copy of the
// launcher list, edited by Add, Delete, Delete all, Up and Down, reordered by
// dragging rows, grown by files dropped on the list, with a preview of the
// icon the typed entry will get. The clock's list changes only in apply().
#include "options/OptionsPage.h"
#include "tools/LauncherIcons.h"

#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace vp {

class FileIconSource;
class LauncherList;
class ShellService;

// The file chooser's filter for a launcher entry.
inline const QString kLauncherFileFilter =
    QStringLiteral("All File (*.*)|*.*|Exe File (*.exe)|*.exe");

class LauncherPage : public OptionsPage {
    Q_OBJECT
public:
    // `icons` and `shell` decide the preview, as for the launcher's menu.
    LauncherPage(FileIconSource &icons, const ShellService &shell, QWidget *parent = nullptr,
                 const LauncherChips &chips = LauncherChips::fromResources());

    // The dialog opens: the page works on a copy of `entries`.
    void load(const QStringList &entries);
    // OK: the clock's list becomes the page's.
    void apply(LauncherList &list) const;

    // The dialog's steps: the clock's launcher list in, and back at OK.
    void fill(OptionsHost &host) override;
    void apply(OptionsHost &host) override;

    const QStringList &entries() const { return entries_; }
    // The stored selection `launcherSelection`: always the highlighted row
    // (0 while none is), which Delete, Up and Down act on.
    int selection() const { return selection_; }
    // The highlighted row, -1 when none.
    int highlightedRow() const;
    QString counterText() const;
    QImage preview() const { return preview_; }

    // The file-open dialog's answer to fileChooserRequested().
    void setFilePath(const QString &path);
    QString filePath() const;
    // Files dropped on the list, in the order given.
    void dropFiles(const QStringList &paths);

    static constexpr int previewSize = 32;

signals:
    // `laun_input`: the frame opens the file-open dialog for the launcher path.
    void fileChooserRequested();
    // A refusal for the message window, by language keys.
    void noticeRequested(const QString &key1, const QString &key2, const QString &key3,
                         const QString &captionKey, int icon);

public slots:
    void laun_btnAll_Click();
    void laun_btnDel_Click();
    void laun_btnAdd_Click();
    void laun_btnUp_Click();
    void laun_btnDown_Click();
    void laun_clear_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void laun_list_Click(int row);
    void laun_edtFile_Change(const QString &text);
    void showPreview(const QImage &picture);
    // Shows the list, highlights `row` (none when out of range), and keeps
    // the stored selection and the counter on it.
    void select(int row);
    void refill();
    void moveEntry(int from, int to);
    void refuseFull();
    void refuseLineBreak();

    FileIconSource &icons_;
    const ShellService &shell_;
    LauncherChips chips_;

    QStringList entries_;
    int selection_ = 0;
    int dragFrom_ = -1; // `launcherDragFrom`; -1 while no row is dragged
    QImage preview_;

    QFrame *laun_shpTitle;
    QLabel *laun_lblTitle;
    QListWidget *laun_list;
    QPushButton *laun_btnAll;
    QPushButton *laun_btnDel;
    QPushButton *laun_btnAdd;
    QLabel *laun_lblIcon;
    QFrame *laun_bvl1;
    QLabel *laun_imgIcon;
    QLabel *laun_lblCount;
    QToolButton *laun_btnUp;
    QToolButton *laun_btnDown;
    QFrame *laun_shpFrame1;
    QFrame *laun_shpFrame2;
    QLineEdit *laun_edtFile;
    QToolButton *laun_input;
    QToolButton *laun_clear;
};

// Whether a text can be one line of the launcher file.
bool fitsOneLine(const QString &text);

} // namespace vp
