// The FLIC player on any resource: the input is the animation's bytes. It is
// opened in memory mode and played frame by frame into a target at two
// origins (one clipped), with a jump to the loop frame and a copy reading on,
// then opened in file mode and read frame by frame again. Whatever the bytes,
// the open and every frame end with a result code; no read leaves the
// resource, no pixel is written outside the target (its buffer is exactly
// pitch x height, so AddressSanitizer sees any stray write) and no box asks
// about a read that ran short.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/headless.h"
#include "shell/flic/flic_player.h"
#include "tests/fuzz/fuzz_platform.h"

constexpr uint32_t kAnimationId = 5200;
constexpr int kFramesAtMost = 24;
constexpr int32_t kPitch = 64, kHeight = 40;

namespace {

void Decode(FlicHandle* handle, int32_t x, int32_t y) {
    std::vector<uint8_t> pixels(size_t(kPitch) * size_t(kHeight));
    FlicTarget target = {nullptr, pixels.data(), kPitch, kHeight, 0};
    handle->x = x;
    handle->y = y;
    for (int f = 0; f < kFramesAtMost; ++f) {
        const int result = FlicDecodeFrame(handle, &target);
        if (result != FlicOk && result != FlicNotFrame && result != FlicTooLarge) std::abort();
        if (result != FlicOk) break;
    }
}

// The input's size: an empty resource counts as one that is not there.
size_t InputSize = 0;

void Play() {
    FlicHandle memory;
    const int opened = FlicOpen(&memory, kAnimationId, FlicFromMemory);
    const bool known = opened == FlicOk || opened == FlicBadType || opened == FlicNotFrame;
    if (!known && !(opened == FlicNotFound && InputSize == 0)) std::abort();
    if (opened == FlicOk) {
        if (memory.imageSize == 0 || memory.imageSize > RcGetResourceSize(kAnimationId)) std::abort();
        Decode(&memory, 0, 0);
        FlicGotoLoopFrame(&memory);
        Decode(&memory, -10, 3);
        FlicRewind(&memory);
        FlicHandle copy;
        FlicCloneHandle(&copy, &memory);
        Decode(&copy, 30, -5);
        FlicCloseHandle(&copy);
        FlicCloseHandle(&memory);
    }
    FlicHandle file;
    if (FlicOpen(&file, kAnimationId, FlicFromFile) == FlicOk) {
        Decode(&file, -3, 0);
        FlicGotoLoopFrame(&file);
        Decode(&file, 5, 5);
        FlicCloseHandle(&file);
    }
    FlicPlayerReset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputSize = size;
    if (fuzz::StartResources(fuzz::OneResourceFile(kAnimationId, data, size))) {
        if (!fuzz::Trapped([] { Play(); })) std::abort();   // nothing here may end the program
        if (HlBoxCount() != 0) std::abort();       // nor ask about a short read
    }
    fuzz::StopResources();
    return 0;
}
