// The FLIC palette chunks and the colour cycling they stop. The game owns
// palette entries 10..245; an animation's colours 0..9 and 246..255 are
// never set. In file mode the palette is left as it is: the animations read
// that way are drawn in the game's own palette.
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/display/display.h"
#include "platform/display/palette_effects.h"
#include "platform/heap/heap.h"
#include "shell/flic/flic_internal.h"
#include "shell/main_loop/shell_reset.h"

namespace {

enum { ProgramFirst = 10, ProgramCount = 236, RgbBytes = 768 };

// The cycling switches as they were when the first handle stopped them, and
// how many open handles hold cycling off: the last to close puts them back,
// so a game paused with its tempo ranges held keeps them held.
struct SavedCycling {
    int holders = 0;
    int32_t enabled = 0;
    int32_t ranges[PfCycleRanges] = {};
};
SavedCycling Saved;

void StopCycling(FlicHandle* handle) {
    if (!handle->stoppedCycling) {
        if (Saved.holders++ == 0) {
            Saved.enabled = CyclingEnabled;
            for (int i = 0; i < PfCycleRanges; ++i) Saved.ranges[i] = CycleRanges[i].enabled;
        }
        handle->stoppedCycling = 1;
    }
    PfStopAllCycles();
}

// The colours of the packets laid over the current palette: the supported
// layout is one packet from colour 0 covering all 256, others are placed
// where their skips put them.
void GatherColours(const uint8_t* data, uint32_t size, bool sixBit, uint8_t rgb[RgbBytes]) {
    PaletteEntry current[256];
    DiGetPalette(current, 0, 256);
    for (int i = 0; i < 256; ++i) {
        rgb[3 * i] = current[i].r;
        rgb[3 * i + 1] = current[i].g;
        rgb[3 * i + 2] = current[i].b;
    }
    if (size < 2) return;
    const uint32_t packets = ReadLe16(data);
    uint32_t at = 2, colour = 0;
    for (uint32_t p = 0; p < packets && at + 2 <= size && colour < 256; ++p) {
        colour += data[at];
        uint32_t count = data[at + 1] == 0 ? 256 : data[at + 1];
        at += 2;
        const uint32_t there = (size - at) / 3;
        if (count > there) count = there;
        for (uint32_t c = 0; c < count && colour < 256; ++c, ++colour) {
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = data[at + 3 * c + k];
                // 6-bit components are scaled on this copy: the image stays as
                // it is and plays again alike.
                rgb[3 * colour + k] = uint8_t(sixBit ? (v * 4 > 255 ? 255 : v * 4) : v);
            }
        }
        at += 3 * count;
    }
}

}  // namespace

void FlicPaletteChunk(FlicHandle* handle, const uint8_t* data, uint32_t size, bool sixBit) {
    StopCycling(handle);
    if (handle->mode != FlicFromMemory) return;
    uint8_t rgb[RgbBytes];
    GatherColours(data, size, sixBit, rgb);
    PaletteEntry* palette = PfPaletteFromRgb(rgb);
    if (palette == nullptr) return;
    DiSetPalette(palette, ProgramFirst, ProgramCount);
    HeFree(palette);
}

void FlicReleaseCycling(FlicHandle* handle) {
    if (!handle->stoppedCycling) return;
    handle->stoppedCycling = 0;
    if (Saved.holders <= 0 || --Saved.holders > 0) return;
    CyclingEnabled = Saved.enabled;
    for (int i = 0; i < PfCycleRanges; ++i) CycleRanges[i].enabled = Saved.ranges[i];
    Saved = SavedCycling{};
}

void FlicPlayerReset() { Saved = SavedCycling{}; }

namespace {
const PlatformStateRecord FlicPaletteRecords[] = {PLATFORM_RECORD_RESET(Saved, FlicPlayerReset)};
}  // namespace
const PlatformModuleReset FlicPaletteStateRecords = PLATFORM_MODULE(FlicPaletteRecords, "flic player");
