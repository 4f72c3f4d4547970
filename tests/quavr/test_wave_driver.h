// A wave driver for tests: it hands out output blocks when the test says the
// device has one free and keeps a copy of every block the engine wrote.
#pragma once

#include <cstdint>
#include <vector>

#include "quavr/engine/quavr.h"

struct TestWaveDriverState {
    int32_t outWordSize = 16;
    int32_t outChannelCount = 2;
    int32_t blockFrames = 1024;
    int32_t openResult = 0;
    int32_t freeBlocks = -1;   // blocks the device has free; -1: always one
    int32_t opens = 0, closes = 0, pauses = 0, resumes = 0;
    int32_t handedOut = 0;     // blocks handed out
    int32_t idleFeeds = 0;     // second calls (no rate)
    std::vector<int16_t> mixBuf;
    std::vector<uint8_t> block;
    bool keepWritten = true;
    std::vector<std::vector<uint8_t>> written;
};
extern TestWaveDriverState TestDriver;

void ResetTestWaveDriver();
const QvWaveDriver* TestWaveDriverTable();
// The samples of a written block as numbers (8-bit output: the byte values).
std::vector<int32_t> BlockSamples(const std::vector<uint8_t>& block);
