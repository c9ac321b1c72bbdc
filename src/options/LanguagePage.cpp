// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/LanguagePage.h"

#include "options/OptionsHost.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vp {

// The base gets the tab name "tab_lang", the prefix "lang" and false. The chooser is stored as
// given and may be empty.
LanguagePage::LanguagePage(double scale,
                           std::function<void(const ChooserRequest &, const QString &)> chooser,
                           QWidget *parent)
    : OptionsPage(QStringLiteral("tab_lang"), QStringLiteral("lang"), false, parent),
      chooser_(std::move(chooser))
{
    auto *layout = new QVBoxLayout(this);
    addTitleBand(layout);
    // The path row holds the edit and the two buttons; the edit gets stretch 1, so the buttons
    // keep their natural width.
    auto *pathRow = new EtchedPathRow(QStringLiteral("lang_shpFrame1"),
                                      QStringLiteral("lang_shpFrame2"), scale, this);
    lang_edtFile = new QLineEdit(pathRow);
    lang_edtFile->setObjectName(QStringLiteral("lang_edtFile"));
    lang_inputFile = new QToolButton(pathRow);
    lang_inputFile->setObjectName(QStringLiteral("lang_inputFile"));
    lang_inputFile->setText(QStringLiteral("…"));
    lang_clearFile = new QToolButton(pathRow);
    lang_clearFile->setObjectName(QStringLiteral("lang_clearFile"));
    lang_clearFile->setText(QStringLiteral("×"));
    pathRow->row()->addWidget(lang_edtFile, 1);
    pathRow->row()->addWidget(lang_inputFile);
    pathRow->row()->addWidget(lang_clearFile);
    layout->addWidget(pathRow);
    layout->addStretch(1);

    connect(lang_inputFile, &QToolButton::clicked, this, &LanguagePage::lang_inputFile_Click);
    connect(lang_clearFile, &QToolButton::clicked, this, &LanguagePage::lang_clearFile_Click);
}

void LanguagePage::fill(OptionsHost &host)
{
    // The stored file name is copied verbatim; nothing here checks that the file exists.
    lang_edtFile->setText(host.settings().langFileName);
}

QString LanguagePage::path() const
{
    return lang_edtFile->text();
}

void LanguagePage::lang_inputFile_Click()
{
    // With no chooser the button does nothing. Otherwise the request names the language target
    // with 0 and the .str filter, and the current text is passed as the starting path.
    if (chooser_)
        chooser_(ChooserRequest{ChooserTarget::Language, 0, kLanguageFileFilter},
                 lang_edtFile->text());
}

void LanguagePage::lang_clearFile_Click()
{
    // Only the edit is emptied; the setting changes when the dialog reads path().
    lang_edtFile->clear();
}

} // namespace vp
