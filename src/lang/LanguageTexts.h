// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words the clock shows outside its face: menu texts, message lines,
// unit words and the dialogs' fonts, read from a language file. Members are
// named by their keys in the file; each starts at the value a file without
// that key gives.
#include <QList>
#include <QString>

namespace vp {

// Section "all": font faces, then font heights (integers), then texts (the
// menus' and the snooze and next-alarm captions, which have English defaults).
#define VP_LANG_FONT_NAME_KEYS(X)                                                                  \
    X(langFontName1, "")                                                                           \
    X(langFontName2, "")

// Each X(name, default) here feeds three expansions: an int member of LanguageTexts, an "all"
// entry with isInteger set in languageTextKeys, and a case in intByKey. Adding a name here
// therefore adds the member, its read from the file and its lookup at once, with nothing else to
// keep in step. The default -11 is what a file without the key leaves. A negative height stays
// negative through scaleToDisplay, which truncates toward zero rather than rounding down.
#define VP_LANG_FONT_HEIGHT_KEYS(X)                                                                \
    X(langFontHeight1, -11)                                                                        \
    X(langFontHeight2, -11)

// The section a key is read from follows from the list it sits in, not from its name:
// langMainSnooze and the other langMain entries here are read from "all", while those in
// VP_LANG_MAIN_KEYS are read from "main". Moving an entry to another list moves its key to another
// section of the file. Placeholders such as %1 and %2 are kept in the text exactly as read, since
// the loader does not fill them. These are the entries with English defaults, so a file that lacks
// them still shows usable menu words.
#define VP_LANG_ALL_TEXT_KEYS(X)                                                                   \
    X(langTimerCountdownMinute, "")                                                                \
    X(langTimerCountdownSecond, "")                                                                \
    X(langTimerSetYear, "")                                                                        \
    X(langTimerSetMonth, "")                                                                       \
    X(langTimerSetDay, "")                                                                         \
    X(langTimerSetHour, "")                                                                        \
    X(langTimerSetMinute, "")                                                                      \
    X(langTimerSetSecond, "")                                                                      \
    X(langPopupLauncher, "Launcher")                                                               \
    X(langPopupClip, "Clipboard")                                                                  \
    X(langPopupClipText, "Text")                                                                   \
    X(langPopupClipBitmap, "Bitmap")                                                               \
    X(langPopupClipClear, "Clear")                                                                 \
    X(langPopupClipNone, "[none]")                                                                 \
    X(langPopupMove, "Move")                                                                       \
    X(langPopupMinimum, "Minimum")                                                                 \
    X(langPopupStart, "Start")                                                                     \
    X(langPopupRestart, "Restart")                                                                 \
    X(langPopupPause, "Pause")                                                                     \
    X(langPopupStop, "Stop")                                                                       \
    X(langPopupTop1, "Top")                                                                        \
    X(langPopupTop2, "* Top")                                                                      \
    X(langPopupLock1, "Lock")                                                                      \
    X(langPopupLock2, "* Lock")                                                                    \
    X(langPopupOption, "Option")                                                                   \
    X(langPopupExit, "Exit")                                                                       \
    X(langMainSnooze, "Snooze")                                                                    \
    X(langMainSnoozeFor, "Snooze for")                                                             \
    X(langMainSnoozeMinutes, "%1 min")                                                             \
    X(langMainSnoozeCountdown, "%1 more minutes")                                                  \
    X(langMainNextAlarm, "Next: %1 — %2")                                                          \
    X(langMainNextDue, "Next due: %1")                                                             \
    X(langMainNotifyDismiss, "Dismiss")

// Section "main": messages of the clock window.
#define VP_LANG_MAIN_KEYS(X)                                                                       \
    X(langMainCountdownNotUse1, "")                                                                \
    X(langMainCountdownNotUse2, "")                                                                \
    X(langMainCountdownNotUse3, "")                                                                \
    X(langMainCountdownNotUseC, "")                                                                \
    X(langMainCountdownExeMsg1, "")                                                                \
    X(langMainCountdownExeCap1, "")                                                                \
    X(langMainLauncherNotAdd1, "")                                                                 \
    X(langMainLauncherNotAdd2, "")                                                                 \
    X(langMainLauncherNotAdd3, "")                                                                 \
    X(langMainLauncherNotAddC, "")                                                                 \
    X(langMainSetStandardCap1, "")                                                                 \
    X(langMainSetStandardCap2, "")                                                                 \
    X(langMainSetStandardMsg0, "")                                                                 \
    X(langMainSetStandardMsg1, "")                                                                 \
    X(langMainSetStandardMsg2, "")                                                                 \
    X(langMainSetStandardMsg3, "")                                                                 \
    X(langMainSetPeriodicalCap1, "")                                                               \
    X(langMainSetPeriodicalCap2, "")                                                               \
    X(langMainSetPeriodicalMsg1, "")                                                               \
    X(langMainSetScheduleCap1, "")                                                                 \
    X(langMainSetScheduleCap2, "")                                                                 \
    X(langMainSetScheduleMsg1, "")                                                                 \
    X(langMainTimerSoundError1, "")                                                                \
    X(langMainTimerSoundError2, "")                                                                \
    X(langMainTimerSoundError3, "")                                                                \
    X(langMainTimerSoundErrorC, "")                                                                \
    X(langMainTimerMissed1, "")                                                                    \
    X(langMainTimerMissedItem, "")                                                                 \
    X(langMainTimerMissedC, "")                                                                    \
    X(langMainOpenError1, "")                                                                      \
    X(langMainOpenError3, "")                                                                      \
    X(langMainOpenErrorC, "")

// Section "opt": texts and messages of the options dialog.
#define VP_LANG_OPT_KEYS(X)                                                                        \
    X(langOptStartingVpTitle, "")                                                                  \
    X(langOptStartingVpHour, "")                                                                   \
    X(langOptStartingVpMinute, "")                                                                 \
    X(langOptStartingVpSecond, "")                                                                 \
    X(langOptStartingWinTitle, "")                                                                 \
    X(langOptStartingWinHour, "")                                                                  \
    X(langOptStartingWinMinute, "")                                                                \
    X(langOptStartingWinSecond, "")                                                                \
    X(langOptStandardTimerSort0, "")                                                               \
    X(langOptStandardTimerSort1, "")                                                               \
    X(langOptStandardTimerSort2, "")                                                               \
    X(langOptStandardTimerSort3, "")                                                               \
    X(langOptAllTimerFormat00, "")                                                                 \
    X(langOptAllTimerFormat01, "")                                                                 \
    X(langOptAllTimerFormat02, "")                                                                 \
    X(langOptAllTimerFormat03, "")                                                                 \
    X(langOptAllTimerFormat04, "")                                                                 \
    X(langOptAllTimerFormat11, "")                                                                 \
    X(langOptAllTimerFormat12, "")                                                                 \
    X(langOptAllTimerFormat13, "")                                                                 \
    X(langOptAllTimerFormat14, "")                                                                 \
    X(langOptAllTimerFormat21, "")                                                                 \
    X(langOptAllTimerFormat22, "")                                                                 \
    X(langOptAllTimerFormat31, "")                                                                 \
    X(langOptAllTimerFormat32, "")                                                                 \
    X(langOptAllTimerFormat41, "")                                                                 \
    X(langOptAllTimerFormat42, "")                                                                 \
    X(langOptDifferenceTitleNow, "")                                                               \
    X(langOptDifferenceTitleRev, "")                                                               \
    X(langOptDifferenceHour, "")                                                                   \
    X(langOptDifferenceMinute, "")                                                                 \
    X(langOptDifferenceSecond, "")                                                                 \
    X(langOptVersionMsg3, "")                                                                      \
    X(langOptVersionMsgC, "")                                                                      \
    X(langOptAllTimerNotWeek1, "")                                                                 \
    X(langOptAllTimerNotWeek2, "")                                                                 \
    X(langOptAllTimerNotWeek3, "")                                                                 \
    X(langOptAllTimerNotWeekC, "")                                                                 \
    X(langOptAllTimerNotView1, "")                                                                 \
    X(langOptAllTimerNotView21, "")                                                                \
    X(langOptAllTimerNotView22, "")                                                                \
    X(langOptAllTimerNotView3, "")                                                                 \
    X(langOptAllTimerNotViewC, "")                                                                 \
    X(langOptAllTimerTestIn1, "")                                                                  \
    X(langOptAllTimerTestIn21, "")                                                                 \
    X(langOptAllTimerTestIn22, "")                                                                 \
    X(langOptAllTimerTestIn3, "")                                                                  \
    X(langOptAllTimerTestInC, "")                                                                  \
    X(langOptAllTimerTestOut1, "")                                                                 \
    X(langOptAllTimerTestOut21, "")                                                                \
    X(langOptAllTimerTestOut22, "")                                                                \
    X(langOptAllTimerTestOut3, "")                                                                 \
    X(langOptAllTimerTestOutC, "")                                                                 \
    X(langOptAllTimerTestError1, "")                                                               \
    X(langOptAllTimerTestError2, "")                                                               \
    X(langOptAllTimerTestError3, "")                                                               \
    X(langOptAllTimerTestErrorC, "")                                                               \
    X(langOptStandardNotAdd1, "")                                                                  \
    X(langOptStandardNotAdd2, "")                                                                  \
    X(langOptStandardNotAdd3, "")                                                                  \
    X(langOptStandardNotAddC, "")                                                                  \
    X(langOptPeriodicalNotAdd1, "")                                                                \
    X(langOptPeriodicalNotAdd2, "")                                                                \
    X(langOptPeriodicalNotAdd3, "")                                                                \
    X(langOptPeriodicalNotAddC, "")                                                                \
    X(langOptScheduleNotAdd1, "")                                                                  \
    X(langOptScheduleNotAdd2, "")                                                                  \
    X(langOptScheduleNotAdd3, "")                                                                  \
    X(langOptScheduleNotAddC, "")                                                                  \
    X(langOptCountdownNotAdd1, "")                                                                 \
    X(langOptCountdownNotAdd2, "")                                                                 \
    X(langOptCountdownNotAdd3, "")                                                                 \
    X(langOptCountdownNotAddC, "")                                                                 \
    X(langOptCountdownOneFile1, "")                                                                \
    X(langOptCountdownOneFile2, "")                                                                \
    X(langOptCountdownOneFile3, "")                                                                \
    X(langOptCountdownOneFileC, "")                                                                \
    X(langOptAllTimerNotFile1, "")                                                                 \
    X(langOptAllTimerNotFile2, "")                                                                 \
    X(langOptAllTimerNotFile3, "")                                                                 \
    X(langOptAllTimerNotFileC, "")                                                                 \
    X(langOptLauncherNotAdd1, "")                                                                  \
    X(langOptLauncherNotAdd2, "")                                                                  \
    X(langOptLauncherNotAdd3, "")                                                                  \
    X(langOptLauncherNotAddC, "")                                                                  \
    X(langOptSkinViewMsg11, "")                                                                    \
    X(langOptSkinViewMsg12, "")                                                                    \
    X(langOptSkinViewMsg21, "")                                                                    \
    X(langOptSkinViewMsg22, "")                                                                    \
    X(langOptSkinViewMsg23, "")                                                                    \
    X(langOptSkinViewMsgNone, "")

// A plain value type. A default-constructed LanguageTexts already holds every default, so
// readLanguageTexts starts from one and overwrites only the keys a file has. A file with none of
// the keys therefore yields an object equal to LanguageTexts{}. Members follow the order of the
// five lists: font names, font heights, "all" texts, "main" texts, "opt" texts. Each member name
// is also its key in the file, through the # stringizing in languageTextKeys, so renaming a member
// changes which key is read, and files using the old key no longer fill it.
struct LanguageTexts {
// The default must be a string literal, as QStringLiteral requires; "" gives an empty QString.
// Almost all "main" and "opt" texts start empty, so a file lacking them leaves those texts empty
// rather than falling back to English.
#define VP_LANG_DECLARE_TEXT(name, def) QString name = QStringLiteral(def);
// Integer members take their default directly; readLanguageTexts hands this value back to
// readInteger as the fallback for a missing or non-numeric entry.
#define VP_LANG_DECLARE_INT(name, def) int name = def;
    // The order of these expansions fixes the member declaration order, which the defaulted
    // operator== follows as it compares member by member. The helper macros are undefined right
    // after, so the same names stay free for other expansions of the lists.
    VP_LANG_FONT_NAME_KEYS(VP_LANG_DECLARE_TEXT)
    VP_LANG_FONT_HEIGHT_KEYS(VP_LANG_DECLARE_INT)
    VP_LANG_ALL_TEXT_KEYS(VP_LANG_DECLARE_TEXT)
    VP_LANG_MAIN_KEYS(VP_LANG_DECLARE_TEXT)
    VP_LANG_OPT_KEYS(VP_LANG_DECLARE_TEXT)
#undef VP_LANG_DECLARE_TEXT
#undef VP_LANG_DECLARE_INT

    // Access by key (without regard to case), for the loader and for tests;
    // nullptr for a key that is not of that kind.
    QString *textByKey(const QString &key);
    // Both text overloads look up only QString members; an integer key such as langFontHeight1
    // yields nullptr, as does an unknown key. The const overload forwards to the non-const one and
    // returns the same address as const, so the pointer is only valid while the object it came
    // from lives.
    const QString *textByKey(const QString &key) const;
    // Only the names in VP_LANG_FONT_HEIGHT_KEYS match here, so "langfontheight2" gives
    // &langFontHeight2 while any text key gives nullptr. Writing through the returned pointer
    // changes this object's height directly.
    int *intByKey(const QString &key);
    // The same lookup for a const object, forwarding to the non-const overload.
    const int *intByKey(const QString &key) const;

    // Defaulted equality compares every member in declaration order, texts by QString equality
    // (case-sensitive) and heights as ints. Two objects loaded from files that differ only in keys
    // whose values equal the defaults therefore compare equal.
    bool operator==(const LanguageTexts &) const = default;
};

// One key of sections "all", "main" and "opt", in the order they are read.
struct LanguageKey {
    // One of "all", "main" or "opt", as a Latin-1 literal with static lifetime; readLanguageTexts
    // converts it with QString::fromLatin1 on every read.
    const char *section;
    // The member's own name, produced by stringizing in languageTextKeys, so the file key and the
    // member name never differ; textByKey lowercases it for its table.
    const char *key;
    // True only for the font height entries. It tells readLanguageTexts to use number with
    // readInteger, and otherwise text with readString.
    bool isInteger;
    // Exactly one of text and number is set in each entry built by languageTextKeys, and the other
    // keeps this nullptr. textByKey relies on that nullptr to leave integer entries out of its
    // table.
    QString LanguageTexts::*text = nullptr; // the member a text key fills
    // Used as t.*number, a pointer to member, so one table entry serves every LanguageTexts
    // object.
    int LanguageTexts::*number = nullptr;   // the member an integer key fills
};
// Returns a reference to one list, built on the first call and kept for the whole run, so callers
// may hold it. Its order is font names, font heights, "all" texts, "main" texts, then "opt" texts.
// That order also sets the order in which keys are read and the contents of textByKey's table. The
// list has one entry per member of LanguageTexts, since both are generated from the same five
// lists.
const QList<LanguageKey> &languageTextKeys();

} // namespace vp
