// The sound services' slots, keys, idle unloading and streams, with the
// engine running over the wave-out driver into the headless audio sink.
#include <algorithm>

#include "tests/quavr/services/sound_fixture.h"

namespace {

// Slot numbers the fixture's sounds take when loaded with slot 0: the sound's id less TestIdBase,
// which the later tests confirm by comparing SoLoadSound(TestEffect, 0) with EffectSlot.
constexpr int32_t EffectSlot = TestEffect - TestIdBase;
constexpr int32_t LongSlot = TestLongEffect - TestIdBase;
constexpr int32_t MusicSlot = TestMusic - TestIdBase;

// Only the word NONE, in any mix of case, turns the services off; "ON", "NONE2" and an empty value
// all start them, so each of those starts is shut down before the next Start.
TEST_F(SoundServicesTest, TheSoundSwitchInAnySpellingTurnsEverythingOff) {
    for (const char* value : {"NONE", "none", "NoNe"}) {
        Start(std::string("Sound = ") + value + "\r\n");
        EXPECT_EQ(0, SoundServices.initialised) << value;
        EXPECT_EQ(0, LibIsConfigured());
        EXPECT_EQ(0, HlAudio().opens);
        EXPECT_EQ(nullptr, MusicStreamInfo.buffer);
        // With sound off, a load and a stream both answer 0 and leave the slot free, and a service
        // call afterwards does nothing.
        EXPECT_EQ(0, SoLoadSound(TestEffect, 0));
        EXPECT_EQ(0, SoPlayStream(TestMusic, MusicSlot, 4, 1));
        EXPECT_EQ(SlotFree, SoundSlots[EffectSlot].state);
        SoService();
        // SoService under a switched-off sound claims no platform hook, so every hook's owner is
        // still 0.
        for (const PlatformHook& hook : PlatformHooks) EXPECT_EQ(0, hook.owner);
    }
    for (const char* value : {"ON", "NONE2", ""}) {
        Start(std::string("Sound = ") + value + "\r\n");
        EXPECT_EQ(1, SoundServices.initialised) << value;
        EXPECT_EQ(0, SoShutdown());
    }
}

// The defaults with no Sound key: 22050 Hz, 16-bit stereo, eight mixer channels and 16666 us per
// interrupt, which is about 60 interrupts a second.
TEST_F(SoundServicesTest, AMissingSoundKeyStartsTheEngineOverTheDevice) {
    Start();
    EXPECT_EQ(1, SoundServices.initialised);
    HlAudioState audio = HlAudio();
    EXPECT_EQ(1, audio.open);
    EXPECT_EQ(22050, audio.rate);
    EXPECT_EQ(2, audio.channels);
    EXPECT_EQ(2, audio.bytesPerSample);
    EXPECT_EQ(8u, audio.queued);            // all eight blocks, silence
    EXPECT_EQ(8, SoundInitData.waveMixCount);
    EXPECT_EQ(16666, SoundInitData.usecPerInt);
    EXPECT_NE(nullptr, MusicStreamInfo.buffer);
    EXPECT_NE(nullptr, VoiceStreamInfo.buffer);
    // The timer comes with the first service, once.
    EXPECT_EQ(0, SoundServices.engineTimer);
    // The first SoService creates the engine timer; the second finds it set and keeps the same
    // slot.
    SoService();
    const int timer = SoundServices.engineTimer;
    EXPECT_GT(timer, 0);
    SoService();
    EXPECT_EQ(timer, SoundServices.engineTimer);
    EXPECT_EQ(0, SoShutdown());
    // Shutdown clears the callback in the timer slot the service had taken, closes the device and
    // frees the stream buffers.
    EXPECT_EQ(nullptr, TimerSlots[timer].callback.load());
    EXPECT_EQ(0, HlAudio().open);
    EXPECT_EQ(nullptr, MusicStreamInfo.buffer);
    EXPECT_EQ(0, SoShutdown());   // once only
}

// Each stream key is read as size, critical size, load size in that order, which is not the order
// the fields are checked in below.
TEST_F(SoundServicesTest, StreamKeysReadSizeCriticalLoadInThatOrder) {
    Start("Music stream = 100000, 20000, 30000\r\nVoice stream = 50000, 7000, 9000\r\nMixer channels = 3\r\n");
    EXPECT_EQ(100000, MusicStreamInfo.size);
    EXPECT_EQ(20000, MusicStreamInfo.criticalSize);
    EXPECT_EQ(30000, MusicStreamInfo.loadSize);
    EXPECT_EQ(50000, VoiceStreamInfo.size);
    EXPECT_EQ(7000, VoiceStreamInfo.criticalSize);
    EXPECT_EQ(9000, VoiceStreamInfo.loadSize);
    EXPECT_EQ(3, SoundInitData.waveMixCount);
    SoShutdown();
    Start("Music stream = 1, 2\r\nMixer channels = 0\r\n");   // a short triple keeps the defaults
    // Defaults that a two-value triple leaves in place: music 204800/32768/153600, voice
    // 66560/22528/49152.
    EXPECT_EQ(204800, MusicStreamInfo.size);
    EXPECT_EQ(32768, MusicStreamInfo.loadSize);
    EXPECT_EQ(153600, MusicStreamInfo.criticalSize);
    EXPECT_EQ(66560, VoiceStreamInfo.size);
    EXPECT_EQ(22528, VoiceStreamInfo.loadSize);
    EXPECT_EQ(49152, VoiceStreamInfo.criticalSize);
    EXPECT_EQ(4, SoundInitData.waveMixCount);   // the engine's own default
}

TEST_F(SoundServicesTest, SlotStatesThroughLoadLockFreeAndStream) {
    Start();
    EXPECT_EQ(EffectSlot, SoLoadSound(TestEffect, 0));
    const SoundSlot& s = SoundSlots[EffectSlot];
    EXPECT_EQ(SlotLoaded, s.state);
    ASSERT_NE(nullptr, s.data);
    EXPECT_EQ(0, std::memcmp(s.data, "QVRS", 4));
    // The pointer is kept so that the second load can be shown to return the same buffer.
    void* data = s.data;
    // Loaded again: the slot as it is, nothing read.
    std::memset(data, 'x', 4);
    EXPECT_EQ(EffectSlot, SoLoadSound(TestEffect, 0));
    EXPECT_EQ(data, s.data);
    EXPECT_EQ(0, std::memcmp(s.data, "xxxx", 4));
    SoFreeSound(EffectSlot);
    EXPECT_EQ(SlotFree, s.state);
    EXPECT_EQ(nullptr, s.data);
    // A named slot takes any id; locked.
    EXPECT_EQ(7, SoLoadSoundLocked(TestEffect, 7));
    EXPECT_EQ(SlotLocked, SoundSlots[7].state);
    SoFreeSound(7);
    EXPECT_EQ(SlotFree, SoundSlots[7].state);
    SoFreeSound(7);   // a free slot: nothing
    // Streamed: the handle at the resource's first byte.
    EXPECT_EQ(0, SoPlayStream(TestMusic, MusicSlot, 4, 1));
    const SoundSlot& m = SoundSlots[MusicSlot];
    EXPECT_EQ(SlotStreamed, m.state);
    EXPECT_NE(0, m.layeredHandle);
    EXPECT_NE(nullptr, m.resourceHandle);
    // The resource's first byte lies past the start of its file, so the handle carries a non-zero
    // base offset.
    EXPECT_GT(m.baseOffset, 0u);
    EXPECT_EQ(RcGetResourceSize(TestMusic), m.size);
    // The last argument picks the group in these calls: 1 gives music, and 2 (below) gives voice.
    EXPECT_EQ(QvGroupMusic, SoGetSoundParam(MusicSlot, QvParamGroup));
    // Streamed again: the old stream is closed first.
    EXPECT_EQ(1, OpenStreams());
    EXPECT_EQ(0, SoPlayStream(TestOtherMusic, MusicSlot, 4, 2));
    EXPECT_EQ(1, OpenStreams());
    EXPECT_EQ(RcGetResourceSize(TestOtherMusic), m.size);
    EXPECT_EQ(QvGroupVoice, SoGetSoundParam(MusicSlot, QvParamGroup));
    // Stopping a streamed slot answers 1 and clears every stream field; an out-of-range slot
    // answers 0.
    EXPECT_EQ(1, SoStopStream(MusicSlot));
    EXPECT_EQ(SlotFree, m.state);
    EXPECT_EQ(0, m.layeredHandle);
    EXPECT_EQ(nullptr, m.resourceHandle);
    EXPECT_EQ(0u, m.size);
    EXPECT_EQ(0, OpenStreams());
}

// The table refuses ids at SoundIdBase and at SoundIdBase + 200 or more, slots 200 and -1, and a
// missing resource, for both the plain and the locked loader.
TEST_F(SoundServicesTest, SlotsOutsideOneTo199AndMissingSoundsAreRefused) {
    Start();
    const struct {
        uint32_t id;
        int32_t slot;
    } refused[] = {{SoundIdBase + 200, 0}, {SoundIdBase, 0}, {TestEffect, 200}, {TestEffect, -1},
                   {SoundIdBase + 99999, 0}, {TestMissing, 0}};
    for (const auto& r : refused) {
        EXPECT_EQ(0, SoLoadSound(r.id, r.slot)) << r.id << " " << r.slot;
        EXPECT_EQ(0, SoLoadSoundLocked(r.id, r.slot));
    }
    // Unlike the loaders, the stream call treats slot 0 as a refusal and not as a request to pick
    // a slot.
    EXPECT_EQ(0, SoPlayStream(TestMusic, 0, 4, 1));
    EXPECT_EQ(0, SoPlayStream(TestMusic, 200, 4, 1));
    // A missing resource leaves slot 9 untouched, with no handle kept open.
    EXPECT_EQ(0, SoPlayStream(TestMissing, 9, 4, 1));
    EXPECT_EQ(SlotFree, SoundSlots[9].state);
    EXPECT_EQ(nullptr, SoundSlots[9].resourceHandle);
    EXPECT_EQ(0, SoPlaySound(200, 1));
    EXPECT_EQ(0, SoStopSound(-4));
    EXPECT_EQ(0, SoStopStream(200));
    EXPECT_EQ(0, SoGetSoundParam(1000, QvParamPlayCount));
    SoFreeSound(200);
    // None of the refusals raises a fatal box.
    EXPECT_EQ(0, HlBoxCount());   // nothing fatal
}

// A loaded slot unloads only once strictly more than 60000 ms have passed since its lastUse. A
// slot that is still playing, locked or streamed stays.
TEST_F(SoundServicesTest, IdleSoundsUnloadAfterAMinuteUnlessPlayingLockedOrStreamed) {
    Start();
    ASSERT_EQ(EffectSlot, SoLoadSound(TestEffect, 0));
    ASSERT_EQ(LongSlot, SoLoadSound(TestLongEffect, 0));
    ASSERT_EQ(12, SoLoadSoundLocked(TestEffect, 12));
    ASSERT_EQ(0, SoPlayStream(TestMusic, MusicSlot, 4, 1));
    SoPlaySound(LongSlot, 1);   // loops until stopped
    const uint32_t loaded = SoundSlots[EffectSlot].lastUse;
    // Runs just long enough that exactly 60000 ms have passed since the load; for example, if 40
    // ms have already gone, it runs 59960 ms.
    Run(60000 - (HlTime() - loaded));
    ASSERT_EQ(60000u, HlTime() - loaded);
    EXPECT_EQ(SlotLoaded, SoundSlots[EffectSlot].state);   // 60,000 ms: not yet
    // One more millisecond takes the idle time to 60001 ms, past the limit.
    Run(1, 1);
    EXPECT_EQ(SlotFree, SoundSlots[EffectSlot].state);     // 60,001 ms
    EXPECT_EQ(nullptr, SoundSlots[EffectSlot].data);
    // The looping sound is still playing, which is why its slot survives although it is as old as
    // the effect's.
    EXPECT_GE(SoGetSoundParam(LongSlot, QvParamPlayCount), 1);
    EXPECT_EQ(SlotLoaded, SoundSlots[LongSlot].state);     // still playing
    EXPECT_EQ(SlotLocked, SoundSlots[12].state);
    EXPECT_EQ(SlotStreamed, SoundSlots[MusicSlot].state);
    SoStopSound(LongSlot);
    // Once the sound is stopped, its lastUse is already more than a minute old, so a short run is
    // enough for the service to free it.
    Run(32);
    EXPECT_EQ(SlotFree, SoundSlots[LongSlot].state);       // silent now
    // Two further minutes leave the locked slot and the streamed slot as they were.
    Run(120000, 1000);
    EXPECT_EQ(SlotLocked, SoundSlots[12].state);
    EXPECT_EQ(SlotStreamed, SoundSlots[MusicSlot].state);
}

TEST_F(SoundServicesTest, AnEffectIsHeardThroughTheDeviceAndStopsWhenStopped) {
    Start();
    Run(500);
    EXPECT_EQ(0, Peak(Played()));   // silence before anything plays
    ASSERT_EQ(EffectSlot, SoLoadSound(TestEffect, 0));
    SoPlaySound(EffectSlot, 1);
    EXPECT_EQ(QvGroupEffects, SoGetSoundParam(EffectSlot, QvParamGroup));
    // Marks the capture position so that only frames mixed after the play call are measured.
    const size_t from = FramesCaptured();
    Run(1000);
    const std::vector<int16_t> after = Played(from);
    // The threshold of a quarter of the sound's level leaves room for the attenuation that mixing
    // applies.
    EXPECT_GT(Peak(after), TestEffectLevel / 4);
    // A quarter second, then silence again (the device's queue is behind by
    // at most its eight blocks).
    const size_t later = FramesCaptured();
    Run(1000);
    EXPECT_EQ(0, Peak(Played(later)));
    // A play count of 0 shows that the one-shot effect has finished on its own.
    EXPECT_EQ(0, SoGetSoundParam(EffectSlot, QvParamPlayCount));
}

TEST_F(SoundServicesTest, AStreamedTrackPlaysToItsEnd) {
    Start();
    ASSERT_EQ(0, SoPlayStream(TestMusic, MusicSlot, 4, 1));
    Run(200);
    // After 200 ms the stream counts one play; by 3.2 s it has run to its end and the count is
    // back to 0.
    EXPECT_EQ(1, SoGetSoundParam(MusicSlot, QvParamPlayCount));
    const size_t from = FramesCaptured();
    Run(1000);
    EXPECT_GT(Peak(Played(from)), 500);
    Run(2000);
    EXPECT_EQ(0, SoGetSoundParam(MusicSlot, QvParamPlayCount));
}

TEST_F(SoundServicesTest, PauseAndResumeReachTheEngine) {
    Start();
    EXPECT_EQ(0, SoPause());
    EXPECT_EQ(2, QvEnginePause());   // the pause count went to 1, now 2
    QvEngineResume();
    EXPECT_EQ(0, SoResume());
    EXPECT_EQ(0, QvEngineResume() + 0 * 1);   // no pause left
}

TEST_F(SoundServicesTest, WithoutAnAudioDeviceTheGameRunsSilent) {
    HlSetAudioDevice(0, 0);
    Start();
    EXPECT_EQ(1, SoundServices.initialised);
    EXPECT_EQ(0, HlAudio().opens);
    EXPECT_EQ(EffectSlot, SoLoadSound(TestEffect, 0));
    SoPlaySound(EffectSlot, 1);
    Run(500);
    EXPECT_EQ(0, SoundServices.engineTimer);   // the engine never started
    EXPECT_EQ(0, HlBoxCount());
    EXPECT_EQ(0, SoShutdown());
}

}  // namespace

namespace {

// A stream buffer that cannot be had ends the program with a box that says
// which one. So does a stream size or channel count that its 32-bit field
// cannot hold, before any buffer is asked for, naming the key: it never
// wraps into another number (99999999999 would ask for 1215752191 bytes,
// 4294967304 channels would be 8).
TEST_F(SoundServicesTest, AStreamBufferThatCannotBeHadIsFatal) {
    const struct {
        const char* lines;
        const char* text;
    } cases[] = {
        {"Music stream = -5, 1, 1\r\n", "Unable to allocate music buffer -5\n"},
        {"Voice stream = 0, 1, 1\r\n", "Unable to allocate voice buffer 0\n"},
        {"Music stream = 99999999999, 1, 1\r\n", "The value of \"Music stream\" in the INI file is too large: 99999999999\n"},
        {"Music stream = 3000000000, 32768, 153600\r\n", "The value of \"Music stream\" in the INI file is too large: 3000000000\n"},
        {"Voice stream = 66560, 22528, 4294967296\r\n", "The value of \"Voice stream\" in the INI file is too large: 4294967296\n"},
        {"Voice stream = 66560, -99999999999, 1\r\n", "The value of \"Voice stream\" in the INI file is too small: -99999999999\n"},
        {"Mixer channels = 4294967304\r\n", "The value of \"Mixer channels\" in the INI file is too large: 4294967304\n"},
    };
    for (const auto& c : cases) {
        // The fatal box shut the platform's modules down: start them again.
        if (&c != cases) {
            ASSERT_EQ(0, HeInitialize());
            ASSERT_EQ(0, RcInitialize());
            ASSERT_EQ(0, TmInitialize());
        }
        Write("test.ini", BytesOf(ResourceKeys + c.lines));
        const int boxes = HlBoxCount();
        // A scripted OK answer lets the fatal box return so that the program can exit.
        HlScriptBox(HostAnswerOk);
        int status = 0;
        // HlRunTrapped catches the exit that SoIntialize makes, giving 1 for "exited" and the exit
        // status in status.
        const int exited = HlRunTrapped([](void*) { SoIntialize(); }, nullptr, &status);
        EXPECT_EQ(1, exited) << c.lines;
        EXPECT_EQ(1, status) << c.lines;
        ASSERT_EQ(boxes + 1, HlBoxCount());
        // The box's title names the failing routine, and its text has to contain the expected
        // message for the case.
        EXPECT_STREQ("HILEVEL ERROR SoIntialize", HlBox(boxes).title);
        EXPECT_NE(nullptr, std::strstr(HlBox(boxes).text, c.text)) << HlBox(boxes).text;
        EXPECT_EQ(0, SoundServices.initialised) << c.lines;
    }
}

}  // namespace

