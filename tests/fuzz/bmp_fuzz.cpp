// The BMP reader on any resource: the input is the resource's bytes. A
// bitmap that loads has exactly the surface and palette it claims; anything
// else ends with a fatal box (trapped here), never a fault.
#include <cstdint>
#include <cstdlib>

#include "platform/display/display.h"
#include "tests/fuzz/fuzz_platform.h"

constexpr uint32_t kBitmapId = 552;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (fuzz::StartResources(fuzz::OneResourceFile(kBitmapId, data, size))) {
        fuzz::Trapped([] {
            uint8_t* palette = nullptr;
            Surface* surface = RcLoadBMPResource(kBitmapId, &palette);
            if (!surface) return;   // no memory for the pixels: refused without a box
            if (!palette) std::abort();
            if (surface->width <= 0 || surface->height <= 0 || surface->pitch < surface->width) std::abort();
            // The last pixel and the last palette byte are ours.
            surface->pixels[size_t(surface->height - 1) * size_t(surface->pitch) + size_t(surface->width - 1)] ^= 1;
            palette[1023] ^= 1;
            HeFree(palette);
            DiFreeSurface(surface);
            DiFreeSurface(RcLoadBitmap(kBitmapId, nullptr));
        });
    }
    fuzz::StopResources();
    return 0;
}
