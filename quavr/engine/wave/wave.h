// The wave module: the slice that fetches an output block from the wave
// driver, lets every active track mix into it and hands it back
// ("Quavr:wave:wave").
#pragma once

#include <cstdint>

#include "quavr/engine/quavr.h"

struct Track;

struct WaveState {
    int32_t trackCount;
    QvWaveCallFunc waveCall;
    int32_t pauseTimer;       // 0 running, 1..3 paused
    Track* trackList;
    int32_t prefSampleRate;
    int32_t wvSlicingHalted;
    WaveConfig config;
    void* block;
    int32_t frameCount;
    int32_t rate;
    int32_t noDriverClock;    // microseconds
    int32_t audioClock;       // microseconds of mixed audio
    int32_t driverOpen;
    uint32_t sliceCount;      // slices that mixed a block (for the dump and tests)
};
extern WaveState Wave;

// The installed wave driver (QvInstallWaveDriver).
struct WaveDriverSlot {
    QvWaveDriver table;
    int32_t installed;
};
extern WaveDriverSlot WaveDriver;

int32_t WvStart(InitData* initData);
void WvReset();
void WvSlice();
void WvHalt();
void WvUnhalt();
// Pause state changes of opcodes 3 and 4.
void WvPause();
void WvResume();
void WvCloseDriver();
