// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/QuitSignalBridge.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vp {

namespace {

// The three signals caught; entry i here pairs with g_previous[i], so both arrays must keep the
// same length and order.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Write end of the self-pipe, shared with the handler; -1 means no bridge in the process holds the
// signals.
std::atomic<int> g_writeFd{-1};
struct sigaction g_previous[3];

// Runs in signal context: only async-signal-safe calls.
extern "C" void onQuitSignal(int signo)
{
    // The write below may change errno, and the interrupted code may be in the middle of reading
    // it.
    const int saved = errno;
    const int fd = g_writeFd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        // readPipe never looks at the byte's value; only its arrival wakes the notifier.
        const char byte = char(signo);
        [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

QuitSignalBridge::QuitSignalBridge(QObject *parent) : QObject(parent) {}

QuitSignalBridge::~QuitSignalBridge()
{
    if (!installed_)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    // Taking the descriptor out before closing it keeps a handler from writing to a closed or
    // reused descriptor.
    const int writeFd = g_writeFd.exchange(-1);
    ::close(writeFd);
    delete notifier_;
    ::close(readFd_);
}

bool QuitSignalBridge::install()
{
    // The global check makes a second bridge fail even though its own installed_ is still false.
    if (installed_ || g_writeFd.load() >= 0)
        return false;
    int fds[2];
    // Non-blocking, so the handler's write never stalls on a full pipe and readPipe's loop ends
    // once the pipe is empty.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    readFd_ = fds[0];
    g_writeFd.store(fds[1]);

    notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignalBridge::readPipe);

    struct sigaction sa = {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &sa, &g_previous[i]);
    installed_ = true;
    return true;
}

void QuitSignalBridge::readPipe()
{
    char buffer[64];
    bool any = false;
    // Draining the whole pipe folds several signals into one quitRequested and stops the notifier
    // from firing again.
    while (::read(readFd_, buffer, sizeof buffer) > 0)
        any = true;
    if (any)
        emit quitRequested();
}

void QuitSignalBridge::watchSession()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // The session is about to end: save now, while the manager waits.
    connect(
        app, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager &) { emit quitRequested(); }, Qt::DirectConnection);
}

} // namespace vp
