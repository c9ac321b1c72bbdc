// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language page: the path of the language file, with buttons to choose
// one in the file chooser and to empty the path (which means the shipped
// English file).
#include "options/OptionsPage.h"

#include <functional>

class QLineEdit;
class QToolButton;

namespace vp {

class LanguagePage : public OptionsPage {
    Q_OBJECT
public:
    LanguagePage(double scale, std::function<void(const ChooserRequest &, const QString &)> chooser,
                 QWidget *parent = nullptr);

    // The path as stored, also when its file is missing now; OK decides.
    void fill(OptionsHost &host) override;
    QString path() const;

public slots:
    void lang_inputFile_Click();
    void lang_clearFile_Click();

private:
    std::function<void(const ChooserRequest &, const QString &)> chooser_;
    QLineEdit *lang_edtFile;
    QToolButton *lang_inputFile;
    QToolButton *lang_clearFile;
};

inline const QString kLanguageFileFilter = QStringLiteral("Str file (*.str)|*.str");

} // namespace vp
