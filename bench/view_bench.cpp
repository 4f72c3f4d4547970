// A full repaint of a busy 640 x 480 main view at each zoom, against a plain
// copy of the same number of pixels (the display's surface blit). The goal at
// full size is a repaint of at most 25 copies, so that scrolling and
// animation never drop a frame. The tile sets are made here in the TILE
// layout: terrain diamonds, houses, towers and halls of the sizes the game
// draws, in the colours of the highlight band.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display.h"
#include "sim/world_model.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_images.h"
#include "view/tile_sets.h"
#include "view/view_draw.h"
#include "platform/window.h"

namespace {

constexpr int Width = 640, Height = 480;

using Rows = std::vector<std::vector<int>>;   // -1 where a row has no pixel

void Put16(std::string& out, uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::string EncodeRow(const std::vector<int>& row) {
    std::string codes;
    size_t i = 0;
    while (i < row.size()) {
        size_t j = i;
        if (row[i] < 0) {
            while (j < row.size() && row[j] < 0 && j - i < 63) ++j;
            codes += char(j - i);
        } else {
            while (j < row.size() && row[j] >= 0 && j - i < 63) ++j;
            codes += char(64 | (j - i));
            for (size_t k = i; k < j; ++k) codes += char(row[k]);
        }
        i = j;
    }
    return char(codes.size()) + codes;
}

// A picture of side n cut into its 2n - 1 slices; pixel values index an
// identity colour map.
std::string Entry(const Rows& picture, int side, int anchor) {
    std::string data;
    for (int c = 0; c < 256; ++c) data += char(c);
    std::vector<uint32_t> offsets;
    const int height = int(picture.size());
    int left = 0;
    for (int s = 1; s <= 2 * side - 1; ++s) {
        const int width = s == side ? 32 : 16;
        offsets.push_back(uint32_t(data.size()));
        for (int r = 0; r < height; ++r) {
            std::vector<int> row(picture[size_t(r)].begin() + left, picture[size_t(r)].begin() + left + width);
            data += EncodeRow(row);
        }
        left += s == side ? 32 : 16;
    }
    std::string out;
    Put32(out, 0);
    for (int i = 0; i < 4; ++i) Put32(out, uint32_t(4 * offsets.size() + data.size()));
    Put16(out, uint32_t(height));
    Put16(out, uint32_t(anchor));
    out += char(1);
    out += char(offsets.size());
    out += char(side);
    out += char(0);
    for (uint32_t o : offsets) Put32(out, o);
    return out + data + '\0';
}

// An isometric block of side n and `tall` rows of wall: roof diamond over
// two shaded walls, 32 n wide.
Rows Block(int side, int tall, int roof, int wallLeft, int wallRight) {
    const int w = 32 * side, hd = 16 * side;
    Rows out(size_t(tall + hd), std::vector<int>(size_t(w), -1));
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
void Install(int slot, const std::vector<std::string>& entries) {
    std::string block;
    Put16(block, uint32_t(entries.size()));
    block += std::string(6, '\0');
    std::string body;
    for (const std::string& e : entries) {
        Put32(block, uint32_t(body.size()));
        body += e;
    }
    block += body;
    Blocks.push_back(block);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(Blocks.back().data());
    TileSetSlots[slot] = {bytes, bytes + 8, uint32_t(entries.size()), uint32_t(block.size())};
    TileImagesBuild(slot);
}

void BuildSets() {
    Blocks.reserve(64);
    TsInitialize();
    Install(GenusLand, {Entry(Block(1, 0, 140, 140, 140), 1, 16), Entry(Block(1, 0, 142, 142, 142), 1, 16)});
    Install(GenusWater, {Entry(Block(1, 0, 135, 135, 135), 1, 16)});
    Install(GenusRoad, {Entry(Block(1, 0, 134, 134, 134), 1, 16)});
    std::vector<std::string> zones;
    for (int species = 0; species < 112; ++species) {
        const int side = ZoneBuildingSize(species);
        const int tall = 8 + (species % 13) * 4;
        zones.push_back(Entry(Block(side, tall, 88 + species % 8, 92, 94), side, 16 * side + tall));
    }
    Install(GenusHellZone, zones);
    Install(GenusHeavenZone, zones);
    Install(GenusTopia, {Entry(Block(4, 60, 120, 124, 126), 4, 124)});
}

// Heaven and Hell built up: zones of every size along roads, water, towers.
void BuildWorld() {
    WorldModelReset();
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(nullptr, plane);
        const int zone = plane == PlaneHell ? GenusHellZone : GenusHeavenZone;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) PlaceFootprint(x, y, GenusLand, 0, 1, true);
        }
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

struct Canvas {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(Width) * Height);
    Surface surface = {Width, Height, Width, pixels.data(), 0};
    Window window = {};
    Canvas() {
        window.surface = &surface;
        window.rect = {0, Width - 1, 0, Height - 1};
        window.clientRect = window.rect;
    }
};

void PrepareView(int shift, int magnify) {
    static bool built = false;
    if (!built) {
        BuildSets();
        BuildWorld();
        built = true;
    }
    MainView = MapView{};
    MainView.width = MainView.height = 100;
    MainView.tileWidth = 32;
    MainView.tileHeight = 16;
    MainView.zoomShift = uint32_t(shift);
    MainView.magnify = uint32_t(magnify);
    MainView.xSign = MainView.ySign = 1;
    MainView.redrawActorX = MainView.redrawActorY = -1;
    MainView.redrawGenusMask = -1;
    MainView.highlightKeyColour = 19;
    MainView.dragPlane = 255;
    ScreenWidth = Width;
    ScreenHeight = Height;
}

double CopyNanoseconds() {
    Canvas a, b;
    const int rounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        DiBlit(&a.surface, 0, 0, Width, Height, &b.surface, 0, 0);
        benchmark::DoNotOptimize(a.pixels.data());
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void PlainCopy(benchmark::State& state) {
    Canvas a, b;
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
    Canvas canvas;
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
