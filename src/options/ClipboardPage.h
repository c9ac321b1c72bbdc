// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog's clipboard page `tab_clip`: whether the clipboard is
// recorded, how many entries of each kind are kept and how large picture
// thumbnails are, which histories are kept in files, and a Delete that wipes
// the history and its files once the user confirms (Cancel cannot bring them
// back). Everything else waits for apply().
#include "options/OptionsPage.h"

#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vp {

class ClipboardHistory;
class NumberEdit;
class UpDown;
struct ClockSettings;

class ClipboardPage : public OptionsPage {
    Q_OBJECT
public:
    explicit ClipboardPage(ClipboardHistory &history, QWidget *parent = nullptr);

    // The dialog opens: the controls take the clipboard settings.
    void load(const ClockSettings &settings);
    // OK: the history is trimmed to the new count and size, then the six
    // clipboard settings are set.
    void apply(ClockSettings &settings);

    // The dialog's steps, on the clock's settings.
    void fill(OptionsHost &host) override;
    void apply(OptionsHost &host) override;

public slots:
    void clip_chkUse_Click();
    void clip_btnFor_Click();
    // Empties both histories and deletes their files, whatever OK or Cancel do later.
    void clip_btnDel_Click();
    // The Delete button: asks first, then clip_btnDel_Click.
    void clip_btnDel_Ask();

public:
    // How the page asks before deleting; tests answer instead of a user.
    using Confirm = std::function<bool(QWidget *parent, const QString &title, const QString &text)>;
    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }

private:
    ClipboardHistory &history_;
    Confirm confirm_;

    QFrame *clip_shpTitle;
    QLabel *clip_lblTitle;
    QCheckBox *clip_chkUse;
    QGroupBox *clip_grpRec;
    QLabel *clip_lblRecCount1;
    NumberEdit *clip_edtRecCount;
    UpDown *clip_updwRecCount;
    QLabel *clip_lblRecCount2;
    QLabel *clip_lblRecSize1;
    NumberEdit *clip_edtRecSize;
    UpDown *clip_updwRecSize;
    QLabel *clip_lblRecSize2;
    QCheckBox *clip_chkRecText;
    QCheckBox *clip_chkRecBitmap;
    QCheckBox *clip_chkRecLength;
    QPushButton *clip_btnFor;
    QPushButton *clip_btnDel;
};

} // namespace vp
