// The millisecond clock and the periodic callback, which runs on its own
// thread at absolute deadlines, as a multimedia timer does: a late call is
// followed at once by the ones it held up.
#include <time.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "host/host.h"

namespace {

// Allocated once and never destroyed, so that leaving the program with the
// thread still running cannot destroy a joinable thread object.
struct Periodic {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    unsigned run = 0;   // each start and stop moves it on; a thread runs while it is its own
};

Periodic& State() {
    static Periodic* periodic = [] {
        atexit(HostStopPeriodic);
        return new Periodic;
    }();
    return *periodic;
}

void Run(uint32_t periodMs, HostPeriodicFn fn, unsigned run) {
    Periodic& p = State();
    const auto period = std::chrono::milliseconds(periodMs);
    auto next = std::chrono::steady_clock::now() + period;
    std::unique_lock<std::mutex> lock(p.mutex);
    while (!p.wake.wait_until(lock, next, [&] { return p.run != run; })) {
        lock.unlock();
        fn();
        lock.lock();
        next += period;
        // After a long stall (a stopped process), start again from now.
        auto now = std::chrono::steady_clock::now();
        if (now - next > std::chrono::seconds(1)) next = now;
    }
}

}  // namespace

uint32_t HostTicks() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
}

void HostSleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int HostStartPeriodic(uint32_t periodMs, HostPeriodicFn fn) {
    Periodic& p = State();
    if (periodMs == 0 || !fn || p.thread.joinable()) return -1;
    std::lock_guard<std::mutex> lock(p.mutex);
    p.thread = std::thread(Run, periodMs, fn, ++p.run);
    return 0;
}

void HostStopPeriodic() {
    Periodic& p = State();
    if (!p.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.run++;
    }
    p.wake.notify_all();
    if (p.thread.get_id() == std::this_thread::get_id()) p.thread.detach();   // stopped from its own callback
    else p.thread.join();
}
