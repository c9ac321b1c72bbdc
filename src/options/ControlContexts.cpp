// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/ControlContexts.h"

namespace vp {

namespace {

// Builds the map once: each key is a control's object name and its value lists the names whose
// captions complete it, in the order they are read.
NameContexts build()
{
    NameContexts c;
    // Converts the Latin-1 literals to QStrings and inserts the control with its list of context
    // names.
    const auto add = [&c](const char *control, std::initializer_list<const char *> sources) {
        QStringList list;
        for (const char *s : sources)
            list << QString::fromLatin1(s);
        c.insert(QString::fromLatin1(control), list);
    };
    // Each timer list maps to its page tab, built from its first three letters: "tmr_list" gives
    // "tmr", so its context is "tab_tmr".
    for (const char *list : {"tmr_list", "tmp_list", "tms_list", "tmc_list"}) {
        const QByteArray prefix = QByteArray(list).left(3);
        add(list, {QByteArray("tab_" + prefix).constData()});
    }
    add("laun_list", {"tab_launcher"});
    add("laun_btnUp", {"tab_launcher"});
    add("laun_btnDown", {"tab_launcher"});
    add("skin_inputMain", {"skin_lblTitle"});
    add("skin_clearMain", {"skin_lblTitle"});
    add("lang_inputFile", {"lang_lblTitle"});
    add("lang_clearFile", {"lang_lblTitle"});
    add("clip_list", {"tab_clip"});

    // Edits inside a list's editor map to the list column whose header names them; for example,
    // the hour, minute and second edits of tmr all map to tmr_listC2.
    add("tmr_select", {"tmr_listC1"});
    add("tmr_edtHour", {"tmr_listC2"});
    add("tmr_edtMinute", {"tmr_listC2"});
    add("tmr_edtSecond", {"tmr_listC2"});
    add("tmp_edtHour1", {"tmp_listC1"});
    add("tmp_edtMinute1", {"tmp_listC1"});
    add("tmp_edtHour2", {"tmp_listC2"});
    add("tmp_edtMinute2", {"tmp_listC2"});
    add("tmp_edtMinPer", {"tmp_listC3"});
    add("tmc_edtMinute", {"tmc_listC1"});
    add("tmc_edtSecond", {"tmc_listC1"});
    add("tmr_input", {"tmr_listC6"});
    add("tmr_clear", {"tmr_listC6"});
    add("tmp_input", {"tmp_listC7"});
    add("tmp_clear", {"tmp_listC7"});
    add("tms_input", {"tms_listC7"});
    add("tms_clear", {"tms_listC7"});
    add("tmc_input", {"tmc_listC4"});
    add("tmc_clear", {"tmc_listC4"});

    // For n "1" and "2", each cus time edit gets two contexts: the limit check box with the same
    // number, then a tmp column. The open edits take tmp_listC1 and the end edits take tmp_listC2,
    // so "cus_edtEndMn2" maps to {"cus_chkLimit2", "tmp_listC2"}.
    for (const char *n : {"1", "2"}) {
        const QByteArray box = QByteArray("cus_chkLimit") + n;
        c.insert(QStringLiteral("cus_edtOpenHr") + QLatin1String(n),
                 {QString::fromLatin1(box), QStringLiteral("tmp_listC1")});
        c.insert(QStringLiteral("cus_edtOpenMn") + QLatin1String(n),
                 {QString::fromLatin1(box), QStringLiteral("tmp_listC1")});
        c.insert(QStringLiteral("cus_edtEndHr") + QLatin1String(n),
                 {QString::fromLatin1(box), QStringLiteral("tmp_listC2")});
        c.insert(QStringLiteral("cus_edtEndMn") + QLatin1String(n),
                 {QString::fromLatin1(box), QStringLiteral("tmp_listC2")});
    }
    // The transparency scroll bars list the group first and their own check box second.
    add("cus_scrTransMain", {"cus_grpTrans", "cus_chkTransMain"});
    add("cus_scrTransOpt", {"cus_grpTrans", "cus_chkTransOpt"});
    add("cus_scrTransOpen", {"cus_grpTrans", "cus_chkTransOpen"});
    add("cus_scrTransMsg", {"cus_grpTrans", "cus_chkTransMsg"});
    return c;
}

} // namespace

const NameContexts &optionsNameContexts()
{
    // A function-local static is built on the first call only, and C++ makes that initialisation
    // run once. Every caller then gets a reference to the same map.
    static const NameContexts contexts = build();
    return contexts;
}

} // namespace vp
