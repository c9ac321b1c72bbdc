// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clipboard history on the fake clipboard, its files in a temporary folder:
// each history test sets only the settings it is about. The history reads the
// settings whenever it acts, so a test may change them at any point; it
// records nothing until the test calls startWatching().
#include "fakes/FakeClipboardService.h"
#include "settings/ClockSettings.h"
#include "tools/ClipboardHistory.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace vptest {

struct HistoryRig {
    // On a folder of its own, or on `folder` as an earlier run left it.
    explicit HistoryRig(const QString &folder = {})
    {
        history.setFolder(folder.isEmpty() ? ownFolder.path() : folder);
    }

    QString folder() const { return history.folder(); }
    // A file in the history's folder.
    QString file(const QString &name) const { return QDir(folder()).filePath(name); }

    QTemporaryDir ownFolder;
    vp::ClockSettings settings;
    vp::FakeClipboardService clipboard;
    vp::ClipboardHistory history{settings, clipboard};
};

} // namespace vptest
