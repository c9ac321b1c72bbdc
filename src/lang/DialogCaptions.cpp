// SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/DialogCaptions.h"

#include "lang/LanguageFile.h"
#include "settings/IniFile.h"

namespace vp {

namespace {

// The options dialog's caption keys in the order they are applied.
const char *const kOptionsCaptionKeys[] = {
    "opt_caption",       "tab_tmr",          "tab_tmp",           "tab_tms",
    "tab_tmc",           "tab_launcher",     "tab_clip",          "tab_skin",
    "tab_lang",          "tab_custom",       "opt_btnOk",         "opt_btnCancel",
    "opt_btnHelp",       "opt_btnVersion",   "opt_popSort1",      "opt_popSort2",
    "opt_popSort3",      "opt_popSort4",     "opt_popFor00",      "opt_popFor01",
    "opt_popFor02",      "opt_popFor03",     "opt_popFor04",      "opt_popFor11",
    "opt_popFor12",      "opt_popFor13",     "opt_popFor14",      "opt_popFor21",
    "opt_popFor22",      "opt_popFor31",     "opt_popFor32",      "opt_popFor41",
    "opt_popFor42",      "tmr_lblTitle",     "tmr_listC0",        "tmr_listC1",
    "tmr_listC2",        "tmr_listC3",       "tmr_listC4",        "tmr_listC5",
    "tmr_listC6",        "tmr_listC7",       "tmr_btnAll",        "tmr_btnDel",
    "tmr_btnAdd",        "tmr_lblWeek",      "tmr_chkWeek1",      "tmr_chkWeek2",
    "tmr_chkWeek3",      "tmr_chkWeek4",     "tmr_chkWeek5",      "tmr_chkWeek6",
    "tmr_chkWeek7",      "tmr_lblHour",      "tmr_lblMinute",     "tmr_lblSecond",
    "tmr_lblRepeat",     "tmr_btnFor",       "tmr_chkMsg",        "tmr_lblMsg",
    "tmp_lblTitle",      "tmp_listC0",       "tmp_listC1",        "tmp_listC2",
    "tmp_listC3",        "tmp_listC4",       "tmp_listC5",        "tmp_listC6",
    "tmp_listC7",        "tmp_listC8",       "tmp_btnAll",        "tmp_btnDel",
    "tmp_btnAdd",        "tmp_lblWeek",      "tmp_chkWeek1",      "tmp_chkWeek2",
    "tmp_chkWeek3",      "tmp_chkWeek4",     "tmp_chkWeek5",      "tmp_chkWeek6",
    "tmp_chkWeek7",      "tmp_lblHour1",     "tmp_lblMinute1",    "tmp_lblHour2",
    "tmp_lblMinute2",    "tmp_lblMinPer1",   "tmp_lblMinPer2",    "tmp_lblRepeat",
    "tmp_btnFor",        "tmp_chkMsg",       "tmp_lblMsg",        "tms_lblTitle",
    "tms_listC0",        "tms_listC1",       "tms_listC2",        "tms_listC3",
    "tms_listC4",        "tms_listC5",       "tms_listC6",        "tms_listC7",
    "tms_listC8",        "tms_btnAll",       "tms_btnDel",        "tms_btnAdd",
    "tms_chkUse",        "tms_lblYear",      "tms_lblMonth",      "tms_lblDay",
    "tms_lblHour",       "tms_lblMinute",    "tms_lblSecond",     "tms_lblRepeat",
    "tms_btnFor",        "tms_chkMsg",       "tms_lblMsg",        "tmc_lblTitle",
    "tmc_listC0",        "tmc_listC1",       "tmc_listC2",        "tmc_listC3",
    "tmc_listC4",        "tmc_listC5",       "tmc_btnAll",        "tmc_btnDel",
    "tmc_btnAdd",        "tmc_chkUse",       "tmc_lblMinute",     "tmc_lblSecond1",
    "tmc_lblSecond2",    "tmc_btnFor",       "tmc_chkMsg",        "tmc_lblMsg",
    "laun_lblTitle",     "laun_btnAll",      "laun_btnDel",       "laun_btnAdd",
    "laun_lblIcon",      "clip_lblTitle",    "clip_btnFor",       "clip_btnDel",
    "clip_chkUse",       "clip_grpRec",      "clip_lblRecCount1", "clip_lblRecCount2",
    "clip_lblRecSize1",  "clip_lblRecSize2", "clip_chkRecText",   "clip_chkRecBitmap",
    "clip_chkRecLength", "skin_lblTitle",    "skin_grpMain",      "skin_chkMain",
    "skin_lblMainH1",    "skin_lblMainS1",   "skin_chkGray",      "skin_chkCstr",
    "skin_lblCstrH1",    "skin_lblCstrS1",   "skin_lblMsg",       "lang_lblTitle",
    "cus_grpMove",       "cus_rdoMove1",     "cus_rdoMove2",      "cus_rdoMove3",
    "cus_rdoMove4",      "cus_rdoMove5",     "cus_lblLeft",       "cus_lblTop",
    "cus_grpTimer",      "cus_chkSound",     "cus_chkOther",      "cus_lblSound",
    "cus_lblOther",      "cus_grpDraw",      "cus_rdoDrawL",      "cus_rdoDrawC",
    "cus_rdoDrawR",      "cus_rdoDraw0",     "cus_grpTime",       "cus_chkTime",
    "cus_lblTimeHr",     "cus_lblTimeMn",    "cus_lblTimeSd",     "cus_grpLimit",
    "cus_chkLimit1",     "cus_chkLimit2",    "cus_lblOpenHr",     "cus_lblOpenMn",
    "cus_lblEndHr",      "cus_lblEndMn",     "cus_grpTrans",      "cus_chkTransMain",
    "cus_chkTransOpt",   "cus_chkTransOpen", "cus_chkTransMsg",   "cus_grpOther",
    "cus_lblSleep",      "cus_chkSleep",     "cus_chkMove",       "cus_chkHalf",
    "cus_chkEscape",     "cus_chkSave",      "cus_chkColon",      "cus_chkTitle",
    "cus_chkTasktray",   "cus_chkTaskbar",   "cus_chkColumn",     "cus_chkMessage",
    "cus_chkSmooth",     "cus_chkTop",       "cus_chkNotify",     "cus_lblNotify",
};

// The section read for every caption.
const QString kCtrls = QStringLiteral("ctrls");

} // namespace

// Returns a reference to a static list, so it stays valid for the rest of the program.
const QList<CaptionKey> &captionKeys(CaptionDialog dialog)
{
    // Built once from the key table. opt_caption defaults to "option" and every other options key
    // to a single space.
    static const QList<CaptionKey> options = [] {
        QList<CaptionKey> k;
        for (const char *key : kOptionsCaptionKeys)
            k.append(CaptionKey{key, qstrcmp(key, "opt_caption") == 0 ? "option" : " "});
        return k;
    }();
    // The move dialog has only its caption.
    static const QList<CaptionKey> move{{"move_caption", "Move"}};
    // The open dialog's keys: the title, both buttons and the two preview boxes, whose defaults
    // are empty.
    static const QList<CaptionKey> open{{"open_caption", "Open"},
                                        {"open_btnOk", "OK"},
                                        {"open_btnCan", "Cancel"},
                                        {"open_mci", ""},
                                        {"open_skin", ""}};
    // Options and Move return their own lists. Open, and any value outside the three enumerators,
    // falls through to the open list below.
    switch (dialog) {
    case CaptionDialog::Options:
        return options;
    case CaptionDialog::Move:
        return move;
    case CaptionDialog::Open:
        break;
    }
    return open;
}

// Does no loading itself; it reads from a file the caller has already loaded.
QList<Caption> readCaptions(const IniFile &languageFile, CaptionDialog dialog)
{
    QList<Caption> captions;
    // One Caption per key, in captionKeys order, so the result lines up with that list.
    for (const CaptionKey &k : captionKeys(dialog)) {
        const QString key = QString::fromLatin1(k.key);
        // A key the language file lacks gets its default text.
        captions.append(
            Caption{key, languageFile.readString(kCtrls, key, QString::fromLatin1(k.defaultText))});
    }
    return captions;
}

// The name is taken through a non-const pointer, so it can be changed; frm_Show in the open dialog
// passes a copy.
QList<Caption> loadCaptions(QString *langFileName, const DataPaths &paths, CaptionDialog dialog)
{
    IniFile file;
    // languageFileToRead decides which path is loaded. The load gets no error output and the
    // kMaxLanguageFileBytes size limit.
    file.load(languageFileToRead(langFileName, paths), nullptr, kMaxLanguageFileBytes);
    return readCaptions(file, dialog);
}

} // namespace vp
