// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowManager.h"

#include <QWindow>

namespace vp {

void QtWindowManager::activate(QWindow *window)
{
    if (!window)
        return;
    // A minimised window is restored first; otherwise its state is left as it is before raising it
    // and asking for the focus.
    if (window->windowStates() & Qt::WindowMinimized)
        window->showNormal();
    window->raise();
    window->requestActivate();
}

} // namespace vp
