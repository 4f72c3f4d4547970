// The virtual clock. Time only moves when the test (or HostSleep) moves it;
// the periodic callback runs on the caller's thread at every period boundary
// that the clock passes, with the clock standing at that boundary.
#include "host/headless/headless_internal.h"

namespace {

struct ClockState {
    uint64_t now = 0;          // wider than the 32-bit clock, which wraps
    uint32_t period = 0;
    HostPeriodicFn periodic = nullptr;
    uint64_t nextBoundary = 0;
    int sleeps = 0;            // HostSleep calls since the reset
};

ClockState g;

}  // namespace

void HlResetClock() { g = ClockState{}; }

uint32_t HostTicks() { return static_cast<uint32_t>(g.now); }

uint32_t HlTime() { return static_cast<uint32_t>(g.now); }

void HlSetTime(uint32_t ms) {
    g.now = ms;
    g.nextBoundary = g.now + g.period;
}

void HlAdvance(uint32_t ms) {
    uint64_t target = g.now + ms;
    while (g.periodic && g.nextBoundary <= target) {
        g.now = g.nextBoundary;
        g.nextBoundary += g.period;
        g.periodic();
    }
    if (target > g.now) g.now = target;
}

void HostSleep(uint32_t ms) {
    g.sleeps++;
    HlAdvance(ms);
}

int HlSleepCount() { return g.sleeps; }

int HostStartPeriodic(uint32_t periodMs, HostPeriodicFn fn) {
    if (periodMs == 0 || !fn || g.periodic) return -1;
    g.period = periodMs;
    g.periodic = fn;
    g.nextBoundary = g.now + periodMs;
    return 0;
}

void HostStopPeriodic() {
    g.periodic = nullptr;
    g.period = 0;
}

int HlPeriodicRunning() { return g.periodic ? 1 : 0; }
