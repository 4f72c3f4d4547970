// A full-screen repaint through the window tree against a plain copy of the
// same number of pixels. The repaint splits the screen among overlapping
// windows (children, a window that is not painted, a collapsed strip) and
// copies every visible piece from its owner's surface; the goal is at most
// three times the plain copy's time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/headless.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/heap.h"
#include "platform/window.h"

namespace {

intptr_t PlainProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    return WnDefaultProc(window, message, p1, p2);
}

// The heap, the display, the fonts and the window manager on the headless
// host with a 640 x 480 screen; no resource file is needed.
class Screen {
public:
    explicit Screen(int windows) {
        HlReset();
        char pattern[] = "/tmp/vntrl-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        iniPath_ = std::string(dir ? dir : "/tmp") + "/bench.ini";
        if (FILE* f = std::fopen(iniPath_.c_str(), "wb")) {
            std::fputs("Heap size = 16384\r\nResolution = 640x480\r\n", f);
            std::fclose(f);
        }
        std::strncpy(IniPath, iniPath_.c_str(), sizeof IniPath - 1);
        ok_ = HeInitialize() == 0 && DiInitialize() == 0 && FtInitialize() == 0 && WnInitialize() == 0;
        if (ok_) Build(windows);
    }
    ~Screen() {
        WnShutdown();
        FtShutdown();
        DiShutdown();
        HeShutdown();
        std::remove(iniPath_.c_str());
    }
    bool ok() const { return ok_; }

private:
    Window* Make(Window* parent, Rect rect, int colour, uint32_t flags = 0) {
        Window* w = WnCreate(parent, &rect, PlainProc, flags, 0);
        if (w && w->surface) GrFillRect(w->surface, 0, 0, w->surface->width, w->surface->height, colour);
        if (w) WnShow(w, 1);
        return w;
    }
    // A background over the whole screen and `windows` overlapping panels,
    // every third with two children (one not painted).
    void Build(int windows) {
        Make(nullptr, Rect{0, 639, 0, 479}, 19);
        for (int i = 0; i < windows; ++i) {
            int x = (i * 53) % 420, y = (i * 37) % 300;
            Window* panel = Make(nullptr, Rect{x, x + 199, y, y + 159}, 32 + i);
            if (panel && i % 3 == 0) {
                Make(panel, Rect{10, 89, 20, 59}, 80);
                Make(panel, Rect{100, 189, 20, 59}, 81, WfNotPainted);
            }
        }
    }

    std::string iniPath_;
    bool ok_ = false;
};

void BM_PlainCopyOfTheScreen(benchmark::State& state) {
    Screen screen(0);
    if (!screen.ok()) {
        state.SkipWithError("the platform did not start");
        return;
    }
    Surface* source = DiCreateSurface(ScreenWidth, ScreenHeight);
    for (auto _ : state) {
        DiBlit(nullptr, 0, 0, ScreenWidth, ScreenHeight, source, 0, 0);
        benchmark::ClobberMemory();
    }
    DiFreeSurface(source);
    state.SetItemsProcessed(state.iterations() * ScreenWidth * ScreenHeight);
}
BENCHMARK(BM_PlainCopyOfTheScreen);

void BM_FullRepaintThroughTheTree(benchmark::State& state) {
    Screen screen(int(state.range(0)));
    if (!screen.ok()) {
        state.SkipWithError("the platform did not start");
        return;
    }
    for (auto _ : state) {
        WnRedrawRect(nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ScreenWidth * ScreenHeight);
}
BENCHMARK(BM_FullRepaintThroughTheTree)->Arg(1)->Arg(8)->Arg(24);

}  // namespace
