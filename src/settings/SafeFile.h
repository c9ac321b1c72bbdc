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

} // namespace vp
