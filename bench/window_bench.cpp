// A full-screen repaint through the window tree against a plain copy of the
// whole frame, both timed alternately in the same run. The screen holds a
// background at the bottom and overlapping panels above it (every third with
// a child and a child that is not painted), so the repaint splits the screen
// into many pieces and copies each from its owner's surface. Before timing,
// the benchmark checks that the scene is the one it claims: the number of
// pieces painted, and the repainted frame equal to the same windows drawn
// bottom to top. Goal: 24 overlapping windows repaint in at most three frame
// copies. A repaint of an unchanged tree gives out the pieces kept from the
// one before; the second benchmark changes the tree's stacking before each
// repaint (untimed), so that every repaint splits the screen afresh.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/fonts/font.h"
#include "platform/heap/heap.h"
#include "platform/windows/window.h"

namespace {

constexpr double GoalCopiesAt24 = 3.0;

// MsgPaint messages received by each window's procedure, by its index in
// the scene (the procedure finds it in the words area).
std::vector<int> PaintCount;

intptr_t CountingProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgPaint) {
        const intptr_t index = WnGetWord(window, 0);
        if (index >= 0 && size_t(index) < PaintCount.size()) ++PaintCount[size_t(index)];
    }
    return WnDefaultProc(window, message, p1, p2);
}

// Every window's pixels: a pattern that differs per window and per column and
// row, so that a piece copied from the wrong place shows.
uint8_t PatternAt(int index, int x, int y) { return uint8_t(32 + index * 7 + x + 3 * y); }

struct Placed {
    Rect screen;   // screen rectangle
    int index;
    bool painted;
};

// The heap, the display, the fonts and the window manager on the headless
// host with a 640 x 480 screen; no resource file is needed.
class Screen {
public:
    explicit Screen(int panels) {
        HlReset();
        char pattern[] = "/tmp/vntrl-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        dir_ = dir ? dir : "";
        iniPath_ = (dir ? dir_ : std::string("/tmp")) + "/bench.ini";
        if (FILE* f = std::fopen(iniPath_.c_str(), "wb")) {
            std::fputs("Heap size = 16384\r\nResolution = 640x480\r\n", f);
            std::fclose(f);
        }
        std::strncpy(IniPath, iniPath_.c_str(), sizeof IniPath - 1);
        ok_ = HeInitialize() == 0 && DiInitialize() == 0 && FtInitialize() == 0 && WnInitialize() == 0;
        if (ok_) Build(panels);
    }
    ~Screen() {
        WnShutdown();
        FtShutdown();
        DiShutdown();
        HeShutdown();
        std::remove(iniPath_.c_str());
        if (!dir_.empty()) rmdir(dir_.c_str());
    }
    bool ok() const { return ok_; }

    // Moves the hidden window to the other end of the stacking order: every
    // window's number changes, nothing on the screen does.
    void Restack() {
        if (!hidden_) return;
        if (hidden_->previous) WnRaise(hidden_);
        else WnLower(hidden_);
    }

    // Repaints once from a cleared screen; an empty string when the repaint
    // made the expected number of pieces and the frame shows every window
    // where it should, else what is wrong. `shown` counts the windows that
    // painted a piece.
    std::string Check(int expectedPieces, int* shown) {
        Surface* blank = DiCreateSurface(ScreenWidth, ScreenHeight);
        if (!blank) return "no surface for the blank screen";
        DiBlit(nullptr, 0, 0, ScreenWidth, ScreenHeight, blank, 0, 0);
        DiFreeSurface(blank);
        PaintCount.assign(size_t(made_), 0);
        WnRedrawRect(nullptr);

        int pieces = 0;
        *shown = 0;
        for (const Placed& p : placed_) {
            pieces += PaintCount[size_t(p.index)];
            *shown += PaintCount[size_t(p.index)] > 0;
        }
        if (pieces != expectedPieces) {
            return std::to_string(pieces) + " pieces painted, " + std::to_string(expectedPieces) + " expected";
        }
        // The same windows drawn bottom to top; nothing owns the blank rest.
        std::vector<uint8_t> want(size_t(ScreenWidth) * size_t(ScreenHeight), 0);
        for (size_t i = placed_.size(); i-- > 0;) {
            const Placed& p = placed_[i];
            if (!p.painted) continue;
            for (int y = p.screen.y1; y <= p.screen.y2; ++y) {
                for (int x = p.screen.x1; x <= p.screen.x2; ++x) {
                    want[size_t(y) * size_t(ScreenWidth) + size_t(x)] =
                        PatternAt(p.index, x - p.screen.x1, y - p.screen.y1);
                }
            }
        }
        int width = 0, height = 0, pitch = 0;
        const uint8_t* frame = HlFrame(&width, &height, &pitch);
        if (!frame || width != ScreenWidth || height != ScreenHeight) return "no frame of the screen's size";
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (frame[size_t(y) * size_t(pitch) + size_t(x)] != want[size_t(y) * size_t(width) + size_t(x)]) {
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
                }
            }
        }
        return "";
    }

private:
    Window* Make(Window* parent, Rect rect, uint32_t flags = 0) {
        Window* w = WnCreate(parent, &rect, CountingProc, flags, 4);
        if (!w) return nullptr;
        const int index = made_++;
        WnSetWord(w, 0, index);
        if (Surface* s = w->surface) {
            for (int y = 0; y < s->height; ++y) {
                for (int x = 0; x < s->width; ++x) s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)] = PatternAt(index, x, y);
            }
        }
        WnShow(w, 1);
        placed_.push_back(Placed{ScreenRectOf(w), index, !(flags & WfNotPainted)});
        return w;
    }
    // Overlapping panels, each new one below the ones made before, every
    // third with two children (one not painted); a background under all.
    // placed_ lists the windows from the top down.
    void Build(int panels) {
        for (int i = 0; i < panels; ++i) {
            int x = (i * 53) % 420, y = (i * 37) % 300;
            Window* panel = Make(nullptr, Rect{x, x + 199, y, y + 159});
            if (panel && i % 3 == 0) {
                // A window's children lie above it: they are listed before it.
                const Placed self = placed_.back();
                placed_.pop_back();
                Make(panel, Rect{10, 89, 20, 59});
                Make(panel, Rect{100, 189, 20, 59}, WfNotPainted);
                placed_.push_back(self);
            }
        }
        Make(nullptr, Rect{0, 639, 0, 479});
        Rect corner = {0, 0, 0, 0};
        hidden_ = WnCreate(nullptr, &corner, CountingProc, 0, 4);
        if (hidden_) WnSetWord(hidden_, 0, -1);
    }

    static Rect ScreenRectOf(Window* w) {
        Rect r = {0, WnWidth(w) - 1, 0, WnHeight(w) - 1};
        WnToScreenRect(w, &r);
        return r;
    }

    std::string dir_, iniPath_;
    std::vector<Placed> placed_;
    Window* hidden_ = nullptr;   // never shown: restacked to change the tree
    int made_ = 0;
    bool ok_ = false;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The pieces each scene splits into (with the panels hidden behind the
// background it would be one). A different count means the scene or the
// split has changed.
int ExpectedPieces(int panels) {
    switch (panels) {
        case 8: return 60;
        case 24: return 148;
        case 60: return 433;
        default: return -1;
    }
}

// Each iteration copies a whole frame to the screen and then repaints the
// screen through the tree; the iteration's time is the repaint's, and
// "copies" is the repaint's total over the copy's total. With `restack`, the
// tree changes before each iteration, outside the timing.
void RepaintThroughTheTree(benchmark::State& state, bool restack) {
    const int panels = int(state.range(0));
    Screen screen(panels);
    if (!screen.ok()) {
        state.SkipWithError("the platform did not start");
        return;
    }
    int shown = 0;
    const std::string fault = screen.Check(ExpectedPieces(panels), &shown);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    Surface* frame = DiCreateSurface(ScreenWidth, ScreenHeight);
    double copying = 0, repainting = 0;
    for (auto _ : state) {
        if (restack) screen.Restack();
        const Clock::time_point start = Clock::now();
        DiBlit(nullptr, 0, 0, ScreenWidth, ScreenHeight, frame, 0, 0);
        benchmark::ClobberMemory();
        const Clock::time_point copied = Clock::now();
        WnRedrawRect(nullptr);
        benchmark::ClobberMemory();
        const Clock::time_point repainted = Clock::now();
        copying += Seconds(start, copied);
        repainting += Seconds(copied, repainted);
        state.SetIterationTime(Seconds(copied, repainted));
    }
    DiFreeSurface(frame);
    // Once more after the timed repaints, which gave out kept pieces (an
    // unchanged tree, or the tree as the last restack left it).
    const std::string after = screen.Check(ExpectedPieces(panels), &shown);
    if (!after.empty()) {
        state.SkipWithError(("after the timed repaints: " + after).c_str());
        return;
    }
    state.counters["pieces"] = ExpectedPieces(panels);
    state.counters["shown"] = shown;
    state.counters["copies"] = repainting / copying;
    if (panels == 24 && !restack) state.SetLabel("goal <= " + std::to_string(int(GoalCopiesAt24)) + " copies");
    state.SetItemsProcessed(state.iterations() * ScreenWidth * ScreenHeight);
}

void BM_FullRepaintThroughTheTree(benchmark::State& state) { RepaintThroughTheTree(state, false); }
void BM_FullRepaintAfterATreeChange(benchmark::State& state) { RepaintThroughTheTree(state, true); }
BENCHMARK(BM_FullRepaintThroughTheTree)->ArgName("windows")->Arg(8)->Arg(24)->Arg(60)->UseManualTime();
BENCHMARK(BM_FullRepaintAfterATreeChange)->ArgName("windows")->Arg(8)->Arg(24)->Arg(60)->UseManualTime();

// Queueing a batch of tiles on a window's dirty list, as the map renderer
// does before one flush; the flush that repaints them is not timed. Each
// tile should cost the same however long the list is.
void BM_QueueDirtyTiles(benchmark::State& state) {
    const int tiles = int(state.range(0));
    Screen screen(8);
    if (!screen.ok() || !DesktopWindow || !DesktopWindow->firstChild) {
        state.SkipWithError("the platform did not start");
        return;
    }
    Window* window = DesktopWindow->firstChild;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < tiles; ++i) {
            Rect tile = {i % 20 * 10, i % 20 * 10 + 9, i / 20 % 16 * 10, i / 20 % 16 * 10 + 9};
            WnAddDirtyRect(window, &tile);
        }
        state.SetIterationTime(Seconds(start, Clock::now()));
        WnFlushDirty(window);
    }
    state.SetItemsProcessed(state.iterations() * tiles);
}
BENCHMARK(BM_QueueDirtyTiles)->ArgName("tiles")->Arg(100)->Arg(900)->UseManualTime();

}  // namespace
