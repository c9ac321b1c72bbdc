#pragma once
// Shared helpers for the test executables.
#include <QString>
#include <QTemporaryDir>

namespace vptest {

// Folder where the build puts the programs, language files and sample skins.
inline QString binDir()
{
    return QStringLiteral(VP_BIN_DIR);
}

} // namespace vptest
