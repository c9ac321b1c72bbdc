// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file "s003All.dat": section "pos" (where the clock stood and on
// which monitor layout) and section "data" (every option, the skin and
// language paths). Read once at start-up; written at exit, on the options
// dialog's OK and, position only, when the mouse is released on the clock.
#include "platform/ScreenMetrics.h"
#include "settings/ClockSettings.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vp {

class IniFile;

inline constexpr char kSettingsFileName[] = "s003All.dat";

// The stored position is used only when it was saved on the same monitor
// layout (monitor count and the whole virtual desktop); otherwise it is 0, 0.
StoredPosition readPosition(const IniFile &ini, const ScreenLayout &layout);
void readSettings(const IniFile &ini, const ScreenLayout &layout, ClockSettings *settings);
// Section "pos" in its fixed key order; also returns what was written.
StoredPosition writePosition(IniFile &ini, const ScreenLayout &layout, QPoint windowPos);
// Section "data": the three paths, then every integer key in table order.
void writeData(IniFile &ini, const ClockSettings &settings);

class SettingsFile {
public:
    explicit SettingsFile(QString path) : path_(std::move(path)) {}
    QString path() const { return path_; }

    // A missing or unreadable file gives the defaults; nothing is reported.
    // A file larger than kMaxSettingsFileBytes also gives them, the user is
    // told once, and the saves below leave it as it is.
    ClockSettings load(const ScreenLayout &layout) const;

    // Writes section "pos" only, keeping everything else in the file. On
    // success settings->pos holds what was written.
    bool savePosition(ClockSettings *settings, const ScreenLayout &layout, QPoint windowPos,
                      QString *error) const;
    // Sections "pos" and "data" in one write: a failure leaves the old file
    // whole, and `settings` stays as it is in memory.
    bool saveSettings(ClockSettings *settings, const ScreenLayout &layout, QPoint windowPos,
                      QString *error) const;

private:
    QString path_;
};

// One writer of saveAll besides the settings file (a timer list, the
// launcher list, the clipboard history). Returns false with a reason.
using SaveStep = std::function<bool(QString *error)>;

struct SaveAllSteps {
    // The Standard, Periodical, Schedule and Countdown lists, then the
    // launcher list. The first failure ends this group; the save goes on.
    std::vector<SaveStep> lists;
    // The clipboard history; skipped when the settings file failed.
    SaveStep clipboard;
};

struct SaveAllResult {
    bool settingsWritten = false;
    QStringList errors; // every failure, in the order they happened

    bool ok() const { return errors.isEmpty(); }
    // One text for the error box; empty when everything was written.
    QString message() const { return errors.join(QLatin1Char('\n')); }
};

// The writing part of saveAll: lists, then "pos" and "data", then the
// clipboard history. The caller brings an escaped clock home first and
// shows message() in an error box when it is not empty.
SaveAllResult runSaveAll(const SettingsFile &file, ClockSettings *settings,
                         const ScreenLayout &layout, QPoint windowPos, const SaveAllSteps &steps);

} // namespace vp
