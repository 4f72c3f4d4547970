// A full repaint of a busy 640 x 480 main view against a plain copy of the
// same number of pixels (the display's surface blit), timed alternately in
// the same loop, the order of the two swapped every iteration. The world is
// generated: the simulation harness's growing world run for 100 years (zones
// of every kind grown by their souls, roads, karma stations, trains); the
// tile sets are the game's own, loaded as the game loads them from the
// resource file the build writes. A case each for Hell and Heaven in view;
// the goal, at full size, is a repaint of at most 15 copies, so that
// scrolling and animation never drop a frame. The other zooms carry no goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/display/display.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "tests/view/grown_world_support.h"
#include "tests/view/view_test_support.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/view_draw.h"

namespace {

constexpr int Width = 640, Height = 480;
constexpr uint8_t Background = 19;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The world is grown once for all the cases of this file: they run one
// after another, and a repaint leaves the world's tables as they are.
const std::string& World() {
    static const std::string error = GrowWorld();
    return error;
}

// The realm is busy: zones (their owner cells) and souls.
bool Busy(int plane, std::string* why) {
    const MapCell* cells = plane == PlaneHell ? HellCells : HeavenCells;
    const int zone = plane == PlaneHell ? GenusHellZone : GenusHeavenZone;
    int zones = 0;
    for (int i = 0; i < MapTiles; ++i) zones += GenusOf(cells[i]) == zone;
    const RealmRecord& realm = plane == PlaneHell ? HellRealm : HeavenRealm;
    if (zones < 20 || realm.TotalSouls < 1000) {
        *why = "the realm is not busy: " + std::to_string(zones) + " zone cells, " +
               std::to_string(realm.TotalSouls) + " souls";
        return false;
    }
    return true;
}

// Each iteration copies a frame between two surfaces and repaints the whole
// view, in turn first and second; the iteration's time is the repaint's,
// "copies" the repaint's total over the copy's total, "drawn" the share of
// the view that is not background after a repaint.
void MainViewRedraw(benchmark::State& state, int plane, int shift, int magnify) {
    if (!World().empty()) {
        state.SkipWithError(World().c_str());
        return;
    }
    std::string why;
    if (!Busy(plane, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    GameTileSets sets(VNTRL_BENCH_BIN_DIR);
    if (!sets.error().empty()) {
        state.SkipWithError(sets.error().c_str());
        return;
    }
    MainView = TestView(shift, magnify, 1, 1);
    MainWindow = nullptr;
    ScreenWidth = Width;
    ScreenHeight = Height;
    TestCanvas canvas(Width, Height), from(Width, Height), to(Width, Height);
    CentreViewOnTile(plane, 55, 50);

    RedrawViewRect(&canvas.window, ScrollX, ScrollY, 0, 0, Width, Height);
    int64_t drawn = 0;
    for (uint8_t p : canvas.pixels) drawn += p != Background;
    if (drawn == 0) {
        state.SkipWithError("the repaint drew nothing");
        return;
    }

    double copying = 0, repainting = 0;
    bool copyFirst = true;
    for (auto _ : state) {
        Clock::time_point copyStart, copyEnd, drawStart, drawEnd;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == copyFirst) {
                copyStart = Clock::now();
                DiBlit(&to.surface, 0, 0, Width, Height, &from.surface, 0, 0);
                benchmark::DoNotOptimize(to.pixels.data());
                benchmark::ClobberMemory();
                copyEnd = Clock::now();
            } else {
                drawStart = Clock::now();
                RedrawViewRect(&canvas.window, ScrollX, ScrollY, 0, 0, Width, Height);
                benchmark::DoNotOptimize(canvas.pixels.data());
                benchmark::ClobberMemory();
                drawEnd = Clock::now();
            }
        }
        copyFirst = !copyFirst;
        copying += Seconds(copyStart, copyEnd);
        repainting += Seconds(drawStart, drawEnd);
        state.SetIterationTime(Seconds(drawStart, drawEnd));
    }
    state.counters["copies"] = repainting / copying;
    state.counters["drawn"] = double(drawn) / double(Width * Height);
    state.SetItemsProcessed(int64_t(state.iterations()) * Width * Height);
}

struct Zoom {
    const char* name;
    int shift, magnify;
};

// Full size with its goal, then the other zooms, for each realm.
const bool Registered = [] {
    const Zoom others[] = {{"2x", 0, 1}, {"half", 1, 0}, {"quarter", 2, 0}, {"eighth", 3, 0}};
    const struct {
        const char* name;
        int plane;
    } realms[] = {{"Hell", PlaneHell}, {"Heaven", PlaneHeaven}};
    for (const auto& r : realms) {
        benchmark::RegisterBenchmark((std::string("BM_MainViewRedraw_Goal15Copies/realm:") + r.name).c_str(),
                                     MainViewRedraw, r.plane, 0, 0)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    for (const auto& r : realms) {
        for (const Zoom& z : others) {
            benchmark::RegisterBenchmark(
                (std::string("BM_MainViewRedraw/realm:") + r.name + "/zoom:" + z.name).c_str(), MainViewRedraw,
                r.plane, z.shift, z.magnify)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace
