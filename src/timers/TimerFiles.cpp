#include "timers/TimerFiles.h"

#include <QDir>

namespace vp {

void loadTimerLists(const QString &folder, TimerLists &lists)
{
    for (TimerKind kind : kAllTimerKinds) {
        const size_t k = size_t(kind);
        lists.lines[k].clear();
        lists.encodings[k] = TextEncoding::Utf8;
        if (!readTextLines(QDir(folder).filePath(timerFileName(kind)), &lists.lines[k],
                           &lists.encodings[k]))
            lists.lines[k].clear();
    }
}

bool saveTimerLists(const QString &folder, const TimerLists &lists, QString *error)
{
    for (TimerKind kind : kAllTimerKinds) {
        const size_t k = size_t(kind);
        if (!writeTextLines(QDir(folder).filePath(timerFileName(kind)), lists.lines[k],
                            lists.encodings[k], error))
            return false;
    }
    return true;
}

} // namespace vp
