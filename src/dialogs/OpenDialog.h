// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file chooser `Tfrm_open`: places, folders and files of the current
// folder under a filter, with a preview of the selection (a media file plays
// in the panel, a skin file shows its background). OK hands the chosen path
// to whoever asked for it; the two preview boxes are remembered either way.
#include "dialogs/ChooserRequest.h"
#include "dialogs/FileChooserModel.h"
#include "lang/LanguageTexts.h"
#include "settings/ClockSettings.h"
#include "settings/DataPaths.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vp {

class MediaPlayer;

// Receives the path the user chose, at the place the request names.
class ChooserReceiver {
public:
    virtual ~ChooserReceiver() = default;
    virtual void receiveChosenPath(const ChooserRequest &request, const QString &path) = 0;
};

// Makes the preview's player, showing video inside `panel`.
using PreviewPlayerFactory = std::function<std::unique_ptr<MediaPlayer>(QWidget *panel)>;

struct OpenDialogContext {
    // fileMCI and fileSkin are written back; the rest is only read.
    ClockSettings *settings = nullptr;
    const LanguageTexts *language = nullptr;
    DataPaths paths;
    double logicalDpi = 96;
    // Called at the first media preview only; none: no media preview.
    PreviewPlayerFactory makePlayer;
    // Places offered; empty: "/", home and the mounted volumes.
    QStringList roots;
};

class Tfrm_open : public QDialog {
    Q_OBJECT
public:
    Tfrm_open(OpenDialogContext context, ChooserRequest request,
              ChooserReceiver *receiver = nullptr, QWidget *parent = nullptr);
    ~Tfrm_open() override;

    // The folder the lists show; a path to a file opens its folder and
    // selects it. A folder that cannot be listed keeps the current one.
    bool setFolder(const QString &folder);
    QString folder() const { return folder_; }
    // Full path of the selected file; empty when none is selected.
    QString selectedPath() const;
    // What the panel shows now (null when empty).
    QImage previewImage() const;
    QRect previewPlacement() const;
    MediaPlayer *player() const { return player_.get(); }
    const QList<FileFilterItem> &filters() const { return filters_; }
    double displayScale() const { return scale_; }

    void setVisible(bool visible) override;

public slots:
    void open_drive_Change();
    void open_file_Click();
    void open_btnOk_Click();
    void open_btnCan_Click();

    // Cancel, Escape and the window's close: no path is delivered.
    void reject() override;

private:
    void frm_Show();
    void fillLists();
    void enterFolder(const QString &name);
    void stopPlayer();
    void storeCheckBoxes();
    void selectFile(const QString &name);
    void showSkinPreview(const QString &path);
    void playMedia(const QString &path);
    int scaled(int v) const { return int(v * scale_); }

    OpenDialogContext context_;
    ChooserRequest request_;
    ChooserReceiver *receiver_;
    QList<FileFilterItem> filters_;
    QString folder_;
    std::unique_ptr<MediaPlayer> player_;
    double scale_ = 1.0;
    int fontHeight_ = 0;
    QImage preview_;
    QRect previewPlace_;

    QComboBox *open_drive;
    QLineEdit *open_path;
    QListWidget *open_dir;
    QListWidget *open_file;
    QLineEdit *open_name;
    QComboBox *open_filter;
    QPushButton *open_btnOk;
    QPushButton *open_btnCan;
    QFrame *open_bevel;
    QFrame *open_panel;
    QLabel *open_image;
    QCheckBox *open_mci;
    QCheckBox *open_skin;
    QLabel *imgRate;
};

} // namespace vp
