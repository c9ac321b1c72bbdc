// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/UserNotes.h"

#include "settings/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cstdio>

namespace vp {

namespace {

// told remembers every text already shown, so a repeat is dropped; queued holds texts told before
// any sink is set.
struct Notes {
    QSet<QString> told;
    QStringList queued;
    std::function<void(const QStringList &)> sink;
};

Notes &notes()
{
    // One instance for the whole process, made on first use.
    static Notes n;
    return n;
}

constexpr char kNoteFileName[] = ".vantoro-pendl-unsaved.txt";
constexpr qint64 kMaxNoteBytes = qint64{64} * 1024;

} // namespace

void tellUserOnce(const QString &text)
{
    Notes &n = notes();
    // Empty texts and repeats stop here. A new text goes to stderr, then to the sink or, when none
    // is set, to the queue.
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
    // A new sink receives every queued text in one call, in the order told, and the queue is
    // emptied.
    if (n.sink && !n.queued.isEmpty()) {
        const QStringList queued = std::exchange(n.queued, {});
        n.sink(queued);
    }
}

void leaveNoteForNextStart(const QString &dataDir, const QString &text)
{
    std::fprintf(stderr, "vantoro-pendl: not saved: %s\n", qPrintable(text));
    const QString path = QDir(dataDir).filePath(QLatin1String(kNoteFileName));
    QFile old(path);
    // Up to 64 KiB of earlier notes are read; right() below keeps the last 64 KiB, so the newest
    // notes survive when the file grows past the cap.
    QByteArray bytes = old.open(QIODevice::ReadOnly) ? old.read(kMaxNoteBytes) : QByteArray();
    old.close();
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    bytes += text.toUtf8() + '\n';
    writeFileAtomically(path, bytes.right(kMaxNoteBytes));
}

void tellNoteFromLastRun(const QString &dataDir)
{
    const QString path = QDir(dataDir).filePath(QLatin1String(kNoteFileName));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(f.read(kMaxNoteBytes)).trimmed();
    f.close();
    // Deleted before the text is shown, so the note is told once and not again at the next start.
    removeFile(path);
    if (!text.isEmpty())
        tellUserOnce(QStringLiteral("When the clock last ended, a save failed:\n") + text);
}

} // namespace vp
