// The mouse on DOS: the driver calls our event routine with its raw motion
// counts; one count is one pixel. Button changes wait in a ring of 32
// (at most 31 wait), the position is clamped to the clip rectangle.
#include "dos/mouse.h"

#include "dos/lock.h"
#include "dos/timer.h"
#include "platform/display/display.h"
#include "platform/edge/mouse_clip.h"
#include "platform/input/mouse.h"
#include "platform/windows/window.h"
#include "dos/dos_resets.h"

namespace {

struct MouseState {
    int32_t x, y;
    uint32_t buttons, previousButtons;
    int16_t lastX, lastY;   // the driver's last motion counts
    int32_t skip = MsSkipCalls;   // the first driver calls only record the counts
    int32_t inside;         // re-entry counter of the event routine
    int32_t moved;
    Rect clip, previousClip;
    uint16_t oldMask;
    uint32_t oldRoutine;
    int32_t pointerSlot;
    MsEventHook eventHook;   // stored for a caller; the driver's events never call it
    MouseEvent ring[MsRingSize];
    int32_t writeIndex, readIndex;
};
MouseState Mouse{};   // every member initialised: set before any constructor runs

void Queue() {
    const int next = (Mouse.writeIndex + 1) % MsRingSize;
    if (next == Mouse.readIndex) return;   // full: the event is dropped
    Mouse.ring[Mouse.writeIndex] = MouseEvent{Mouse.x, Mouse.y, Mouse.buttons};
    Mouse.writeIndex = next;
}

int32_t Clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

// The driver's service 14h: installs `routine` with `mask`, gives the old back.
void Exchange(uint16_t mask, uint32_t routine, uint16_t* oldMask, uint32_t* oldRoutine) {
    PcRegs r = {};
    r.eax = 0x14;
    r.ecx = mask;
    r.edx = routine;
    PcInt(0x33, &r);
    if (oldMask) *oldMask = uint16_t(r.ecx);
    if (oldRoutine) *oldRoutine = r.edx;
}

void Range(uint32_t service, int32_t high) {
    PcRegs r = {};
    r.eax = service;
    r.ecx = 0;
    r.edx = uint32_t(high);
    PcInt(0x33, &r);
}

}  // namespace

void MsEventRoutine(PcRegs* regs) {
    if (InputEnabled == 0) return;   // the autopilot drives the pointer
    const int16_t countX = int16_t(regs->esi), countY = int16_t(regs->edi);
    if (Mouse.skip > 0) {
        Mouse.lastX = countX;
        Mouse.lastY = countY;
        Mouse.skip--;
        return;
    }
    if (++Mouse.inside != 1) return;
    const int32_t dx = int16_t(countX - Mouse.lastX), dy = int16_t(countY - Mouse.lastY);
    Mouse.lastX = countX;
    Mouse.lastY = countY;
    Mouse.x += dx;
    Mouse.y += dy;
    Mouse.buttons = regs->ebx & 0x0F;
    if (Mouse.buttons != Mouse.previousButtons) {
        Queue();   // the position before the clamp
        Mouse.previousButtons = Mouse.buttons;
    }
    Mouse.x = Clamp(Mouse.x, Mouse.clip.x1, Mouse.clip.x2 - 1);
    Mouse.y = Clamp(Mouse.y, Mouse.clip.y1, Mouse.clip.y2 - 1);
    if (dx != 0 || dy != 0) Mouse.moved = 1;
    Mouse.inside = 0;
}

int MsMovedFlag() { return Mouse.moved; }
void MsSetMoved() { Mouse.moved = 1; }
void MsClearMoved() { Mouse.moved = 0; }

int MsInitialize() {
    const int32_t skip = Mouse.skip;
    const MsEventHook hook = Mouse.eventHook;
    Mouse = MouseState{};
    // Both belong to the program's run (its reset list), not to each start
    // of the mouse: a child program in between keeps them.
    Mouse.skip = skip;
    Mouse.eventHook = hook;
    Mouse.moved = 1;
    McLockData(&Mouse, sizeof Mouse);
    McLock(PcCodeAddress(MsEventRoutine), 4096);
    if (PointerStart() != 0) return -1;
    PcRegs reset = {};
    PcInt(0x33, &reset);
    Range(7, ScreenWidth - 1);
    Range(8, ScreenHeight - 1);
    Exchange(127, PcCodeAddress(MsEventRoutine), &Mouse.oldMask, &Mouse.oldRoutine);
    Mouse.pointerSlot = TmAddTimer(MsPointerClient, 60);
    // The clip first: a warp into the empty clip of a fresh start would
    // put the pointer in the corner instead of the middle.
    Rect previous;
    const Rect everything = {0, 10000, 0, 10000};
    MsSetClipRect(&previous, &everything);
    CursorWarp(ScreenWidth / 2, ScreenHeight / 2);
    return 0;
}

int MsShutdown() {
    if (Mouse.pointerSlot > 0) TmRemoveTimer(Mouse.pointerSlot);
    Mouse.pointerSlot = 0;
    Exchange(Mouse.oldMask, Mouse.oldRoutine, nullptr, nullptr);
    PointerStop();
    McUnlock(PcCodeAddress(MsEventRoutine), 4096);
    McUnlockData(&Mouse, sizeof Mouse);
    return 0;
}

int MsSuspend() { return 0; }
int MsResume() { return 0; }

// The desktop's host-event entries: the DOS build's input comes from the
// driver's event routine, so a move only places the pointer.
void MsMove(int32_t x, int32_t y) {
    Mouse.x = Clamp(x, Mouse.clip.x1, Mouse.clip.x2 - 1);
    Mouse.y = Clamp(y, Mouse.clip.y1, Mouse.clip.y2 - 1);
    Mouse.moved = 1;
}
void MsLeftDown() {}
void MsRightDown() {}
void MsMiddleDown() {}
void MsLeftUp() {}
void MsRightUp() {}
void MsMiddleUp() {}

uint32_t MsGetState(int32_t* x, int32_t* y) {
    MouseEvent event{Mouse.x, Mouse.y, Mouse.buttons};
    if (Mouse.readIndex != Mouse.writeIndex) {
        event = Mouse.ring[Mouse.readIndex];
        Mouse.readIndex = (Mouse.readIndex + 1) % MsRingSize;
    }
    if (x) *x = Clamp(event.x, Mouse.clip.x1, Mouse.clip.x2 - 1);
    if (y) *y = Clamp(event.y, Mouse.clip.y1, Mouse.clip.y2 - 1);
    return event.buttons;
}

void MsGetPosition(int32_t* x, int32_t* y) {
    if (x) *x = Clamp(Mouse.x, Mouse.clip.x1, Mouse.clip.x2 - 1);
    if (y) *y = Clamp(Mouse.y, Mouse.clip.y1, Mouse.clip.y2 - 1);
}

uint32_t MsGetButtons() { return Mouse.buttons; }
void MsFlushEvents() { Mouse.readIndex = Mouse.writeIndex; }
void MsFlush() { MsFlushEvents(); }

void MsGetClipRect(Rect* out) {
    if (out) *out = Mouse.clip;
}

MsEventHook MsSetEventHook(MsEventHook hook) {
    const MsEventHook previous = Mouse.eventHook;
    Mouse.eventHook = hook;
    return previous;
}

void MsRestoreEventHook(MsEventHook hook) { Mouse.eventHook = hook; }

Rect* MsSetClipRect(Rect* previous, const Rect* clip) {
    return MsExchangeClip(&Mouse.clip, &Mouse.previousClip, previous, clip);
}

int CursorWarp(int32_t x, int32_t y) {
    MsMove(x, y);
    return 1;
}

int32_t MsPositionX() { return Mouse.x; }
int32_t MsPositionY() { return Mouse.y; }

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Mouse),
};

}  // namespace

const PlatformModuleReset DosMouseStateRecords = PLATFORM_MODULE(Records, "mouse");
