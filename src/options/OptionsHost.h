// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the options dialog reads from the running clock and the operations
// its OK applies, in the order it applies them. The clock implements it; tests
// record the calls to check that order.
#include "dialogs/OpenDialog.h"
#include "lang/ColumnWidths.h"
#include "lang/LanguageTexts.h"
#include "options/TimerPageHost.h"
#include "settings/ClockSettings.h"
#include "settings/DataPaths.h"
#include "timers/MessageTexts.h"

#include <QString>
#include <QStringList>

namespace vp {

class ClipboardHistory;
class FileIconSource;
class LauncherList;
class ShellService;
class SystemClock;
class WindowSettingsHost;

// How OK's skin step went. A file set aside after it ended a run gives the
// built-in skin, like a refused one, but stays the user's choice.
enum class SkinFileLoad { Loaded, Refused, SetAside };

class OptionsHost {
public:
    virtual ~OptionsHost() = default;

    // --- what the dialog reads (and, at OK, writes)
    virtual ClockSettings &settings() = 0;
    virtual const LanguageTexts &language() const = 0;
    virtual const DataPaths &paths() const = 0;
    // Running times of the program and of the system, in milliseconds.
    virtual qint64 runTimeMs() const = 0;
    virtual qint64 uptimeMs() const = 0;
    // Logical dots per inch of the clock's screen (96 = scale 1).
    virtual double logicalDpi() const = 0;
    // The file chooser's preview player, made on demand inside `panel`.
    virtual PreviewPlayerFactory previewPlayers() = 0;

    // --- the timer pages
    // The lines of one kind as the clock holds them now, in list order.
    virtual QStringList timerLines(TimerKind kind) const = 0;
    // OK's first step, for each kind in turn: the page's lines replace the
    // clock's list of that kind; saveAll writes them.
    virtual void replaceTimerLines(TimerKind kind, const QStringList &lines) = 0;
    // The test button and the pages' notices, as the timer engine does them.
    virtual TimerTester &timerTester() = 0;
    virtual TimerNotices &timerNotices() = 0;
    // "Next due: Mon 07:30" for one line as the clock would run it now;
    // empty when the host cannot say.
    virtual QString nextDueText(TimerKind, const QString & /*line*/) const { return {}; }

    // --- OK's skin and language steps
    // Reads the skin file into the clock's skin (nothing resized or
    // recoloured yet). Unless Loaded, the skin is then the built-in one.
    virtual SkinFileLoad loadSkinFile(const QString &path) = 0;
    virtual void buildDefaultSkin() = 0;
    // Reads langFileName (or the fallback file) into the clock's texts.
    virtual void loadLanguage() = 0;
    // Writes everything. False when something could not be written; the
    // user has been told and nothing in memory is lost.
    virtual bool saveAll() = 0;
    // The column widths file; false (the user told) when it cannot be written.
    virtual bool writeColumnWidths(const QList<ColumnWidth> &widths) = 0;
    virtual void discardColumnWidths() = 0;
    // The window takes the skin's background size (kept on a single screen)
    // and its shape.
    virtual void resizeToSkin() = 0;
    virtual void applySkinShape() = 0;
    // The background's colours, then those of the digits and letters.
    virtual void adjustColours() = 0;

    // --- the rest of OK (the first also ends Cancel)
    virtual void stopCurrentAction() = 0;
    virtual void applyMainTransparency() = 0;
    virtual void rebuildLauncherIcons() = 0;
    virtual void redrawFace() = 0;

    // --- the launcher, clipboard and other-settings pages
    // The clock's launcher list; OK replaces its entries.
    virtual LauncherList &launcher() = 0;
    // The clock's clipboard history: the clipboard page's Delete empties it
    // at once, its OK trims it.
    virtual ClipboardHistory &clipboardHistory() = 0;
    // What decides the launcher page's icon preview, as for the launcher menu.
    virtual FileIconSource &fileIcons() = 0;
    virtual const ShellService &shell() const = 0;
    // The clock's time source: the time-offset preview starts from it, the
    // Schedule page's Initialise puts its day in.
    virtual const SystemClock &systemClock() const = 0;
    // The clock window as the other-settings page sees it.
    virtual WindowSettingsHost &windowSettings() = 0;
    // A notice in the message window, by language keys.
    virtual void showNotice(const QString &key1, const QString &key2, const QString &key3,
                            const QString &captionKey, int icon) = 0;

    // --- messages and help
    // Shows a message the user closes (the version), without waiting;
    // infoShown is set until it closes.
    virtual void showInfoMessage(const MessageTexts &texts) = 0;
    virtual bool infoShown() const = 0;
    virtual void closeInfoMessage() = 0;
    // Opens a document with the desktop's handler; false when that failed.
    virtual bool openDocument(const QString &path) = 0;
    // The notice the launcher gives for what could not be opened, naming it.
    virtual void showOpenNotice(const QString &target) = 0;
};

} // namespace vp
