// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/ClipboardPage.h"

#include "dialogs/ControlNames.h"
#include "dialogs/UpDown.h"
#include "options/NumberEdit.h"
#include "options/OptionsHost.h"
#include "options/PageParts.h"
#include "settings/ClockSettings.h"
#include "tools/ClipboardHistory.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace vp {

// Builds every control and layout at once. The page name "tab_clip" and the section "clip" go to
// OptionsPage, and history_ keeps a reference, so the ClipboardHistory must outlive the page. Each
// control gets its objectName through named(), and that name is the key its caption is read by.
ClipboardPage::ClipboardPage(ClipboardHistory &history, QWidget *parent)
    : OptionsPage(QStringLiteral("tab_clip"), QStringLiteral("clip"), true, parent),
      history_(history)
{
    // The band and its label are kept apart: the band goes into the layout, and the label's text
    // is reused in the delete question.
    auto title = makeTitleBand(this, QStringLiteral("clip"), QStringLiteral("Clipboard history:"));
    clip_shpTitle = title.band;
    clip_lblTitle = title.label;
    setTitleLabel(clip_lblTitle);

    // Created in the design's tab order.
    clip_chkUse = named(new QCheckBox(QStringLiteral("Record the clipboard"), this), "clip_chkUse");
    clip_grpRec = named(new QGroupBox(QStringLiteral("History settings"), this), "clip_grpRec");
    clip_lblRecCount1 =
        named(new QLabel(QStringLiteral("Entries:"), clip_grpRec), "clip_lblRecCount1");
    clip_edtRecCount = named(new NumberEdit(1, 100, 10, clip_grpRec), "clip_edtRecCount");
    // The arrow control comes from the number edit itself and is only named here, so it has a
    // caption key like the other controls.
    clip_updwRecCount = named(clip_edtRecCount->upDown(), "clip_updwRecCount");
    clip_lblRecCount2 =
        named(new QLabel(QStringLiteral("items"), clip_grpRec), "clip_lblRecCount2");
    clip_lblRecSize1 =
        named(new QLabel(QStringLiteral("Picture size:"), clip_grpRec), "clip_lblRecSize1");
    clip_edtRecSize = named(new NumberEdit(16, 200, 48, clip_grpRec), "clip_edtRecSize");
    clip_updwRecSize = named(clip_edtRecSize->upDown(), "clip_updwRecSize");
    clip_lblRecSize2 = named(new QLabel(QStringLiteral("px"), clip_grpRec), "clip_lblRecSize2");
    clip_chkRecText =
        named(new QCheckBox(QStringLiteral("Keep the clipboard history [Text]"), clip_grpRec),
              "clip_chkRecText");
    clip_chkRecBitmap =
        named(new QCheckBox(QStringLiteral("Keep the clipboard history [Bitmap]"), clip_grpRec),
              "clip_chkRecBitmap");
    clip_chkRecLength =
        named(new QCheckBox(QStringLiteral("Shorten long texts in the menu"), clip_grpRec),
              "clip_chkRecLength");
    clip_btnFor = named(new QPushButton(QStringLiteral("Reset"), this), "clip_btnFor");
    clip_btnDel = named(new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon),
                                        QStringLiteral("Delete"), this),
                        "clip_btnDel");
    for (NumberEdit *e : {clip_edtRecCount, clip_edtRecSize})
        e->setFixedWidth(60);

    // Rows 0 and 1 hold a label, an edit and a unit. The three check boxes span four columns, and
    // stretching the empty column 3 pushes spare width to the right, so each edit stays next to
    // its label.
    auto *group = new QGridLayout(clip_grpRec);
    group->addWidget(clip_lblRecCount1, 0, 0);
    group->addWidget(clip_edtRecCount, 0, 1);
    group->addWidget(clip_lblRecCount2, 0, 2);
    group->addWidget(clip_lblRecSize1, 1, 0);
    group->addWidget(clip_edtRecSize, 1, 1);
    group->addWidget(clip_lblRecSize2, 1, 2);
    group->addWidget(clip_chkRecText, 2, 0, 1, 4);
    group->addWidget(clip_chkRecBitmap, 3, 0, 1, 4);
    group->addWidget(clip_chkRecLength, 4, 0, 1, 4);
    group->setColumnStretch(3, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(clip_btnFor);
    buttons->addWidget(clip_btnDel);
    buttons->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addWidget(clip_shpTitle);
    left->addSpacing(8);
    left->addWidget(clip_chkUse);
    left->addWidget(clip_grpRec);
    left->addStretch(1);

    // The left column takes all extra width; the Reset and Delete buttons sit to its right, held
    // at the top by their stretch.
    auto *page = new QHBoxLayout(this);
    page->addLayout(left, 1);
    page->addLayout(buttons);

    // clicked fires only on a user click, not on setChecked, which is why load and Reset call
    // clip_chkUse_Click themselves.
    connect(clip_chkUse, &QCheckBox::clicked, this, &ClipboardPage::clip_chkUse_Click);
    connect(clip_btnFor, &QPushButton::clicked, this, &ClipboardPage::clip_btnFor_Click);
    // Delete goes through the question first; clip_btnDel_Click, which clears at once, is reached
    // only from there.
    connect(clip_btnDel, &QPushButton::clicked, this, &ClipboardPage::clip_btnDel_Ask);
    // The question's default button is No, so pressing Enter keeps the history; only Yes returns
    // true.
    confirm_ = [](QWidget *owner, const QString &caption, const QString &text) {
        return QMessageBox::question(owner, caption, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
}

void ClipboardPage::load(const ClockSettings &settings)
{
    // Only the value 1 checks a box; any other stored number leaves it unchecked.
    clip_chkUse->setChecked(settings.clipRecUse == 1);
    clip_edtRecCount->setValue(settings.clipRecCount);
    clip_edtRecSize->setValue(settings.clipRecSize);
    clip_chkRecText->setChecked(settings.clipRecText == 1);
    clip_chkRecBitmap->setChecked(settings.clipRecBitmap == 1);
    clip_chkRecLength->setChecked(settings.clipRecLength == 1);
    // Greys or enables the group to match the loaded box, since setChecked above sent no clicked
    // signal.
    clip_chkUse_Click();
}

void ClipboardPage::fill(OptionsHost &host)
{
    load(host.settings());
}

void ClipboardPage::apply(OptionsHost &host)
{
    apply(host.settings());
}

void ClipboardPage::clip_chkUse_Click()
{
    // The settings stay visible while recording is off, greyed.
    clip_grpRec->setEnabled(clip_chkUse->isChecked());
}

void ClipboardPage::clip_btnFor_Click()
{
    // A default-constructed ClockSettings supplies the values. Only the controls change, and
    // nothing reaches the settings or the history until apply.
    const ClockSettings defaults;
    clip_chkUse->setChecked(defaults.clipRecUse == 1);
    clip_edtRecCount->setValue(defaults.clipRecCount);
    clip_edtRecSize->setValue(defaults.clipRecSize);
    clip_chkRecText->setChecked(defaults.clipRecText == 1);
    clip_chkRecBitmap->setChecked(defaults.clipRecBitmap == 1);
    clip_chkRecLength->setChecked(defaults.clipRecLength == 1);
    clip_chkUse_Click();
}

void ClipboardPage::clip_btnDel_Click()
{
    // Acts on the history immediately, not at apply.
    history_.clearHistory();
}

void ClipboardPage::clip_btnDel_Ask()
{
    // The question is made of the page's own captions, so it reads in the
    // dialog's language: "Delete: Clipboard history?"
    const QString title = bareCaption(clip_btnDel->text());
    const QString text = title + QStringLiteral(": ") + bareCaption(clip_lblTitle->text()) + u'?';
    if (confirm_(this, title, text))
        clip_btnDel_Click();
}

void ClipboardPage::apply(ClockSettings &settings)
{
    // Each edit's value is read once, so the trim and the stored settings use the same numbers.
    const int count = clip_edtRecCount->value();
    const int size = clip_edtRecSize->value();
    // Trimmed while the settings still hold the old count and size.
    history_.trimHistory(count, size);
    // Stored as 1 or 0, which load reads back by comparing with 1.
    settings.clipRecUse = clip_chkUse->isChecked() ? 1 : 0;
    settings.clipRecCount = count;
    settings.clipRecSize = size;
    settings.clipRecText = clip_chkRecText->isChecked() ? 1 : 0;
    settings.clipRecBitmap = clip_chkRecBitmap->isChecked() ? 1 : 0;
    settings.clipRecLength = clip_chkRecLength->isChecked() ? 1 : 0;
}

} // namespace vp
