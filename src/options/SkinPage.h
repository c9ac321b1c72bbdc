// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skin page: which skin file the clock shows, three lines about that
// file, and the hue and saturation shifts of the background and of the
// digits and letters.
#include "options/OptionsPage.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace vp {

struct LanguageTexts;

class SkinPage : public OptionsPage {
    Q_OBJECT
public:
    // `chooser` opens the file chooser for a request (the dialog's own).
    SkinPage(double scale, std::function<void(const ChooserRequest &, const QString &)> chooser,
             QWidget *parent = nullptr);

    void fill(OptionsHost &host) override;
    void apply(OptionsHost &host) override;

    // The language texts the description lines are made from.
    void setLanguage(const LanguageTexts *texts) { language_ = texts; }

public slots:
    void skin_inputMain_Click();
    void skin_clearMain_Click();
    void skin_edtMain_Change();
    void skin_chkMain_Click();
    void skin_chkCstr_Click();

private:
    QScrollBar *slider(const char *name, int minimum, int maximum, QLabel *value);

    const LanguageTexts *language_ = nullptr;
    std::function<void(const ChooserRequest &, const QString &)> chooser_;

    QLineEdit *skin_edtMain;
    QToolButton *skin_inputMain;
    QToolButton *skin_clearMain;
    QLabel *skin_lblMain1;
    QLabel *skin_lblMain2;
    QLabel *skin_lblMain3;
    QLabel *skin_lblMsg;
    QGroupBox *skin_grpMain;
    QCheckBox *skin_chkMain;
    QLabel *skin_lblMainH1;
    QScrollBar *skin_scrMainH;
    QLabel *skin_lblMainH2;
    QLabel *skin_lblMainS1;
    QScrollBar *skin_scrMainS;
    QLabel *skin_lblMainS2;
    QCheckBox *skin_chkGray;
    QCheckBox *skin_chkCstr;
    QLabel *skin_lblCstrH1;
    QScrollBar *skin_scrCstrH;
    QLabel *skin_lblCstrH2;
    QLabel *skin_lblCstrS1;
    QScrollBar *skin_scrCstrS;
    QLabel *skin_lblCstrS2;
};

// The skin files' filter of the file chooser.
inline const QString kSkinFileFilter = QStringLiteral("Vantoro-Pendl skin file (*.gm1)|*.gm1");

} // namespace vp
