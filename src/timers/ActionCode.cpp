// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/ActionCode.h"

#include "timers/MessageTexts.h"
#include "timers/TimerEntry.h"

namespace vp {

// The table is a function-local static, built on the first call and kept for the rest of the
// program, so the pointers that actionCodeInfo returns into it stay valid.
const std::vector<ActionCodeInfo> &actionCodeTable()
{
    // Entries are in menu order, and the codes have gaps (04 then 11, 14 then 21), so lookups
    // search by value and never index by position.
    static const std::vector<ActionCodeInfo> table = {
        {ActionCode::Nothing, IconNothing, "opt_popFor00", u"なし(&n)", "langOptAllTimerFormat00"},
        {ActionCode::PlayAudio, IconMedia, "opt_popFor01", u"音楽ファイル(&a)",
         "langOptAllTimerFormat01"},
        {ActionCode::PlayVideo, IconMedia, "opt_popFor02", u"動画ファイル(&m)",
         "langOptAllTimerFormat02"},
        {ActionCode::RunProgram, IconProgram, "opt_popFor03", u"実行ファイル(&e)",
         "langOptAllTimerFormat03"},
        {ActionCode::OpenFile, IconProgram, "opt_popFor04", u"関連付けされたファイル(&s)",
         "langOptAllTimerFormat04"},
        {ActionCode::SetWallpaper, IconWallpaperLogOff, "opt_popFor11", u"Windowsの壁紙の変更(&w)",
         "langOptAllTimerFormat11"},
        {ActionCode::LogOff, IconWallpaperLogOff, "opt_popFor12", u"Windowsのログオフ(&l)",
         "langOptAllTimerFormat12"},
        {ActionCode::Restart, IconRestartPowerOff, "opt_popFor13", u"パソコンの再起動(&r)",
         "langOptAllTimerFormat13"},
        {ActionCode::PowerOff, IconRestartPowerOff, "opt_popFor14", u"パソコンの電源停止(&u)",
         "langOptAllTimerFormat14"},
        {ActionCode::MinimiseClock, IconMinimise, "opt_popFor21", u"Vantoro-Pendlの最小化(&i)",
         "langOptAllTimerFormat21"},
        {ActionCode::ApplySkin, IconSkin, "opt_popFor22", u"スキンファイルの適用(&k)",
         "langOptAllTimerFormat22"},
        {ActionCode::OpenWebPage, IconWebPage, "opt_popFor31", u"ホームページの表示(&h)",
         "langOptAllTimerFormat31"},
        {ActionCode::ComposeMail, IconMail, "opt_popFor32", u"e-mailのメッセージ作成(&c)",
         "langOptAllTimerFormat32"},
        {ActionCode::RunCommand, IconCommand, "opt_popFor41", u"コマンドの実行(&o)",
         "langOptAllTimerFormat41"},
        {ActionCode::ForceMessage, IconForcedMessage, "opt_popFor42", u"メッセージの強制表示(&g)",
         "langOptAllTimerFormat42"},
    };
    return table;
}

const ActionCodeInfo *actionCodeInfo(int code)
{
    // A linear search over the fifteen entries; any integer that matches none, negative or large,
    // falls through to nullptr.
    for (const ActionCodeInfo &info : actionCodeTable()) {
        if (int(info.code) == code)
            return &info;
    }
    return nullptr;
}

QString actionCodeText(ActionCode code)
{
    return fixedNumber(int(code), 2);
}

int actionCodeFromListText(QStringView text)
{
    // A text shorter than three characters, or whose third character is not '-', gives -1 before
    // anything is parsed; "1-abc" fails this way because its third character is 'a'.
    if (text.size() < 3 || text[2] != u'-')
        return -1;
    const int code = decimalValue(text.left(2));
    // Two digits that name no table entry, such as "05-...", also give -1, so only listed codes
    // come back.
    return actionCodeInfo(code) ? code : -1;
}

} // namespace vp
