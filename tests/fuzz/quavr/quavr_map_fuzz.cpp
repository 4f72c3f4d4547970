// The sound engine on any bytes taken as a QVRS image: the map checks, the
// event walk, regions, markers and jumps, from memory and through a stream,
// must never read outside the image or the stream buffer, never spin and
// never crash. Word 1 of the image, which the engine does not read, steers
// what the run does: hooks, triggers, a stream switch, host feeds, a save
// and restore.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "quavr/engine/quavr.h"

namespace {

// Frames per block handed out by Feed. Block holds 4 bytes per frame, and Open's mix size is
// 2*96*2.
constexpr int32_t BlockFrames = 96;
constexpr int32_t Slices = 40;

// Made afresh for each input with no spare bytes, so any read past the end hits the sanitizer.
std::unique_ptr<uint8_t[]> Image;   // exactly the input's size, so overreads show
uint32_t ImageSize;
// Indexed by sound number 1..3; entry 0 is never used.
int64_t Position[4];
uint32_t Control;

std::vector<uint8_t> MusicBuffer(204800), VoiceBuffer(66560);
StreamBufferInfo Music = {MusicBuffer.data(), 204800, 32768, 153600};
StreamBufferInfo Voice = {VoiceBuffer.data(), 66560, 22528, 49152};
std::vector<int16_t> MixBuffer(1024 * 2);
std::vector<uint8_t> Block(BlockFrames * 4);
InitData Data;
bool Started;

// Every sound from 1 to 3 is served the same image; other numbers get null and leave size
// untouched.
const void* Address(int32_t sound, uint32_t* size) {
    if (sound < 1 || sound > 3) return nullptr;
    *size = ImageSize;
    return Image.get();
}

// The result is always clamped into [0, ImageSize]. With whence 2 the offset is subtracted from
// the size, so 10 lands 10 bytes before the end.
int32_t Seek(int32_t sound, int32_t offset, int32_t whence) {
    if (sound < 1 || sound > 3) return 0;
    int64_t& at = Position[sound];
    if (whence == 0) at = offset;
    if (whence == 1) at += offset;
    if (whence == 2) at = static_cast<int64_t>(ImageSize) - offset;
    if (at < 0) at = 0;
    if (at > ImageSize) at = ImageSize;
    return static_cast<int32_t>(at);
}

// Copies at most what is left after the sound's position and advances it; at or past the end it
// returns 0.
int32_t Read(int32_t sound, void* buffer, int32_t count) {
    if (sound < 1 || sound > 3 || count <= 0) return 0;
    int64_t& at = Position[sound];
    int64_t n = std::min<int64_t>(count, static_cast<int64_t>(ImageSize) - at);
    if (n <= 0) return 0;
    std::memcpy(buffer, Image.get() + at, static_cast<size_t>(n));
    at += n;
    return static_cast<int32_t>(n);
}

StreamBufferInfo* BufferInfo(int32_t number) {
    if (number == 1) return &Music;
    if (number == 2) return &Voice;
    return nullptr;
}

int32_t Open(void*, int32_t, WaveConfig* config) {
    *config = WaveConfig{16, 2, MixBuffer.data(), 2 * BlockFrames * 2, 0};
    return 0;
}

// A call with a null rate gets no block.
void Feed(void** block, int32_t* frames, int32_t* rate) {
    if (!rate) return;
    *block = Block.data();
    *frames = BlockFrames;
    *rate = 22050;
}

void Nothing() {}

const QvWaveDriver Driver = {Open, Feed, Nothing, Nothing, Nothing};

// A marker's action, chosen by the control word.
void MarkerAction(const char*, const QvWord* args) {
    // The top four bits choose the action; values 7 to 15 all fall to the mailbox parameter.
    switch (Control >> 28) {
    case 0: QvCommand(QvOpcodeSetHook, args[0], 128); break;
    case 1: QvCommand(QvOpcodeStopSound, args[0]); break;
    case 2: QvCommand(QvOpcodeStartSound, 3, 5); break;
    case 3: QvCommand(QvOpcodeSwitchStream, 2, 3, 300, 1, 0); break;
    case 4: QvCommand(QvOpcodeSetTrigger, args[0], 0, 30, args[0]); break;   // arms itself again
    case 5: QvCommand(QvOpcodeStopAllSounds); break;
    case 6: QvCommand(QvOpcodeProcessStreams); break;
    default: QvCommand(QvOpcodeSetParam, args[0], QvParamMailbox, 1); break;
    }
}

void Start() {
    QvInstallWaveDriver(&Driver);
    Data.soundAddrFunc = Address;
    Data.seekFunc = Seek;
    Data.readFunc = Read;
    Data.bufInfoFunc = BufferInfo;
    Data.usecPerInt = 16666;
    Data.waveMixCount = 8;
    Data.waveCall = [] { return -1; };
    // Marker actions arrive through routine 30, the same number the triggers below pass.
    QvSetHostRoutine(30, MarkerAction);
    QvCommand(QvOpcodeInitialize, reinterpret_cast<QvWord>(&Data));
    Started = true;
}

// Saves, corrupts up to 64 input bytes into the state and restores the same byte count. Offsets
// are 3496 + (i*523)%33408; i=1 gives 4019, and the largest possible is 36903, inside the
// 64000-byte buffer.
void SaveAndRestore(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> saved(64000);
    int32_t bytes = QvCommand(QvOpcodeSave, reinterpret_cast<QvWord>(saved.data()), 64000);
    if (bytes <= 0) return;
    // Some of the input over the dispatch records: restore must check them.
    for (size_t i = 0; i < size && i < 64; i++) saved[3496 + (i * 523) % 33408] ^= data[i];
    QvCommand(QvOpcodeRestore, reinterpret_cast<QvWord>(saved.data()), bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Inputs over 1 MiB are skipped.
    if (size > (1u << 20)) return 0;
    if (!Started) Start();
    // At least one byte, so an empty input still has a non-null image.
    Image.reset(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(Image.get(), data, size);
    ImageSize = static_cast<uint32_t>(size);
    // Bytes 4..7 read big-endian; inputs shorter than 8 bytes get 0, which means a plain memory
    // start.
    Control = size >= 8 ? static_cast<uint32_t>(data[4]) << 24 | data[5] << 16 | data[6] << 8 | data[7] : 0;
    for (int64_t& at : Position) at = 0;
    // Group volumes are set to 127 again for each input, so one run's fades don't carry into the
    // next.
    for (int32_t g = 0; g < QvGroupCount; g++) QvCommand(QvOpcodeSetGroupVolume, g, 127);

    bool memory = Control & 1;
    bool streamed = Control & 2;
    // With neither bit set, the memory start is forced so every input plays something.
    if (!memory && !streamed) memory = true;
    if (memory) QvCommand(QvOpcodeStartSound, 1, 10);
    // Bit 2 picks stream buffer 1 or 2.
    if (streamed) QvCommand(QvOpcodeStartStream, 2, 10, 1 + (Control >> 2 & 1));
    if (Control & 8) QvCommand(QvOpcodeSetTrigger, 1, 0, 30, 1);
    if (Control & 16) QvCommand(QvOpcodeSetTrigger, 2, 0, 30, 2);
    if (Control & 32) QvCommand(QvOpcodeSetParam, 1, QvParamMailbox, 1);
    if (Control & 64) QvCommand(QvOpcodeSetHook, memory ? 1 : 2, Control >> 8 & 0xFF);
    for (int32_t slice = 0; slice < Slices; slice++) {
        if (slice % 3 == 0) QvCommand(QvOpcodeProcessStreams);
        if (slice == 10 && (Control & 128)) QvCommand(QvOpcodeSetHook, 1, 128);
        // Bits 16..26 give the switch's third argument, and bits 9 and 10 give the flags.
        if (slice == 12 && (Control & 256)) QvCommand(QvOpcodeSwitchStream, 2, 3, Control >> 16 & 0x7FF, Control >> 9 & 1, Control >> 10 & 1);
        // Only bytes after the 16-byte head are fed, and only when some exist.
        if (slice == 14 && (Control & 2048) && size > 16)
            QvCommand(QvOpcodeFeedStream, 2, reinterpret_cast<QvWord>(data + 16), static_cast<QvWord>(size - 16), Control >> 12 & 1);
        if (slice == 16 && (Control & 8192)) SaveAndRestore(data, size);
        if (slice == 18 && (Control & 16384)) QvCommand(QvOpcodeFadeParam, 1, QvParamVolume, 0, 7);
        // Each slice runs one interrupt; 40 slices bound the work per input.
        Data.interruptRoutine();
    }
    int32_t query[4];
    // The four results are not checked; only the call itself must not fault.
    QvCommand(QvOpcodeQueryStream, 2, reinterpret_cast<QvWord>(&query[0]), reinterpret_cast<QvWord>(&query[1]),
              reinterpret_cast<QvWord>(&query[2]), reinterpret_cast<QvWord>(&query[3]));
    // Stops everything so the next input starts with no sound playing.
    QvCommand(QvOpcodeStopAllSounds);
    return 0;
}
