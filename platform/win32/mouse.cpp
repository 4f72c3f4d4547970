// Mouse state of the main window and its queue of button changes. Moves only
// overwrite the position; presses and releases queue a snapshot so that a
// quick click between two pump steps is not lost.
#include "platform/input/mouse.h"

#include "host/host.h"
#include "platform/display/display.h"
#include "platform/edge/mouse_clip.h"
#include "platform/win32/cursor_state.h"
#include "platform/win32/win32_resets.h"

namespace {

const int RingSize = 32;   // one entry stays empty: at most 31 wait

struct MouseState {
    int32_t x, y;
    uint32_t buttons;
    Rect clip;
    Rect previousClip;
    MouseEvent ring[RingSize];
    int writeIndex, readIndex;
};
MouseState Mouse;

void Queue() {
    int next = (Mouse.writeIndex + 1) % RingSize;
    if (next == Mouse.readIndex) return;   // full: the event is dropped
    Mouse.ring[Mouse.writeIndex] = MouseEvent{Mouse.x, Mouse.y, Mouse.buttons};
    Mouse.writeIndex = next;
}

void Press(uint32_t bit) {
    Mouse.buttons |= bit;
    Queue();
}

void Release(uint32_t bit) {
    Mouse.buttons &= ~bit;
    Queue();
}

}  // namespace

int MsInitialize() {
    Mouse = MouseState{};
    CursorForget();
    HostWarpPointer(ScreenWidth / 2, ScreenHeight / 2);
    Rect previous;
    Rect everything = {0, 10000, 0, 10000};
    MsSetClipRect(&previous, &everything);
    return 0;
}

int MsShutdown() { return 0; }
int MsSuspend() { return 0; }
int MsResume() { return 0; }

void MsMove(int32_t x, int32_t y) {
    if (x > Mouse.clip.x2) x = Mouse.clip.x2;
    if (x < Mouse.clip.x1) x = Mouse.clip.x1;
    if (y > Mouse.clip.y2) y = Mouse.clip.y2;
    if (y < Mouse.clip.y1) y = Mouse.clip.y1;
    Mouse.x = x;
    Mouse.y = y;
}

void MsLeftDown() { Press(1); }
void MsRightDown() { Press(2); }
void MsMiddleDown() { Press(4); }
void MsLeftUp() { Release(1); }
void MsRightUp() { Release(2); }
void MsMiddleUp() { Release(4); }

uint32_t MsGetState(int32_t* x, int32_t* y) {
    MouseEvent event{Mouse.x, Mouse.y, Mouse.buttons};
    if (Mouse.readIndex != Mouse.writeIndex) {
        event = Mouse.ring[Mouse.readIndex];
        Mouse.readIndex = (Mouse.readIndex + 1) % RingSize;
    }
    // Reported one short of the clip rectangle's right and bottom edges.
    if (event.x > Mouse.clip.x2 - 1) event.x = Mouse.clip.x2 - 1;
    if (event.x < Mouse.clip.x1) event.x = Mouse.clip.x1;
    if (event.y > Mouse.clip.y2 - 1) event.y = Mouse.clip.y2 - 1;
    if (event.y < Mouse.clip.y1) event.y = Mouse.clip.y1;
    if (x) *x = event.x;
    if (y) *y = event.y;
    return event.buttons;
}

void MsGetPosition(int32_t* x, int32_t* y) {
    int32_t px = Mouse.x, py = Mouse.y;
    if (px > Mouse.clip.x2 - 1) px = Mouse.clip.x2 - 1;
    if (px < Mouse.clip.x1) px = Mouse.clip.x1;
    if (py > Mouse.clip.y2 - 1) py = Mouse.clip.y2 - 1;
    if (py < Mouse.clip.y1) py = Mouse.clip.y1;
    if (x) *x = px;
    if (y) *y = py;
}

uint32_t MsGetButtons() { return Mouse.buttons; }

void MsFlush() { Mouse.readIndex = Mouse.writeIndex; }

Rect* MsSetClipRect(Rect* previous, const Rect* clip) {
    return MsExchangeClip(&Mouse.clip, &Mouse.previousClip, previous, clip);
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Mouse),
};

}  // namespace

const PlatformModuleReset MouseStateRecords = PLATFORM_MODULE(Records, "mouse");
