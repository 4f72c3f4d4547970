// The event queue that HostPollEvent takes from, one event per call, and
// the idle hook through which a test drives modal loops.
#include <deque>

#include "host/headless/headless_internal.h"

namespace {

struct InputState {
    std::deque<HostEvent> queue;
    void (*idle)(void*) = nullptr;
    void* idleUser = nullptr;
    bool inIdle = false;   // an idle hook that polls again must not recurse
};

InputState g;

HostEvent MakeEvent(int type, int x = 0, int y = 0) {
    HostEvent e = {};
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

}  // namespace

void HlResetInput() { g = InputState{}; }

void HlPushEvent(const HostEvent& event) { g.queue.push_back(event); }

// The idle hook runs only on an empty queue, and only when no hook is already running; whatever it
// queues is taken at once, and 0 is returned if it queued nothing.
int HostPollEvent(HostEvent* event) {
    if (g.queue.empty() && g.idle && !g.inIdle) {
        g.inIdle = true;
        g.idle(g.idleUser);
        g.inIdle = false;
    }
    return HostTakeEvent(event);
}

// Never runs the idle hook. On an empty queue the event is zeroed, so its type reads HostEvNone.
int HostTakeEvent(HostEvent* event) {
    if (g.queue.empty()) {
        if (event) *event = HostEvent{};
        return 0;
    }
    if (event) *event = g.queue.front();
    g.queue.pop_front();
    return 1;
}

// The code travels in x, as the HostEvQuit description says.
void HostPostQuit(int code) { HlPushEvent(MakeEvent(HostEvQuit, code)); }

// A null fn turns the hook off: an empty queue then simply returns 0.
void HlSetIdleHook(void (*fn)(void* user), void* user) {
    g.idle = fn;
    g.idleUser = user;
}

int HlQueueLength() { return static_cast<int>(g.queue.size()); }

void HlClearQueue() { g.queue.clear(); }

void HlMouseMove(int x, int y) { HlPushEvent(MakeEvent(HostEvMouseMove, x, y)); }

void HlMouseDown(int button, int x, int y) {
    HostEvent e = MakeEvent(HostEvButtonDown, x, y);
    e.button = button;
    HlPushEvent(e);
}

void HlMouseUp(int button, int x, int y) {
    HostEvent e = MakeEvent(HostEvButtonUp, x, y);
    e.button = button;
    HlPushEvent(e);
}

// Queues three events in the order move, down, up, so the program sees the pointer at x, y before
// the button changes.
void HlClick(int button, int x, int y) {
    HlMouseMove(x, y);
    HlMouseDown(button, x, y);
    HlMouseUp(button, x, y);
}

void HlClose() { HlPushEvent(MakeEvent(HostEvClose)); }

// Any nonzero value counts as activation.
void HlActivate(int active) { HlPushEvent(MakeEvent(active ? HostEvActivate : HostEvDeactivate)); }
