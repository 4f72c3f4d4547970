// The windows the program creates, the 8-bit screen of the newest one and
// the palette it is seen through. Nothing is drawn anywhere: the test reads
// the frame back.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "host/headless/headless_internal.h"

namespace {

// shown starts hidden, and a topmost of -1 means the window was never ordered. Each row is pitch
// bytes long, which is the client width rounded up to a multiple of 4.
struct Window {
    int id;
    HostWindowSpec spec;
    char title[256];
    int shown = HostShowHide;
    int topmost = -1;
    int pitch;
    std::vector<uint8_t> pixels;
};

struct WindowState {
    std::vector<std::unique_ptr<Window>> windows;   // in creation order; the last is current
    int nextId = 1;
    HostRgb palette[256];
    int presents = 0;
    int presentedX1 = 0, presentedY1 = 0, presentedX2 = -1, presentedY2 = -1;   // their union
    // The palette starts as the system palette and is rebuilt on every reset.
    WindowState() { HostSystemPalette(palette); }
};

WindowState g;

Window* Find(int id) {
    for (auto& w : g.windows)
        if (w->id == id) return w.get();
    return nullptr;
}

Window* Current() { return g.windows.empty() ? nullptr : g.windows.back().get(); }

}  // namespace

void HlResetWindows() { g = WindowState{}; }

int HostCreateWindow(const HostWindowSpec* spec) {
    if (!spec || spec->clientWidth <= 0 || spec->clientHeight <= 0) return 0;
    auto w = std::make_unique<Window>();
    w->id = g.nextId++;
    w->spec = *spec;
    snprintf(w->title, sizeof w->title, "%s", spec->title ? spec->title : "");
    w->spec.title = w->title;   // the caller's string may be gone later
    // A width of 641 gives (641 + 3) & ~3 = 644. Every pixel starts at 0, which is palette index
    // 0.
    w->pitch = (spec->clientWidth + 3) & ~3;
    w->pixels.assign(static_cast<size_t>(w->pitch) * spec->clientHeight, 0);
    g.windows.push_back(std::move(w));
    // Ids only grow until the next reset, so a destroyed window's id never comes back.
    return g.windows.back()->id;
}

// Removing the newest window makes the one created before it current. An unknown id is ignored.
void HostDestroyWindow(int id) {
    for (size_t i = 0; i < g.windows.size(); i++) {
        if (g.windows[i]->id == id) {
            g.windows.erase(g.windows.begin() + i);
            return;
        }
    }
}

void HostShowWindow(int id, int mode) {
    if (Window* w = Find(id)) w->shown = mode;
}

void HostSetWindowOrder(int id, int topmost) {
    if (Window* w = Find(id)) w->topmost = topmost ? 1 : 0;
}

// Always the last window created, whether or not it is shown.
uint8_t* HostScreenPixels(int* pitch) {
    Window* w = Current();
    if (pitch) *pitch = w ? w->pitch : 0;
    return w ? w->pixels.data() : nullptr;
}

// Every call is counted, including calls with an empty rectangle. For the union, (0,0,9,9)
// followed by (5,20,15,25) gives (0,0,15,25).
void HostPresent(int x1, int y1, int x2, int y2) {
    g.presents++;
    if (x2 < x1 || y2 < y1) return;
    // x2 below x1 marks an empty union, so the first rectangle is taken as it is.
    if (g.presentedX2 < g.presentedX1) {
        g.presentedX1 = x1, g.presentedY1 = y1, g.presentedX2 = x2, g.presentedY2 = y2;
        return;
    }
    if (x1 < g.presentedX1) g.presentedX1 = x1;
    if (y1 < g.presentedY1) g.presentedY1 = y1;
    if (x2 > g.presentedX2) g.presentedX2 = x2;
    if (y2 > g.presentedY2) g.presentedY2 = y2;
}

// Reads the union and then empties it. All four pointers must be non-null.
int HlPresentedArea(int* x1, int* y1, int* x2, int* y2) {
    const bool any = g.presentedX2 >= g.presentedX1;
    *x1 = g.presentedX1, *y1 = g.presentedY1, *x2 = g.presentedX2, *y2 = g.presentedY2;
    g.presentedX1 = g.presentedY1 = 0;
    g.presentedX2 = g.presentedY2 = -1;
    return any ? 1 : 0;
}

void HostSetPalette(int first, int count, const HostRgb* colours) {
    if (!colours) return;
    // Entries that fall outside 0..255 are skipped; a count of 0 or less changes nothing.
    for (int i = 0; i < count; i++)
        if (first + i >= 0 && first + i < 256) g.palette[first + i] = colours[i];
}

const uint8_t* HlFrame(int* width, int* height, int* pitch) {
    Window* w = Current();
    if (width) *width = w ? w->spec.clientWidth : 0;
    if (height) *height = w ? w->spec.clientHeight : 0;
    if (pitch) *pitch = w ? w->pitch : 0;
    return w ? w->pixels.data() : nullptr;
}

uint8_t HlPixel(int x, int y) {
    Window* w = Current();
    // Coordinates outside the client area, or the absence of any window, read as index 0.
    if (!w || x < 0 || y < 0 || x >= w->spec.clientWidth || y >= w->spec.clientHeight) return 0;
    return w->pixels[static_cast<size_t>(y) * w->pitch + x];
}

// Looked up through the current palette, so a later HostSetPalette changes the result even though
// the pixel stays the same.
HostRgb HlPixelRgb(int x, int y) { return g.palette[HlPixel(x, y)]; }

// The index wraps with & 255: 257 reads entry 1, and -1 reads entry 255.
HostRgb HlPaletteEntry(int index) { return g.palette[index & 255]; }

int HlPresentCount() { return g.presents; }

HlWindowState HlWindow() {
    HlWindowState state = {};
    state.windows = static_cast<int>(g.windows.size());
    // It stays -1 when there is no window at all.
    state.topmost = -1;
    if (Window* w = Current()) {
        state.id = w->id;
        state.spec = w->spec;
        memcpy(state.title, w->title, sizeof state.title);
        state.shown = w->shown;
        state.topmost = w->topmost;
    }
    return state;
}
