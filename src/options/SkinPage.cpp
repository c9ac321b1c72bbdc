// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/SkinPage.h"

#include "lang/LanguageTexts.h"
#include "options/OptionTexts.h"
#include "options/OptionsHost.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>

namespace vp {

namespace {

template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

SkinPage::SkinPage(double scale,
                   std::function<void(const ChooserRequest &, const QString &)> chooser,
                   QWidget *parent)
    : OptionsPage(QStringLiteral("tab_skin"), QStringLiteral("skin"), false, parent),
      chooser_(std::move(chooser))
{
    auto *layout = new QVBoxLayout(this);
    addTitleBand(layout);

    auto *pathRow = new EtchedPathRow(QStringLiteral("skin_shpMain1"),
                                      QStringLiteral("skin_shpMain2"), scale, this);
    skin_edtMain = named(new QLineEdit(pathRow), "skin_edtMain");
    skin_inputMain = named(new QToolButton(pathRow), "skin_inputMain");
    skin_inputMain->setText(QStringLiteral("…"));
    skin_clearMain = named(new QToolButton(pathRow), "skin_clearMain");
    skin_clearMain->setText(QStringLiteral("×"));
    pathRow->row()->addWidget(skin_edtMain, 1);
    pathRow->row()->addWidget(skin_inputMain);
    pathRow->row()->addWidget(skin_clearMain);
    layout->addWidget(pathRow);

    skin_lblMain1 = named(new QLabel(QStringLiteral("1."), this), "skin_lblMain1");
    skin_lblMain2 = named(new QLabel(QStringLiteral("2."), this), "skin_lblMain2");
    skin_lblMain3 = named(new QLabel(QStringLiteral("3."), this), "skin_lblMain3");
    for (QLabel *l : {skin_lblMain1, skin_lblMain2, skin_lblMain3}) {
        l->setTextFormat(Qt::PlainText);
        layout->addWidget(l);
    }
    skin_lblMsg = named(new QLabel(this), "skin_lblMsg");
    skin_lblMsg->setWordWrap(true);
    layout->addWidget(skin_lblMsg);

    skin_grpMain = named(new QGroupBox(this), "skin_grpMain");
    auto *grid = new QGridLayout(skin_grpMain);
    // row is captured by reference, so each addSlider call puts its title, bar and value label on
    // the next grid line, after any checkbox rows added between calls.
    int row = 0;
    auto addSlider = [&](QLabel *&title, const char *titleName, QScrollBar *&bar,
                         const char *barName, QLabel *&value, const char *valueName, int minimum,
                         int maximum) {
        title = named(new QLabel(skin_grpMain), titleName);
        value = named(new QLabel(QStringLiteral("0"), skin_grpMain), valueName);
        // The scaled minimum width keeps the bars from shifting when the shown number changes
        // length, e.g. from "0" to "-100".
        value->setMinimumWidth(int(40 * scale));
        bar = slider(barName, minimum, maximum, value);
        grid->addWidget(title, row, 1);
        grid->addWidget(bar, row, 2);
        grid->addWidget(value, row, 3);
        ++row;
    };
    skin_chkMain = named(new QCheckBox(skin_grpMain), "skin_chkMain");
    grid->addWidget(skin_chkMain, row++, 0, 1, 4);
    addSlider(skin_lblMainH1, "skin_lblMainH1", skin_scrMainH, "skin_scrMainH", skin_lblMainH2,
              "skin_lblMainH2", 0, 320);
    addSlider(skin_lblMainS1, "skin_lblMainS1", skin_scrMainS, "skin_scrMainS", skin_lblMainS2,
              "skin_lblMainS2", -100, 100);
    skin_chkGray = named(new QCheckBox(skin_grpMain), "skin_chkGray");
    grid->addWidget(skin_chkGray, row++, 1, 1, 3);
    skin_chkCstr = named(new QCheckBox(skin_grpMain), "skin_chkCstr");
    grid->addWidget(skin_chkCstr, row++, 0, 1, 4);
    addSlider(skin_lblCstrH1, "skin_lblCstrH1", skin_scrCstrH, "skin_scrCstrH", skin_lblCstrH2,
              "skin_lblCstrH2", 0, 320);
    addSlider(skin_lblCstrS1, "skin_lblCstrS1", skin_scrCstrS, "skin_scrCstrS", skin_lblCstrS2,
              "skin_lblCstrS2", -100, 100);
    // Column 0 holds only the checkboxes that span the grid, so its minimum width indents the
    // sliders and the gray checkbox beneath them; column 2 takes the spare width for the bars.
    grid->setColumnMinimumWidth(0, int(16 * scale));
    grid->setColumnStretch(2, 1);
    layout->addWidget(skin_grpMain);
    layout->addStretch(1);

    connect(skin_inputMain, &QToolButton::clicked, this, &SkinPage::skin_inputMain_Click);
    connect(skin_clearMain, &QToolButton::clicked, this, &SkinPage::skin_clearMain_Click);
    connect(skin_edtMain, &QLineEdit::textChanged, this, &SkinPage::skin_edtMain_Change);
    connect(skin_chkMain, &QCheckBox::toggled, this, &SkinPage::skin_chkMain_Click);
    connect(skin_chkCstr, &QCheckBox::toggled, this, &SkinPage::skin_chkCstr_Click);
    // Brings the enabled state in line with the still unchecked boxes, since toggled is emitted
    // only on a change and none has happened yet.
    skin_chkMain_Click();
    skin_chkCstr_Click();
}

QScrollBar *SkinPage::slider(const char *name, int minimum, int maximum, QLabel *value)
{
    auto *bar = named(new QScrollBar(Qt::Horizontal, skin_grpMain), name);
    bar->setRange(minimum, maximum);
    bar->setPageStep(10);
    bar->setSingleStep(1);
    // Keeps the number label in step with the bar; the label starts as "0", which matches the
    // bar's initial value for both ranges used here (0..320 and -100..100).
    connect(bar, &QScrollBar::valueChanged, value,
            [value](int v) { value->setText(QString::number(v)); });
    return bar;
}

void SkinPage::fill(OptionsHost &host)
{
    const ClockSettings &s = host.settings();
    // The language is taken first so the description lines below use it; when the box already
    // holds the stored path, setText would emit no textChanged, so the handler is called directly
    // to rebuild the lines.
    language_ = &host.language();
    // The path is shown as it is stored, even when its file is missing now
    // (a drive not mounted): the lines say so, and only OK decides.
    if (skin_edtMain->text() == s.skinFileMain)
        skin_edtMain_Change();
    else
        skin_edtMain->setText(s.skinFileMain);
    // Stored values go into the sliders even while they are disabled, so OK
    // writes back what the user did not touch.
    skin_chkMain->setChecked(s.baseColorCheck == 1);
    // The scroll bar bounds the value to its range, so a stored hue of 400 shows as 320, and OK
    // writes 320 back.
    skin_scrMainH->setValue(s.baseColorHLS_H);
    skin_scrMainS->setValue(s.baseColorHLS_S);
    skin_chkGray->setChecked(s.baseColorGray == 1);
    skin_chkCstr->setChecked(s.cstrColorCheck == 1);
    skin_scrCstrH->setValue(s.cstrColorHLS_H);
    skin_scrCstrS->setValue(s.cstrColorHLS_S);
    // Called directly so the enabled state follows the boxes even when setChecked changed nothing
    // and emitted no toggled.
    skin_chkMain_Click();
    skin_chkCstr_Click();
}

namespace {

// Separates a file that exists but cannot be opened now from the other cases: false when it is
// missing, a directory or opens fine; true when the permission check or a real open fails.
bool existsButUnreadable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    if (!info.isReadable())
        return true;
    // Not blocking: a named pipe without a writer would hold the dialog.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Any open failure counts, whatever errno says; the descriptor is closed at once, since only
    // the attempt matters.
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

} // namespace

void SkinPage::apply(OptionsHost &host)
{
    ClockSettings &s = host.settings();
    // The path is stored before loading, so the branches below only decide whether it stays.
    s.skinFileMain = skin_edtMain->text();
    // An empty path means the built-in skin.
    if (s.skinFileMain.isEmpty()) {
        host.buildDefaultSkin();
    } else if (const SkinFileLoad load = host.loadSkinFile(s.skinFileMain);
               load != SkinFileLoad::Loaded) {
        // Any result other than Loaded falls back to the built-in skin; the path is cleared only
        // for Refused when the file is not one that exists yet cannot be opened, and every other
        // failed result keeps it.
        host.buildDefaultSkin();
        // A file that is there but cannot be read now (its permissions, a
        // mount that does not answer) stays the user's choice, as does one
        // set aside until it changes; the built-in skin stands in meanwhile.
        if (load == SkinFileLoad::Refused && !existsButUnreadable(s.skinFileMain))
            s.skinFileMain.clear();
    }
    // Checkboxes are stored as 1 or 0, matching fill, which treats only 1 as checked.
    s.baseColorCheck = skin_chkMain->isChecked() ? 1 : 0;
    s.baseColorHLS_H = skin_scrMainH->value();
    s.baseColorHLS_S = skin_scrMainS->value();
    s.baseColorGray = skin_chkGray->isChecked() ? 1 : 0;
    s.cstrColorCheck = skin_chkCstr->isChecked() ? 1 : 0;
    s.cstrColorHLS_H = skin_scrCstrH->value();
    s.cstrColorHLS_S = skin_scrCstrS->value();
}

void SkinPage::skin_inputMain_Click()
{
    // With no chooser given the button does nothing; otherwise it asks for a skin file with
    // kSkinFileFilter and passes the box's current text along.
    if (chooser_)
        chooser_(ChooserRequest{ChooserTarget::Skin, 0, kSkinFileFilter}, skin_edtMain->text());
}

void SkinPage::skin_clearMain_Click()
{
    // When the box held text, clearing emits textChanged, which refreshes the three lines; OK then
    // stores an empty path and builds the built-in skin.
    skin_edtMain->clear();
}

void SkinPage::skin_edtMain_Change()
{
    // Read quietly at every keystroke: a half-typed path is no error.
    static const LanguageTexts none;
    // Before fill or setLanguage there is no language, so one empty LanguageTexts shared by every
    // SkinPage stands in.
    const auto lines = skinDescriptionLines(skin_edtMain->text(), language_ ? *language_ : none);
    skin_lblMain1->setText(lines[0]);
    skin_lblMain2->setText(lines[1]);
    skin_lblMain3->setText(lines[2]);
}

void SkinPage::skin_chkMain_Click()
{
    // The gray checkbox and both main sliders with their labels follow the main checkbox; disabled
    // sliders keep their values, and apply still writes them.
    const bool on = skin_chkMain->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{skin_chkGray, skin_scrMainH, skin_lblMainH1,
                                                       skin_lblMainH2, skin_scrMainS,
                                                       skin_lblMainS1, skin_lblMainS2})
        w->setEnabled(on);
}

void SkinPage::skin_chkCstr_Click()
{
    // Only the Cstr sliders and their labels follow this box; skin_chkGray belongs to the main
    // group.
    const bool on = skin_chkCstr->isChecked();
    for (QWidget *w :
         std::initializer_list<QWidget *>{skin_scrCstrH, skin_lblCstrH1, skin_lblCstrH2,
                                          skin_scrCstrS, skin_lblCstrS1, skin_lblCstrS2})
        w->setEnabled(on);
}

} // namespace vp
