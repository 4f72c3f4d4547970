// The audio sink: a device whose queued blocks play as the virtual clock
// passes. Nothing runs by itself; every call first plays what the clock has
// passed since the last one, so a block is played exactly when its time
// came, and the queue's order is the device's.
#include <cstring>
#include <deque>
#include <vector>

#include "host/headless/headless_internal.h"

namespace {

struct QueuedBlock {
    const uint8_t* data;
    uint32_t bytes;
    uint32_t offset;   // bytes already played
};

struct AudioSink {
    int deviceChannels = 2, deviceBytes = 2;
    int open = 0;
    int rate = 0, channels = 0, bytesPerSample = 0;
    std::deque<QueuedBlock> queue;
    uint32_t done = 0;
    uint32_t lastTime = 0;
    uint64_t elapsedMs = 0;      // clock time since the device opened
    uint64_t framesPlayed = 0;
    uint64_t silentFrames = 0;
    int capture = 0;
    std::vector<uint8_t> captured;
    int opens = 0;
};

AudioSink g;

uint32_t FrameBytes() { return static_cast<uint32_t>(g.channels * g.bytesPerSample); }

void PlaySilence(uint64_t frames) {
    g.silentFrames += frames;
    if (!g.capture) return;
    const uint8_t zero = g.bytesPerSample == 1 ? 128 : 0;
    g.captured.insert(g.captured.end(), static_cast<size_t>(frames * FrameBytes()), zero);
}

// Plays every frame the clock has passed since the last call.
void CatchUp() {
    if (!g.open) return;
    const uint32_t now = HostTicks();
    const uint32_t step = now - g.lastTime;
    g.lastTime = now;
    if (static_cast<int32_t>(step) <= 0) return;   // a clock set back plays nothing
    g.elapsedMs += step;
    const uint64_t target = g.elapsedMs * static_cast<uint64_t>(g.rate) / 1000;
    uint64_t frames = target - g.framesPlayed;
    const uint32_t frameBytes = FrameBytes();
    while (frames > 0) {
        if (g.queue.empty()) {
            PlaySilence(frames);
            g.framesPlayed += frames;
            return;
        }
        QueuedBlock& block = g.queue.front();
        const uint64_t left = (block.bytes - block.offset) / frameBytes;
        const uint64_t take = left < frames ? left : frames;
        const uint32_t takeBytes = static_cast<uint32_t>(take * frameBytes);
        if (g.capture)
            g.captured.insert(g.captured.end(), block.data + block.offset, block.data + block.offset + takeBytes);
        block.offset += takeBytes;
        g.framesPlayed += take;
        frames -= take;
        if (block.bytes - block.offset < frameBytes) {
            g.queue.pop_front();
            g.done++;
        }
    }
}

}  // namespace

void HlResetAudio() { g = AudioSink{}; }

void HlSetAudioDevice(int channels, int bytesPerSample) {
    g.deviceChannels = channels;
    g.deviceBytes = bytesPerSample;
}

void HlAudioCapture(int on) {
    CatchUp();
    g.capture = on ? 1 : 0;
}

const uint8_t* HlAudioCaptured(uint32_t* bytes) {
    CatchUp();
    if (bytes) *bytes = static_cast<uint32_t>(g.captured.size());
    return g.captured.empty() ? nullptr : g.captured.data();
}

void HlAudioClearCapture() {
    CatchUp();
    g.captured.clear();
}

HlAudioState HlAudio() {
    CatchUp();
    HlAudioState s{};
    s.open = g.open;
    s.rate = g.rate;
    s.channels = g.channels;
    s.bytesPerSample = g.bytesPerSample;
    s.queued = static_cast<uint32_t>(g.queue.size());
    s.done = g.done;
    s.framesPlayed = g.framesPlayed;
    s.silentFrames = g.silentFrames;
    s.opens = g.opens;
    return s;
}

int HostAudioCaps(int* channels, int* bytesPerSample) {
    if (g.deviceChannels <= 0) return 0;
    if (channels) *channels = g.deviceChannels;
    if (bytesPerSample) *bytesPerSample = g.deviceBytes;
    return 1;
}

int HostAudioOpen(int rate, int channels, int bytesPerSample) {
    if (g.open || g.deviceChannels <= 0 || rate <= 0) return -1;
    if (channels != 1 && channels != 2) return -1;
    if (bytesPerSample != 1 && bytesPerSample != 2) return -1;
    g.open = 1;
    g.rate = rate;
    g.channels = channels;
    g.bytesPerSample = bytesPerSample;
    g.queue.clear();
    g.done = 0;
    g.lastTime = HostTicks();
    g.elapsedMs = 0;
    g.framesPlayed = 0;
    g.silentFrames = 0;
    g.opens++;
    return 0;
}

int HostAudioQueue(const void* block, uint32_t bytes) {
    if (!g.open || !block) return -1;
    CatchUp();
    if (bytes >= FrameBytes()) g.queue.push_back({static_cast<const uint8_t*>(block), bytes, 0});
    else g.done++;   // nothing to play: done at once
    return 0;
}

uint32_t HostAudioDoneCount() {
    CatchUp();
    return g.done;
}

void HostAudioClose() {
    CatchUp();
    g.open = 0;
    g.queue.clear();
}
