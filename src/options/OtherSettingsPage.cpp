// SPDX-License-Identifier: GPL-3.0-or-later
// The other-settings page's controls and their layout. The values and the
// live behaviour are in OtherSettingsValues.cpp.
#include "options/OtherSettingsPage.h"

#include "dialogs/UpDown.h"
#include "options/NumberEdit.h"
#include "options/PageParts.h"
#include "options/WindowSettingsHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace vp {

// The page holds values (holdsValues is true), and its controls are named with the "cus" prefix.
OtherSettingsPage::OtherSettingsPage(WindowSettingsHost &host, const SystemClock &clock,
                                     const LanguageTexts &texts, QWidget *parent)
    : OptionsPage(QStringLiteral("tab_custom"), QStringLiteral("cus"), true, parent), host_(host),
      clock_(clock), texts_(texts)
{
    // Built group by group in the design's order, which is also the tab order.
    buildMoveGroup();
    buildTimerGroup();
    buildDrawGroup();
    buildTimeGroup();
    buildLimitGroup();
    buildTransGroup();
    buildOtherGroup();

    // The move group spans rows 0 and 1 of column 0. Timer and layout sit beside it in row 0, and
    // the offset group spans both right-hand columns in row 1. The limit, transparency and other
    // groups take whole rows 2 to 4, and the stretch on row 5 keeps everything at the top.
    auto *grid = new QGridLayout(this);
    grid->addWidget(cus_grpMove, 0, 0, 2, 1);
    grid->addWidget(cus_grpTimer, 0, 1);
    grid->addWidget(cus_grpDraw, 0, 2);
    grid->addWidget(cus_grpTime, 1, 1, 1, 2);
    grid->addWidget(cus_grpLimit, 2, 0, 1, 3);
    grid->addWidget(cus_grpTrans, 3, 0, 1, 3);
    grid->addWidget(cus_grpOther, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(0, 1);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(4);
    // The design packs the groups tightly: keep them so when captions grow.
    for (QGroupBox *g : findChildren<QGroupBox *>()) {
        // Each group built above sets a layout, so layout() is not null here.
        g->layout()->setContentsMargins(6, 2, 6, 2);
        if (auto *inner = qobject_cast<QGridLayout *>(g->layout()))
            inner->setVerticalSpacing(1);
    }

    // This runs after every group exists, so the place edits get their six-character width. Their
    // construction range of 0..0 would otherwise leave them one digit wide.
    fitNumberEdits();

    // idClicked fires only on user clicks, not on setChecked, so load() calls cus_rdoMove_Click
    // itself.
    connect(moveModes_, &QButtonGroup::idClicked, this, &OtherSettingsPage::cus_rdoMove_Click);
    followBox(cus_chkSound, {cus_edtSound});
    followBox(cus_chkOther, {cus_edtOther});
    followBox(cus_chkSleep, {cus_edtSleep});
    // Each time-window box enables or disables its four hour and minute edits.
    for (const LimitRow &row : limit_)
        followBox(row.box, {row.openHr, row.openMn, row.endHr, row.endMn});
    connect(cus_chkTime, &QCheckBox::toggled, this, &OtherSettingsPage::cus_chkTime_Click);
    // Every step or typed change in an offset field refreshes the preview at once, instead of
    // waiting for the half-second tick.
    for (NumberEdit *e : {cus_edtTimeHr, cus_edtTimeMn, cus_edtTimeSd})
        connect(e, &NumberEdit::valueChanged, this, &OtherSettingsPage::refreshTimeOffset);
    for (const TransparencyRow *row : {&transMain_, &transOpt_, &transOpen_, &transMsg_}) {
        followBox(row->box, {row->slider, row->value});
        // The number beside each slider shows the slider's current value.
        connect(row->slider, &QSlider::valueChanged, row->value,
                [label = row->value](int v) { label->setNum(v); });
    }
    // Only the clock's own opacity is tried live; the dialogs take theirs
    // when they next open.
    connect(transMain_.box, &QCheckBox::toggled, this, &OtherSettingsPage::previewTransparency);
    connect(transMain_.slider, &QSlider::valueChanged, this,
            &OtherSettingsPage::previewTransparency);
}

// The edit and its up-down arrows both get names, so fieldValues and setFieldValues can find them.
// The width fits the longer bound plus one more character.
NumberEdit *OtherSettingsPage::numberEdit(QWidget *parent, const char *edit, const char *updown,
                                          int minimum, int maximum, int value)
{
    auto *e = named(new NumberEdit(minimum, maximum, value, parent), edit);
    named(e->upDown(), updown);
    // The minus sign is counted. For example, -59..59 gives three characters, so the width is four
    // zeros plus 28 pixels.
    const int digits =
        int(std::max(QString::number(minimum).size(), QString::number(maximum).size()));
    e->setFixedWidth(fontMetrics().horizontalAdvance(QString(digits + 1, u'0')) + 28);
    return e;
}

void OtherSettingsPage::fitNumberEdits()
{
    // Each edit is as wide as its longest number and the arrows; the place
    // edits take five digits and a sign whatever the screens are.
    const QFontMetrics metrics(font());
    // Widths are recomputed with the page's current font, using the same rule as numberEdit.
    for (NumberEdit *e : findChildren<NumberEdit *>()) {
        qsizetype characters =
            std::max(QString::number(e->minimum()).size(), QString::number(e->maximum()).size());
        // The place edits get their real range only in setPlaceLimits at load, so a fixed six
        // characters is reserved for them.
        if (e == cus_edtLeft || e == cus_edtTop)
            characters = 6;
        e->setFixedWidth(metrics.horizontalAdvance(QString(characters + 1, u'0')) + 28);
    }
}

void OtherSettingsPage::changeEvent(QEvent *event)
{
    // A new font changes digit widths, so the edits are refitted before the base class handles the
    // event.
    if (event->type() == QEvent::FontChange)
        fitNumberEdits();
    OptionsPage::changeEvent(event);
}

QCheckBox *OtherSettingsPage::checkBox(QWidget *parent, const char *name, const QString &caption)
{
    // named() sets the objectName that fieldValues and setFieldValues key on.
    return named(new QCheckBox(caption, parent), name);
}

void OtherSettingsPage::buildMoveGroup()
{
    cus_grpMove = named(new QGroupBox(QStringLiteral("Move pop-up"), this), "cus_grpMove");
    // Button ids 0 to 4 are the values stored in popMoveCount. Id 4, "Always this position", is
    // the only one that enables Left and Top.
    moveModes_ = new QButtonGroup(this);
    static const char *const names[5] = {"cus_rdoMove1", "cus_rdoMove2", "cus_rdoMove3",
                                         "cus_rdoMove4", "cus_rdoMove5"};
    const QString captions[5] = {
        QStringLiteral("First 0, then the last values"), QStringLiteral("Always 0"),
        QStringLiteral("First the clock's position, then the last values"),
        QStringLiteral("Always the clock's position"), QStringLiteral("Always this position")};
    auto *grid = new QGridLayout(cus_grpMove);
    for (int i = 0; i < 5; ++i) {
        cus_rdoMove[i] = named(new QRadioButton(captions[i], cus_grpMove), names[i]);
        moveModes_->addButton(cus_rdoMove[i], i);
        // Each radio spans five columns. The Left/Top row below uses four of them, and column 4
        // stretches.
        grid->addWidget(cus_rdoMove[i], i, 0, 1, 5);
    }
    cus_lblLeft = named(new QLabel(QStringLiteral("Left:"), cus_grpMove), "cus_lblLeft");
    // The range is 0..0 until setPlaceLimits widens it from the screen layout at load.
    cus_edtLeft = numberEdit(cus_grpMove, "cus_edtLeft", "cus_updwLeft", 0, 0, 0);
    cus_lblTop = named(new QLabel(QStringLiteral("Top:"), cus_grpMove), "cus_lblTop");
    cus_edtTop = numberEdit(cus_grpMove, "cus_edtTop", "cus_updwTop", 0, 0, 0);
    grid->addWidget(cus_lblLeft, 5, 0);
    grid->addWidget(cus_edtLeft, 5, 1);
    grid->addWidget(cus_lblTop, 5, 2);
    grid->addWidget(cus_edtTop, 5, 3);
    grid->setColumnStretch(4, 1);
}

void OtherSettingsPage::buildTimerGroup()
{
    cus_grpTimer =
        named(new QGroupBox(QStringLiteral("Forced end of actions"), this), "cus_grpTimer");
    cus_chkSound = checkBox(cus_grpTimer, "cus_chkSound", QStringLiteral("Media"));
    // Media and other actions accept 1 to 9999 seconds. The starting values (30 and 10) stand
    // until load sets the stored ones.
    cus_edtSound = numberEdit(cus_grpTimer, "cus_edtSound", "cus_updwSound", 1, 9999, 30);
    cus_lblSound = named(new QLabel(QStringLiteral("sec"), cus_grpTimer), "cus_lblSound");
    cus_chkOther = checkBox(cus_grpTimer, "cus_chkOther", QStringLiteral("Other"));
    cus_edtOther = numberEdit(cus_grpTimer, "cus_edtOther", "cus_updwOther", 1, 9999, 10);
    cus_lblOther = named(new QLabel(QStringLiteral("sec"), cus_grpTimer), "cus_lblOther");
    auto *grid = new QGridLayout(cus_grpTimer);
    grid->addWidget(cus_chkSound, 0, 0);
    grid->addWidget(cus_edtSound, 0, 1);
    grid->addWidget(cus_lblSound, 0, 2);
    grid->addWidget(cus_chkOther, 1, 0);
    grid->addWidget(cus_edtOther, 1, 1);
    grid->addWidget(cus_lblOther, 1, 2);
    grid->setColumnStretch(2, 1);
}

void OtherSettingsPage::buildDrawGroup()
{
    cus_grpDraw = named(new QGroupBox(QStringLiteral("Number layout"), this), "cus_grpDraw");
    // Ids 0 to 3 are the values of countDrawPos.
    drawModes_ = new QButtonGroup(this);
    auto *grid = new QGridLayout(cus_grpDraw);
    const std::pair<const char *, QString> buttons[4] = {
        {"cus_rdoDrawL", QStringLiteral("Align left")},
        {"cus_rdoDrawC", QStringLiteral("Centre")},
        {"cus_rdoDrawR", QStringLiteral("Align right")},
        {"cus_rdoDraw0", QStringLiteral("Pad with 0")}};
    for (int i = 0; i < 4; ++i) {
        auto *b = named(new QRadioButton(buttons[i].second, cus_grpDraw), buttons[i].first);
        drawModes_->addButton(b, i);
        // i/2 gives the row and i%2 the column. This lays the four buttons out 2x2: left and
        // centre on top, right and pad below.
        grid->addWidget(b, i / 2, i % 2);
    }
    // Centre is the default, and load falls back to it for an unknown stored value.
    drawModes_->button(1)->setChecked(true);
}

void OtherSettingsPage::buildTimeGroup()
{
    cus_grpTime = named(new QGroupBox(QStringLiteral("Time offset"), this), "cus_grpTime");
    cus_chkTime = checkBox(cus_grpTime, "cus_chkTime", QStringLiteral("Enable"));
    // Each offset field is signed on its own: hours run from -23 to 23, minutes and seconds from
    // -59 to 59.
    cus_edtTimeHr = numberEdit(cus_grpTime, "cus_edtTimeHr", "cus_updwTimeHr", -23, 23, 0);
    auto *lblHr = named(new QLabel(QStringLiteral("h"), cus_grpTime), "cus_lblTimeHr");
    cus_edtTimeMn = numberEdit(cus_grpTime, "cus_edtTimeMn", "cus_updwTimeMn", -59, 59, 0);
    auto *lblMn = named(new QLabel(QStringLiteral("m"), cus_grpTime), "cus_lblTimeMn");
    cus_edtTimeSd = numberEdit(cus_grpTime, "cus_edtTimeSd", "cus_updwTimeSd", -59, 59, 0);
    auto *lblSd = named(new QLabel(QStringLiteral("s"), cus_grpTime), "cus_lblTimeSd");
    cus_lblTimeNow = named(new QLabel(cus_grpTime), "cus_lblTimeNow");
    cus_lblTimeRev = named(new QLabel(cus_grpTime), "cus_lblTimeRev");
    auto *grid = new QGridLayout(cus_grpTime);
    int column = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{cus_chkTime, cus_edtTimeHr, lblHr,
                                                       cus_edtTimeMn, lblMn, cus_edtTimeSd, lblSd})
        grid->addWidget(w, 0, column++);
    // Seven widgets fill columns 0 to 6, so column ends at 7 and gets the stretch.
    grid->setColumnStretch(column, 1);
    grid->addWidget(cus_lblTimeNow, 1, 0, 1, 4);
    // The revised line starts at column 4 and spans column - 3 = 4 columns (4 to 7). The
    // current-time line takes columns 0 to 3.
    grid->addWidget(cus_lblTimeRev, 1, 4, 1, column - 3);
}

OtherSettingsPage::LimitRow OtherSettingsPage::makeLimitRow(int n)
{
    // Every control name ends in the row number. For example, n = 2 gives "cus_chkLimit2" and
    // "cus_updwOpenHr2".
    const QByteArray suffix = QByteArray::number(n);
    const auto name = [&](const char *stem) { return QByteArray(stem) + suffix; };
    // cus_grpLimit must already exist, because every control of the row is parented to it.
    QWidget *g = cus_grpLimit;
    LimitRow row{};
    row.box = named(new QCheckBox(QStringLiteral("Timers run only in this period . %1").arg(n), g),
                    name("cus_chkLimit").constData());
    const auto edit = [&](const char *stem, const char *updown, int maximum) {
        // Times of day start at 0 and run to 23 hours or 59 minutes.
        return numberEdit(g, name(stem).constData(), name(updown).constData(), 0, maximum, 0);
    };
    const auto label = [&](const char *stem, const QString &caption) {
        return named(new QLabel(caption, g), name(stem).constData());
    };
    row.openHr = edit("cus_edtOpenHr", "cus_updwOpenHr", 23);
    row.lblOpenHr = label("cus_lblOpenHr", QStringLiteral("h"));
    row.openMn = edit("cus_edtOpenMn", "cus_updwOpenMn", 59);
    row.lblOpenMn = label("cus_lblOpenMn", QStringLiteral("m, from"));
    row.endHr = edit("cus_edtEndHr", "cus_updwEndHr", 23);
    row.lblEndHr = label("cus_lblEndHr", QStringLiteral("h"));
    row.endMn = edit("cus_edtEndMn", "cus_updwEndMn", 59);
    row.lblEndMn = label("cus_lblEndMn", QStringLiteral("m, until"));
    return row;
}

void OtherSettingsPage::buildLimitGroup()
{
    cus_grpLimit = named(new QGroupBox(QStringLiteral("Timer hours"), this), "cus_grpLimit");
    auto *grid = new QGridLayout(cus_grpLimit);
    for (int i = 0; i < 2; ++i) {
        // Rows are numbered from 1 in names and captions but stored from 0 in limit_.
        limit_[i] = makeLimitRow(i + 1);
        const LimitRow &r = limit_[i];
        int column = 0;
        for (QWidget *w :
             std::initializer_list<QWidget *>{r.box, r.openHr, r.lblOpenHr, r.openMn, r.lblOpenMn,
                                              r.endHr, r.lblEndHr, r.endMn, r.lblEndMn})
            grid->addWidget(w, i, column++);
        // Column 9, after the nine widgets, takes the spare width in both rows.
        grid->setColumnStretch(column, 1);
    }
}

OtherSettingsPage::TransparencyRow OtherSettingsPage::makeTransparencyRow(const char *box,
                                                                          const char *slider,
                                                                          const char *value,
                                                                          const QString &caption)
{
    QWidget *g = cus_grpTrans;
    TransparencyRow row{};
    row.box = checkBox(g, box, caption);
    row.slider = named(new QSlider(Qt::Horizontal, g), slider);
    // The lowest opacity is 16 and the highest 255. Sliders start fully opaque, the same value
    // previewTransparency sends when the box is off.
    row.slider->setRange(16, 255);
    row.slider->setPageStep(16);
    row.slider->setValue(255);
    row.slider->setMinimumWidth(120);
    row.value = named(new QLabel(QStringLiteral("255"), g), value);
    // The label is always wide enough for four digits, so the row does not shift as the number
    // changes length.
    row.value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    return row;
}

void OtherSettingsPage::buildTransGroup()
{
    cus_grpTrans =
        named(new QGroupBox(QStringLiteral("Window transparency"), this), "cus_grpTrans");
    transMain_ = makeTransparencyRow("cus_chkTransMain", "cus_scrTransMain", "cus_lblTransMain",
                                     QStringLiteral("Clock"));
    transOpt_ = makeTransparencyRow("cus_chkTransOpt", "cus_scrTransOpt", "cus_lblTransOpt",
                                    QStringLiteral("Options"));
    transOpen_ = makeTransparencyRow("cus_chkTransOpen", "cus_scrTransOpen", "cus_lblTransOpen",
                                     QStringLiteral("File dialog"));
    transMsg_ = makeTransparencyRow("cus_chkTransMsg", "cus_scrTransMsg", "cus_lblTransMsg",
                                    QStringLiteral("Message"));
    auto *grid = new QGridLayout(cus_grpTrans);
    int column = 0;
    // Each window takes two columns. Its box spans both on row 0, with its slider and number on
    // row 1. Columns 0, 2, 4 and 6 stretch, so the sliders share the extra width.
    for (const TransparencyRow *row : {&transMain_, &transOpt_, &transOpen_, &transMsg_}) {
        grid->addWidget(row->box, 0, column, 1, 2);
        grid->addWidget(row->slider, 1, column);
        grid->addWidget(row->value, 1, column + 1);
        grid->setColumnStretch(column, 1);
        column += 2;
    }
}

void OtherSettingsPage::buildOtherGroup()
{
    QWidget *g = cus_grpOther =
        named(new QGroupBox(QStringLiteral("Other settings"), this), "cus_grpOther");
    cus_chkSleep = checkBox(g, "cus_chkSleep", QStringLiteral("Quit Vantoro-Pendl after"));
    cus_edtSleep = numberEdit(g, "cus_edtSleep", "cus_updwSleep", 0, 9999, 60);
    cus_lblSleep = named(new QLabel(QStringLiteral("minutes"), g), "cus_lblSleep");
    cus_chkMove = checkBox(g, "cus_chkMove",
                           QStringLiteral("Move the clock the way the desktop moves windows"));
    cus_chkHalf =
        checkBox(g, "cus_chkHalf", QStringLiteral("Show the digital time in 12-hour form"));
    cus_chkEscape =
        checkBox(g, "cus_chkEscape", QStringLiteral("Let the clock run away from the pointer"));
    cus_chkSave = checkBox(g, "cus_chkSave",
                           QStringLiteral("Save the settings only when Vantoro-Pendl ends"));
    cus_chkColon = checkBox(g, "cus_chkColon", QStringLiteral("Flash the colon of the time"));
    cus_chkTitle =
        checkBox(g, "cus_chkTitle", QStringLiteral("Show the time in the title when minimised"));
    cus_chkTasktray = checkBox(g, "cus_chkTasktray", QStringLiteral("Minimise to the system tray"));
    cus_chkTaskbar = checkBox(g, "cus_chkTaskbar",
                              QStringLiteral("Keep the clock clear of the taskbar and panels"));
    cus_chkColumn = checkBox(g, "cus_chkColumn",
                             QStringLiteral("Remember the column widths of the timer lists"));
    cus_chkMessage =
        checkBox(g, "cus_chkMessage", QStringLiteral("Show messages in front of the clock"));
    cus_chkSmooth = checkBox(g, "cus_chkSmooth", QStringLiteral("Move the analog hands smoothly"));
    cus_chkTop =
        checkBox(g, "cus_chkTop", QStringLiteral("Keep the clock on top of other windows"));
    cus_chkNotify =
        checkBox(g, "cus_chkNotify", QStringLiteral("Also show alarms as desktop notifications"));
    cus_lblNotify = named(new QLabel(QStringLiteral("No desktop notification service answers: "
                                                    "alarms show in the clock's own window only."),
                                     g),
                          "cus_lblNotify");
    cus_lblNotify->setWordWrap(true);
    cus_lblNotify->hide();
    // When the user turns the box on, the host is asked to check for a notification service. While
    // load() runs (filling_ is set), no check is made; load calls showNotificationService itself.
    connect(cus_chkNotify, &QCheckBox::toggled, this, [this](bool on) {
        // Asked at once, so the answer is here while the dialog is open.
        if (on && !filling_)
            host_.checkDesktopNotifications();
        showNotificationService();
    });

    auto *grid = new QGridLayout(g);
    auto *sleep = new QHBoxLayout;
    sleep->addWidget(cus_chkSleep);
    sleep->addWidget(cus_edtSleep);
    sleep->addSpacing(4); // the edit's arrows end flush with its right edge
    sleep->addWidget(cus_lblSleep);
    sleep->addStretch(1);
    grid->addLayout(sleep, 0, 0);
    // The thirteen option boxes, in their order in the two columns.
    QCheckBox *const boxes[] = {cus_chkMove,   cus_chkHalf,    cus_chkEscape,   cus_chkSave,
                                cus_chkColon,  cus_chkTitle,   cus_chkTasktray, cus_chkTaskbar,
                                cus_chkColumn, cus_chkMessage, cus_chkSmooth,   cus_chkTop,
                                cus_chkNotify};
    // Two columns, filled down the first, then the second.
    const int perColumn = 7;
    for (int i = 0; i < int(std::size(boxes)); ++i) {
        // Slot 0 of the first column is taken by the sleep row, so the boxes start at slot 1.
        // Slots 1 to 6 go down column 0 (rows 1 to 6). Slot 7 wraps to row 0 of column 1, and slot
        // 13, the last box, lands in row 6 of column 1.
        const int slot = i + 1;
        grid->addWidget(boxes[i], slot % perColumn, slot / perColumn);
    }
    // The notice sits in row 7, below both columns.
    grid->addWidget(cus_lblNotify, perColumn, 0, 1, 2);
}

} // namespace vp
