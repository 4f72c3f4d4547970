// The timer service: up to 19 slots run from one periodic 16 ms callback,
// which the host runs on its own thread (or, headless, on the test's).
// The slot table is shared without a lock: a slot is written callback-last
// and removing one waits for its running callback.
#include "platform/timer/timer.h"

#include <thread>

#include "host/host.h"
#include "platform/win32/win32_resets.h"

TimerSlot TimerSlots[TimerSlotCount];

namespace {

const uint32_t PeriodMs = 16;

std::atomic<uint32_t> TickCounter{0};
std::atomic<int32_t> Suspended{0};
int StartCount = 0;
// The slots are cleared only when the periodic timer is first created in a
// program's run: a restart around another program (RunProgram) keeps them,
// so the sound engine's slot, added once, goes on running.
bool SlotsCreated = false;

// True on the thread while it runs TmCallback, so that a callback removing
// its own slot does not wait for itself.
thread_local bool InsideCallback = false;

// Runs the slot's callback for every whole interval elapsed; a one-shot
// slot's interval drops to 0 before its one run.
void RunDue(int slot, TimerSlot& s) {
    for (;;) {
        uint32_t interval = s.interval.load();
        if (interval == 0) return;
        int32_t elapsed = s.elapsed.load();
        if (elapsed < 0 || uint32_t(elapsed) < interval) return;
        s.elapsed.fetch_sub(int32_t(interval));
        bool oneShot = (s.flags.load() & TimerOneShot) != 0;
        if (oneShot) s.interval.store(0);
        TimerCallback callback = s.callback.load();
        if (callback) callback(slot, s.user.load());
        if (oneShot) return;
    }
}

}  // namespace

int TmInitialize() {
    Suspended.store(0);
    StartCount = 0;
    TickCounter.store(0);
    return TmStart();
}

int TmShutdown() {
    Suspended.store(1);
    TmStop();
    return 0;
}

int TmSuspend() { return 0; }
int TmResume() { return 0; }

int TmStart() {
    if (StartCount++ == 0) {
        for (int i = 1; i < TimerSlotCount && !SlotsCreated; ++i) {
            TimerSlot& s = TimerSlots[i];
            s.callback.store(nullptr);
            s.interval.store(0);
            s.flags.store(0);
            s.user.store(0);
            s.stack = nullptr;
            s.busy.store(0);
            s.elapsed.store(0);
        }
        SlotsCreated = true;
        HostStartPeriodic(PeriodMs, TmCallback);
    }
    return 0;
}

void TmResetSlots() {
    if (StartCount > 0) HostStopPeriodic();
    StartCount = 0;
    SlotsCreated = false;
}

void TmStop() {
    if (StartCount == 0) return;
    if (--StartCount == 0) {
        HostStopPeriodic();
        for (int i = 1; i < TimerSlotCount; ++i) TimerSlots[i].stack = nullptr;
    }
}

int TmAddTimer(TimerCallback callback, int rateHz) {
    if (rateHz < 1) return 0;
    return TmAllocSlot(callback, uint32_t(1000 / rateHz), 0, 0);
}

int TmAllocSlot(TimerCallback callback, uint32_t intervalMs, int flags, intptr_t user) {
    if (!callback) return 0;
    for (int i = 1; i < TimerSlotCount; ++i) {
        TimerSlot& s = TimerSlots[i];
        if (s.callback.load() != nullptr) continue;
        s.interval.store(intervalMs);
        s.flags.store(uint16_t(flags));
        s.user.store(user);
        s.stack = nullptr;
        s.busy.store(0);
        s.elapsed.store(0);
        s.callback.store(callback);   // last: the timer thread may see the slot from now on
        return i;
    }
    return 0;
}

int TmRemoveTimer(int slot) {
    if (slot < 1 || slot >= TimerSlotCount) return 0;
    TimerSlot& s = TimerSlots[slot];
    // Cleared before the wait: a pass that starts now finds no callback, and
    // one already running is waited for, so the caller may free its data.
    s.callback.store(nullptr);
    if (!InsideCallback) {
        while (s.busy.load() != 0) std::this_thread::yield();
    }
    s.stack = nullptr;
    return 0;
}

void TmCallback() {
    if (Suspended.load()) return;
    InsideCallback = true;
    TickCounter.fetch_add(PeriodMs);

    // First pass: every slot's time grows; slots marked for it run here.
    for (int i = 1; i < TimerSlotCount; ++i) {
        TimerSlot& s = TimerSlots[i];
        if (s.callback.load() == nullptr) continue;
        s.elapsed.fetch_add(int32_t(PeriodMs));
        uint16_t flags = s.flags.load();
        if ((flags & TimerFirstPass) && !(flags & TimerPaused) && s.interval.load() != 0) {
            s.busy.store(1);
            RunDue(i, s);
            s.busy.store(0);
        }
    }
    // Second pass: the other slots, each guarded against re-entry.
    for (int i = 1; i < TimerSlotCount; ++i) {
        TimerSlot& s = TimerSlots[i];
        if (s.callback.load() == nullptr) continue;
        uint16_t flags = s.flags.load();
        if ((flags & (TimerFirstPass | TimerPaused)) || s.interval.load() == 0) continue;
        int32_t expected = 0;
        if (!s.busy.compare_exchange_strong(expected, 1)) continue;
        RunDue(i, s);
        s.busy.store(0);
    }
    InsideCallback = false;
}

uint32_t TmGetMilliseconds() { return HostTicks(); }

void TmSleep(uint32_t ms) { HostSleep(ms); }

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(TimerSlots),
    PLATFORM_RECORD(TickCounter),
    PLATFORM_RECORD(Suspended),
    PLATFORM_RECORD(StartCount),
    PLATFORM_RECORD(SlotsCreated),
};

}  // namespace

const PlatformModuleReset TimerStateRecords = PLATFORM_MODULE(Records, "timer");
