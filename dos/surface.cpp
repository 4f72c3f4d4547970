// The DOS driver's surfaces: one heap block for the header and the pixels,
// and the registry of the surfaces it made.
#include <cstring>

#include "dos/display.h"
#include "platform/heap/heap.h"
#include "dos/dos_resets.h"

namespace {

// The header words as the registry keeps them.
struct HeaderCopy {
    int32_t width, height, pitch;
    uint8_t* pixels;
};

struct Registry {
    Surface* surfaces[DiRegistrySize];
    HeaderCopy headers[DiRegistrySize];
};
Registry g;

// The pixels follow the header, 16-byte aligned like every heap block.
constexpr uint32_t HeaderBytes = (sizeof(Surface) + 15) & ~uint32_t(15);

HeaderCopy CopyOf(const Surface* s) { return HeaderCopy{s->width, s->height, s->pitch, s->pixels}; }

bool Same(const HeaderCopy& a, const HeaderCopy& b) {
    return a.width == b.width && a.height == b.height && a.pitch == b.pitch && a.pixels == b.pixels;
}

}  // namespace

void DiRegisterBitmap(Surface* surface) {
    if (!surface) return;
    for (int i = 0; i < DiRegistrySize; i++) {
        if (g.surfaces[i]) continue;
        g.surfaces[i] = surface;
        g.headers[i] = CopyOf(surface);
        return;
    }
    // A full registry is silent: the surface works, it is only not listed.
}

void DiUnregisterBitmap(Surface* surface) {
    if (!surface) return;
    for (int i = 0; i < DiRegistrySize; i++) {
        if (g.surfaces[i] != surface) continue;
        g.surfaces[i] = nullptr;
        return;
    }
}

int DiIsValidSurface(const Surface* surface) {
    if (!surface) return 1;
    for (int i = 0; i < DiRegistrySize; i++) {
        if (g.surfaces[i] != surface) continue;
        return Same(CopyOf(surface), g.headers[i]) ? 1 : 0;
    }
    return 0;
}

Surface* DiCreateSurface(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > 65536 || height > 65536) return nullptr;
    const uint32_t pitch = (uint32_t(width) + 3) & ~3u;
    const uint64_t bytes = uint64_t(pitch) * uint32_t(height) + HeaderBytes;
    if (bytes > 0x7FFFFFFF) return nullptr;
    uint8_t* block = static_cast<uint8_t*>(HeMalloc(uint32_t(bytes)));
    if (!block) return nullptr;
    std::memset(block, 0, size_t(bytes));
    Surface* surface = reinterpret_cast<Surface*>(block);
    surface->width = width;
    surface->height = height;
    surface->pitch = int32_t(pitch);
    surface->pixels = block + HeaderBytes;
    surface->bitmap = 0;   // no host-side owner: the block is the surface
    DiRegisterBitmap(surface);
    return surface;
}

void DiFreeSurface(Surface* surface) {
    if (!surface) return;
    DiUnregisterBitmap(surface);
    HeFree(surface);
}

void WgRegisterBitmap(Surface*) {}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(g),
};

}  // namespace

const PlatformModuleReset DosSurfaceStateRecords = PLATFORM_MODULE(Records, "surface registry");
