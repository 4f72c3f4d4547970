/*
 * The program palette and the resource block it is built from sit in two file-scope pointers,
 * which the functions below load, replace, reapply and free. LoadGamePalette builds the new pair
 * in full before it frees the old one, so a failed load leaves the previous palette held and set.
 * ReloadGamePalette frees first, so after it fails nothing is held. The records at the end hand
 * both pointers to the shell's reset, and GamePaletteReset drops them without freeing.
 */
#include "shell/main_loop/game_palette.h"

#include "platform/display/display.h"
#include "platform/display/palette_effects.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "shell/main_loop/shell_reset.h"

namespace {

void* PaletteResource = nullptr;
PaletteEntry* ProgramPalette = nullptr;

}  // namespace

int LoadGamePalette() {
    // The builder takes the size along with the block, and a size of 0 fails before any heap block
    // is taken.
    const uint32_t size = RcGetResourceSize(GamePaletteResource);
    if (size == 0) return -1;
    void* resource = RcLoadResource(GamePaletteResource);
    if (resource == nullptr) return -1;
    PaletteEntry* palette = PfLoadPaletteWithCycles(nullptr, resource, size);
    if (palette == nullptr) {
        HeFree(resource);
        return -1;
    }
    FreeGamePalette();
    PaletteResource = resource;
    ProgramPalette = palette;
    DiSetPalette(ProgramPalette, GamePaletteFirst, GamePaletteCount);
    return 0;
}

int ReloadGamePalette(int paused) {
    FreeGamePalette();
    if (LoadGamePalette() != 0) return -1;
    // The two tempo ranges are stopped only after the load, on the palette it has just built.
    if (paused) {
        PfStopCycle(TempoCycleA);
        PfStopCycle(TempoCycleB);
    }
    return 0;
}

void ReapplyGamePalette() { DiSetPalette(nullptr, GamePaletteFirst, GamePaletteCount); }

void FreeGamePalette() {
    HeFree(ProgramPalette);
    HeFree(PaletteResource);
    // Both pointers are cleared, so a later call, or the free inside LoadGamePalette, does not
    // free the same blocks again.
    ProgramPalette = nullptr;
    PaletteResource = nullptr;
}

void GamePaletteReset() {
    ProgramPalette = nullptr;
    PaletteResource = nullptr;
}

// The palette's records, on the shell's list (GamePaletteReset forgets what
// a former run held: the heap it came from has started again).
namespace {
const PlatformStateRecord GamePaletteRecords[] = {
    PLATFORM_RECORD_RESET(PaletteResource, GamePaletteReset),
    PLATFORM_RECORD_RESET(ProgramPalette, GamePaletteReset),
};
}  // namespace
const PlatformModuleReset GamePaletteStateRecords = PLATFORM_MODULE(GamePaletteRecords, "game palette");
