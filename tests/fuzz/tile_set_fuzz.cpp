// Tile sets on any resource: the input is the TILE resource's bytes. A set
// that loads is decoded and its tiles are drawn at every zoom in turning
// orientations, clipped at the surface's edges and cross-faded; anything
// else is refused, never a fault.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/display/palette_effects.h"
#include "platform/windows/window.h"
#include "sim/numbers/random.h"
#include "sim/world/world_model.h"
#include "tests/fuzz/fuzz_platform.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "view/tile_images.h"
#include "view/tile_sets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        RandomSetSeed(1);
        WorldModelReset();
        for (int t = 0; t < PfRemapTableCount; ++t)
            for (int c = 0; c < 256; ++c) RemapTables[t][c] = uint8_t(c);
        ready = true;
    }
    const int slot = 1;
    if (fuzz::StartResources(fuzz::OneResourceFile(uint32_t(slot + 1), data, size))) {
        fuzz::Trapped([] {
            TsInitialize();
            if (TsLoadTileSet(uint32_t(slot + 1), slot) != 0) return;
            const int width = 97, height = 71, pitch = 100;
            std::vector<uint8_t> pixels(size_t(pitch) * height);
            Surface surface = {width, height, pitch, pixels.data(), 0};
            Window window = {};
            window.surface = &surface;
            window.rect = window.clientRect = Rect{0, width - 1, 0, height - 1};
            MapView view = {};
            view.width = view.height = 100;
            view.tileWidth = 32;
            view.tileHeight = 16;
            view.drawW = width;
            view.drawH = height;
            view.redrawActorX = view.redrawActorY = -1;
            view.redrawGenusMask = -1;
            view.highlightKeyColour = 19;
            view.dragPlane = 255;
            view.overdrawAbove = 72;
            view.overdrawBelow = 460;
            const int count = int(TileSetSlots[slot].count);
            for (int tile = 1; tile <= count && tile <= 48; ++tile) {
                TsGetTileHeight(slot, tile - 1);
                TsGetTileName(slot, tile - 1);
                TsGetTileText(slot, tile - 1);
                const TileImage* image = TsImage(slot, tile);
                if (!image) std::abort();   // every tile of a loaded set has its image
                // Every zoom, each in one orientation (turning with the
                // tile), centred and past two edges.
                for (int shift = 0; shift <= 3; ++shift) {
                    for (int magnify = 0; magnify <= 1; ++magnify) {
                        const int orientation = (tile + shift + magnify) % 4;
                        view.magnify = uint32_t(magnify);
                        view.xSign = int8_t(orientation < 2 ? 1 : -1);
                        view.ySign = int8_t(orientation == 1 || orientation == 2 ? -1 : 1);
                        view.zoomShift = uint32_t(shift);
                        MvDrawTileOffset(&window, &view, 0, 0, slot, tile, shift, nullptr);
                        MvDrawTileOffset(&window, &view, -60, -50, slot, tile, shift, nullptr);
                        MvDrawTileOffset(&window, &view, 55, 45, slot, tile, shift, nullptr);
                    }
                }
                view.zoomShift = 0;
                view.xSign = view.ySign = 1;
                for (int slice = 0; slice <= image->sliceCount + 1; ++slice) {
                    MvBlitTile(&window, &view, 0, 0, 30, 20, nullptr, slot, tile, slice, 5, 0);
                    MvBlitTile(&window, &view, 0, 0, -20, 60, nullptr, slot, tile, slice, 0, 1);
                }
            }
            TsShutdown();
        });
    }
    fuzz::StopResources();
    return 0;
}
