#include "view/tile_set_loading.h"

#include "platform/display/display.h"
#include "platform/display/palette_effects.h"
#include "platform/timer/timer.h"
#include "sim/numbers/random.h"
#include "sim/world/world_model.h"
#include "view/map_view.h"
#include "view/tile_sets.h"

// Off the view reset list: a hook the start-up installs around the load of
// the sets and takes away after it.
void (*TileSetLoadProgress)() = nullptr;

uint32_t TileSetLoadFailure = 0;

namespace {

// (resource, slot) in the order the game loads them; slot = genus, resource
// = slot + 1; genus 11 has no set.
const int kLoadOrder[][2] = {
    {14, 13}, {7, 6},   {3, 2},   {4, 3},   {5, 4},   {2, 1},   {6, 5},   {17, 16}, {18, 17}, {19, 18},
    {13, 12}, {10, 9},  {11, 10}, {8, 7},   {9, 8},   {15, 14}, {16, 15}, {21, 20}, {22, 21}, {23, 22},
    {24, 23}, {25, 24}, {26, 25}, {27, 26}, {28, 27}, {29, 28}, {20, 19}, {31, 30}, {30, 29},
};

// Remap tables 0..4: (table, red, green, blue, first, last, search first, search last).
const int kRemaps[5][8] = {
    {0, 256, 256, 128, 32, 255, 120, 125},   // frozen Hell
    {1, 240, 240, 240, 10, 255, 38, 47},     // alerts and dimming
    {2, 256, 256, 256, 32, 255, 32, 39},
    {3, 128, 128, 500, 10, 255, 32, 175},    // blue night tint
    {4, 256, 256, 256, 32, 255, 124, 127},   // blue Heaven
};

// The slots freed one by one on the way back, before the rest go.
const int kFreeOrder[] = {13, 6, 2, 1, 17, 11, 18, 16, 10, 12, 9, 14, 15};

void Progress() {
    if (TileSetLoadProgress != nullptr) TileSetLoadProgress();
}

}  // namespace

int LoadTileSets() {
    TileSetLoadFailure = 0;
    Progress();
    if (TsInitialize() != 0) return -1;
    for (const auto& set : kLoadOrder) {
        Progress();
        if (TsLoadTileSet(static_cast<uint32_t>(set[0]), set[1]) != 0) {
            TileSetLoadFailure = static_cast<uint32_t>(set[0]);
            FreeTileSets();
            return -1;
        }
    }
    MainView.width = MapSize;
    MainView.height = MapSize;

    PaletteEntry palette[256] = {};
    DiGetPalette(palette, 0, 256);
    for (const auto& r : kRemaps) PfBuildRemapTable(r[0], palette, r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
    // Stir the generator by the time since start, then the alert flash of
    // special buildings: every colour from 32 up to a random flash colour.
    for (uint32_t i = TmGetMilliseconds() % 100000; i > 0; --i) RandomDraw();
    for (int c = 0; c < 256; ++c) RemapTables[5][c] = static_cast<uint8_t>(c < 32 ? c : RandomRange(227, 230));
    Progress();
    return 0;
}

void FreeTileSets() {
    for (int slot : kFreeOrder) TsFreeTileSet(slot);
    TsShutdown();
}
