// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/FileDrops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace vp {

QStringList droppedLocalFiles(const QMimeData *mime)
{
    QStringList paths;
    // A null mime or one without URLs gives an empty list, and non-local URLs are skipped. A drag
    // of web links alone therefore also gives none.
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

bool takeFileDrop(QEvent *event, const std::function<void(const QStringList &)> &take)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    const QStringList paths = droppedLocalFiles(drop->mimeData());
    // A drag without local files is left unaccepted and reported as false, so the filter lets it
    // go on. Enter and Move only accept; only Drop calls take.
    if (paths.isEmpty())
        return false;
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        take(paths);
    return true;
}

} // namespace vp
