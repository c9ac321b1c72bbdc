// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock window stand-in for the pop-up menu tests: every command is
// logged in call order, state is plain fields.
#include <QMenu>
#include <QStringList>

#include "app/CountdownRecord.h"
#include "app/MenuHost.h"
#include "lang/LanguageTexts.h"

namespace vptest {

// Implements MenuHost with public fields that tests set directly. Each command appends a short
// word to log, so a test can compare the whole sequence of calls.
class FakeMenuHost : public vp::MenuHost {
public:
    vp::ClockSettings s;
    vp::CountdownState state = vp::CountdownState::Idle;
    QStringList countdowns;
    QString current;
    // Stays -1 until startCountdown accepts a record.
    int remaining = -1;
    bool shown = true;
    bool optionsAvailable = false;
    QStringList launcherEntries;
    vp::LanguageTexts lang; // as loaded without a language file
    QStringList log;

    vp::ClockSettings &settings() override { return s; }
    QString languageText(const QString &key) const override
    {
        // textByKey gives null for an unknown key, and then the text is empty.
        const QString *text = lang.textByKey(key);
        return text ? *text : QString();
    }
    vp::CountdownState countdownState() const override { return state; }
    QStringList countdownList() const override { return countdowns; }
    // Records the start; a record runs when it is in use and its numbers read.
    void startCountdown(const QString &record) override
    {
        // The record and the "current" entry are kept even when the countdown does not start.
        current = record;
        log << QStringLiteral("current");
        const vp::CountdownRecord r(record);
        // A record that is not in use, or whose startRemaining is negative, logs "notice" and
        // leaves state and remaining unchanged.
        if (!r.inUse() || r.startRemaining() < 0) {
            log << QStringLiteral("notice");
            return;
        }
        state = vp::CountdownState::Started;
        remaining = r.startRemaining();
        // Logs, for example, "started 90" when startRemaining is 90.
        log << QStringLiteral("started %1").arg(remaining);
    }
    // Pause only logs and leaves state as it was, unlike resume, which sets Running.
    void countdownPause() override { log << QStringLiteral("pause"); }
    void countdownResume() override
    {
        state = vp::CountdownState::Running;
        log << QStringLiteral("resume");
    }
    void countdownStop() override { log << QStringLiteral("stop"); }
    void redrawFace() override { log << QStringLiteral("redraw"); }
    bool clockShown() const override { return shown; }
    void minimiseClock() override { log << QStringLiteral("minimise"); }
    void applyStayOnTop(bool onTop) override { log << QStringLiteral("top %1").arg(onTop); }
    void showMoveDialogModal() override { log << QStringLiteral("move dialog"); }
    bool optionsDialogAvailable() const override { return optionsAvailable; }
    void showOptionsDialog() override { log << QStringLiteral("options"); }
    void saveAll() override { log << QStringLiteral("saveAll"); }
    void quitApplication() override { log << QStringLiteral("quit"); }
    void clearClipboard() override { log << QStringLiteral("clear clipboard"); }
    void showClockFromTray() override { log << QStringLiteral("show"); }
    bool fillLauncherMenu(QMenu *menu) override
    {
        // Items are numbered from 0, as in "0. first entry"; the result tells whether any item was
        // added.
        for (int i = 0; i < launcherEntries.size(); ++i)
            menu->addAction(QString::number(i) + QStringLiteral(". ") + launcherEntries[i]);
        return !launcherEntries.isEmpty();
    }
};

// A Countdown list line: header of 30 characters, then file and message.
inline QString countdownLine(const QString &inUse, const QString &minutes, const QString &seconds,
                             const QString &file = {}, const QString &message = {})
{
    // Pads with zeros to four digits: 7 becomes "0007".
    const auto n4 = [](qsizetype v) {
        return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'));
    };
    // The fourth number is 31 plus the file name's length, so a 5-character file gives "0036".
    return inUse + QStringLiteral("_0_") + minutes + QLatin1Char('_') + seconds +
           QStringLiteral("_00_") + n4(file.size()) + QLatin1Char('_') + n4(31 + file.size()) +
           QLatin1Char('_') + n4(message.size()) + QLatin1Char('_') + file + message;
}

} // namespace vptest
