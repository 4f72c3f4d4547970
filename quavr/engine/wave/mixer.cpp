/*
 * Builds the mixer's lookup tables in one allocated block and turns summed mix-buffer values into
 * device samples. MixerInit must run first: it clamps the track count to 1..8, derives the sum
 * limit from it, and carves the block into amplitude rows for 8- and 12-bit indexes plus a
 * soft-limiter table addressed from its middle. MixerMix adds looked-up values into mixBuf, and
 * MixerOutput clamps each sum to the limit and maps it through the limiter. Shutdown frees the
 * block and zeroes all state.
 */
#include "quavr/engine/wave/mixer.h"

#include <algorithm>
#include <cstring>

#include "platform/kestel/source/mem.h"
#include "platform/kestel/source/module.h"
#include "quavr/engine/utilities.h"

MixerState Mixer;

// Row = volume step, column = pan position (8 = centre): the amplitude row
// of one output channel.
const uint8_t MixerPanTable[MixerLevels][MixerLevels] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2},
    {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3},
    {0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4},
    {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5},
    {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6},
    {0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 7},
    {0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 7, 7, 8, 8, 8, 8},
    {0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9},
    {0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 8, 9, 9, 10, 10, 10, 10},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 10, 11, 11, 11, 11},
    {0, 1, 2, 3, 5, 6, 7, 8, 8, 9, 10, 11, 11, 11, 12, 12, 12},
    {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 12, 13, 13, 13},
    {0, 1, 3, 4, 5, 7, 8, 9, 10, 11, 12, 12, 13, 13, 14, 14, 14},
    {0, 1, 3, 4, 6, 7, 8, 10, 11, 12, 12, 13, 14, 14, 15, 15, 15},
    {0, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 15, 16, 16, 16},
};

namespace {

// LimiterHalf entries lie on each side of softLMID, enough for the largest limit, 2048 × 8. The
// three tables total 213504 bytes, which is MixerTableBytes.
constexpr int32_t Amp8Width = 256;
constexpr int32_t Amp12Width = 4096;
constexpr int32_t LimiterHalf = 16384;

// Row r scales by MixerLevel(r)/127. An 8-bit entry is centred on 128 and multiplied by 16 to
// share the 12-bit range. At row 16, the 8-bit values span -2048..2032 and the 12-bit values span
// -2048..2047, truncated toward zero.
void BuildAmplitudes() {
    for (int32_t r = 0; r < MixerLevels; r++) {
        int32_t level = MixerLevel(r);
        for (int32_t j = 0; j < Amp8Width; j++)
            Mixer.amp8Table[r * Amp8Width + j] = static_cast<int16_t>(level * 16 * (j - 128) / 127);
        for (int32_t j = 0; j < Amp12Width; j++)
            Mixer.amp12Table[r * Amp12Width + j] = static_cast<int16_t>(level * (j - 2048) / 127);
    }
}

// The soft limiter: a straight line for one track; with more, small sums pass
// almost linearly and large ones bend toward full scale. The 16-bit curve of
// more than one track overshoots full scale at its very ends by a few steps:
// those entries are held at full scale instead of wrapping to the other end.
void BuildLimiter() {
    int64_t c = Mixer.trackCount;
    int16_t* mid = Mixer.softLMID;
    for (int64_t i = 0; i < Mixer.limit; i++) {
        // With two tracks and i = 2047, d is 6141, so v is 43690 and the entry is 21845. Half the
        // range of sums reaches two thirds of full scale. With one track, i = 2047 gives exactly
        // 32767.
        int64_t d = 2047 * c + (c - 1) * i;
        if (Mixer.config.outWordSize == 8) {
            int64_t v = 254 * c * i / d + 1;
            mid[i] = static_cast<int16_t>(v / 2 + 128);
            mid[-1 - i] = static_cast<int16_t>(127 - v / 2);
        } else {
            int64_t v = 65534 * c * i / d + 1;
            mid[i] = static_cast<int16_t>(std::min<int64_t>(v / 2, 32767));
            mid[-1 - i] = static_cast<int16_t>(std::max<int64_t>(-(v / 2) - 1, -32768));
        }
    }
}

// Zeroing clears mixBuf, amp8Table and softLMID, so MixerMix and MixerOutput return early until
// the next MixerInit.
void MixerShutdown() {
    if (Mixer.block) KT_FREE(Mixer.block);
    Mixer = MixerState{};
}

void MixerDump() {
    DumpValue("outWordSize", Mixer.config.outWordSize, "%d");
    DumpValue("outChannelCount", Mixer.config.outChannelCount, "%d");
    DumpValue("mixBuf", reinterpret_cast<intptr_t>(Mixer.config.mixBuf), "%p");
    DumpValue("mixBufSize", Mixer.config.mixBufSize, "%d");
    DumpValue("stereoReverseFlag", Mixer.config.stereoReverseFlag, "%d");
    DumpValue("amp8Table", reinterpret_cast<intptr_t>(Mixer.amp8Table), "%p");
    DumpValue("amp12Table", reinterpret_cast<intptr_t>(Mixer.amp12Table), "%p");
    DumpValue("softLTable", reinterpret_cast<intptr_t>(Mixer.softLTable), "%p");
    DumpValue("softLMID", reinterpret_cast<intptr_t>(Mixer.softLMID), "%p");
    DumpValue("radioChatter", Mixer.radioChatter, "%d");
}

}  // namespace

// Row 0 is silent, row 1 is 7 and row 16 is 127, which matches the full-scale divisor in
// BuildAmplitudes.
int32_t MixerLevel(int32_t row) { return row <= 0 ? 0 : 8 * row - 1; }

// Maps volume/8 + 1, capped at 16; for example, 1 → 1, 64 → 9 and 127 → 16.
int32_t MixerVolumeStep(int32_t volume) {
    if (volume <= 0) return 0;
    return std::min((volume >> 3) + 1, 16);
}

int32_t MixerInit(InitData* initData, const WaveConfig* config) {
    // Resetting first releases any earlier block, so a repeated init does not leak.
    MixerShutdown();
    Mixer.initData = initData;
    Mixer.config = *config;
    Mixer.trackCount = std::clamp(initData->waveMixCount, 1, 8);
    Mixer.limit = 2048 * Mixer.trackCount;
    Mixer.block = static_cast<uint8_t*>(KT_MALLOC(MixerTableBytes));
    // After a failed allocation the table pointers stay null, so mixing and output do nothing.
    if (!Mixer.block) {
        QvReport("ERR:allocating mixer buffers...");
        return QvFailed;
    }
    auto* tables = reinterpret_cast<int16_t*>(Mixer.block);
    Mixer.amp8Table = tables;
    Mixer.amp12Table = Mixer.amp8Table + MixerLevels * Amp8Width;
    Mixer.softLTable = Mixer.amp12Table + MixerLevels * Amp12Width;
    Mixer.softLMID = Mixer.softLTable + LimiterHalf;
    // BuildLimiter fills only entries -limit..limit-1. MixerOutput's clamp keeps every lookup
    // inside that range.
    std::memset(Mixer.softLTable, 0, 2 * LimiterHalf * sizeof(int16_t));
    BuildAmplitudes();
    BuildLimiter();
    KT_REGISTER_MODULE("Quavr:wave:mixer", MixerShutdown, MixerDump);
    return 0;
}

void MixerReset() { MixerShutdown(); }

int32_t MixerCapacity() {
    const WaveConfig& c = Mixer.config;
    if (!c.mixBuf || c.outChannelCount <= 0) return 0;
    // mixBufSize counts bytes of 16-bit samples; for example, 8192 bytes in stereo give 2048
    // frames.
    return c.mixBufSize / (2 * c.outChannelCount);
}

int32_t MixerClear() {
    if (!Mixer.config.mixBuf) return QvFailed;
    std::memset(Mixer.config.mixBuf, 0, static_cast<size_t>(Mixer.config.mixBufSize));
    return 0;
}

void MixerOutput(void* block, int32_t frames) {
    const WaveConfig& c = Mixer.config;
    if (!block || !c.mixBuf || !Mixer.softLMID || frames <= 0) return;
    frames = std::min(frames, MixerCapacity());
    int32_t count = frames * c.outChannelCount;
    bool reverse = c.stereoReverseFlag && c.outChannelCount == 2;
    for (int32_t i = 0; i < count; i++) {
        // In stereo, i ^ 1 swaps each frame's even and odd samples, which exchanges left and
        // right.
        int32_t from = reverse ? (i ^ 1) : i;
        int32_t sum = std::clamp<int32_t>(c.mixBuf[from], -Mixer.limit, Mixer.limit - 1);
        int16_t sample = Mixer.softLMID[sum];
        // Eight-bit limiter entries hold 0..255, so their low byte is the unsigned device sample.
        // Sixteen-bit samples are copied bytewise because the block need not be aligned.
        if (c.outWordSize == 8)
            static_cast<uint8_t*>(block)[i] = static_cast<uint8_t>(sample);
        else
            std::memcpy(static_cast<uint8_t*>(block) + 2 * i, &sample, 2);
    }
}

// MixerMix applies the filter only to 8-bit mono pieces played without resampling.
void RadioChatterOn() { Mixer.radioChatter = 1; }
void RadioChatterOff() { Mixer.radioChatter = 0; }
