/*
 * These are the harness's host callbacks. They are plain functions that reach the running test's
 * harness through the global CurrentHarness, which the constructor sets and the destructor clears.
 * Init puts these callbacks into the InitData before sending the Initialize command. After that,
 * memory sounds come from the sounds map, seeks and reads from the streams map, and buffer details
 * from the music and voice records. Interrupt calls the engine's interrupt routine by hand, so
 * time passes only when a test asks. Because the pointer is a single global, the harness built
 * last is the one all callbacks use.
 */
#include "tests/quavr/engine_harness.h"

#include <algorithm>
#include <cstring>

#include "platform/kestel/source/diagn.h"
#include "platform/kestel/source/module.h"

EngineHarness* CurrentHarness;

namespace {

int32_t CapturePrint(const char* text) {
    if (CurrentHarness) CurrentHarness->texts.push_back(text);
    return 0;
}

// An unknown sound number returns nullptr and leaves *size unwritten. The image is shrunk to
// exactly its size before its data pointer is handed out.
const void* SoundAddress(int32_t sound, uint32_t* size) {
    auto found = CurrentHarness->sounds.find(sound);
    if (found == CurrentHarness->sounds.end()) return nullptr;
    // Exactly the image's bytes, so that the address sanitizer sees a read past it.
    if (found->second.capacity() != found->second.size()) found->second.shrink_to_fit();
    *size = static_cast<uint32_t>(found->second.size());
    return found->second.data();
}

// whence 0, 1 and 2 mean from the start, from the current position and back from the end. For
// example, with a size of 100, whence 2 and offset 30 give 70. Any result is clamped to 0..size.
// An unknown stream answers 0 and moves nothing.
int32_t StreamSeek(int32_t sound, int32_t offset, int32_t whence) {
    auto found = CurrentHarness->streams.find(sound);
    if (found == CurrentHarness->streams.end()) return 0;
    StreamSource& s = found->second;
    int64_t size = static_cast<int64_t>(s.image.size());
    if (whence == 0) s.position = offset;
    if (whence == 1) s.position += offset;
    if (whence == 2) s.position = size - offset;
    s.position = std::clamp<int64_t>(s.position, 0, size);
    return static_cast<int32_t>(s.position);
}

// Every call is counted and its sound recorded, even for unknown streams. duringRead runs before
// the lookup, so it can change the streams in the middle of a read. The byte count is the smallest
// of count, the bytes left and readLimit when set: with 1000 left, count 4096 and readLimit 512,
// the read delivers 512. At the end of the image it returns 0.
int32_t StreamRead(int32_t sound, void* buffer, int32_t count) {
    EngineHarness* h = CurrentHarness;
    h->reads++;
    h->readSounds.push_back(sound);
    if (h->duringRead) h->duringRead();
    auto found = h->streams.find(sound);
    if (found == h->streams.end()) return 0;
    StreamSource& s = found->second;
    int64_t left = static_cast<int64_t>(s.image.size()) - s.position;
    int64_t n = std::min<int64_t>(count, left);
    if (h->readLimit >= 0) n = std::min<int64_t>(n, h->readLimit);
    if (n <= 0) return 0;
    std::memcpy(buffer, s.image.data() + s.position, static_cast<size_t>(n));
    s.position += n;
    return static_cast<int32_t>(n);
}

// Buffer 1 is the music record and buffer 2 the voice record. Any other number gets nullptr.
StreamBufferInfo* BufferInfo(int32_t number) {
    if (number == 1) return &CurrentHarness->music;
    if (number == 2) return &CurrentHarness->voice;
    return nullptr;
}

}  // namespace

// The engine and the test driver are reset before the hooks are installed, so each harness starts
// from an empty engine. The load and critical sizes are set after SetBuffers has filled in the
// buffer pointers and sizes.
EngineHarness::EngineHarness() {
    CurrentHarness = this;
    QvEngineReset();
    ResetTestWaveDriver();
    KtSetHostHooks(nullptr, nullptr, nullptr, CapturePrint);
    DiagInitialize(255, 3, nullptr);
    SetBuffers(204800, 66560);
    music.loadSize = 32768;
    music.criticalSize = 153600;
    voice.loadSize = 22528;
    voice.criticalSize = 49152;
}

EngineHarness::~EngineHarness() {
    QvEngineReset();
    CurrentHarness = nullptr;
}

// assign may reallocate the vectors, which would leave the old pointers dangling. The records are
// therefore given the new data pointers and sizes every time. Both buffers start zero-filled.
void EngineHarness::SetBuffers(int32_t musicSize, int32_t voiceSize) {
    musicBuffer.assign(static_cast<size_t>(musicSize), 0);
    voiceBuffer.assign(static_cast<size_t>(voiceSize), 0);
    music.buffer = musicBuffer.data();
    music.size = musicSize;
    voice.buffer = voiceBuffer.data();
    voice.size = voiceSize;
}

int32_t EngineHarness::Init(int32_t mixCount, bool driver) {
    data.soundAddrFunc = SoundAddress;
    data.seekFunc = StreamSeek;
    data.readFunc = StreamRead;
    data.bufInfoFunc = BufferInfo;
    data.usecPerInt = 16666;
    data.waveMixCount = mixCount;
    // The lambda captures nothing, so it converts to a plain function pointer. Without the test
    // driver the engine gets no wave call at all.
    data.waveCall = driver ? static_cast<QvWaveCallFunc>([]() -> int32_t { return -1; }) : nullptr;
    if (driver) QvInstallWaveDriver(TestWaveDriverTable());
    return QvCommand(QvOpcodeInitialize, reinterpret_cast<QvWord>(&data));
}

// Before Init has run, or when the engine has set no interrupt routine, this does nothing.
void EngineHarness::Interrupt(int32_t n) {
    for (int32_t i = 0; i < n; i++)
        if (data.interruptRoutine) data.interruptRoutine();
}

int32_t EngineHarness::Command(int32_t opcode, QvWord a1, QvWord a2, QvWord a3, QvWord a4, QvWord a5) {
    return QvCommand(opcode, a1, a2, a3, a4, a5);
}

bool EngineHarness::Printed(const std::string& text) const {
    for (const std::string& t : texts)
        if (t.find(text) != std::string::npos) return true;
    return false;
}
