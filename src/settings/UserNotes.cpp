#include "settings/UserNotes.h"

#include <QSet>

#include <cstdio>

namespace vp {

namespace {

struct Notes {
    QSet<QString> told;
    QStringList queued;
    std::function<void(const QStringList &)> sink;
};

Notes &notes()
{
    static Notes n;
    return n;
}

} // namespace

void tellUserOnce(const QString &text)
{
    Notes &n = notes();
    if (text.isEmpty() || n.told.contains(text))
        return;
    n.told.insert(text);
    std::fprintf(stderr, "vantoro-pendl: %s\n", qPrintable(text));
    if (n.sink)
        n.sink({text});
    else
        n.queued.append(text);
}

void setUserNoteSink(std::function<void(const QStringList &)> sink)
{
    Notes &n = notes();
    n.sink = std::move(sink);
    if (n.sink && !n.queued.isEmpty()) {
        const QStringList queued = std::exchange(n.queued, {});
        n.sink(queued);
    }
}

} // namespace vp
