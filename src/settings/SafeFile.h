// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a kept file so that a crash, a full disk or a power cut never
// leaves it half-written: the bytes go to a temporary file in the same
// folder, reach the disk, and only then replace the old file by a rename.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace vp {

inline constexpr QFileDevice::Permissions kDefaultFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
    QFileDevice::ReadOther;

// Replaces the file at `path` with `bytes`. On failure the old file is left
// exactly as it was, no temporary file is left behind, and `error` (when
// given) says what went wrong. A new file gets `perms`; an existing file
// keeps its own permissions. A symbolic link is followed, so the link stays
// and its target gets the new contents.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                         QFileDevice::Permissions perms = kDefaultFilePermissions);

// Removes a file. A file that is not there counts as removed.
bool removeFile(const QString &path, QString *error = nullptr);

// Creates an empty file under a temporary name of the writer's own kind
// ("." + name + "." + six letters or digits) beside `path`; empty when that
// fails. Renaming a file onto it is how a file steps aside for a moment.
QString reserveTemporaryName(const QString &path);

// Whether `fileName` is a temporary name the writer makes for one of the
// files the clock keeps (settings, lists, column widths, history entries).
bool isWriterTemporary(const QString &fileName);

// Removes the temporaries that interrupted saves left in `folder` (only
// regular files with the writer's names for kept files; nothing else is
// touched). Run once at start, by the clock that holds the folder's lock.
// Returns how many were removed.
int removeLeftoverTemporaries(const QString &folder);

} // namespace vp
