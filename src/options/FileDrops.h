// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files dropped from a file manager on a control of the options dialog.
#include <QStringList>

#include <functional>

class QEvent;
class QMimeData;

namespace vp {

// The local files a drag carries, in its order; none for other data.
QStringList droppedLocalFiles(const QMimeData *mime);

// For an event filter: a drag carrying local files is accepted and their drop
// handed to `take`. True when the event was such a drag or drop.
bool takeFileDrop(QEvent *event, const std::function<void(const QStringList &)> &take);

} // namespace vp
