// The audio device: SDL audio pulls from the queued blocks on its own
// thread, so a block is done when the device has really played it. SDL
// converts our format to whatever the hardware wants; without a device
// (no sound card, a virtual display) opening fails and the game is silent.
#include <atomic>
#include <cstring>
#include <deque>

#include "host/sdl/sdl_host.h"

namespace {

struct QueuedBlock {
    const uint8_t* data;
    uint32_t bytes;
    uint32_t offset;
};

struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    int frameBytes = 0;
    uint8_t zero = 0;
    std::deque<QueuedBlock> queue;   // guarded by the device lock
    std::atomic<uint32_t> done{0};
};

AudioDevice Device;

bool AudioReady() {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");   // see SdlVideoReady
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    atexit(SdlQuitUnlessDisplayLost);
    return true;
}

// Runs on SDL's audio thread with the device locked.
void Pull(void*, Uint8* stream, int length) {
    AudioDevice& d = Device;
    while (length > 0) {
        if (d.queue.empty()) {
            std::memset(stream, d.zero, static_cast<size_t>(length));
            return;
        }
        QueuedBlock& block = d.queue.front();
        uint32_t take = block.bytes - block.offset;
        if (take > static_cast<uint32_t>(length)) take = static_cast<uint32_t>(length);
        std::memcpy(stream, block.data + block.offset, take);
        block.offset += take;
        stream += take;
        length -= static_cast<int>(take);
        if (block.offset >= block.bytes) {
            d.queue.pop_front();
            d.done.fetch_add(1);
        }
    }
}

}  // namespace

int HostAudioCaps(int* channels, int* bytesPerSample) {
    if (!AudioReady() || SDL_GetCurrentAudioDriver() == nullptr) return 0;
    // SDL converts for the hardware: 16-bit stereo is always offered.
    if (channels) *channels = 2;
    if (bytesPerSample) *bytesPerSample = 2;
    return 1;
}

int HostAudioOpen(int rate, int channels, int bytesPerSample) {
    if (Device.id != 0 || rate <= 0 || !AudioReady()) return -1;
    if ((channels != 1 && channels != 2) || (bytesPerSample != 1 && bytesPerSample != 2)) return -1;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = bytesPerSample == 2 ? AUDIO_S16SYS : AUDIO_U8;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 512;
    want.callback = Pull;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) return -1;
    Device.queue.clear();
    Device.done.store(0);
    Device.frameBytes = channels * bytesPerSample;
    Device.zero = bytesPerSample == 1 ? 128 : 0;
    Device.id = id;
    SDL_PauseAudioDevice(id, 0);
    return 0;
}

int HostAudioQueue(const void* block, uint32_t bytes) {
    if (Device.id == 0 || !block) return -1;
    SDL_LockAudioDevice(Device.id);
    if (bytes > 0) Device.queue.push_back({static_cast<const uint8_t*>(block), bytes, 0});
    else Device.done.fetch_add(1);
    SDL_UnlockAudioDevice(Device.id);
    return 0;
}

uint32_t HostAudioDoneCount() { return Device.done.load(); }

void HostAudioClose() {
    if (Device.id == 0) return;
    SDL_CloseAudioDevice(Device.id);   // waits for the callback; nothing reads the blocks after this
    Device.id = 0;
    Device.queue.clear();
}
