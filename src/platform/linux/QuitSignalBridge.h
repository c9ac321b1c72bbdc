// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the ends of a run that come from outside the window (SIGTERM,
// SIGINT, SIGHUP, the desktop session ending) into one Qt signal on the
// user-interface thread, so the clock leaves through its normal close path.
#include <QObject>

class QSocketNotifier;

namespace vp {

class QuitSignalBridge : public QObject {
    Q_OBJECT
public:
    explicit QuitSignalBridge(QObject *parent = nullptr);
    // Restores the signal dispositions that were in place before install().
    ~QuitSignalBridge() override;

    // Catches SIGTERM, SIGINT and SIGHUP. Only one bridge per process can
    // hold them; returns false for a second one or when the pipe fails.
    // Each handler fires once: a second signal of the same kind gets the
    // default action, so a hung clock can still be ended.
    bool install();
    bool installed() const { return installed_; }

    // Also ends the run when the desktop session asks the application to
    // save its data before logging out.
    void watchSession();

signals:
    void quitRequested();

private:
    void readPipe();

    bool installed_ = false;
    int readFd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace vp
