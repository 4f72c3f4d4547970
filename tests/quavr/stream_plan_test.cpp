// Streamed sounds ahead of time: jumps prepared with their cross-fade tails,
// loops that continue without a gap, and switches to another sound.
#include <algorithm>
#include <vector>

#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"
#include "tests/quavr/engine_harness.h"

namespace {

// 16-bit stereo frames whose left sample counts up: every frame is distinct.
Bytes CountingFrames(int32_t frames, int32_t from = 0) {
    std::vector<int> values;
    for (int32_t f = 0; f < frames; f++) {
        values.push_back(((from + f) * 16) % 30000);
        values.push_back(-((from + f) * 16) % 30000);
    }
    return Samples16(values);
}

TEST(FadeBytes, AreWholeFramesOfTheCrossFadeLength) {
    struct Case {
        int32_t bits, rate, channels, ms;
        uint32_t bytes, valid;
    } cases[] = {
        {16, 22050, 2, 100, 8816, 8814},   // 2205 frames made even: 2204 x 4, then a multiple of 6
        {8, 22050, 1, 100, 2204, 2204},
        {12, 11025, 2, 50, 1650, 1650},
        {16, 22050, 1, 100, 4408, 4407},
        {8, 22050, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Dispatch d{};
        d.wordSize = c.bits;
        d.sampleRate = c.rate;
        d.channelCount = c.channels;
        EXPECT_EQ(c.bytes, FadeBytes(&d, c.ms)) << c.bits << " " << c.rate << " " << c.channels;
        EXPECT_EQ(c.valid, ValidateFadeSize(&d, c.bytes)) << c.bits << " " << c.rate << " " << c.channels;
    }
    Dispatch empty{};
    EXPECT_EQ(0u, ValidateFadeSize(&empty, 100));
}

class StreamPlans : public EngineTest {
protected:
    void SetUp() override { ASSERT_EQ(48, engine.Init()); }
    Dispatch* DispatchOf(int32_t sound) {
        Track* t = TrFindFirst(sound);
        return t ? t->dp : nullptr;
    }
    std::vector<StreamZone> Zones(int32_t sound) {
        std::vector<StreamZone> zones;
        for (StreamZone* z = DispatchOf(sound)->streamZoneList; z; z = z->next) zones.push_back(*z);
        return zones;
    }
    // Loads until the stream holds what it can (and the look-ahead ran).
    void Load(int32_t times = 8) {
        for (int32_t i = 0; i < times; i++) engine.Command(QvOpcodeProcessStreams);
    }
};

TEST_F(StreamPlans, ABackwardJumpIsPreparedWithItsFadeTail) {
    QvrsBuilder b;
    b.Format(16, 22050, 2).Region(CountingFrames(20000)).Jump(0, 0, 100).Audio(CountingFrames(5000, 20000));
    engine.streams[1].image = b.Build();
    const uint32_t jump = b.Absolute(80000);
    ASSERT_EQ(0, engine.Command(QvOpcodeStartStream, 1, 10, 1));
    Load();
    engine.Interrupt();   // the map is read
    engine.Interrupt();   // the look-ahead of the next slice finds the jump
    Load(1);              // the target loads
    QvCommand(QvOpcodeQueryStream, 1, 0, 0, 0, 0);   // a look-ahead accounts for it
    std::vector<StreamZone> zones = Zones(1);
    ASSERT_EQ(3u, zones.size());
    EXPECT_EQ(jump, zones[0].offset + zones[0].size);   // up to the jump
    EXPECT_EQ(jump, zones[1].offset);
    EXPECT_EQ(8814u, zones[1].size);
    EXPECT_EQ(1, zones[1].fadeFlag);
    EXPECT_EQ(b.Absolute(0), zones[2].offset);   // the loaded target
    EXPECT_GT(zones[2].size, 0u);
    EXPECT_EQ(0, zones[2].fadeFlag);
}

// Taking the jump reads its prepared tail into a fade buffer that starts
// fading out at once, and the stream goes on at the target.
TEST_F(StreamPlans, ATakenBackwardJumpFadesOutItsTail) {
    QvrsBuilder b;
    b.Format(16, 22050, 2).Region(CountingFrames(20000)).Jump(0, 0, 100).Audio(CountingFrames(5000, 20000));
    engine.streams[1].image = b.Build();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartStream, 1, 10, 1));
    Dispatch* d = DispatchOf(1);
    for (int32_t i = 0; i < 200 && d->fadeBuf == nullptr; i++) {
        Load(1);
        engine.Interrupt();
    }
    ASSERT_NE(nullptr, d->fadeBuf);
    EXPECT_EQ(1, d->fadeStartedFlag);
    EXPECT_EQ(0, d->fadeSyncFlag);
    // The tail is the 8814 bytes after the jump: the frames from 20000 on.
    const Bytes tail = CountingFrames(2204, 20000);
    EXPECT_EQ(8814u, d->fadeOffset + d->fadeRemaining);
    EXPECT_TRUE(std::equal(tail.begin(), tail.begin() + 8, d->fadeBuf));
}

TEST_F(StreamPlans, AForwardJumpGetsNoFade) {
    QvrsBuilder b;
    b.Format(16, 22050, 2).Region(CountingFrames(10000)).Jump(60000, 0, 100).Audio(CountingFrames(5000));
    b.Region(CountingFrames(10000)).Stop();
    engine.streams[1].image = b.Build();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartStream, 1, 10, 1));
    Load();
    engine.Interrupt(2);
    std::vector<StreamZone> zones = Zones(1);
    ASSERT_EQ(2u, zones.size());
    EXPECT_EQ(b.Absolute(40000), zones[0].offset + zones[0].size);
    EXPECT_EQ(b.Absolute(60000), zones[1].offset);
    EXPECT_EQ(0, zones[1].fadeFlag);
}

TEST_F(StreamPlans, AJumpAtTheEndOfTheSoundIsPreparedWithWhatTheSoundHolds) {
    // Only 3000 bytes follow the jump point; the stream reaches the end of the sound.
    QvrsBuilder b;
    b.Format(16, 22050, 2).Region(CountingFrames(5000)).Jump(0, 0, 100).Audio(Bytes(3000, 1));
    engine.streams[1].image = b.Build();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartStream, 1, 10, 1));
    Load();
    engine.Interrupt(2);
    std::vector<StreamZone> zones = Zones(1);
    ASSERT_EQ(3u, zones.size());
    EXPECT_EQ(1, zones[1].fadeFlag);
    EXPECT_EQ(3000u, zones[1].size);
    EXPECT_EQ(b.Absolute(0), zones[2].offset);
}

// The same looping sound from memory and streamed gives the same output.
std::vector<std::vector<uint8_t>> PlayLoop(bool streamed, int32_t slices) {
    EngineHarness h;
    EXPECT_EQ(48, h.Init());
    QvrsBuilder b;
    b.Format(16, 22050, 2).Region(CountingFrames(7000)).Jump(0, 0, 0).Stop();
    if (streamed) {
        h.streams[1].image = b.Build();
        EXPECT_EQ(0, h.Command(QvOpcodeStartStream, 1, 10, 1));
    } else {
        h.sounds[1] = b.Build();
        EXPECT_EQ(0, h.Command(QvOpcodeStartSound, 1, 10));
    }
    for (int32_t i = 0; i < slices; i++) {
        if (i % 6 == 0) h.Command(QvOpcodeProcessStreams);   // every 100 ms
        h.Interrupt();
    }
    EXPECT_FALSE(h.Printed("ERR"));
    return TestDriver.written;
}

TEST(StreamedLoops, PlayWithoutAGapAcrossTheirJump) {
    auto streamed = PlayLoop(true, 120);
    auto memory = PlayLoop(false, 120);
    ASSERT_EQ(memory.size(), streamed.size());
    ASSERT_EQ(120u, streamed.size());   // 120 blocks of 1024 frames: the 28000-byte loop 17 times
    for (size_t i = 0; i < streamed.size(); i++) ASSERT_EQ(memory[i], streamed[i]) << "block " << i;
}

TEST_F(StreamPlans, KeepPositionContinuesTheNewSoundWhereTheOldOneWas) {
    QvrsBuilder b;
    b.Format(16, 22050, 2).Region(Bytes(400000, 10)).Stop();
    engine.streams[1].image = b.Build();
    QvrsBuilder other;
    other.Format(16, 22050, 2).Region(Bytes(400000, 70)).Stop();
    engine.streams[2].image = other.Build();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartStream, 1, 10, 1));
    Load(2);
    engine.Interrupt(3);
    Dispatch* d = DispatchOf(1);
    uint32_t at = d->currentOffset;
    ASSERT_EQ(0, engine.Command(QvOpcodeSwitchStream, 1, 2, 200, 0, 1));
    EXPECT_EQ(d, DispatchOf(2));
    EXPECT_EQ(at, d->currentOffset);
    EXPECT_EQ(1, d->fadeSyncFlag);   // keep-position keeps time too
    ASSERT_NE(nullptr, d->fadeBuf);
    EXPECT_EQ(10, d->fadeBuf[0]);    // the old sound's next bytes fade out
    Load(1);
    EXPECT_EQ(at, DispatchOf(2)->streamZoneList->offset);
    EXPECT_EQ(70, d->streamID->buf[d->streamID->readIndex]);   // the new sound from the same offset
    engine.Interrupt();
    EXPECT_GT(d->currentOffset, at);
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 1, QvParamPlaying));
}

TEST_F(StreamPlans, KeepTimeSkipsWhatPlayedWhileTheNewSoundLoaded) {
    struct Case {
        int32_t keepTime;
        uint32_t played;   // bytes of the new sound after one slice of data
    } cases[] = {{0, 4096}, {1, 4 * 4096}};
    for (const Case& c : cases) {
        engine.Command(QvOpcodeStopAllSounds);
        engine.streams[1].image = QvrsBuilder().Format(16, 22050, 2).Region(Bytes(400000, 10)).Stop().Build();
        QvrsBuilder other;
        other.Format(16, 22050, 2).Region(Bytes(400000, 70)).Stop();
        engine.streams[2].image = other.Build();
        ASSERT_EQ(0, engine.Command(QvOpcodeStartStream, 1, 10, 1));
        Load(2);
        engine.Interrupt();
        ASSERT_EQ(0, engine.Command(QvOpcodeSwitchStream, 1, 2, 500, c.keepTime, 0));
        Dispatch* d = DispatchOf(2);
        ASSERT_NE(nullptr, d->fadeBuf);
        engine.Interrupt(3);   // the new sound has no data yet: the fade plays alone
        EXPECT_EQ(c.keepTime ? 3 * 1024 : 0, d->fadeSyncDelta) << c.keepTime;
        Load(1);
        engine.Interrupt();
        EXPECT_EQ(other.Absolute(0) + c.played, d->currentOffset) << c.keepTime;
    }
}

TEST_F(StreamPlans, SwitchingNeedsAStreamOfTheOldSoundAndAValidNewOne) {
    engine.streams[1].image = QvrsBuilder().Format(16, 22050, 2).Region(Bytes(40000, 10)).Stop().Build();
    EXPECT_EQ(-1, engine.Command(QvOpcodeSwitchStream, 1, 2, 0, 0, 0));
    ASSERT_EQ(0, engine.Command(QvOpcodeStartStream, 1, 10, 1));
    EXPECT_EQ(-1, engine.Command(QvOpcodeSwitchStream, 1, 0, 0, 0, 0));
    EXPECT_EQ(-1, engine.Command(QvOpcodeSwitchStream, 1, -3, 0, 0, 0));
    EXPECT_EQ(0, engine.Command(QvOpcodeSwitchStream, 1, 2, 0, 0, 0));   // before any data: no fade
    EXPECT_EQ(2, engine.Command(QvOpcodeGetParam, 2, QvParamPlaying));
}

}  // namespace
