// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog's last page `tab_custom`: the move dialog's starting
// place, the forced end of timer actions, the layout of numbers, the time
// offset with a preview, two daily time windows for timers, the opacity of
// four windows (tried live on the clock), and the on/off options. Every
// control edits one settings key; apply() stores them all at OK.
#include "options/OptionsPage.h"
#include "settings/ClockSettings.h"

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;

namespace vp {

class NumberEdit;
class SystemClock;
class UpDown;
class WindowSettingsHost;
struct LanguageTexts;

class OtherSettingsPage : public OptionsPage {
    Q_OBJECT
public:
    // `clock` gives the current time for the offset preview, `texts` its
    // words. All three must outlive the page.
    OtherSettingsPage(WindowSettingsHost &host, const SystemClock &clock,
                      const LanguageTexts &texts, QWidget *parent = nullptr);
    // A transparency tried but not applied is taken back from the clock.
    ~OtherSettingsPage() override;

    // The dialog opens: every control takes its key, disabled ones too, so
    // that OK stores back what the user did not touch.
    void load(const ClockSettings &settings);
    // OK: the keys in their order, the lock state after the move kind, then
    // the window takes its settings on.
    void apply(ClockSettings &settings);
    // Cancel or the close box: the clock shows its stored transparency again.
    void revertPreview();

    // The dialog's steps: filled from and applied to the clock's settings,
    // the offset preview refreshed by the dialog's half-second timer, and
    // the transparency try taken back however the dialog closes.
    void fill(OptionsHost &host) override;
    void apply(OptionsHost &host) override;
    void tick(OptionsHost &host) override;
    void closeQuery() override { revertPreview(); }

    // The two time-offset lines, as they read now.
    QString timeNowText() const;
    QString timeRevisedText() const;

protected:
    void changeEvent(QEvent *event) override;

public slots:
    // The dialog's half-second timer: refreshes the preview while the offset is on.
    void refreshTimeOffset();

    void cus_rdoMove_Click();
    void cus_chkTime_Click();

private:
    struct TransparencyRow {
        QCheckBox *box;
        QSlider *slider;
        QLabel *value;
    };
    struct LimitRow {
        QCheckBox *box;
        NumberEdit *openHr, *openMn, *endHr, *endMn;
        QLabel *lblOpenHr, *lblOpenMn, *lblEndHr, *lblEndMn;
    };

    void buildMoveGroup();
    void buildTimerGroup();
    void buildDrawGroup();
    void buildTimeGroup();
    void buildLimitGroup();
    void buildTransGroup();
    void buildOtherGroup();
    NumberEdit *numberEdit(QWidget *parent, const char *edit, const char *updown, int minimum,
                           int maximum, int value);
    QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption);
    LimitRow makeLimitRow(int n);
    TransparencyRow makeTransparencyRow(const char *box, const char *slider, const char *value,
                                        const QString &caption);
    void setPlaceLimits();
    void fitNumberEdits();
    void followBox(QCheckBox *box, const QList<QWidget *> &controls);
    void previewTransparency();
    void resetTimeLabels();
    void showNotificationService();

    WindowSettingsHost &host_;
    const SystemClock &clock_;
    const LanguageTexts &texts_;
    ClockSettings loaded_;
    bool previewing_ = false;
    std::vector<std::function<void()>> followers_; // a box's controls take its state
    bool filling_ = false; // load() is setting the controls: no try on the clock

    QGroupBox *cus_grpMove;
    QButtonGroup *moveModes_;
    QRadioButton *cus_rdoMove[5];
    QLabel *cus_lblLeft;
    NumberEdit *cus_edtLeft;
    QLabel *cus_lblTop;
    NumberEdit *cus_edtTop;

    QGroupBox *cus_grpTimer;
    QCheckBox *cus_chkSound;
    NumberEdit *cus_edtSound;
    QLabel *cus_lblSound;
    QCheckBox *cus_chkOther;
    NumberEdit *cus_edtOther;
    QLabel *cus_lblOther;

    QGroupBox *cus_grpDraw;
    QButtonGroup *drawModes_;

    QGroupBox *cus_grpTime;
    QCheckBox *cus_chkTime;
    NumberEdit *cus_edtTimeHr;
    NumberEdit *cus_edtTimeMn;
    NumberEdit *cus_edtTimeSd;
    QLabel *cus_lblTimeNow;
    QLabel *cus_lblTimeRev;

    QGroupBox *cus_grpLimit;
    LimitRow limit_[2];

    QGroupBox *cus_grpTrans;
    TransparencyRow transMain_, transOpt_, transOpen_, transMsg_;

    QGroupBox *cus_grpOther;
    QCheckBox *cus_chkSleep;
    NumberEdit *cus_edtSleep;
    QLabel *cus_lblSleep;
    QCheckBox *cus_chkMove;
    QCheckBox *cus_chkHalf;
    QCheckBox *cus_chkEscape;
    QCheckBox *cus_chkSave;
    QCheckBox *cus_chkColon;
    QCheckBox *cus_chkTitle;
    QCheckBox *cus_chkTasktray;
    QCheckBox *cus_chkTaskbar;
    QCheckBox *cus_chkColumn;
    QCheckBox *cus_chkMessage;
    QCheckBox *cus_chkSmooth;
    QCheckBox *cus_chkTop;
    QCheckBox *cus_chkNotify;
    QLabel *cus_lblNotify; // shown while no notification service answers
};

} // namespace vp
