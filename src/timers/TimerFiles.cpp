// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/TimerFiles.h"

#include <QDir>

namespace vp {

void loadTimerLists(const QString &folder, TimerLists &lists)
{
    for (TimerKind kind : kAllTimerKinds) {
        const size_t k = size_t(kind);
        lists.files[k] =
            KeptTextFile(QDir(folder).filePath(timerFileName(kind)), kMaxTimerFileBytes);
        lists.files[k].read(&lists.lines[k]);
    }
}

bool saveTimerLists(const QString &folder, TimerLists &lists, QString *error)
{
    for (TimerKind kind : kAllTimerKinds) {
        const size_t k = size_t(kind);
        const QString path = QDir(folder).filePath(timerFileName(kind));
        if (lists.files[k].path() != path)
            lists.files[k] = KeptTextFile(path, kMaxTimerFileBytes);
        if (!lists.files[k].write(lists.lines[k], error))
            return false;
    }
    return true;
}

} // namespace vp
