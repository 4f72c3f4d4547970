// The pointer as the test sees it: the cursor set, the display count,
// capture and warps. Cursors are only numbered; no image is kept.
#include "host/headless/headless_internal.h"

namespace {

struct PointerState {
    HlPointerState pointer = {};
    intptr_t nextCursor = 1;
};

PointerState g;

}  // namespace

void HlResetPointer() { g = PointerState{}; }

intptr_t HostCreateCursor(int width, int height, const uint32_t* argb, int, int) {
    if (width <= 0 || height <= 0 || !argb) return 0;
    return g.nextCursor++;
}

void HostDestroyCursor(intptr_t) {}

void HostSetCursor(intptr_t cursor) { g.pointer.cursor = cursor; }

int HostShowCursor(int show) { return g.pointer.showCount += show ? 1 : -1; }

int HostWarpPointer(int x, int y) {
    g.pointer.warpX = x;
    g.pointer.warpY = y;
    g.pointer.warps++;
    return 1;
}

void HostCapturePointer(int on) { g.pointer.captured = on ? 1 : 0; }

HlPointerState HlPointer() { return g.pointer; }
