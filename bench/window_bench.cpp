// A full-screen repaint through the window tree against a plain copy of the
// whole frame (640 x 480, 8-bit), both timed alternately in the same run:
// each iteration copies a blank frame to the screen (the baseline) and
// repaints it through the tree, which goes first alternating from one
// iteration to the next; a repaint always starts from a blank screen. The screen
// holds a background at the bottom and overlapping panels above it (every
// third with a child and a child that is not painted), so the repaint splits
// the screen into many pieces and copies each from its owner's surface.
//
// Goal: after a change of the tree, 24 overlapping windows repaint in at
// most three frame copies. Before each timed repaint the lowest panel is
// raised (WnRaise, untimed), a different window each time: after as many
// raises as there are panels the order is the first one again. Every timed
// repaint's frame is compared, outside the timing, with the same windows
// drawn bottom to top the slow way, from two different blank screens in
// turn, so that a stale or a missing piece shows. A repaint of an unchanged
// tree, which gives out the pieces kept from the one before, is the second
// benchmark.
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

    // Raises the lowest panel (the window just above the background): a
    // different window each time, the order back where it began after as
    // many raises as there are panels. False when there is none to raise.
    bool RaiseLowestPanel() {
        if (!background_ || !background_->previous) return false;
        WnRaise(background_->previous);
        return true;
    }
    int panels() const { return panels_; }

    // The screen as the tree stands, drawn the slow way: every visible,
    // painted window's whole surface from the bottom up, a window's children
    // (which lie above it) after the window; nothing owns what is left.
    std::vector<uint8_t> Reference() const {
        std::vector<uint8_t> out(size_t(ScreenWidth) * size_t(ScreenHeight), 0);
        if (DesktopWindow) DrawSiblings(DesktopWindow->firstChild, 0, 0, &out);
        return out;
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
        background_ = Make(nullptr, Rect{0, 639, 0, 479});
        panels_ = panels;
    }

    // Draws a sibling list from its bottom window up; (ox, oy) is the screen
    // position of the siblings' parent.
    static void DrawSiblings(Window* first, int ox, int oy, std::vector<uint8_t>* out) {
        Window* last = first;
        while (last && last->next) last = last->next;
        for (Window* w = last; w; w = w->previous) {
            if (!(w->flags & WfVisible)) continue;
            const int x1 = ox + w->rect.x1, y1 = oy + w->rect.y1;
            const Surface* s = w->surface;
            if (!(w->flags & WfNotPainted) && s) {
                for (int y = 0; y < s->height; ++y) {
                    for (int x = 0; x < s->width; ++x) {
                        const int sx = x1 + x, sy = y1 + y;
                        if (sx < 0 || sy < 0 || sx >= ScreenWidth || sy >= ScreenHeight) continue;
                        (*out)[size_t(sy) * size_t(ScreenWidth) + size_t(sx)] =
                            s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)];
                    }
                }
            }
            DrawSiblings(w->firstChild, x1, y1, out);
        }
    }

    static Rect ScreenRectOf(Window* w) {
        Rect r = {0, WnWidth(w) - 1, 0, WnHeight(w) - 1};
        WnToScreenRect(w, &r);
        return r;
    }

    std::string dir_, iniPath_;
    std::vector<Placed> placed_;
    Window* background_ = nullptr;
    int made_ = 0;
    int panels_ = 0;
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

// The screen as the host shows it, row by row without the pitch's padding.
bool SameAsFrame(const std::vector<uint8_t>& want) {
    int width = 0, height = 0, pitch = 0;
    const uint8_t* frame = HlFrame(&width, &height, &pitch);
    if (!frame || width != ScreenWidth || height != ScreenHeight) return false;
    for (int y = 0; y < height; ++y) {
        if (std::memcmp(frame + size_t(y) * size_t(pitch), want.data() + size_t(y) * size_t(width), size_t(width)) != 0) {
            return false;
        }
    }
    return true;
}

// Each iteration copies a blank frame to the screen and repaints the screen
// through the tree, which of the two goes first alternating (a repaint that
// goes first starts from a screen cleared outside the timing); the
// iteration's time is the repaint's, and "copies" is the repaints' total
// over the copies' total. With `raise`, the
// lowest panel is raised before each iteration, outside the timing, and
// each timed frame is checked against the slow drawing of the tree.
void RepaintThroughTheTree(benchmark::State& state, bool raise) {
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
    // Two blank frames used in turn: a pixel that no piece covers keeps the
    // blank's value, which cannot match the reference under both.
    Surface* blanks[2] = {DiCreateSurface(ScreenWidth, ScreenHeight), DiCreateSurface(ScreenWidth, ScreenHeight)};
    if (!blanks[0] || !blanks[1]) {
        DiFreeSurface(blanks[0]);
        DiFreeSurface(blanks[1]);
        state.SkipWithError("no surface for the blank frames");
        return;
    }
    std::memset(blanks[1]->pixels, 0xFF, size_t(blanks[1]->pitch) * size_t(blanks[1]->height));
    // The reference of each step of the raising cycle, drawn when the step
    // first comes; the order repeats after one raise per panel.
    const int cycle = raise ? screen.panels() : 1;
    std::vector<std::vector<uint8_t>> references;
    references.resize(size_t(cycle));
    double copying = 0, repainting = 0;
    int64_t step = 0;
    std::string wrong;
    for (auto _ : state) {
        if (raise && !screen.RaiseLowestPanel()) {
            wrong = "no panel to raise";
            break;
        }
        Surface* blank = blanks[(step / cycle) % 2];
        std::vector<uint8_t>& reference = references[size_t(step % cycle)];
        double repaint = 0;
        if (step % 2 == 0) {
            // The copy first: it clears the screen for the repaint.
            const Clock::time_point start = Clock::now();
            DiBlit(nullptr, 0, 0, ScreenWidth, ScreenHeight, blank, 0, 0);
            benchmark::ClobberMemory();
            const Clock::time_point copied = Clock::now();
            WnRedrawRect(nullptr);
            benchmark::ClobberMemory();
            const Clock::time_point repainted = Clock::now();
            copying += Seconds(start, copied);
            repaint = Seconds(copied, repainted);
            if (reference.empty()) reference = screen.Reference();
            if (!SameAsFrame(reference)) wrong = "the frame of timed repaint " + std::to_string(step);
        } else {
            // The repaint first, over a screen cleared outside the timing;
            // its frame is checked before the timed copy clears it again.
            DiBlit(nullptr, 0, 0, ScreenWidth, ScreenHeight, blank, 0, 0);
            benchmark::ClobberMemory();
            const Clock::time_point start = Clock::now();
            WnRedrawRect(nullptr);
            benchmark::ClobberMemory();
            const Clock::time_point repainted = Clock::now();
            if (reference.empty()) reference = screen.Reference();
            if (!SameAsFrame(reference)) wrong = "the frame of timed repaint " + std::to_string(step);
            const Clock::time_point copyStart = Clock::now();
            DiBlit(nullptr, 0, 0, ScreenWidth, ScreenHeight, blank, 0, 0);
            benchmark::ClobberMemory();
            const Clock::time_point copied = Clock::now();
            repaint = Seconds(start, repainted);
            copying += Seconds(copyStart, copied);
        }
        repainting += repaint;
        state.SetIterationTime(repaint);
        if (!wrong.empty()) {
            wrong += " is not the tree drawn bottom to top";
            break;
        }
        ++step;
    }
    DiFreeSurface(blanks[0]);
    DiFreeSurface(blanks[1]);
    if (!wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    state.counters["pieces"] = ExpectedPieces(panels);
    state.counters["shown"] = shown;
    state.counters["copies"] = repainting / copying;
    if (panels == 24 && raise) state.SetLabel("goal <= " + std::to_string(int(GoalCopiesAt24)) + " copies");
    state.SetItemsProcessed(state.iterations() * ScreenWidth * ScreenHeight);
}

void BM_RepaintAfterARaise_Goal3Copies(benchmark::State& state) { RepaintThroughTheTree(state, true); }
void BM_RepaintOfAnUnchangedTree(benchmark::State& state) { RepaintThroughTheTree(state, false); }
BENCHMARK(BM_RepaintAfterARaise_Goal3Copies)->ArgName("windows")->Arg(8)->Arg(24)->Arg(60)->UseManualTime();
BENCHMARK(BM_RepaintOfAnUnchangedTree)->ArgName("windows")->Arg(8)->Arg(24)->Arg(60)->UseManualTime();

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
