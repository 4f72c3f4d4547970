// The sound device: a DMA-style output that takes blocks of 8- or 16-bit
// samples out of the PC's memory when they are queued and plays them in
// order through the host's audio device. Without one it plays into a
// silent sink that finishes each block when the host's clock has passed
// its length, so the program's driver runs the same way.
#include <vector>

#include "dospc/pc_internal.h"
#include "host/host.h"

namespace {

enum { QueueSlots = 32 };

struct SoundDevice {
    int open = 0;
    int sink = 0;                // no host device: the silent sink
    int rate = 0, channels = 0, bytesPerSample = 0;
    uint32_t queued = 0;         // blocks queued since open
    uint32_t sinkDone = 0;       // the sink's finished blocks
    uint64_t sinkEnd = 0;        // host time (us) at which the sink's last block ends
    uint64_t sinkEnds[QueueSlots] = {};
    std::vector<uint8_t> copies[QueueSlots];   // what the host plays, kept until done
};
SoundDevice D;

uint64_t NowUs() { return uint64_t(HostTicks()) * 1000; }

uint32_t DoneCount() {
    if (!D.sink) return HostAudioDoneCount();
    const uint64_t now = NowUs();
    while (D.sinkDone != D.queued && D.sinkEnds[D.sinkDone % QueueSlots] <= now) D.sinkDone++;
    return D.sinkDone;
}

}  // namespace

void PcSoundReset() {
    PcSoundClose();
    D = SoundDevice{};
}

void PcSoundCaps(int* channels, int* bits) {
    int c = 0, b = 0;
    if (!HostAudioCaps(&c, &b)) c = 2, b = 2;
    *channels = c == 1 ? 1 : 2;
    *bits = b == 1 ? 8 : 16;
}

int PcSoundOpen(int rate, int channels, int bits) {
    if (D.open || rate <= 0 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return -1;
    D = SoundDevice{};
    D.rate = rate;
    D.channels = channels;
    D.bytesPerSample = bits / 8;
    D.sink = HostAudioOpen(rate, channels, D.bytesPerSample) != 0;
    D.sinkEnd = NowUs();
    D.open = 1;
    return 0;
}

int PcSoundQueue(uint32_t linear, uint32_t bytes) {
    const uint32_t frameBytes = uint32_t(D.channels * D.bytesPerSample);
    if (!D.open || bytes == 0 || bytes % frameBytes != 0 || D.queued - DoneCount() >= QueueSlots) return -1;
    const uint8_t* block = PcPointer(linear, bytes);
    if (!block) return -1;
    std::vector<uint8_t>& copy = D.copies[D.queued % QueueSlots];
    copy.assign(block, block + bytes);
    if (D.sink) {
        const uint64_t now = NowUs();
        if (D.sinkEnd < now) D.sinkEnd = now;
        D.sinkEnd += uint64_t(bytes / frameBytes) * 1000000 / uint32_t(D.rate);
        D.sinkEnds[D.queued % QueueSlots] = D.sinkEnd;
    } else if (HostAudioQueue(copy.data(), bytes) != 0) {
        return -1;
    }
    D.queued++;
    return 0;
}

uint32_t PcSoundDone() { return D.open ? DoneCount() : 0; }

void PcSoundClose() {
    if (D.open && !D.sink) HostAudioClose();
    D.open = 0;
}

int PcSoundIsOpen() { return D.open; }

// The sound device's record on the PC's table: its reset closes the host's stream.
namespace {

const PcStateRecord SoundDeviceRecords[] = {
    PC_RECORD(D),
};

}  // namespace

const PcPartReset PcSoundPart = PC_PART("sound device", [](uint32_t) { PcSoundReset(); }, SoundDeviceRecords, 1);
