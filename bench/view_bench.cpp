// A full repaint of a busy 640 x 480 main view at each zoom, against a plain
// copy of the same number of pixels (the display's surface blit), both timed
// alternately in the same run. The tile sets are the game's own, loaded as
// the game loads them from the resource file the build writes; the world is
// Heaven and Hell built up with zones of every size along roads, water and
// a topia. The goal at full size is a repaint of at most 25 copies, so that
// scrolling and animation never drop a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/headless.h"
#include "platform/display/display.h"
#include "platform/app/application.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "sim/world/world_model.h"
#include "tests/view/view_test_support.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_set_loading.h"
#include "view/tile_sets.h"
#include "view/view_draw.h"

namespace {

constexpr int Width = 640, Height = 480;
constexpr double GoalCopiesAtFullSize = 25;
constexpr uint8_t Background = 19;

// The heap and the resource manager over the build's resource file, and the
// game's 29 tile sets loaded from it; all put back when it goes, so that the
// other benchmarks start the platform afresh.
class GameSets {
public:
    GameSets() {
        HlReset();
        const std::string bin = VNTRL_BENCH_BIN_DIR;
        const std::string file = bin + "/VNTRL.000";
        if (access(file.c_str(), R_OK) != 0) {
            error_ = "no resource file at " + file + " (build the resources target)";
            return;
        }
        char pattern[] = "/tmp/vntrl-view-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) {
            error_ = "no temporary directory";
            return;
        }
        dir_ = dir;
        HostMapDrive('R', bin.c_str());
        HostMapDrive('T', dir_.c_str());
        if (FILE* f = std::fopen((dir_ + "/bench.ini").c_str(), "wb")) {
            std::fputs("Heap size = 65536\r\nCD Path = R:\\VNTRL.000\r\nResource file = T:\\none.000\r\n", f);
            std::fclose(f);
        }
        std::strcpy(IniPath, "T:\\bench.ini");
        if (HeInitialize() != 0 || RcInitialize() != 0) {
            error_ = "the heap or the resource manager did not start";
            return;
        }
        if (LoadTileSets() != 0) {
            error_ = "the tile sets did not load from " + file;
            return;
        }
        ok_ = true;
    }
    ~GameSets() {
        if (ok_) TsShutdown();
        RcShutdown();
        HeShutdown();
        if (!dir_.empty()) {
            std::remove((dir_ + "/bench.ini").c_str());
            rmdir(dir_.c_str());
        }
    }
    const std::string& error() const { return error_; }

private:
    std::string dir_, error_;
    bool ok_ = false;
};

// Heaven and Hell built up: zones of every size along roads, water, a topia.
void BuildWorld() {
    WorldModelReset();
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(nullptr, plane);
        const int zone = plane == PlaneHell ? GenusHellZone : GenusHeavenZone;
        LayLand();
        for (int y = 5; y < 95; y += 6) {
            for (int x = 0; x < 100; ++x) PlaceFootprint(x, y, GenusRoad, 0, 1, true);
        }
        for (int y = 0; y < 100; ++y) PlaceFootprint(20, y, GenusWater, 0, 1, true);
        for (int y = 9; y < 95; y += 6) {
            int x = 22;
            int n = 0;
            while (x < 97) {
                const int species = (n * 5 + y) % 13 + 13 * (n % 7);
                const int side = ZoneBuildingSize(species);
                if (x + side > 99) break;
                PlaceFootprint(x, y, zone, species, side, true);
                x += side;
                ++n;
            }
        }
        PlaceFootprint(50, 60, GenusTopia, 0, 4, true);
    }
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Each iteration copies a frame between two surfaces and then repaints the
// whole view; the iteration's time is the repaint's, "copies" the repaint's
// total over the copy's total, "drawn" the share of the view that is not
// background after a repaint.
void FullRedraw(benchmark::State& state) {
    GameSets sets;
    if (!sets.error().empty()) {
        state.SkipWithError(sets.error().c_str());
        return;
    }
    BuildWorld();
    const int shift = int(state.range(0));
    const int magnify = int(state.range(1));
    MainView = TestView(shift, magnify, 1, 1);
    ScreenWidth = Width;
    ScreenHeight = Height;
    TestCanvas canvas(Width, Height), from(Width, Height), to(Width, Height);
    CentreViewOnTile(PlaneHell, 55, 50);

    RedrawViewRect(&canvas.window, ScrollX, ScrollY, 0, 0, Width, Height);
    int64_t drawn = 0;
    for (uint8_t p : canvas.pixels) drawn += p != Background;
    if (drawn == 0) {
        state.SkipWithError("the repaint drew nothing");
        return;
    }

    double copying = 0, repainting = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        DiBlit(&to.surface, 0, 0, Width, Height, &from.surface, 0, 0);
        benchmark::DoNotOptimize(to.pixels.data());
        benchmark::ClobberMemory();
        const Clock::time_point copied = Clock::now();
        RedrawViewRect(&canvas.window, ScrollX, ScrollY, 0, 0, Width, Height);
        benchmark::DoNotOptimize(canvas.pixels.data());
        benchmark::ClobberMemory();
        const Clock::time_point repainted = Clock::now();
        copying += Seconds(start, copied);
        repainting += Seconds(copied, repainted);
        state.SetIterationTime(Seconds(copied, repainted));
    }
    state.counters["copies"] = repainting / copying;
    state.counters["drawn"] = double(drawn) / double(Width * Height);
    if (shift == 0 && magnify == 0) state.SetLabel("goal <= " + std::to_string(int(GoalCopiesAtFullSize)) + " copies");
    state.SetItemsProcessed(int64_t(state.iterations()) * Width * Height);
}
// Zoom (shift, magnify): 2x, full size, 1/2, 1/4, 1/8.
BENCHMARK(FullRedraw)
    ->ArgNames({"shift", "magnify"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
