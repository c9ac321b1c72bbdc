// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An OptionsHost that records every call the options dialog makes, in order,
// and keeps the clock's state in plain members tests set up and inspect. Only
// for tests and benchmarks that link the widget layer.
#include "fakes/FakeClipboardService.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFileIconSource.h"
#include "fakes/FakeShellService.h"
#include "options/OptionsHost.h"
#include "options/WindowSettingsHost.h"
#include "tools/ClipboardHistory.h"
#include "tools/LauncherList.h"

#include <QStringList>

#include <array>
#include <memory>

namespace vptest {

// One object serves as the options host, the window-settings host, the timer tester and the timer
// notices, because timerTester, timerNotices and windowSettings each return this same object, so
// every call from any of those roles lands in the one calls list and tests can check their order
// across roles.
class RecordingOptionsHost : public vp::OptionsHost,
                             public vp::WindowSettingsHost,
                             public vp::TimerTester,
                             public vp::TimerNotices {
public:
    // settings() hands out this member by reference, so the dialog edits it in place; saveAll,
    // loadSkinFile, buildDefaultSkin and applyWindowSettings copy it as it stands when they are
    // called.
    vp::ClockSettings s;
    vp::LanguageTexts lang;
    vp::DataPaths dataPaths;
    qint64 runTime = 0;
    qint64 uptime = 0;
    double dpi = 96;
    vp::SkinFileLoad skinLoads = vp::SkinFileLoad::Loaded; // loadSkinFile's answer
    bool soundPlaying = false; // a timer's sound, stopped by stopCurrentAction
    bool info = false;         // infoShown
    bool saveWorks = true;
    bool documentsOpen = true; // openDocument's answer
    // Each entry is a method name, for some followed by a colon and its argument, for example
    // "previewMainTransparency:80" for an opacity of 80.
    QStringList calls;
    QList<vp::ClockSettings> saved; // the settings at each saveAll
    QList<vp::MessageTexts> messages;
    QStringList openedDocuments;
    QList<QList<vp::ColumnWidth>> writtenWidths;

    // --- the timer pages: the clock's lists, the test button and notices
    std::array<QStringList, 4> timerLists;

    // The kind's value, cast to size_t, picks one of the four lists.
    QStringList timerLines(vp::TimerKind kind) const override { return timerLists[size_t(kind)]; }
    void replaceTimerLines(vp::TimerKind kind, const QStringList &lines) override
    {
        // The call is recorded with the kind's control prefix rather than its number.
        calls << QStringLiteral("replaceTimerLines:") + vp::timerControlPrefix(kind);
        timerLists[size_t(kind)] = lines;
    }
    vp::TimerTester &timerTester() override { return *this; }
    vp::TimerNotices &timerNotices() override { return *this; }
    void testAction(int code, const QString &file, bool message) override
    {
        calls << QStringLiteral("testAction:%1:%2:%3").arg(code).arg(file).arg(message);
    }
    void showNotice(const vp::TimerNotice &notice) override
    {
        calls << QStringLiteral("showNotice:") + notice.caption;
    }

    // The launcher, clipboard and other-settings pages.
    vp::LauncherList launcherList;
    // These are returned by fileIcons, shell and systemClock; the screens and clock_size fields
    // answer screenLayout and clockSize.
    vp::FakeFileIconSource icons;
    vp::FakeShellService shellService;
    vp::FakeClock clock;
    vp::ScreenLayout screens;
    QSize clock_size{200, 100};
    std::unique_ptr<vp::FakeClipboardService> clipboard;
    // Made on first use over this host's settings, in the data folder.
    std::unique_ptr<vp::ClipboardHistory> history;
    // What the clock held when OK reached the skin step, and when the window
    // was told to follow its settings (with the settings it had before).
    struct State {
        vp::ClockSettings settings;
        QStringList launcher;
    };
    // Each snapshot is overwritten on every matching call, so only the latest one is kept.
    State atSkinStep;
    State atWindowSettings;
    vp::ClockSettings windowSettingsBefore;

    vp::ClockSettings &settings() override { return s; }
    const vp::LanguageTexts &language() const override { return lang; }
    const vp::DataPaths &paths() const override { return dataPaths; }
    qint64 runTimeMs() const override { return runTime; }
    qint64 uptimeMs() const override { return uptime; }
    double logicalDpi() const override { return dpi; }
    vp::PreviewPlayerFactory previewPlayers() override { return {}; }

    // Besides recording the path, this snapshots the settings and launcher entries into atSkinStep
    // and answers with skinLoads, so a test can make the skin load fail and still see what the
    // dialog had applied before that step.
    vp::SkinFileLoad loadSkinFile(const QString &path) override
    {
        calls << QStringLiteral("loadSkinFile:") + path;
        atSkinStep = {s, launcherList.entries()};
        return skinLoads;
    }
    void buildDefaultSkin() override
    {
        calls << QStringLiteral("buildDefaultSkin");
        atSkinStep = {s, launcherList.entries()};
    }
    void loadLanguage() override { calls << QStringLiteral("loadLanguage"); }
    // The settings are appended to saved even when saveWorks is false and the call reports
    // failure.
    bool saveAll() override
    {
        calls << QStringLiteral("saveAll");
        saved << s;
        return saveWorks;
    }
    // This always reports success and keeps each written list in order.
    bool writeColumnWidths(const QList<vp::ColumnWidth> &widths) override
    {
        calls << QStringLiteral("writeColumnWidths");
        writtenWidths << widths;
        return true;
    }
    void discardColumnWidths() override { calls << QStringLiteral("discardColumnWidths"); }
    void resizeToSkin() override { calls << QStringLiteral("resizeToSkin"); }
    void applySkinShape() override { calls << QStringLiteral("applySkinShape"); }
    void adjustColours() override { calls << QStringLiteral("adjustColours"); }
    // Clearing soundPlaying lets a test check that the dialog stopped a playing timer sound.
    void stopCurrentAction() override
    {
        calls << QStringLiteral("stopCurrentAction");
        soundPlaying = false;
    }
    void applyMainTransparency() override { calls << QStringLiteral("applyMainTransparency"); }
    void rebuildLauncherIcons() override { calls << QStringLiteral("rebuildLauncherIcons"); }
    void redrawFace() override { calls << QStringLiteral("redrawFace"); }
    // The info flag is what infoShown reports until closeInfoMessage clears it.
    void showInfoMessage(const vp::MessageTexts &texts) override
    {
        calls << QStringLiteral("showInfoMessage");
        messages << texts;
        info = true;
    }
    bool infoShown() const override { return info; }
    void closeInfoMessage() override
    {
        calls << QStringLiteral("closeInfoMessage");
        info = false;
    }
    bool openDocument(const QString &path) override
    {
        calls << QStringLiteral("openDocument");
        openedDocuments << path;
        return documentsOpen;
    }
    void showOpenNotice(const QString &target) override
    {
        calls << QStringLiteral("showOpenNotice:") + target;
    }

    vp::LauncherList &launcher() override { return launcherList; }
    // The history is made on the first call, with its clipboard made before it because the history
    // is built over that clipboard and s; its folder comes from dataPaths at that moment, so
    // dataPaths must be set before the first call, and later calls return the same history.
    vp::ClipboardHistory &clipboardHistory() override
    {
        if (!history) {
            clipboard = std::make_unique<vp::FakeClipboardService>();
            history = std::make_unique<vp::ClipboardHistory>(s, *clipboard);
            history->setFolder(dataPaths.dataDir());
        }
        return *history;
    }
    vp::FileIconSource &fileIcons() override { return icons; }
    const vp::ShellService &shell() const override { return shellService; }
    const vp::SystemClock &systemClock() const override { return clock; }
    vp::WindowSettingsHost &windowSettings() override { return *this; }
    // Only key1 is recorded, under the same "showNotice:" prefix as the TimerNotice overload, so
    // the entry alone does not tell which overload was called.
    void showNotice(const QString &key1, const QString &, const QString &, const QString &,
                    int) override
    {
        calls << QStringLiteral("showNotice:") + key1;
    }

    // --- the clock window as the other-settings page sees it
    vp::ScreenLayout screenLayout() const override { return screens; }
    QSize clockSize() const override { return clock_size; }
    void previewMainTransparency(int opacity) override
    {
        calls << QStringLiteral("previewMainTransparency:%1").arg(opacity);
    }
    void endTransparencyPreview() override { calls << QStringLiteral("endTransparencyPreview"); }
    // This records both the settings just applied, in atWindowSettings, and the ones passed in as
    // before, so a test can compare the two.
    void applyWindowSettings(const vp::ClockSettings &before) override
    {
        calls << QStringLiteral("applyWindowSettings");
        atWindowSettings = {s, launcherList.entries()};
        windowSettingsBefore = before;
    }
};

} // namespace vptest
