// The DOS edge's timer: channel 0 of the interval timer at about 60 Hz,
// interrupt 8 taken over, the BIOS time of day kept by passing every 65536
// counts on to the previous handler, and up to 19 clients run from the
// interrupt, each at its own period in timer counts. The platform's shared
// timer calls (TmInitialize, TmAddTimer, TmRemoveTimer, TmGetMilliseconds)
// are declared in platform/timer/timer.h; these are the DOS edge's own.
#pragma once

#include <cstdint>

#include "platform/timer/timer.h"

enum : uint32_t {
    TmPitClock = 1193180,    // the interval timer's input clock, Hz
    TmDivisor = 19886,       // 1193180 / 19886 = 60.001 Hz
    TmBiosPeriod = 65536,    // counts between two BIOS ticks (18.2 Hz)
    TmStackBytes = 25000,    // a client's private stack
};
enum { TmSlotCount = 20 };   // slot 0 the BIOS chain, 1..19 clients

// One slot as the interrupt reads it; free while callback is null.
struct DosTimerSlot {
    TimerCallback callback;
    uint32_t period;        // counts between two calls; 0 stopped
    uint16_t flags;         // TimerFirstPass, TimerOneShot, TimerPaused (polled only)
    intptr_t user;
    uint32_t stack;         // linear address of the private stack, or 0
    int32_t busy;           // 1 while the client runs on its private stack
    uint32_t accumulator;   // counts gathered since its last call
    int32_t serviceBusy;    // 1 while TmPollService handles the slot
};
const DosTimerSlot* TmSlot(int slot);   // 0..19, else null

// Programs the timer at `divisor` and installs the handler; only the first
// of nested calls acts, and it clears every client slot.
void TmStart(uint32_t divisor, uint32_t biosPeriod);
void TmStop();   // only the last of nested calls acts

int TmAddTimerEx(TimerCallback callback, uint32_t period, int flags, intptr_t user);
void TmHold();
void TmRelease();
void TmSetPeriod(int slot, uint32_t counts);
void TmDelay(uint32_t counts);
uint32_t TmGetCount();
uint32_t TmGetDivisor();
uint32_t TmGetTicks();
void TmPollService();
