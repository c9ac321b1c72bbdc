// SPDX-License-Identifier: GPL-3.0-or-later
// The other-settings page's values: filling at opening, the live rules while
// it is shown, and storing at OK.
#include "options/OtherSettingsPage.h"

#include "dialogs/MoveDialog.h"
#include "lang/LanguageTexts.h"
#include "options/ListTexts.h"
#include "options/NumberEdit.h"
#include "options/OptionsHost.h"
#include "options/TimeOffsetPreview.h"
#include "options/WindowSettingsHost.h"
#include "platform/SystemClock.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace vp {

namespace {

int flag(const QCheckBox *box)
{
    // Settings store each on/off option as 1 or 0.
    return box->isChecked() ? 1 : 0;
}

// The offset the edit shows, read without finishing the user's typing: a
// lone "-" must stay in the edit while the preview refreshes.
int shownValue(const NumberEdit *edit)
{
    return clampEdit(edit->text(), edit->minimum(), edit->maximum());
}

} // namespace

// A transparency still being tried is taken back, so the clock returns to its stored opacity.
OtherSettingsPage::~OtherSettingsPage()
{
    revertPreview();
}

void OtherSettingsPage::followBox(QCheckBox *box, const QList<QWidget *> &controls)
{
    // The lambda copies the box and its list, so it stays usable after this call returns.
    const auto follow = [box, controls] {
        for (QWidget *w : controls)
            w->setEnabled(box->isChecked());
    };
    connect(box, &QCheckBox::toggled, this, follow);
    // The lambda is kept so load() can run it directly: setChecked with an unchanged state emits
    // no toggled signal.
    followers_.push_back(follow);
}

void OtherSettingsPage::setPlaceLimits()
{
    // The whole desktop, as the move dialog allows, widened to hold the
    // stored place: a place on another monitor is kept until the user edits it.
    const MoveLimits l = moveLimits(host_.screenLayout(), loaded_.taskbarPos, host_.clockSize());
    // Example: if the desktop allows 0..1820 and the stored left is -1600, the range becomes
    // -1600..1820. This needs loaded_ already set and runs before setValue.
    cus_edtLeft->setRange(std::min(l.minLeft, loaded_.popMoveLeft),
                          std::max(l.maxLeft, loaded_.popMoveLeft));
    cus_edtTop->setRange(std::min(l.minTop, loaded_.popMoveTop),
                         std::max(l.maxTop, loaded_.popMoveTop));
}

void OtherSettingsPage::load(const ClockSettings &s)
{
    // A try left from an earlier opening is taken back before the controls change.
    revertPreview();
    loaded_ = s;
    // Until this is cleared, the toggles that load causes neither try a transparency nor ask for a
    // notification check.
    filling_ = true;

    // 1. Move dialog.
    const int mode = s.popMoveCount >= 0 && s.popMoveCount <= 4 ? s.popMoveCount : 0;
    // A stored count outside 0..4, for example 7, falls back to mode 0.
    cus_rdoMove[mode]->setChecked(true);
    setPlaceLimits();
    cus_edtLeft->setValue(s.popMoveLeft);
    cus_edtTop->setValue(s.popMoveTop);
    // setChecked emits no idClicked, so the enabling rule is applied here.
    cus_rdoMove_Click();

    // 2. Forced end.
    cus_chkSound->setChecked(s.soundTillCheck == 1);
    cus_edtSound->setValue(s.soundTillSecond);
    cus_chkOther->setChecked(s.otherTillCheck == 1);
    cus_edtOther->setValue(s.otherTillSecond);

    // 3. Layout of numbers; another value keeps the design's centre.
    QAbstractButton *layout = drawModes_->button(s.countDrawPos);
    (layout ? layout : drawModes_->button(1))->setChecked(true);

    // 4. Time offset.
    cus_edtTimeHr->setValue(s.timeDiffeHr);
    cus_edtTimeMn->setValue(s.timeDiffeMn);
    cus_edtTimeSd->setValue(s.timeDiffeSd);
    cus_chkTime->setChecked(s.timeDiffeCheck == 1);

    // 5. Time windows.
    const int checks[2] = {s.tmrLimitCheck1, s.tmrLimitCheck2};
    const int values[2][4] = {
        {s.tmrLimitOpenHr1, s.tmrLimitOpenMn1, s.tmrLimitEndHr1, s.tmrLimitEndMn1},
        {s.tmrLimitOpenHr2, s.tmrLimitOpenMn2, s.tmrLimitEndHr2, s.tmrLimitEndMn2}};
    for (int i = 0; i < 2; ++i) {
        const LimitRow &r = limit_[i];
        r.box->setChecked(checks[i] == 1);
        r.openHr->setValue(values[i][0]);
        r.openMn->setValue(values[i][1]);
        r.endHr->setValue(values[i][2]);
        r.endMn->setValue(values[i][3]);
    }

    // 6. Transparency: a slider takes its stored value even while its box is off.
    const std::pair<const TransparencyRow *, std::pair<int, int>> rows[] = {
        {&transMain_, {s.transMainCheck, s.transMainCount}},
        {&transOpt_, {s.transOptCheck, s.transOptCount}},
        {&transOpen_, {s.transOpenCheck, s.transOpenCount}},
        {&transMsg_, {s.transMsgCheck, s.transMsgCount}}};
    for (const auto &[row, stored] : rows) {
        row->box->setChecked(stored.first == 1);
        // The slider keeps a stored value outside 16..255 within its range; 0, for example, shows
        // as 16.
        row->slider->setValue(stored.second);
    }

    // 7. Sleep.
    cus_chkSleep->setChecked(s.sleepCheck == 1);
    cus_edtSleep->setValue(s.sleepMinute);

    // 8. The on/off options.
    const std::pair<QCheckBox *, int> boxes[] = {
        {cus_chkEscape, s.cursorEscape},   {cus_chkTitle, s.titleChange},
        {cus_chkTasktray, s.miniTasktray}, {cus_chkMove, s.frmMoveWindow},
        {cus_chkSave, s.vpSaveLimit},      {cus_chkTaskbar, s.taskbarPos},
        {cus_chkHalf, s.hourHalf},         {cus_chkColon, s.colonFrash},
        {cus_chkColumn, s.listColumn},     {cus_chkMessage, s.messagePos},
        {cus_chkSmooth, s.handsSmooth},    {cus_chkTop, s.frmTopCheck},
        {cus_chkNotify, s.desktopNotify}};
    for (const auto &[box, value] : boxes)
        box->setChecked(value == 1);

    // The enabling rules follow the boxes, whichever state they started in.
    for (const auto &follow : followers_)
        follow();

    // 9. The offset preview's titles (or, when on, the times at once).
    cus_chkTime_Click();
    showNotificationService();
    filling_ = false;
}

void OtherSettingsPage::fill(OptionsHost &host)
{
    load(host.settings());
}

void OtherSettingsPage::apply(OptionsHost &host)
{
    apply(host.settings());
}

void OtherSettingsPage::tick(OptionsHost &)
{
    // While the dialog is open, the preview follows the clock, and the notification notice follows
    // the host's answer, which may arrive after the box was ticked.
    refreshTimeOffset();
    showNotificationService();
}

void OtherSettingsPage::showNotificationService()
{
    cus_lblNotify->setVisible(cus_chkNotify->isChecked() && host_.desktopNotificationsMissing());
}

void OtherSettingsPage::cus_rdoMove_Click()
{
    // checkedId is -1 when no button is checked, so Left and Top stay disabled then.
    const bool place = moveModes_->checkedId() == 4;
    for (QWidget *w :
         std::initializer_list<QWidget *>{cus_lblLeft, cus_edtLeft, cus_lblTop, cus_edtTop})
        w->setEnabled(place);
}

void OtherSettingsPage::cus_chkTime_Click()
{
    const bool on = cus_chkTime->isChecked();
    for (NumberEdit *e : {cus_edtTimeHr, cus_edtTimeMn, cus_edtTimeSd})
        e->setEnabled(on);
    // When the box is on, the labels show the times at once; when it is off, they show only their
    // titles.
    if (on)
        refreshTimeOffset();
    else
        resetTimeLabels();
}

void OtherSettingsPage::resetTimeLabels()
{
    cus_lblTimeNow->setText(texts_.langOptDifferenceTitleNow);
    cus_lblTimeRev->setText(texts_.langOptDifferenceTitleRev);
}

void OtherSettingsPage::refreshTimeOffset()
{
    if (!cus_chkTime->isChecked())
        return;
    const QTime time = clock_.localNow().time();
    const ClockReading now{time.hour(), time.minute(), time.second()};
    // shownValue reads the fields as typed, so the preview can change before the user finishes
    // editing.
    const ClockReading revised = offsetReading(
        now, shownValue(cus_edtTimeHr), shownValue(cus_edtTimeMn), shownValue(cus_edtTimeSd));
    cus_lblTimeNow->setText(offsetPreviewLine(texts_.langOptDifferenceTitleNow, now, texts_));
    cus_lblTimeRev->setText(offsetPreviewLine(texts_.langOptDifferenceTitleRev, revised, texts_));
}

QString OtherSettingsPage::timeNowText() const
{
    return cus_lblTimeNow->text();
}

QString OtherSettingsPage::timeRevisedText() const
{
    return cus_lblTimeRev->text();
}

void OtherSettingsPage::previewTransparency()
{
    if (filling_)
        return;
    // The flag tells revertPreview that the clock's opacity differs from the stored one.
    previewing_ = true;
    // With the box off, the clock is shown fully opaque (255) during the try.
    host_.previewMainTransparency(transMain_.box->isChecked() ? transMain_.slider->value() : 255);
}

void OtherSettingsPage::revertPreview()
{
    // Calling this again, or with no try made, does nothing, so closeQuery and the destructor can
    // both call it.
    if (!previewing_)
        return;
    previewing_ = false;
    host_.endTransparencyPreview();
}

void OtherSettingsPage::apply(ClockSettings &s)
{
    // This copy of the settings from before OK is what applyWindowSettings receives at the end.
    const ClockSettings before = s;

    // 1. Move dialog.
    s.popMoveCount = std::max(moveModes_->checkedId(), 0);
    s.popMoveLeft = cus_edtLeft->value();
    s.popMoveTop = cus_edtTop->value();
    // 2. Forced end.
    s.soundTillCheck = flag(cus_chkSound);
    s.soundTillSecond = cus_edtSound->value();
    s.otherTillCheck = flag(cus_chkOther);
    s.otherTillSecond = cus_edtOther->value();
    // 3. Layout of numbers.
    s.countDrawPos = std::max(drawModes_->checkedId(), 0);
    // 4. Time offset.
    s.timeDiffeCheck = flag(cus_chkTime);
    s.timeDiffeHr = cus_edtTimeHr->value();
    s.timeDiffeMn = cus_edtTimeMn->value();
    s.timeDiffeSd = cus_edtTimeSd->value();
    // 5. Time windows.
    s.tmrLimitCheck1 = flag(limit_[0].box);
    s.tmrLimitOpenHr1 = limit_[0].openHr->value();
    s.tmrLimitOpenMn1 = limit_[0].openMn->value();
    s.tmrLimitEndHr1 = limit_[0].endHr->value();
    s.tmrLimitEndMn1 = limit_[0].endMn->value();
    s.tmrLimitCheck2 = flag(limit_[1].box);
    s.tmrLimitOpenHr2 = limit_[1].openHr->value();
    s.tmrLimitOpenMn2 = limit_[1].openMn->value();
    s.tmrLimitEndHr2 = limit_[1].endHr->value();
    s.tmrLimitEndMn2 = limit_[1].endMn->value();
    // 6. Transparency.
    s.transMainCheck = flag(transMain_.box);
    s.transMainCount = transMain_.slider->value();
    s.transOptCheck = flag(transOpt_.box);
    s.transOptCount = transOpt_.slider->value();
    s.transOpenCheck = flag(transOpen_.box);
    s.transOpenCount = transOpen_.slider->value();
    s.transMsgCheck = flag(transMsg_.box);
    s.transMsgCount = transMsg_.slider->value();
    // 7. Sleep.
    s.sleepCheck = flag(cus_chkSleep);
    s.sleepMinute = cus_edtSleep->value();
    // 8.
    s.cursorEscape = flag(cus_chkEscape);
    s.titleChange = flag(cus_chkTitle);
    s.miniTasktray = flag(cus_chkTasktray);
    // 9. The kind of move, and the lock state with it; a locked clock stays locked.
    s.frmMoveWindow = flag(cus_chkMove);
    if (s.moveMode() != MoveMode::Locked)
        s.setMoveMode(s.unlockedMoveMode());
    // 10.
    s.vpSaveLimit = flag(cus_chkSave);
    // 11.
    s.taskbarPos = flag(cus_chkTaskbar);
    s.hourHalf = flag(cus_chkHalf);
    s.colonFrash = flag(cus_chkColon);
    s.listColumn = flag(cus_chkColumn);
    s.messagePos = flag(cus_chkMessage);
    s.handsSmooth = flag(cus_chkSmooth);
    s.frmTopCheck = flag(cus_chkTop);
    s.desktopNotify = flag(cus_chkNotify);

    // The stored transparency replaces the try.
    previewing_ = false;
    // previewing_ is cleared first, so a later revertPreview from closeQuery or the destructor
    // does not take the applied opacity back.
    host_.applyWindowSettings(before);
}

} // namespace vp
