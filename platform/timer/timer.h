// The timer service: up to 19 slots run from one periodic 16 ms callback,
// and the game's one clock. Everything above the platform takes its time
// from TmGetMilliseconds, so a test's virtual clock drives all of it.
#pragma once

#include <atomic>
#include <cstdint>

typedef void (*TimerCallback)(int slot, intptr_t user);

enum { TimerFirstPass = 1, TimerOneShot = 2, TimerPaused = 4 };
enum { TimerSlotCount = 20 };   // slots 1..19; slot 0 is not used

// Shared with the timer thread: written callback-last, read slot by slot.
struct TimerSlot {
    std::atomic<TimerCallback> callback;
    std::atomic<uint32_t> interval;
    std::atomic<uint16_t> flags;
    std::atomic<intptr_t> user;
    void* stack;
    std::atomic<int32_t> busy;
    std::atomic<int32_t> elapsed;
};
extern TimerSlot TimerSlots[TimerSlotCount];

int TmInitialize();
int TmShutdown();
int TmSuspend();
int TmResume();
int TmStart();
void TmStop();
int TmAddTimer(TimerCallback callback, int rateHz);
int TmAllocSlot(TimerCallback callback, uint32_t intervalMs, int flags, intptr_t user);
int TmRemoveTimer(int slot);
void TmCallback();
// A program's start: the next TmStart creates the periodic timer afresh
// and clears every slot (a restart after TmShutdown keeps them).
void TmResetSlots();

// The millisecond clock: wraps after about 49 days, so compare times by the
// difference (int32_t(a - b) < 0) rather than by value.
uint32_t TmGetMilliseconds();
// Gives the processor away for about `ms` milliseconds (a pass of a loop
// that found nothing to do).
void TmSleep(uint32_t ms);
