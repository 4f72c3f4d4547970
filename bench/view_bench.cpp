// A full repaint of a busy 640 x 480 main view at each zoom, against a plain
// copy of the same number of pixels (the display's surface blit). The goal at
// full size is a repaint of at most 25 copies, so that scrolling and
// animation never drop a frame. The tile sets are made here with the map
// view tests' TILE writer: terrain diamonds, houses, towers and halls of the
// sizes the game draws, in the colours of the highlight band.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/display.h"
#include "sim/world/world_model.h"
#include "tests/view/view_test_support.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_images.h"
#include "view/tile_sets.h"
#include "view/view_draw.h"

namespace {

constexpr int Width = 640, Height = 480;

// A picture of side n cut into its 2n - 1 slices.
TileSpec Cut(const SliceRows& picture, int side, int anchor) {
    std::vector<SliceRows> slices;
    size_t left = 0;
    for (int s = 1; s <= 2 * side - 1; ++s) {
        const size_t width = s == side ? 32 : 16;
        SliceRows slice;
        for (const std::vector<int>& row : picture) slice.emplace_back(row.begin() + left, row.begin() + left + width);
        slices.push_back(slice);
        left += width;
    }
    return Picture(slices, side, int(picture.size()), anchor);
}

// An isometric block of side n and `tall` rows of wall: roof diamond over
// two shaded walls, 32 n wide.
SliceRows Block(int side, int tall, int roof, int wallLeft, int wallRight) {
    const int w = 32 * side, hd = 16 * side;
    SliceRows out(size_t(tall + hd), std::vector<int>(size_t(w), -1));
    for (int y = 0; y < tall + hd; ++y) {
        for (int x = 0; x < w; ++x) {
            const int dx = x < w / 2 ? w / 2 - 1 - x : x - w / 2;
            const int top = dx / 2;                      // the roof's upper edge
            const int bottom = hd - 1 - dx / 2 + tall;   // the walls' lower edge
            if (y < top || y > bottom) continue;
            if (y < hd - dx / 2) {
                out[size_t(y)][size_t(x)] = roof + (x + y) % 3;
            } else {
                out[size_t(y)][size_t(x)] = x < w / 2 ? wallLeft : wallRight;
            }
        }
    }
    return out;
}

std::vector<std::string> Blocks;   // keeps the loaded blocks alive

// Puts a block of entries into a slot without the resource file.
void Install(int slot, const std::vector<TileSpec>& tiles) {
    Blocks.push_back(TileBlock(tiles));
    uint8_t* bytes = reinterpret_cast<uint8_t*>(Blocks.back().data());
    TileSetSlots[slot] = {bytes, bytes + 8, uint32_t(tiles.size()), uint32_t(Blocks.back().size())};
    TileImagesBuild(slot);
}

void BuildSets() {
    Blocks.reserve(64);
    TsInitialize();
    Install(GenusLand, {Cut(Block(1, 0, 140, 140, 140), 1, 16), Cut(Block(1, 0, 142, 142, 142), 1, 16)});
    Install(GenusWater, {Cut(Block(1, 0, 135, 135, 135), 1, 16)});
    Install(GenusRoad, {Cut(Block(1, 0, 134, 134, 134), 1, 16)});
    std::vector<TileSpec> zones;
    for (int species = 0; species < 112; ++species) {
        const int side = ZoneBuildingSize(species);
        const int tall = 8 + (species % 13) * 4;
        zones.push_back(Cut(Block(side, tall, 88 + species % 8, 92, 94), side, 16 * side + tall));
    }
    Install(GenusHellZone, zones);
    Install(GenusHeavenZone, zones);
    Install(GenusTopia, {Cut(Block(4, 60, 120, 124, 126), 4, 124)});
}

// Heaven and Hell built up: zones of every size along roads, water, towers.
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

void PrepareView(int shift, int magnify) {
    static bool built = false;
    if (!built) {
        BuildSets();
        BuildWorld();
        built = true;
    }
    MainView = TestView(shift, magnify, 1, 1);
    ScreenWidth = Width;
    ScreenHeight = Height;
}

double CopyNanoseconds() {
    TestCanvas a(Width, Height), b(Width, Height);
    const int rounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        DiBlit(&a.surface, 0, 0, Width, Height, &b.surface, 0, 0);
        benchmark::DoNotOptimize(a.pixels.data());
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void PlainCopy(benchmark::State& state) {
    TestCanvas a(Width, Height), b(Width, Height);
    for (auto _ : state) {
        DiBlit(&a.surface, 0, 0, Width, Height, &b.surface, 0, 0);
        benchmark::DoNotOptimize(a.pixels.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Width * Height);
}
BENCHMARK(PlainCopy);

void FullRedraw(benchmark::State& state) {
    const int shift = int(state.range(0));
    const int magnify = int(state.range(1));
    PrepareView(shift, magnify);
    TestCanvas canvas(Width, Height);
    CentreViewOnTile(PlaneHell, 55, 50);
    const double copy = CopyNanoseconds();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RedrawViewRect(&canvas.window, ScrollX, ScrollY, 0, 0, Width, Height);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
    state.counters["copies"] = total / double(state.iterations()) / copy;
    state.SetItemsProcessed(int64_t(state.iterations()) * Width * Height);
}
// Zoom (shift, magnify): 2x, full size, 1/2, 1/4, 1/8.
BENCHMARK(FullRedraw)->Args({0, 1})->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({3, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
