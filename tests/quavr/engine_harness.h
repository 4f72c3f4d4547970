// Drives the engine synchronously for tests: sounds in memory by number,
// streams read from the same images through seek and read callbacks, the two
// stream buffers, the test wave driver, captured engine texts, and the
// interrupt routine called by hand as the virtual clock passes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quavr/engine/quavr.h"
#include "tests/quavr/qvrs_builder.h"
#include "tests/quavr/test_wave_driver.h"

struct StreamSource {
    Bytes image;
    int64_t position = 0;
};

struct EngineHarness {
    InitData data{};
    std::map<int32_t, Bytes> sounds;            // memory sounds by number
    std::map<int32_t, StreamSource> streams;    // streamed sounds by number
    StreamBufferInfo music{};
    StreamBufferInfo voice{};
    Bytes musicBuffer;
    Bytes voiceBuffer;
    std::vector<std::string> texts;             // every engine report
    int32_t readLimit = -1;                      // most bytes a read delivers (-1: all asked)
    std::function<void()> duringRead;           // runs inside every host read
    int32_t reads = 0;
    std::vector<int32_t> readSounds;            // the sound of every host read

    EngineHarness();
    ~EngineHarness();

    // Starts the engine: mix count, with or without the test driver.
    int32_t Init(int32_t mixCount = 8, bool driver = true);
    // Calls the interrupt routine n times (16666 microseconds each).
    void Interrupt(int32_t n = 1);
    int32_t Command(int32_t opcode, QvWord a1 = 0, QvWord a2 = 0, QvWord a3 = 0, QvWord a4 = 0,
                    QvWord a5 = 0);
    void SetBuffers(int32_t musicSize, int32_t voiceSize);
    bool Printed(const std::string& text) const;
    void ClearTexts() { texts.clear(); }
};

// The harness of the running test (the callbacks are plain functions).
extern EngineHarness* CurrentHarness;

class EngineTest : public testing::Test {
protected:
    EngineHarness engine;
};
