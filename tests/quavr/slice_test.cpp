// The wave slice: the no-driver clock, the driver's blocks, pause, rate
// halving and the audio clock.
#include <vector>

#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"
#include "tests/quavr/engine_harness.h"

namespace {

Bytes LongSound(uint32_t rate = 22050) {
    return QvrsBuilder().Format(8, rate, 1).Region(Ramp8(200000, 1)).Stop().Build();
}

uint32_t Played(int32_t track) { return Tracks.tracks[track].dp->currentOffset; }

using Slice = EngineTest;

TEST_F(Slice, WithoutADriver551FramesComeEvery25Milliseconds) {
    ASSERT_EQ(48, engine.Init(8, false));
    EXPECT_TRUE(engine.Printed("TR: No WAVE driver loaded"));
    engine.sounds[1] = LongSound();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 10));
    uint32_t start = Played(0);
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < 9; i++) {
        engine.Interrupt();
        frames.push_back(Wave.frameCount);
    }
    // 16666 us per interrupt: 16666, 33332 - 25000, ... two slices in three.
    EXPECT_EQ((std::vector<int32_t>{0, 551, 0, 551, 551, 0, 551, 551, 0}), frames);
    EXPECT_EQ(start + 5 * 551, Played(0));   // the track plays on without output
}

TEST_F(Slice, EachDriverBlockIsMixedConvertedAndHandedBack) {
    TestDriver.freeBlocks = 2;
    ASSERT_EQ(48, engine.Init());
    engine.sounds[1] = LongSound();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 10));
    uint32_t start = Played(0);
    engine.Interrupt(4);
    EXPECT_EQ(2, TestDriver.handedOut);
    EXPECT_EQ(2, TestDriver.idleFeeds);
    ASSERT_EQ(2u, TestDriver.written.size());
    EXPECT_EQ(start + 2 * 1024, Played(0));
    std::vector<int32_t> samples = BlockSamples(TestDriver.written[1]);
    ASSERT_EQ(2048u, samples.size());
    EXPECT_NE(0, samples[0]);
    EXPECT_EQ(samples[0], samples[1]);   // pan 64: both sides alike
}

TEST_F(Slice, APauseGivesSilenceFromTheThirdSliceAndHoldsTheTracks) {
    ASSERT_EQ(48, engine.Init());
    engine.sounds[1] = LongSound();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 10));
    engine.Interrupt();
    ASSERT_EQ(1, TestDriver.handedOut);
    uint32_t before = Played(0);
    engine.Command(QvOpcodePause);
    engine.Interrupt(2);
    EXPECT_EQ(1, TestDriver.handedOut);   // the first two slices end at once
    engine.Interrupt(2);
    EXPECT_EQ(3, TestDriver.handedOut);
    EXPECT_EQ(before, Played(0));
    for (int32_t s : BlockSamples(TestDriver.written.back())) ASSERT_EQ(0, s);
    engine.Command(QvOpcodeResume);
    engine.Interrupt();
    EXPECT_EQ(before + 1024, Played(0));
}

TEST_F(Slice, HalvingTheRateDoublesWhatTheTracksTake) {
    ASSERT_EQ(48, engine.Init());
    engine.data.rateHalving = 1;
    engine.sounds[1] = LongSound();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 10));
    uint32_t start = Played(0);
    engine.Interrupt();
    EXPECT_EQ(11025, Wave.rate);
    EXPECT_EQ(start + 2048, Played(0));
}

int AudioClockCalls;

TEST_F(Slice, TheAudioClockFollowsTheMixedFrames) {
    AudioClockCalls = 0;
    engine.data.audioClockFunc = [] { AudioClockCalls++; };
    engine.data.audioClockPeriod = 10000;   // 10 ms of audio
    ASSERT_EQ(48, engine.Init());
    engine.Interrupt(3);   // 3 x 1024 frames = 139.3 ms
    EXPECT_EQ(13, AudioClockCalls);
    engine.Command(QvOpcodePause);
    engine.Interrupt(5);
    EXPECT_EQ(13, AudioClockCalls);   // not while paused
}

TEST_F(Slice, NoSliceRunsWhileTheHaltCountIsRaised) {
    ASSERT_EQ(48, engine.Init());
    WvHalt();
    engine.Interrupt(3);
    EXPECT_EQ(0, TestDriver.handedOut);
    WvUnhalt();
    engine.Interrupt();
    EXPECT_EQ(1, TestDriver.handedOut);
}

TEST_F(Slice, AnActionThatStopsTheNextTrackOfTheWalkIsSafe) {
    ASSERT_EQ(48, engine.Init());
    engine.sounds[1] = LongSound();
    engine.sounds[2] = QvrsBuilder().Format(8, 22050, 1).Region(Ramp8(100)).Text("go").Region(Ramp8(9000)).Stop().Build();
    engine.sounds[3] = LongSound();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 10));   // walked after sound 2
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 2, 10));
    ASSERT_EQ(Tracks.tracks[1].next, &Tracks.tracks[0]);
    // At its marker sound 2 stops sound 1 and starts sound 3 on the freed track.
    ASSERT_EQ(0, QvCommand(QvOpcodeSetTrigger, 2, reinterpret_cast<QvWord>("go"), QvOpcodeStopSound, 1));
    ASSERT_EQ(0, QvCommand(QvOpcodeSetTrigger, 2, reinterpret_cast<QvWord>("go"), QvOpcodeStartSound, 3, 10));
    engine.Interrupt();
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 1, QvParamPlaying));
    EXPECT_EQ(2, engine.Command(QvOpcodeGetParam, 3, QvParamPlaying));
    Track* three = TrFindFirst(3);
    ASSERT_EQ(&Tracks.tracks[0], three);   // it took the stopped track
    // Not mixed in the slice that started it (its audio starts at 80); from the next one on.
    EXPECT_EQ(80u, three->dp->currentOffset);
    engine.Interrupt();
    EXPECT_EQ(80u + 1024, three->dp->currentOffset);
}

TEST_F(Slice, RadioChatterLooksNoFurtherThanTheImage) {
    ASSERT_EQ(48, engine.Init());
    // A region that ends with the image: the filter may not look past it.
    engine.sounds[1] = QvrsBuilder().Format(8, 22050, 1).Region(Ramp8(1000)).Build();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 10));
    ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 1, QvParamMailbox, 1));
    engine.Interrupt(2);
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 1, QvParamPlaying));
}

}  // namespace
