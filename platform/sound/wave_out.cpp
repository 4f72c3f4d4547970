/*
 * Drives the host audio device as a wave driver through a ring of output blocks. Open sizes one
 * allocation for the blocks and a 16-bit mix buffer, queues every block and gives the mix buffer
 * to the caller through the config. Feed is called repeatedly: on every second call it checks
 * whether the block at writeIndex has played, and if so it queues that block again and hands back
 * its address. Close frees the buffers. All state lives in the global WaveOut, and open refuses
 * unless WaveOutLibraryReady reports ready and no device is open.
 */
#include "platform/sound/wave_out.h"
#include "platform/app/platform_reset.h"

#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "platform/kestel/source/module.h"

WaveOutState WaveOut;
// Off the platform's reset list: the sound library installs it at its
// start, which runs inside the platform's.
int32_t (*WaveOutLibraryReady)() = nullptr;

namespace {

uint32_t BlockBytes() {
    // Bytes per frame times frames; 16-bit stereo gives 4 bytes a frame.
    return static_cast<uint32_t>(WaveOutBlockFrames * WaveOut.bytesPerSample * WaveOut.numChannels);
}

void FreeHeaders() {
    std::free(WaveOut.headers);
    WaveOut.headers = nullptr;
}

void FreeAll() {
    FreeHeaders();
    std::free(WaveOut.outBuf);
    WaveOut.outBuf = nullptr;
    WaveOut.mixBuf = nullptr;
}

void WaveOutDump() {
    DumpValue("sampleRate", WaveOut.sampleRate, "%d");
    DumpValue("bytesPerSample", WaveOut.bytesPerSample, "%d");
    DumpValue("numChannels", WaveOut.numChannels, "%d");
    DumpValue("zeroLevel", WaveOut.zeroLevel, "%d");
    DumpValue("outBuf", reinterpret_cast<intptr_t>(WaveOut.outBuf), "%p");
    DumpValue("mixBuf", reinterpret_cast<intptr_t>(WaveOut.mixBuf), "%p");
    DumpValue("waveHeaders", reinterpret_cast<intptr_t>(WaveOut.headers), "%p");
    DumpValue("waveHandle", WaveOut.waveHandle, "%d");
    DumpValue("writeIndex", WaveOut.writeIndex, "%d");
}

// The device has played the block to its end (it was queued as the
// serial-th block, and more than serial are done).
bool BlockDone(const WaveOutBlock& block) {
    // The difference is taken as signed, so the test still holds after the counters wrap. With a
    // done count of 5, a block with serial 4 is done and one with serial 5 is not.
    return static_cast<int32_t>(HostAudioDoneCount() - block.serial) > 0;
}

void Queue(WaveOutBlock& block) {
    // The serial is the count before this block, so the first block gets 0 and is done once one
    // block has finished.
    block.serial = WaveOut.queuedCount++;
    HostAudioQueue(block.data, block.bytes);
}

}  // namespace

int32_t WaveDriverOpen(void*, int32_t rate, WaveOutConfig* config) {
    if (!WaveOutLibraryReady || !WaveOutLibraryReady() || !config || WaveOut.waveHandle) return -1;
    // Clears any earlier state before the new format is filled in.
    WaveOut = WaveOutState{};
    WaveOut.sampleRate = rate;
    int channels = 0, bytes = 0;
    if (!HostAudioCaps(&channels, &bytes)) {
        DiagError("QVWIN init: waveOutOpen failed");
        return -1;
    }
    // A device that reports no width plays 16-bit samples.
    WaveOut.bytesPerSample = bytes == 1 ? 1 : 2;
    // Any channel count other than 1 is treated as stereo.
    WaveOut.numChannels = channels == 1 ? 1 : 2;
    // Silence is 128 for unsigned 8-bit samples and 0 for signed 16-bit ones.
    WaveOut.zeroLevel = WaveOut.bytesPerSample == 1 ? 128 : 0;

    const size_t blocksBytes = size_t(WaveOutBlocks) * BlockBytes();
    const size_t mixBytes = size_t(2) * WaveOutBlockFrames * WaveOut.numChannels;
    WaveOut.outBuf = static_cast<uint8_t*>(std::malloc(blocksBytes + mixBytes));
    if (!WaveOut.outBuf) return -1;
    std::memset(WaveOut.outBuf, WaveOut.zeroLevel, blocksBytes + mixBytes);
    // The mix buffer sits after the blocks in the same allocation, so FreeAll frees once and only
    // clears mixBuf.
    WaveOut.mixBuf = reinterpret_cast<int16_t*>(WaveOut.outBuf + blocksBytes);

    if (HostAudioOpen(rate, WaveOut.numChannels, WaveOut.bytesPerSample) != 0) {
        DiagError("QVWIN init: waveOutOpen failed");
        FreeAll();
        return -1;
    }
    // A nonzero waveHandle marks the device open; Feed, Close and a second open check it.
    WaveOut.waveHandle = 1;
    config->outWordSize = 8 * WaveOut.bytesPerSample;
    config->outChannelCount = WaveOut.numChannels;
    config->mixBuf = WaveOut.mixBuf;
    config->mixBufSize = static_cast<int32_t>(mixBytes);
    config->stereoReverseFlag = 0;

    WaveOut.headers = static_cast<WaveOutBlock*>(std::calloc(WaveOutBlocks, sizeof(WaveOutBlock)));
    if (!WaveOut.headers) {
        DiagError("QVWIN init: waveOutPrepareHeader failed (block = %d)\n", 0);
        HostAudioClose();
        WaveOut.waveHandle = 0;
        FreeAll();
        return -1;
    }
    for (int i = 0; i < WaveOutBlocks; i++) {
        WaveOutBlock& block = WaveOut.headers[i];
        block.data = WaveOut.outBuf + size_t(i) * BlockBytes();
        block.bytes = BlockBytes();
        block.prepared = 1;
    }
    // Every block starts queued, so the device plays silence until Feed reuses the blocks.
    for (int i = 0; i < WaveOutBlocks; i++) Queue(WaveOut.headers[i]);
    KT_REGISTER_MODULE("Quavr:wavedrvs:win32:waveapi", nullptr, WaveOutDump);
    WaveOut.closing = 0;
    return 0;
}

void WaveDriverFeed(void** block, int32_t* frames, int32_t* rate) {
    if (WaveOut.closing || !WaveOut.headers || !WaveOut.waveHandle) return;
    // Only every other call looks for a block; on skipped calls *frames is left untouched.
    WaveOut.alternate ^= 1;
    if (WaveOut.alternate == 0) return;
    *frames = 0;
    WaveOutBlock& next = WaveOut.headers[WaveOut.writeIndex];
    if (!BlockDone(next)) return;
    *block = next.data;
    Queue(next);
    if (rate) *rate = WaveOut.sampleRate;
    *frames = WaveOutBlockFrames;
    // Advances round the ring; with 4 blocks, index 3 goes back to 0.
    WaveOut.writeIndex = (WaveOut.writeIndex + 1) % WaveOutBlocks;
}

void WaveDriverClose() {
    // Setting closing first makes any Feed during the close return at once.
    WaveOut.closing = 1;
    if (WaveOut.waveHandle) HostAudioClose();
    WaveOut.waveHandle = 0;
    FreeAll();
}

void WaveDriverPause() {}
void WaveDriverResume() {}

const WaveOutDriver HostWaveOutDriver = {WaveDriverOpen, WaveDriverFeed, WaveDriverClose, WaveDriverPause,
                                         WaveDriverResume};

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(WaveOut),
};

}  // namespace

const PlatformModuleReset WaveOutStateRecords = PLATFORM_MODULE(Records, "wave out");
