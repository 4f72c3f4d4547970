// The sound services' file layer on any sound resource: byte 0 of the input
// is the plan, the rest is the resource, the only one of the resource file
// (a compressed file image passes through the compression layer as the game
// reads it). By the plan it is loaded whole and played as an effect,
// streamed as music and streamed as speech, the engine then runs for up to
// half a second of the virtual clock and everything is stopped and freed.
//
// Checked: a resource loads whole or not at all, a stream's slot records
// the resource's size, nothing fatal happens, and after the stop every
// slot is free, every stream handle closed and every block given back.
//
// The services, the engine and the device start once; each input gets its
// own resource file, the resource manager restarted over it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/headless.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/trevlox/source/cmprsmgr.h"
#include "quavr/sound_services.h"
#include "tests/fuzz/fuzz_platform.h"

namespace {

constexpr int32_t SoundId = SoundIdBase + 5;   // loaded into slot 5
constexpr int32_t LoadSlot = 5;
constexpr int32_t MusicSlot = 9;
constexpr uint32_t FrameMs = 16;                // one pass of the game's loop

int OpenStreams() {
    int open = 0;
    for (int i = 0; i < CmpFileCount; i++) open += fileList != nullptr && fileList[i].inUse ? 1 : 0;
    return open;
}

void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        HlAdvance(FrameMs);
        SoService();
    }
}

// A stream that opened records the resource's size; one that did not (no
// resource, or a compressed image whose table is refused) leaves its slot
// free.
void CheckStream(int32_t slot, size_t size) {
    const SoundSlot& s = SoundSlots[slot];
    if (s.state == SlotFree) {
        if (s.layeredHandle != 0 || s.resourceHandle != nullptr) std::abort();
        return;
    }
    if (size == 0 || s.state != SlotStreamed || s.layeredHandle == 0 || s.size != size) std::abort();
}

bool Compressed(const uint8_t* sound, size_t size) { return size >= 4 && std::memcmp(sound, "COMP", 4) == 0; }

void Play(uint8_t plan, const uint8_t* sound, size_t size) {
    if (plan & 1) {
        // Whole or not at all; an uncompressed one byte for byte.
        const int32_t got = SoLoadSound(SoundId, 0);
        if (got != 0 && (got != LoadSlot || size == 0)) std::abort();
        if (got == 0 && size > 0 && !Compressed(sound, size)) std::abort();
        if (got > 0) {
            const SoundSlot& s = SoundSlots[LoadSlot];
            if (s.state != SlotLoaded || s.size != size) std::abort();
            if (!Compressed(sound, size) && std::memcmp(s.data, sound, size) != 0) std::abort();
            SoPlaySound(LoadSlot, 1);
        }
    }
    if (plan & 2) {
        SoPlayStream(SoundId, MusicSlot, 4, 1);
        CheckStream(MusicSlot, size);
    }
    if (plan & 4) {
        SoPlayStream(SoundId, SoundSpeechSlot, 4, 2);
        CheckStream(SoundSpeechSlot, size);
    }
    Run(2 + ((plan >> 3) & 15) * 2);
    // Streamed again while it plays: the old stream is closed first.
    if ((plan & 0x82) == 0x82) {
        SoPlayStream(SoundId, MusicSlot, 4, 1);
        CheckStream(MusicSlot, size);
        Run(8);
    }
    SoStopStream(MusicSlot);
    SoStopStream(SoundSpeechSlot);
    SoFreeSound(LoadSlot);
    Run(2);
}

uint32_t HeapAtRest = 0;
const uint8_t NoBytes = 0;   // an empty resource's bytes

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartResourcesOnce(fuzz::OneResourceFile(SoundId, &NoBytes, 0));
    TmResetSlots();
    if (TmInitialize() != 0 || SoIntialize() != 0 || !SoundServices.initialised) std::abort();
    Run(4);
    HeapAtRest = HeapBytesUsed;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t plan = data[0];
    const uint8_t* sound = data + 1;
    const size_t soundSize = size - 1;
    fuzz::RestartResources(fuzz::OneResourceFile(SoundId, sound, soundSize));
    // A sound resource, whatever it holds, never ends the program.
    if (!fuzz::Trapped([&] { Play(plan, sound, soundSize); })) std::abort();
    for (const SoundSlot& s : SoundSlots) {
        if (s.state != SlotFree || s.data != nullptr || s.layeredHandle != 0 || s.resourceHandle != nullptr)
            std::abort();
    }
    if (OpenStreams() != 0 || HeapBytesUsed != HeapAtRest) std::abort();
    return 0;
}
