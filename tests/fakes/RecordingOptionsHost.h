#pragma once
// An OptionsHost that records every call the options dialog makes, in order,
// and keeps the clock's state in plain members tests set up and inspect. Only
// for tests and benchmarks that link the widget layer.
#include "FakeClock.h"
#include "options/OptionsHost.h"

#include <QStringList>

#include <array>

namespace vptest {

class RecordingOptionsHost : public vp::OptionsHost,
                             public vp::TimerTester,
                             public vp::TimerNotices {
public:
    vp::ClockSettings s;
    vp::LanguageTexts lang;
    vp::DataPaths dataPaths;
    qint64 runTime = 0;
    qint64 uptime = 0;
    double dpi = 96;
    bool skinLoads = true;     // loadSkinFile's answer
    bool soundPlaying = false; // a timer's sound, stopped by stopCurrentAction
    bool info = false;         // infoShown
    bool saveWorks = true;
    QStringList calls;
    QList<vp::ClockSettings> saved; // the settings at each saveAll
    QList<vp::MessageTexts> messages;
    QStringList openedDocuments;
    QList<QList<vp::ColumnWidth>> writtenWidths;

    // --- the timer pages: the clock's lists, the test button and notices
    std::array<QStringList, 4> timerLists;
    vp::FakeClock fakeClock;

    QStringList timerLines(vp::TimerKind kind) const override { return timerLists[size_t(kind)]; }
    void replaceTimerLines(vp::TimerKind kind, const QStringList &lines) override
    {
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
    const vp::SystemClock &clock() const override { return fakeClock; }

    vp::ClockSettings &settings() override { return s; }
    const vp::LanguageTexts &language() const override { return lang; }
    const vp::DataPaths &paths() const override { return dataPaths; }
    qint64 runTimeMs() const override { return runTime; }
    qint64 uptimeMs() const override { return uptime; }
    double logicalDpi() const override { return dpi; }
    vp::PreviewPlayerFactory previewPlayers() override { return {}; }

    bool loadSkinFile(const QString &path) override
    {
        calls << QStringLiteral("loadSkinFile:") + path;
        return skinLoads;
    }
    void buildDefaultSkin() override { calls << QStringLiteral("buildDefaultSkin"); }
    void loadLanguage() override { calls << QStringLiteral("loadLanguage"); }
    bool saveAll() override
    {
        calls << QStringLiteral("saveAll");
        saved << s;
        return saveWorks;
    }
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
    void stopCurrentAction() override
    {
        calls << QStringLiteral("stopCurrentAction");
        soundPlaying = false;
    }
    void applyMainTransparency() override { calls << QStringLiteral("applyMainTransparency"); }
    void rebuildLauncherIcons() override { calls << QStringLiteral("rebuildLauncherIcons"); }
    void redrawFace() override { calls << QStringLiteral("redrawFace"); }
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
        return true;
    }
};

} // namespace vptest
