// The mixer: amplitude and pan tables, the soft limiter, the resampling
// paths of every format, radio chatter.
#include <vector>

#include <gtest/gtest.h>

#include "quavr/engine/wave/mixer.h"
#include "tests/quavr/qvrs_builder.h"

namespace {

// Open resets the mixer and starts it with a track count, an output width and a channel count. The
// mix buffer is 2048 int16 entries. The last config field, 0 here, is 1 in the stereo-reverse
// test.
class MixerTest : public testing::Test {
protected:
    InitData data{};
    std::vector<int16_t> buffer;
    void Open(int32_t tracks, int32_t outBits, int32_t outChannels) {
        MixerReset();
        data.waveMixCount = tracks;
        buffer.assign(1024 * 2, 0);
        WaveConfig config{outBits, outChannels, buffer.data(), 2 * 1024 * outChannels, 0};
        ASSERT_EQ(0, MixerInit(&data, &config));
    }
    void SetUp() override { Open(8, 16, 1); }
    void TearDown() override { MixerReset(); }
    std::vector<int32_t> Sums(size_t n) { return std::vector<int32_t>(buffer.begin(), buffer.begin() + n); }
    // One 8-bit sample at full volume: 16 x (x - 128).
    static int32_t Full8(int x) { return 16 * (x - 128); }
};

// 8-bit samples give 16 x (x - 128) at volume 127, and lower volumes fall to a row level: volume 1
// gives 112 = 7 x 16, and volume 8 gives 240 = 15 x 16. 12-bit samples give x - 2048. 16-bit
// samples are shifted right by 4, so 16 gives 1 and -1 stays -1.
TEST_F(MixerTest, AmplitudesOfEachWidth) {
    struct Case {
        int32_t bits;
        Bytes sample;
        int32_t volume;
        int32_t sum;
    } cases[] = {
        {8, {255}, 127, 2032},          {8, {255}, 1, 112},           {8, {0}, 127, -2048},
        {8, {255}, 0, 0},               {8, {255}, 8, 240},           {8, {128}, 127, 0},
        {12, Pack12({4095, 0}), 127, 2047}, {12, Pack12({0, 0}), 127, -2048},
        {16, Samples16({32767}), 127, 2047}, {16, Samples16({-32768}), 127, -2048},
        {16, Samples16({16}), 127, 1},  {16, Samples16({-1}), 127, -1},
    };
    for (const Case& c : cases) {
        std::fill(buffer.begin(), buffer.end(), 0);
        // 12-bit samples come in packed pairs, so two frames are passed to read both values.
        MixerMix(c.sample.data(), c.bits == 12 ? 2 : 1, c.bits, 1, 1, 0, c.volume, 64, 0);
        EXPECT_EQ(c.sum, buffer[0]) << c.bits << " bits, volume " << c.volume;
    }
}

// For a mono source, pan picks a pair of rows. Centre pan 64 gives row 11, level 87, on both
// sides. Pan 0 puts row 16 on the left and nothing on the right, and pan 32 gives rows 15 and 6
// (levels 119 and 47).
TEST_F(MixerTest, PanRowsOfAMonoSoundInStereo) {
    Open(8, 16, 2);
    struct Case {
        int32_t pan, left, right;
    } cases[] = {
        {64, 87 * 16, 87 * 16},   // row 11 on both sides
        {0, 2032, 0},             // row 16 left, nothing right
        {127, 0, 2032},
        {65, 79 * 16, 95 * 16},   // rows 10 and 12
        {63, 95 * 16, 79 * 16},
        {32, 119 * 16, 47 * 16},  // rows 15 and 6
    };
    const Bytes full = {255};
    for (const Case& c : cases) {
        std::fill(buffer.begin(), buffer.end(), 0);
        MixerMix(full.data(), 1, 8, 1, 1, 0, 127, c.pan, 0);
        EXPECT_EQ(c.left, buffer[0]) << "pan " << c.pan;
        EXPECT_EQ(c.right, buffer[1]) << "pan " << c.pan;
    }
    // Row 11 has level 87 = 8 x 11 - 1, and that is the row used for centre pan at full volume.
    EXPECT_EQ(11, MixerPanTable[16][8]);
    EXPECT_EQ(87, MixerLevel(11));
    // A stereo source is not panned.
    std::fill(buffer.begin(), buffer.end(), 0);
    const Bytes pair = {255, 0};
    // With pan 0, a mono source would go only to the left. This stereo pair still gives full left
    // (2032) and full right (-2048).
    MixerMix(pair.data(), 1, 8, 2, 1, 0, 127, 0, 0);
    EXPECT_EQ(2032, buffer[0]);
    EXPECT_EQ(-2048, buffer[1]);
}

// With one track, the 8-bit limiter maps sums from -2048..2047 onto 0..255, with 0 at 128. With
// eight tracks the same 2047 only reaches 196, and full scale needs 16383. With one track at 16
// bits, 2047 gives 32767.
TEST_F(MixerTest, TheSoftLimiter) {
    struct Case {
        int32_t tracks, bits;
        int32_t sum, out;
    } cases[] = {
        {1, 8, 0, 128},        {1, 8, 1023, 191},     {1, 8, 2047, 255},     {1, 8, -1, 127},
        {1, 8, -2048, 0},      {1, 8, 5000, 255},     {8, 8, 2047, 196},     {8, 8, 4095, 220},
        {8, 8, 8191, 241},     {8, 8, 16383, 255},    {8, 8, -16384, 0},     {1, 16, 0, 0},
        {1, 16, 2047, 32767},  {1, 16, -2048, -32768}, {1, 16, -1, -1},      {8, 16, 16376, 32767},
        // The curve of more tracks overshoots at its ends: held at full scale.
        {8, 16, 16383, 32767}, {8, 16, -16384, -32768}, {2, 16, 4095, 32767}, {2, 16, -4096, -32768},
        {8, 16, 32767, 32767}, {8, 16, -32768, -32768},
    };
    for (const Case& c : cases) {
        Open(c.tracks, c.bits, 1);
        // A sum is planted in the mix buffer, and MixerOutput converts one frame of it into the
        // output width.
        buffer[0] = static_cast<int16_t>(c.sum);
        uint8_t bytes[2] = {0, 0};
        MixerOutput(bytes, 1);
        // 8-bit output is an unsigned byte. 16-bit output is read as little-endian signed.
        int32_t out = c.bits == 8 ? bytes[0] : static_cast<int16_t>(bytes[0] | bytes[1] << 8);
        EXPECT_EQ(c.out, out) << c.tracks << " tracks, " << c.bits << " bits, sum " << c.sum;
    }
    // Every 16-bit entry stays in order from one end to the other.
    Open(8, 16, 1);
    // softLMID is indexed from -16384 to 16383. The loop checks that no entry is lower than the
    // one before it.
    int32_t previous = -32769;
    for (int32_t sum = -16384; sum < 16384; sum++) {
        ASSERT_GE(Mixer.softLMID[sum], previous) << sum;
        previous = Mixer.softLMID[sum];
    }
}

// Equal counts copy frames straight across. Doubling puts an average (a + b) >> 1 between each
// pair and repeats the last frame. Halving takes every second frame. Other ratios hold frames.
// readable lets the stepping path look past the piece, as in the last case, which reaches v(1).
TEST_F(MixerTest, ResamplingPaths) {
    const Bytes source = {130, 140, 150, 160, 170, 180};
    auto v = [&](int frame) { return Full8(source[static_cast<size_t>(frame)]); };
    struct Case {
        const char* mode;
        int32_t outChannels, sourceFrames, outFrames, readable;
        std::vector<int32_t> sums;   // per output frame (left only in stereo)
    } cases[] = {
        {"equal", 1, 3, 3, 0, {v(0), v(1), v(2)}},
        {"double", 1, 3, 6, 0, {v(0), (v(0) + v(1)) >> 1, v(1), (v(1) + v(2)) >> 1, v(2), v(2)}},
        {"double one", 1, 1, 2, 0, {v(0), v(0)}},
        {"half", 1, 6, 3, 0, {v(0), v(2), v(4)}},
        {"step", 1, 3, 5, 0, {v(0), v(1), v(1), v(2), v(2)}},
        {"step down", 1, 5, 3, 0, {v(0), v(1), v(2)}},
        {"step mono into stereo", 2, 3, 5, 0, {v(0), v(0), v(1), v(2), v(2)}},
        {"step past the piece", 1, 1, 3, 0, {v(0), v(0), v(0)}},
        {"step into the look-ahead", 1, 1, 3, 1, {v(0), v(1), v(1)}},
    };
    for (const Case& c : cases) {
        Open(8, 16, c.outChannels);
        MixerMix(source.data(), c.sourceFrames, 8, 1, c.outFrames, 0, 127, 0, c.readable);
        std::vector<int32_t> left;
        for (int32_t k = 0; k < c.outFrames; k++) left.push_back(buffer[static_cast<size_t>(k * c.outChannels)]);
        EXPECT_EQ(c.sums, left) << c.mode;
        // The entry just past the last output frame must still be 0, so no path writes one frame
        // too many.
        EXPECT_EQ(0, buffer[static_cast<size_t>(c.outFrames * c.outChannels)]) << c.mode;   // nothing beyond
    }
}

// A stereo source mixed into mono gives (left + right) >> 1. A mono source into stereo at centre
// pan uses row 11, level 87, on both sides. A stereo source into stereo keeps both sides at full
// level.
TEST_F(MixerTest, EveryFormatIntoMonoAndStereo) {
    // Left 200 / right 100 in each width; mono sources carry the left value.
    auto full12 = [](int x) { return 127 * (x - 2048) / 127; };
    const int32_t l8 = Full8(200), r8 = Full8(100);
    const int32_t l12 = full12(0xC80), r12 = full12(0x640);
    struct Case {
        const char* format;
        int32_t bits, channels;
        Bytes frames;   // two frames
        int32_t mono0, stereoLeft0, stereoRight0;
    } cases[] = {
        {"8 mono", 8, 1, {200, 200}, l8, 87 * 16 * (200 - 128) / 127, 87 * 16 * (200 - 128) / 127},
        {"8 stereo", 8, 2, {200, 100, 200, 100}, (l8 + r8) >> 1, l8, r8},
        {"12 mono", 12, 1, Pack12({0xC80, 0xC80}), l12, 87 * (0xC80 - 2048) / 127, 87 * (0xC80 - 2048) / 127},
        {"12 stereo", 12, 2, Pack12({0xC80, 0x640, 0xC80, 0x640}), (l12 + r12) >> 1, l12, r12},
        {"16 mono", 16, 1, Samples16({0x4800, 0x4800}), full12(0x480 + 2048), 87 * 0x480 / 127, 87 * 0x480 / 127},
        {"16 stereo", 16, 2, Samples16({0x4800, -0x4800, 0x4800, -0x4800}),
         (full12(0x480 + 2048) + full12(-0x480 + 2048)) >> 1, full12(0x480 + 2048), full12(-0x480 + 2048)},
    };
    for (const Case& c : cases) {
        Open(8, 16, 1);
        MixerMix(c.frames.data(), 2, c.bits, c.channels, 2, 0, 127, 64, 0);
        EXPECT_EQ(c.mono0, buffer[0]) << c.format << " into mono";
        EXPECT_EQ(c.mono0, buffer[1]) << c.format << " into mono";
        Open(8, 16, 2);
        MixerMix(c.frames.data(), 2, c.bits, c.channels, 2, 0, 127, 64, 0);
        EXPECT_EQ(c.stereoLeft0, buffer[0]) << c.format << " into stereo";
        EXPECT_EQ(c.stereoRight0, buffer[1]) << c.format << " into stereo";
        EXPECT_EQ(c.stereoLeft0, buffer[2]) << c.format << " into stereo";
    }
}

// The bytes 0x34, 0x52, 0x71 give A = 0x2 << 8 | 0x34 = 0x234 and B = 0x50 << 4 | 0x71 = 0x571.
// Each is then centred by subtracting 2048.
TEST_F(MixerTest, TwelveBitPairsUnpack) {
    // A = (b1 & 0x0F) << 8 | b0, B = (b1 & 0xF0) << 4 | b2
    const Bytes packed = {0x34, 0x52, 0x71};   // A = 0x234, B = 0x571
    Open(8, 16, 1);
    MixerMix(packed.data(), 2, 12, 1, 2, 0, 127, 64, 0);
    EXPECT_EQ(0x234 - 2048, buffer[0]);
    EXPECT_EQ(0x571 - 2048, buffer[1]);
}

TEST_F(MixerTest, SumsWrapAtSixteenBitsAndStartAtTheOffset) {
    buffer[5] = 32000;
    const Bytes full = {255, 255};
    // With offset 4, mixing starts at entry 4 and entry 3 stays untouched. At entry 5, 32000 +
    // 2032 = 34032 wraps to -31504.
    MixerMix(full.data(), 2, 8, 1, 2, 4, 127, 64, 0);
    EXPECT_EQ(0, buffer[3]);
    EXPECT_EQ(2032, buffer[4]);
    EXPECT_EQ(static_cast<int16_t>(32000 + 2032), buffer[5]);
    // A piece that would run past the mix buffer stops at its end.
    MixerMix(full.data(), 2, 8, 1, 2, 1023, 127, 64, 0);
    EXPECT_EQ(2032, buffer[1023]);
    EXPECT_EQ(0, buffer[1024]);
}

// Three 12-bit mono frames use only the first packed pair, held across three output frames. A
// single frame mixes nothing at all.
TEST_F(MixerTest, AnOddTwelveBitMonoCountLosesItsLastFrame) {
    const Bytes packed = Pack12({4095, 4095, 4095, 4095});
    MixerMix(packed.data(), 3, 12, 1, 3, 0, 127, 64, 0);
    EXPECT_EQ(2047, buffer[0]);
    EXPECT_EQ(2047, buffer[1]);   // two source frames stepped over three output frames
    EXPECT_EQ(2047, buffer[2]);
    MixerMix(packed.data(), 1, 12, 1, 1, 10, 127, 64, 0);
    EXPECT_EQ(0, buffer[10]);
}

// Radio chatter subtracts the mean of a four-sample window starting at the current frame. It
// clamps the result to 0..255, scales it to 16 x (x - 128), quadruples it and wraps it to 16 bits.
// readable sets how many bytes past the piece the window may read, and samples beyond those count
// as 128.
TEST_F(MixerTest, RadioChatterTakesAwayTheLocalMeanAndQuadruples) {
    const Bytes source = {128, 160, 200, 140, 150, 100, 128, 128};
    // Four samples are read past the piece: here the first four frames
    // play and four more may be looked at.
    auto expected = [&](size_t frames, size_t available) {
        auto sample = [&](size_t i) { return i < available ? source[i] : 128; };
        std::vector<int32_t> out;
        int sum = 0;
        for (size_t i = 0; i < 4; i++) sum += sample(i) - 128;
        for (size_t k = 0; k < frames; k++) {
            int index = std::clamp(source[k] - (sum >> 2), 0, 255);
            out.push_back(static_cast<int16_t>(4 * Full8(index)));
            sum += sample(k + 4) - source[k];
        }
        return out;
    };
    struct Case {
        int32_t readable;
    } cases[] = {{4}, {0}, {2}};
    for (const Case& c : cases) {
        Open(8, 16, 1);
        RadioChatterOn();
        MixerMix(source.data(), 4, 8, 1, 4, 0, 127, 64, c.readable);
        RadioChatterOff();
        EXPECT_EQ(expected(4, 4 + static_cast<size_t>(c.readable)), Sums(4)) << c.readable;
    }
    // Only at equal counts.
    Open(8, 16, 1);
    RadioChatterOn();
    MixerMix(source.data(), 4, 8, 1, 8, 0, 127, 64, 4);
    RadioChatterOff();
    // Eight output frames from four source frames are not equal counts, so chatter is skipped. The
    // doubling path gives plain samples: source[1] lands at entry 2.
    EXPECT_EQ(Full8(128), buffer[0]);
    EXPECT_EQ(Full8(160), buffer[2]);
}

TEST_F(MixerTest, StereoReverseSwapsTheSides) {
    MixerReset();
    data.waveMixCount = 1;
    // The last field set to 1 swaps the sides. The left sum 2047 comes out on the right as 32767,
    // and the right sum -2048 on the left as -32768.
    WaveConfig config{16, 2, buffer.data(), 4096, 1};
    ASSERT_EQ(0, MixerInit(&data, &config));
    buffer[0] = 2047;
    buffer[1] = -2048;
    int16_t out[2];
    MixerOutput(out, 1);
    EXPECT_EQ(-32768, out[0]);
    EXPECT_EQ(32767, out[1]);
}

// With a null mix buffer, MixerClear answers -1, mixing writes nothing and the capacity is 0.
TEST_F(MixerTest, WithoutAMixBufferNothingIsMixed) {
    MixerReset();
    data.waveMixCount = 4;
    WaveConfig config{8, 1, nullptr, 0, 0};
    ASSERT_EQ(0, MixerInit(&data, &config));
    EXPECT_EQ(-1, MixerClear());
    const Bytes full = {255};
    MixerMix(full.data(), 1, 8, 1, 1, 0, 127, 64, 0);
    EXPECT_EQ(0, MixerCapacity());
}

}  // namespace
