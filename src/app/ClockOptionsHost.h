// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running clock as the options dialog sees it: its session's state and
// operations, and what OK does to the clock window.
#include "app/ClockWindowSettings.h"
#include "options/OptionsHost.h"
#include "options/TimerEngineActions.h"

#include <memory>

namespace vp {

// A forward declaration is enough, since the class only holds a reference to the window.
class Tfrm_main;

// Each override is answered from the window w_, from that window's session, or from this object's
// own members.
class ClockOptionsHost : public OptionsHost {
public:
    // The window settings adapter is built around the same window this host forwards to.
    explicit ClockOptionsHost(Tfrm_main &window) : w_(window), windowSettings_(window) {}

    // The file chooser's media preview; none until the program sets it.
    void setPreviewPlayers(PreviewPlayerFactory factory) { previewPlayers_ = std::move(factory); }

    ClockSettings &settings() override;
    const LanguageTexts &language() const override;
    const DataPaths &paths() const override;
    qint64 runTimeMs() const override;
    qint64 uptimeMs() const override;
    double logicalDpi() const override;
    // Returns a copy of the stored factory, which stays empty until setPreviewPlayers is called.
    PreviewPlayerFactory previewPlayers() override { return previewPlayers_; }

    QStringList timerLines(TimerKind kind) const override;
    void replaceTimerLines(TimerKind kind, const QStringList &lines) override;
    TimerTester &timerTester() override;
    TimerNotices &timerNotices() override;

    SkinFileLoad loadSkinFile(const QString &path) override;
    void buildDefaultSkin() override;
    void loadLanguage() override;
    bool saveAll() override;
    bool writeColumnWidths(const QList<ColumnWidth> &widths) override;
    void discardColumnWidths() override;
    void resizeToSkin() override;
    void applySkinShape() override;
    void adjustColours() override;

    void stopCurrentAction() override;
    void applyMainTransparency() override;
    void rebuildLauncherIcons() override;
    void redrawFace() override;

    void showInfoMessage(const MessageTexts &texts) override;
    bool infoShown() const override;
    void closeInfoMessage() override;
    bool openDocument(const QString &path) override;
    void showOpenNotice(const QString &target) override;

    LauncherList &launcher() override;
    ClipboardHistory &clipboardHistory() override;
    FileIconSource &fileIcons() override;
    const ShellService &shell() const override;
    const SystemClock &systemClock() const override;
    QString nextDueText(TimerKind kind, const QString &line) const override;
    // Returns the member itself, so changes made through it act on the same window as the rest of
    // this host.
    WindowSettingsHost &windowSettings() override { return windowSettings_; }
    void showNotice(const QString &key1, const QString &key2, const QString &key3,
                    const QString &captionKey, int icon) override;

private:
    QString columnWidthsFile() const;
    TimerEngineActions &timerActions();

    // A reference, so the window must outlive this host.
    Tfrm_main &w_;
    PreviewPlayerFactory previewPlayers_;
    std::unique_ptr<TimerEngineActions> timerActions_; // made on first use
    ClockWindowSettings windowSettings_;
};

} // namespace vp
