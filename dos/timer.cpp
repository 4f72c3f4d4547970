// The DOS timer: slots, the interrupt-8 handler and its two passes.
#include "dos/timer.h"

#include "dos/lock.h"
#include "dospc/pc.h"
#include "dos/dos_resets.h"

namespace {

struct TimerState {
    DosTimerSlot slots[TmSlotCount];
    uint32_t divisor;
    uint32_t runningCount;
    uint32_t ticks;
    uint16_t hold;
    uint32_t previousVector;   // code address of the previous int 8 handler
    int nesting;
};
TimerState g;

// Calls a served slot as often as whole periods fit its gathered counts.
void Serve(int index) {
    DosTimerSlot& s = g.slots[index];
    while (s.period != 0 && s.accumulator >= s.period) {
        s.accumulator -= s.period;
        if (s.flags & TimerOneShot) s.period = 0;   // one call, then stopped
        s.callback(index, s.user);
    }
}

void Handler(PcRegs*) {
    DosTimerSlot& bios = g.slots[0];
    bios.accumulator += g.divisor;
    if (bios.accumulator >= TmBiosPeriod) {
        bios.accumulator -= TmBiosPeriod;
        PcChain(g.previousVector);
    }
    PcOut(0x20, 0x20);
    g.runningCount += g.divisor;
    g.ticks++;
    if (g.hold != 0) return;
    for (int i = 1; i < TmSlotCount; i++) {
        DosTimerSlot& s = g.slots[i];
        if (!s.callback) continue;
        s.accumulator += g.divisor;
        if ((s.flags & (TimerFirstPass | TimerPaused)) == TimerFirstPass) Serve(i);
    }
    // Second pass: each client on its own stack; busy keeps a tick from
    // entering a client that is still running.
    for (int i = 1; i < TmSlotCount; i++) {
        DosTimerSlot& s = g.slots[i];
        if (!s.callback || (s.flags & (TimerFirstPass | TimerPaused)) || s.period == 0 || s.busy) continue;
        s.busy = 1;
        Serve(i);
        s.busy = 0;
    }
}

uint32_t HandlerAddress() { return PcCodeAddress(Handler); }

void FreeStack(DosTimerSlot& s) {
    if (s.stack == 0) return;
    McUnlock(s.stack, TmStackBytes);
    PcExtendedFree(s.stack);
    s.stack = 0;
}

void SetVector8(uint32_t code) {
    PcRegs r = {};
    r.eax = 0x2508;
    r.edx = code;
    PcInt(0x21, &r);
}

void ProgramPit(uint32_t divisor) {
    PcOut(0x43, 0x36);
    PcOut(0x40, uint8_t(divisor));
    PcOut(0x40, uint8_t(divisor >> 8));
}

}  // namespace

const DosTimerSlot* TmSlot(int slot) { return slot >= 0 && slot < TmSlotCount ? &g.slots[slot] : nullptr; }

void TmStart(uint32_t divisor, uint32_t biosPeriod) {
    if (g.nesting++ != 0) return;
    for (int i = 1; i < TmSlotCount; i++) g.slots[i].callback = nullptr;
    PcCli();
    g.divisor = divisor;
    g.slots[0] = {};
    g.slots[0].period = biosPeriod;
    PcRegs r = {};
    r.eax = 0x3508;
    PcInt(0x21, &r);
    g.previousVector = r.ebx;
    SetVector8(HandlerAddress());
    ProgramPit(divisor);
    PcSti();
}

void TmStop() {
    if (g.nesting == 0 || --g.nesting != 0) return;
    PcCli();
    ProgramPit(g.slots[0].period & 0xFFFF);   // 0 means 65536: the BIOS rate
    SetVector8(g.previousVector);
    PcSti();
    // The callbacks stay until the next TmStart clears them: a restart
    // drops every client.
    for (int i = 1; i < TmSlotCount; i++) FreeStack(g.slots[i]);
}

int TmInitialize() {
    McLock(HandlerAddress(), 4096);
    McLockData(&g, sizeof g);
    TmStart(TmDivisor, TmBiosPeriod);
    return 0;
}

int TmShutdown() {
    TmStop();
    McUnlockData(&g, sizeof g);
    McUnlock(HandlerAddress(), 4096);
    return 0;
}

int TmSuspend() { return 0; }
int TmResume() { return 0; }

int TmAddTimerEx(TimerCallback callback, uint32_t period, int flags, intptr_t user) {
    if (!callback) return 0;
    int i = 1;
    while (i < TmSlotCount && g.slots[i].callback) i++;
    if (i == TmSlotCount) return 0;
    DosTimerSlot& s = g.slots[i];
    s.stack = 0;
    if ((flags & (TimerFirstPass | TimerPaused)) == 0) {
        // The run-time's memory, locked: the interrupt runs on it.
        s.stack = PcExtendedAlloc(TmStackBytes);
        if (s.stack == 0) return 0;
        if (McLock(s.stack, TmStackBytes) != 0) {
            PcExtendedFree(s.stack);
            s.stack = 0;
            return 0;
        }
    }
    s.busy = 0;
    s.accumulator = 0;
    s.user = user;
    s.flags = uint16_t(flags);
    s.period = period;
    s.callback = callback;   // last: the interrupt takes the slot from here on
    s.serviceBusy = 0;
    return i;
}

int TmAddTimer(TimerCallback callback, int rateHz) {
    if (rateHz <= 0) return 0;
    return TmAddTimerEx(callback, TmPitClock / uint32_t(rateHz), 0, 0);
}

int TmRemoveTimer(int slot) {
    if (slot < 1 || slot >= TmSlotCount) return 0;
    DosTimerSlot& s = g.slots[slot];
    while (s.serviceBusy) PcService();
    s.callback = nullptr;   // first: the interrupt leaves the slot alone
    FreeStack(s);
    return 0;
}

// Ticks x 50 / 3: 16.667 ms a tick at 60 Hz, in 64 bits so the product
// does not wrap before the tick count does.
uint32_t TmGetMilliseconds() { return uint32_t(uint64_t(g.ticks) * 50 / 3); }

void TmSleep(uint32_t ms) { PcSleep(ms); }

void TmHold() { g.hold++; }
void TmRelease() {
    if (g.hold) g.hold--;
}

void TmSetPeriod(int slot, uint32_t counts) {
    if (slot < 1 || slot >= TmSlotCount) return;
    g.slots[slot].period = counts;
    g.slots[slot].accumulator = 0;
}

void TmDelay(uint32_t counts) {
    const uint32_t from = g.runningCount;
    while (g.runningCount - from < counts) PcSleep(1);
}

uint32_t TmGetCount() { return g.runningCount; }
uint32_t TmGetDivisor() { return g.divisor; }
uint32_t TmGetTicks() { return g.ticks; }

void TmPollService() {
    for (int i = 1; i < TmSlotCount; i++) {
        DosTimerSlot& s = g.slots[i];
        if (!s.callback || !(s.flags & TimerPaused)) continue;
        s.serviceBusy = 1;
        Serve(i);
        s.serviceBusy = 0;
    }
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(g),
};

}  // namespace

const PlatformModuleReset DosTimerStateRecords = PLATFORM_MODULE(Records, "timer");
