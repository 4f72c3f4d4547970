// The mixer: adds pieces of sound data into the mix buffer through lookup
// tables and turns the sums into device samples ("Quavr:wave:mixer").
#pragma once

#include <cstdint>

#include "quavr/engine/quavr.h"

constexpr int32_t MixerTableBytes = 213504;
constexpr int32_t MixerLevels = 17;

struct MixerState {
    InitData* initData;
    WaveConfig config;
    int32_t trackCount;
    int32_t limit;          // N = 2048 x track count: sums are limited to -N .. N - 1
    uint8_t* block;         // all tables
    int16_t* amp8Table;     // 17 rows x 256
    int16_t* amp12Table;    // 17 rows x 4096
    int16_t* softLTable;    // 2 x 16384 entries
    int16_t* softLMID;      // the middle of softLTable
    int32_t radioChatter;
};
extern MixerState Mixer;

extern const uint8_t MixerPanTable[MixerLevels][MixerLevels];

int32_t MixerInit(InitData* initData, const WaveConfig* config);
void MixerReset();
// Zeroes the mix buffer; -1 without one.
int32_t MixerClear();
// Adds a piece: `readable` bytes behind the piece may be looked at (0..4;
// the radio-chatter filter and nearest-sample stepping look ahead).
void MixerMix(const uint8_t* source, int32_t sourceFrames, int32_t bits, int32_t sourceChannels,
              int32_t outFrames, int32_t outOffset, int32_t volume, int32_t pan, int32_t readable);
void MixerOutput(void* block, int32_t frames);
void RadioChatterOn();
void RadioChatterOff();
// The frames the mix buffer holds per channel (0 without one).
int32_t MixerCapacity();
// The volume step of a volume 0..127 and the level of a row.
int32_t MixerVolumeStep(int32_t volume);
int32_t MixerLevel(int32_t row);
