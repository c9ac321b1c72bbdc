// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the launcher list and as a timer list on disk: loading must
// not crash, at most a hundred entries are taken, a save without changes
// leaves both files byte for byte as they were, and a changed list reads
// back as it was written.
#include "timers/TimerFiles.h"
#include "tools/LauncherList.h"

#include "FuzzFiles.h"

#include <cstdint>
#include <cstdlib>

using namespace vp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString folder = vpfuzz::freshFolder();
    const QString launcherPath = vpfuzz::put(folder, QLatin1String(LauncherList::fileName), bytes);
    const QString timerPath = vpfuzz::put(folder, QStringLiteral("s001Peri.dat"), bytes);

    LauncherList launcher;
    launcher.load(folder);
    if (launcher.size() > LauncherList::maxEntries)
        std::abort();
    TimerLists lists;
    loadTimerLists(folder, lists);
    if (!launcher.save(folder) || !saveTimerLists(folder, lists))
        std::abort();
    if (vpfuzz::slurp(launcherPath) != bytes || vpfuzz::slurp(timerPath) != bytes)
        std::abort();

    // A drop, then a save that has to write: the list reads back the same.
    launcher.acceptDrop({QStringLiteral("/tmp/a b.txt"), QStringLiteral("skin.GM1"),
                         QString::fromUtf8(bytes.left(40))});
    const QStringList entries = launcher.entries();
    if (!launcher.save(folder))
        std::abort();
    LauncherList again;
    again.load(folder);
    // Line breaks inside an entry split it; anything else survives.
    bool plain = true;
    for (const QString &e : entries)
        plain = plain && !e.contains(u'\r') && !e.contains(u'\n');
    if (plain && again.entries() != entries.mid(0, LauncherList::maxEntries))
        std::abort();
    return 0;
}
