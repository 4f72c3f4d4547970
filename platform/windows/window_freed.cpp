// What a freed window leaves behind is cleaned up here: the input state
// forgets it (a capture it held is released), posted events addressed to it
// or carrying it are dropped, its queued dirty rectangles go back to the
// pool, and the modules that remember windows hear of it through the one
// "window freed" notice they subscribe to.
#include "platform/windows/window_internal.h"
#include "platform/app/platform_reset.h"

namespace {

WindowFreedFn Subscribers[WnFreedSubscriberCount];

}  // namespace

void WnResetFreed() {
    for (WindowFreedFn& fn : Subscribers) fn = nullptr;
}

int WnSubscribeFreed(WindowFreedFn fn) {
    if (!fn) return -1;
    for (WindowFreedFn& slot : Subscribers) {
        if (slot == fn) return 0;
    }
    for (WindowFreedFn& slot : Subscribers) {
        if (!slot) {
            slot = fn;
            return 0;
        }
    }
    return -1;
}

void WnUnsubscribeFreed(WindowFreedFn fn) {
    for (WindowFreedFn& slot : Subscribers) {
        if (slot == fn) slot = nullptr;
    }
}

void WnNotifyFreed(Window* window) {
    WnInputForget(window);
    WnDropEventsOf(window);
    WnReturnNodes(window->dirtyList);
    window->dirtyList = nullptr;
    for (WindowFreedFn fn : Subscribers) {
        if (fn) fn(window);
    }
}

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Subscribers),
};

}  // namespace

const PlatformModuleReset WindowFreedStateRecords = PLATFORM_MODULE(Records, "freed-window subscribers");
