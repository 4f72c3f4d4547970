// The pretended display: its size and depth, the modes it offers and the
// mode switches the program asks for. A switch that changes the desktop
// size sends the display-change event, as the desktop system does.
#include <vector>

#include "host/headless/headless_internal.h"

namespace {

// Every default mode is 8 bits deep, so HostTestDisplayMode accepts them only while the depth
// stays at its default of 8.
const HostDisplayMode kDefaultModes[] = {{640, 480, 8}, {800, 600, 8}, {1024, 768, 8}};

struct DisplayState {
    int width = 1024, height = 768, depth = 8;
    int normalWidth = 1024, normalHeight = 768;   // the size before any switch
    std::vector<HostDisplayMode> modes{std::begin(kDefaultModes), std::end(kDefaultModes)};
    // Set only by a switch that succeeds; a mode the list rejects leaves it as it was.
    bool modeSet = false;
    int setWidth = 0, setHeight = 0;
};

DisplayState g;

// The event goes out only when the size really changes: a switch to 1024x768 from the default
// 1024x768 sets modeSet but queues nothing.
void ChangeDesktop(int width, int height) {
    if (width == g.width && height == g.height) return;
    g.width = width;
    g.height = height;
    HostEvent e = {};
    e.type = HostEvDisplayChange;
    e.x = width;
    e.y = height;
    HlPushEvent(e);
}

}  // namespace

void HlResetDisplay() { g = DisplayState{}; }

void HlSetDesktop(int width, int height) {
    // Moves both the current and the normal size without an event, so a later (0, 0) switch
    // returns to this size.
    g.width = g.normalWidth = width;
    g.height = g.normalHeight = height;
}

void HlSetDepth(int bitsPerPixel) { g.depth = bitsPerPixel; }

void HlSetModes(const HostDisplayMode* modes, int count) {
    // A null list or a count of 0 or less leaves the list empty, and then every mode test fails.
    g.modes.assign(modes, modes + (modes && count > 0 ? count : 0));
}

void HostDesktopSize(int* width, int* height) {
    if (width) *width = g.width;
    if (height) *height = g.height;
}

int HostDisplayBitsPerPixel() { return g.depth; }

int HostDisplayPlanes() { return 1; }

int HostListDisplayModes(HostDisplayMode* out, int max) {
    int count = 0;
    for (const HostDisplayMode& mode : g.modes) {
        if (count >= max) break;
        out[count++] = mode;
    }
    return count;
}

int HostTestDisplayMode(int width, int height) {
    for (const HostDisplayMode& mode : g.modes)
        if (mode.width == width && mode.height == height && mode.bitsPerPixel == g.depth) return 1;
    return 0;
}

int HostSetDisplayMode(int width, int height) {
    // Either size being 0 counts as the normal mode, so (800, 0) goes back to the normal size too.
    if (width == 0 || height == 0) {
        width = g.normalWidth;
        height = g.normalHeight;
        g.setWidth = g.setHeight = 0;
    } else {
        if (!HostTestDisplayMode(width, height)) return 0;
        g.setWidth = width;
        g.setHeight = height;
    }
    g.modeSet = true;
    ChangeDesktop(width, height);
    return 1;
}

// Returns 1 once any switch has succeeded; a width and height of 0 then mean that the last switch
// went back to the normal mode.
int HlDisplayModeSet(int* width, int* height) {
    if (width) *width = g.setWidth;
    if (height) *height = g.setHeight;
    return g.modeSet ? 1 : 0;
}
