// Ten simulated seconds through the test driver: a looping music image, an
// effect and a streamed voice line at once, the music ducking under the
// voice, then eight full-scale tracks. Every output sample is checked
// against sums worked out here, through the limiter's own formula.
#include <algorithm>
#include <vector>

#include "tests/quavr/engine_harness.h"

namespace {

constexpr int32_t Frames = 1024;
constexpr int32_t MusicLoop = 5000;
constexpr int32_t EffectFrames = 3000;
constexpr int32_t VoiceFrames = 44100;

int MusicSample(int32_t k) { return 128 + (k * 37 % 200) - 100; }
int EffectLeft(int32_t k) { return (k * 97 % 60000) - 30000; }
int EffectRight(int32_t k) { return -EffectLeft(k) / 2; }
int VoiceSample(int32_t k) { return k * 53 % 4096; }

// The centre column of the pan table: the row a centred mono sound uses.
const int CentreRow[17] = {0, 1, 1, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10, 11, 11};
int Level(int row) { return row == 0 ? 0 : 8 * row - 1; }
int Step(int volume) { return volume <= 0 ? 0 : std::min((volume >> 3) + 1, 16); }

int16_t Limit(int32_t sum) {
    const int64_t c = 8, n = 2048 * c;
    sum = static_cast<int16_t>(sum);
    int64_t s = std::clamp<int64_t>(sum, -n, n - 1);
    int64_t i = s >= 0 ? s : -1 - s;
    int64_t v = 65534 * c * i / (2047 * c + (c - 1) * i) + 1;
    int64_t out = s >= 0 ? v / 2 : -(v / 2) - 1;
    return static_cast<int16_t>(std::clamp<int64_t>(out, -32768, 32767));
}

Bytes MusicImage() {
    std::vector<int> values;
    for (int32_t k = 0; k < MusicLoop; k++) values.push_back(MusicSample(k));
    return QvrsBuilder().Format(8, 22050, 1).Region(Samples8(values)).Jump(0, 0, 0).Stop().Build();
}

Bytes EffectImage() {
    std::vector<int> values;
    for (int32_t k = 0; k < EffectFrames; k++) {
        values.push_back(EffectLeft(k));
        values.push_back(EffectRight(k));
    }
    return QvrsBuilder().Format(16, 22050, 2).Region(Samples16(values)).Stop().Build();
}

Bytes VoiceImage() {
    std::vector<int> values;
    for (int32_t k = 0; k < VoiceFrames; k++) values.push_back(VoiceSample(k));
    return QvrsBuilder().Format(12, 22050, 1).Text("hello").Region(Pack12(values)).Stop().Build();
}

// Left at the top of the 16-bit range, right at the bottom, looping.
Bytes FullScaleImage() {
    std::vector<int> values;
    for (int i = 0; i < 4000; i++) {
        values.push_back(32767);
        values.push_back(-32768);
    }
    return QvrsBuilder().Format(16, 22050, 2).Region(Samples16(values)).Jump(0, 0, 0).Stop().Build();
}

TEST(EndToEnd, MusicAnEffectAndAVoiceLineForTenSeconds) {
    EngineHarness engine;
    ASSERT_EQ(48, engine.Init(8, true));
    TestDriver.freeBlocks = 0;
    engine.sounds[1] = MusicImage();
    engine.sounds[2] = EffectImage();
    engine.streams[3].image = VoiceImage();
    for (int32_t s = 11; s <= 18; s++) engine.sounds[s] = FullScaleImage();

    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 50));
    ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 1, QvParamGroup, QvGroupMusic));
    int32_t effectStart = -1, voiceStart = -1, fullStart = -1;
    std::vector<int32_t> musicVolume;   // the music's group 4 volume per block
    std::vector<int32_t> groupLevels;   // group 4 after each ducking change
    const int32_t interrupts = 600;     // ten seconds of 16666 microseconds
    for (int32_t i = 0; i < interrupts; i++) {
        if (i == 120) {
            ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 2, 60));
            ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 2, QvParamGroup, QvGroupEffects));
            effectStart = TestDriver.handedOut * Frames;
        }
        if (i == 240) {
            ASSERT_EQ(0, engine.Command(QvOpcodeStartStream, 3, 127, 2));
            ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 3, QvParamGroup, QvGroupVoice));
            engine.Command(QvOpcodeProcessStreams);
            voiceStart = TestDriver.handedOut * Frames;
        }
        if (i == 510) {
            ASSERT_EQ(0, engine.Command(QvOpcodeStopAllSounds));
            for (int32_t s = 11; s <= 18; s++) ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, s, 10));
            fullStart = TestDriver.handedOut * Frames;
        }
        if (i % 6 == 0) engine.Command(QvOpcodeProcessStreams);   // every 100 ms
        // The device frees a block every 1024 frames of real time.
        int64_t due = 1 + static_cast<int64_t>(i) * 16666 * 22050 / (1000000LL * Frames);
        TestDriver.freeBlocks = static_cast<int32_t>(std::max<int64_t>(0, due - TestDriver.handedOut));
        int32_t group = engine.Command(QvOpcodeSetGroupVolume, QvGroupMusic, -1);
        int32_t handed = TestDriver.handedOut;
        engine.Interrupt();
        if (TestDriver.handedOut != handed) musicVolume.push_back(group);
        int32_t after = engine.Command(QvOpcodeSetGroupVolume, QvGroupMusic, -1);
        if (after != group) groupLevels.push_back(after);
    }
    EXPECT_FALSE(engine.Printed("ERR"));

    // The music ducks under the voice and comes back after it.
    ASSERT_GE(groupLevels.size(), 19u);
    EXPECT_EQ((std::vector<int32_t>{109, 91, 79, 82, 85}), std::vector<int32_t>(groupLevels.begin(), groupLevels.begin() + 5));
    EXPECT_EQ(127, groupLevels.back());

    const auto& blocks = TestDriver.written;
    ASSERT_EQ(musicVolume.size(), blocks.size());
    ASSERT_GE(blocks.size(), 210u);
    for (size_t b = 0; b < blocks.size(); b++) {
        std::vector<int32_t> samples = BlockSamples(blocks[b]);
        ASSERT_EQ(2u * Frames, samples.size());
        int32_t musicEff = (musicVolume[b] + 1) * 127 >> 7;
        int32_t musicLevel = Level(CentreRow[Step(musicEff)]);
        for (int32_t k = 0; k < Frames; k++) {
            int32_t frame = static_cast<int32_t>(b) * Frames + k;
            int32_t left = 0, right = 0;
            if (frame >= fullStart) {
                left = 8 * 2047;   // eight tracks at full scale
                right = 8 * -2048;
            } else {
                // The music loops without a gap across its jump.
                int32_t m = musicLevel * 16 * (MusicSample(frame % MusicLoop) - 128) / 127;
                left += m;
                right += m;
                if (frame >= effectStart && frame < effectStart + EffectFrames) {
                    left += (EffectLeft(frame - effectStart) >> 4);
                    right += (EffectRight(frame - effectStart) >> 4);
                }
                if (frame >= voiceStart && frame < voiceStart + VoiceFrames) {
                    int32_t v = Level(CentreRow[16]) * (VoiceSample(frame - voiceStart) - 2048) / 127;
                    left += v;
                    right += v;
                }
            }
            ASSERT_EQ(Limit(left), samples[2 * k]) << "block " << b << " frame " << k;
            ASSERT_EQ(Limit(right), samples[2 * k + 1]) << "block " << b << " frame " << k;
        }
    }
    // Eight full-scale tracks reach both ends of the limiter.
    std::vector<int32_t> last = BlockSamples(blocks.back());
    EXPECT_EQ(32767, last[0]);
    EXPECT_EQ(-32768, last[1]);
}

}  // namespace
