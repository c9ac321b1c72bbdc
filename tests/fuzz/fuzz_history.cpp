// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as clipboard history files (a picture and a text entry): the BMP
// check and the readers must not crash, a picture they take must be as large
// as its header says, and a save without changes leaves the files as they
// were.
#include "fakes/FakeClipboardService.h"
#include "platform/ClipboardService.h"
#include "settings/ClockSettings.h"
#include "tools/ClipboardHistory.h"
#include "tools/HistoryFiles.h"

#include "FuzzFiles.h"

#include <cstdint>
#include <cstdlib>

using namespace vp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkedBmpSize(bytes.left(200), bytes.size());
    const QString folder = vpfuzz::freshFolder();
    const QString picturePath = vpfuzz::put(folder, ClipboardHistory::pictureFileName(1), bytes);
    const QString textPath = vpfuzz::put(folder, ClipboardHistory::textFileName(1), bytes);

    ClockSettings settings;
    FakeClipboardService clipboard;
    ClipboardHistory history(settings, clipboard);
    // Pictures the fuzzer finds stay small enough to decode quickly.
    history.setPictureCap(4 * 1024 * 1024);
    history.setFolder(folder);
    history.loadHistory();
    for (const ClipMenuEntry &e : history.pictureMenuEntries()) {
        const ClipPicture &slot = history.pictureSlots()[e.slot];
        if (slot.picture().size() != slot.size)
            std::abort();
    }
    if (!history.saveHistory())
        std::abort();
    if (vpfuzz::slurp(picturePath) != bytes || vpfuzz::slurp(textPath) != bytes)
        std::abort();
    return 0;
}
