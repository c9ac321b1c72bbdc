// SPDX-License-Identifier: GPL-3.0-or-later
// A preload library that moves a program's clocks on command, for smoke
// tests that drive the real clock through settings of the system clock and
// suspends without touching the machine's own clock.
//
// VP_TIME_RIG_FILE names a file holding two numbers, "WALL_MS BOOT_MS": how
// far CLOCK_REALTIME (also gettimeofday and time) and CLOCK_BOOTTIME are
// moved from the machine's. A test replaces the file (write and rename); a
// thread reads it every 10 ms. When the wall offset changes by more than the
// boot offset, the system clock was set: every CLOCK_REALTIME timerfd armed
// with TFD_TIMER_CANCEL_ON_SET becomes readable and its next read fails with
// ECANCELED, as the kernel reports it. When both change alike (a suspend),
// absolute timers are moved with the clock, so one whose time has passed
// fires at once. The program sees one consistent shifted clock; nothing
// else on the machine is touched.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/time.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

constexpr int kMaxFds = 4096;
constexpr long long kNsPerMs = 1'000'000;
constexpr long long kNsPerS = 1'000'000'000;

std::atomic<long long> wallOffsetMs{0};
std::atomic<long long> bootOffsetMs{0};

// What the program asked of each CLOCK_REALTIME timerfd, in its own time.
struct RealtimeTimer {
    bool tracked = false;
    bool absolute = false;
    bool cancelOnSet = false;
    itimerspec asked{};
};
RealtimeTimer timers[kMaxFds];
std::atomic<bool> cancelPending[kMaxFds];
std::mutex timersLock;

template <typename F> F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using ClockGettime = int (*)(clockid_t, timespec *);
using TimerfdCreate = int (*)(int, int);
using TimerfdSettime = int (*)(int, int, const itimerspec *, itimerspec *);
using Read = ssize_t (*)(int, void *, size_t);

ClockGettime realClockGettime()
{
    static ClockGettime f = real<ClockGettime>("clock_gettime");
    return f;
}
TimerfdSettime realTimerfdSettime()
{
    static TimerfdSettime f = real<TimerfdSettime>("timerfd_settime");
    return f;
}
Read realRead()
{
    static Read f = real<Read>("read");
    return f;
}

void shift(timespec &ts, long long ms)
{
    long long ns = ts.tv_nsec + (ms % 1000) * kNsPerMs;
    long long s = ts.tv_sec + ms / 1000;
    while (ns < 0) {
        ns += kNsPerS;
        --s;
    }
    while (ns >= kNsPerS) {
        ns -= kNsPerS;
        ++s;
    }
    ts.tv_sec = s;
    ts.tv_nsec = ns;
}

bool isWall(clockid_t c)
{
    return c == CLOCK_REALTIME || c == CLOCK_REALTIME_COARSE || c == CLOCK_REALTIME_ALARM;
}
bool isBoot(clockid_t c)
{
    return c == CLOCK_BOOTTIME || c == CLOCK_BOOTTIME_ALARM;
}

// Arms the real timer for what the program asked, in the machine's time.
// Holds timersLock.
void armReal(int fd, bool now)
{
    const RealtimeTimer &t = timers[fd];
    itimerspec real = t.asked;
    int flags = 0;
    if (now) {
        // Readable at once: one nanosecond after the epoch has long passed.
        real.it_value = {0, 1};
        flags = TFD_TIMER_ABSTIME;
    } else if (t.absolute) {
        flags = TFD_TIMER_ABSTIME;
        if (real.it_value.tv_sec != 0 || real.it_value.tv_nsec != 0) {
            shift(real.it_value, -wallOffsetMs.load());
            if (real.it_value.tv_sec <= 0)
                real.it_value = {0, 1};
        }
    }
    realTimerfdSettime()(fd, flags, &real, nullptr);
}

void offsetsChanged(long long wallStep, long long bootStep)
{
    const bool clockSet = wallStep != bootStep;
    std::lock_guard<std::mutex> hold(timersLock);
    for (int fd = 0; fd < kMaxFds; ++fd) {
        RealtimeTimer &t = timers[fd];
        if (!t.tracked || !t.absolute)
            continue;
        if (clockSet && t.cancelOnSet) {
            cancelPending[fd] = true;
            armReal(fd, true);
        } else {
            armReal(fd, false);
        }
    }
}

void *watchControlFile(void *arg)
{
    const char *path = static_cast<const char *>(arg);
    for (;;) {
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buf[128] = {};
            const ssize_t n = realRead()(fd, buf, sizeof buf - 1);
            close(fd);
            long long wall = 0, boot = 0;
            if (n > 0 && std::sscanf(buf, "%lld %lld", &wall, &boot) == 2) {
                const long long wallStep = wall - wallOffsetMs.load();
                const long long bootStep = boot - bootOffsetMs.load();
                if (wallStep != 0 || bootStep != 0) {
                    bootOffsetMs = boot;
                    wallOffsetMs = wall;
                    offsetsChanged(wallStep, bootStep);
                }
            }
        }
        timespec pause{0, 10 * kNsPerMs};
        nanosleep(&pause, nullptr);
    }
    return nullptr;
}

// Reads the offsets once before the program's first reading, then watches.
// Only in the program VP_TIME_RIG_PROGRAM names, when it is set: the ones
// that start it (a shell, unshare) pass the preload on untouched.
__attribute__((constructor)) void startRig()
{
    const char *path = std::getenv("VP_TIME_RIG_FILE");
    if (!path || !*path)
        return;
    const char *only = std::getenv("VP_TIME_RIG_PROGRAM");
    if (only && *only && std::strcmp(only, program_invocation_short_name) != 0)
        return;
    static char held[4096];
    std::snprintf(held, sizeof held, "%s", path);
    if (FILE *f = std::fopen(held, "r")) {
        long long wall = 0, boot = 0;
        if (std::fscanf(f, "%lld %lld", &wall, &boot) == 2) {
            wallOffsetMs = wall;
            bootOffsetMs = boot;
        }
        std::fclose(f);
    }
    // Programs the clock starts (a timer's command) run on the real clock.
    unsetenv("LD_PRELOAD");
    pthread_t thread;
    if (pthread_create(&thread, nullptr, watchControlFile, held) == 0)
        pthread_detach(thread);
}

} // namespace

extern "C" {

int clock_gettime(clockid_t clock, timespec *ts) noexcept
{
    const int r = realClockGettime()(clock, ts);
    if (r == 0) {
        if (isWall(clock))
            shift(*ts, wallOffsetMs.load());
        else if (isBoot(clock))
            shift(*ts, bootOffsetMs.load());
    }
    return r;
}

int gettimeofday(struct timeval *tv, void *) noexcept
{
    timespec ts{};
    const int r = clock_gettime(CLOCK_REALTIME, &ts);
    if (r == 0) {
        tv->tv_sec = ts.tv_sec;
        tv->tv_usec = ts.tv_nsec / 1000;
    }
    return r;
}

time_t time(time_t *out) noexcept
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    if (out)
        *out = ts.tv_sec;
    return ts.tv_sec;
}

int timerfd_create(int clockid, int flags) noexcept
{
    static TimerfdCreate f = real<TimerfdCreate>("timerfd_create");
    const int fd = f(clockid, flags);
    if (fd >= 0 && fd < kMaxFds) {
        std::lock_guard<std::mutex> hold(timersLock);
        timers[fd] = RealtimeTimer{};
        timers[fd].tracked = isWall(clockid);
        cancelPending[fd] = false;
    }
    return fd;
}

int timerfd_settime(int fd, int flags, const itimerspec *value, itimerspec *old) noexcept
{
    if (fd < 0 || fd >= kMaxFds || !value)
        return realTimerfdSettime()(fd, flags, value, old);
    std::lock_guard<std::mutex> hold(timersLock);
    RealtimeTimer &t = timers[fd];
    if (!t.tracked)
        return realTimerfdSettime()(fd, flags, value, old);
    t.absolute = (flags & TFD_TIMER_ABSTIME) != 0;
    t.cancelOnSet = (flags & TFD_TIMER_CANCEL_ON_SET) != 0;
    t.asked = *value;
    // Setting the timer again ends a cancellation not yet read.
    cancelPending[fd] = false;
    if (old)
        *old = itimerspec{};
    armReal(fd, false);
    return 0;
}

ssize_t read(int fd, void *buf, size_t count)
{
    if (fd >= 0 && fd < kMaxFds && cancelPending[fd].exchange(false)) {
        realRead()(fd, buf, count); // the expiry that made it readable
        errno = ECANCELED;
        return -1;
    }
    return realRead()(fd, buf, count);
}

int close(int fd)
{
    static auto f = real<int (*)(int)>("close");
    if (fd >= 0 && fd < kMaxFds) {
        std::lock_guard<std::mutex> hold(timersLock);
        timers[fd] = RealtimeTimer{};
        cancelPending[fd] = false;
    }
    return f(fd);
}

} // extern "C"
