/*
 * Wave driver entries over the global TestDriver state: Open sizes the mix buffer and one output
 * block from the configured format, Feed hands out that block while freeBlocks allows and, on its
 * rate-less second call, stores a copy of what was written, and the other entries only count their
 * calls.
 */
#include "tests/quavr/test_wave_driver.h"

#include <cstring>

TestWaveDriverState TestDriver;

namespace {

int32_t BytesPerBlock() {
    return TestDriver.blockFrames * TestDriver.outChannelCount * (TestDriver.outWordSize / 8);
}

int32_t Open(void*, int32_t, WaveConfig* config) {
    TestDriver.opens++;
    if (TestDriver.openResult != 0) return TestDriver.openResult;
    TestDriver.mixBuf.assign(static_cast<size_t>(1024 * TestDriver.outChannelCount), 0);
    TestDriver.block.assign(static_cast<size_t>(BytesPerBlock()), 0);
    config->outWordSize = TestDriver.outWordSize;
    config->outChannelCount = TestDriver.outChannelCount;
    config->mixBuf = TestDriver.mixBuf.data();
    // Given in bytes: 1024 int16 samples per channel, the size of the mixBuf vector.
    config->mixBufSize = 2 * 1024 * TestDriver.outChannelCount;
    config->stereoReverseFlag = 0;
    return 0;
}

void Feed(void** block, int32_t* frames, int32_t* rate) {
    if (!rate) {
        TestDriver.idleFeeds++;
        if (TestDriver.keepWritten) TestDriver.written.push_back(TestDriver.block);
        return;
    }
    *frames = 0;
    if (TestDriver.freeBlocks == 0) return;
    if (TestDriver.freeBlocks > 0) TestDriver.freeBlocks--;
    // Filled with 0x5A before each hand-out, so bytes the engine leaves unwritten stand out in the
    // stored copies.
    std::memset(TestDriver.block.data(), 0x5A, TestDriver.block.size());
    *block = TestDriver.block.data();
    *frames = TestDriver.blockFrames;
    *rate = 22050;
    TestDriver.handedOut++;
}

void Close() { TestDriver.closes++; }
void Pause() { TestDriver.pauses++; }
void Resume() { TestDriver.resumes++; }

const QvWaveDriver Table = {Open, Feed, Close, Pause, Resume};

}  // namespace

void ResetTestWaveDriver() { TestDriver = TestWaveDriverState{}; }

const QvWaveDriver* TestWaveDriverTable() { return &Table; }

// 8-bit output gives the raw bytes; otherwise each byte pair is read as a native-order int16 and
// an odd last byte is dropped.
std::vector<int32_t> BlockSamples(const std::vector<uint8_t>& block) {
    std::vector<int32_t> samples;
    if (TestDriver.outWordSize == 8) {
        for (uint8_t b : block) samples.push_back(b);
        return samples;
    }
    for (size_t i = 0; i + 1 < block.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, block.data() + i, 2);
        samples.push_back(s);
    }
    return samples;
}
