#include "dos/sound/sound_device_driver.h"

#include <cstdlib>
#include <cstring>

#include "dos/dos_resets.h"
#include "dospc/pc.h"

namespace {

struct DriverState {
    int open;
    int32_t rate;
    uint32_t frameBytes;
    uint32_t ring;          // linear address of the eight blocks
    uint8_t* ringHost;
    int16_t* mixBuf;        // 1024 frames per channel, host memory
    uint32_t serial[SoundDeviceBlocks];   // the device's queue count when each was queued
    uint32_t queued;
    int32_t next;           // the block handed out next
    int32_t handedOut;      // the block the engine is writing, or -1
    int zeroLevel;
};
DriverState B;

uint32_t BlockBytes() { return SoundDeviceBlockFrames * B.frameBytes; }
uint32_t BlockAddress(int32_t i) { return B.ring + uint32_t(i) * BlockBytes(); }

void Queue(int32_t i) {
    B.serial[i] = B.queued;
    if (PcSoundQueue(BlockAddress(i), BlockBytes()) == 0) B.queued++;
}

void Release() {
    if (B.ring) PcExtendedFree(B.ring);
    std::free(B.mixBuf);
    B = DriverState{};
}

int32_t Open(void*, int32_t rate, WaveOutConfig* config) {
    if (B.open || !config) return -1;
    int channels = 0, bits = 0;
    PcSoundCaps(&channels, &bits);
    B = DriverState{};
    B.rate = rate;
    B.frameBytes = uint32_t(channels * bits / 8);
    B.zeroLevel = bits == 8 ? 128 : 0;
    B.ring = PcExtendedAlloc(SoundDeviceBlocks * BlockBytes());
    B.ringHost = B.ring ? PcPointer(B.ring, SoundDeviceBlocks * BlockBytes()) : nullptr;
    const int32_t mixBytes = 2 * 1024 * channels;
    B.mixBuf = static_cast<int16_t*>(std::calloc(1, size_t(mixBytes)));
    if (!B.ringHost || !B.mixBuf || PcSoundOpen(rate, channels, bits) != 0) {
        Release();
        return -1;
    }
    std::memset(B.ringHost, B.zeroLevel, SoundDeviceBlocks * BlockBytes());
    B.open = 1;
    B.handedOut = -1;
    for (int32_t i = 0; i < SoundDeviceBlocks; i++) Queue(i);   // the device starts on silence
    config->outWordSize = bits;
    config->outChannelCount = channels;
    config->mixBuf = B.mixBuf;
    config->mixBufSize = mixBytes;
    config->stereoReverseFlag = 0;
    return 0;
}

// With a rate: hands out the next block the device finished (frames 0 when
// none). Without (the engine wrote the block): queues it, as DMA takes it.
void Feed(void** block, int32_t* frames, int32_t* rate) {
    if (!B.open) return;
    if (!rate) {
        if (B.handedOut >= 0) Queue(B.handedOut);
        B.handedOut = -1;
        return;
    }
    *frames = 0;
    const int32_t i = B.next;
    if (static_cast<int32_t>(PcSoundDone() - B.serial[i]) <= 0) return;
    *block = B.ringHost + size_t(i) * BlockBytes();
    *frames = SoundDeviceBlockFrames;
    *rate = B.rate;
    B.handedOut = i;
    B.next = (i + 1) % SoundDeviceBlocks;
}

void Close() {
    if (B.open) PcSoundClose();
    Release();
}

void Nothing() {}

}  // namespace

const WaveOutDriver QvSoundDeviceDriver = {Open, Feed, Close, Nothing, Nothing};

// The module's records on the edge's reset list: the driver's ring and queue: a started platform has queued nothing.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(B),
};

}  // namespace

const PlatformModuleReset DosSoundDriverStateRecords = PLATFORM_MODULE(Records, "sound device driver");
