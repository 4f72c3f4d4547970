// The game's audio routines over the real sound services and engine, the
// headless sink playing: the id rule, the two stream slots, the switches,
// the music chosen by the world's state and the music scheduler.
#include "shell/audio/game_audio.h"

#include <set>

#include "platform/windows/window.h"
#include "sim/numbers/random.h"
#include "sim/seams/sound_ids.h"
#include "sim/world/world_scalars.h"
#include "tests/quavr/services/sound_fixture.h"

namespace {

// Background tracks take the ids Background through Background + SndBackgroundMusicCount - 1, the
// range every unforced choice below is checked against.
constexpr uint32_t Background = SndBackgroundMusic;
constexpr uint32_t Effect = TestEffect;

// Each test gets a resource file built by AddSounds, started sound services and reset game audio
// and world scalars, so globals one test sets never carry into the next.
class GameAudioTest : public SoundServicesTest {
protected:
    // Every music track and both voice lines get the same inline image of a third of a second,
    // short enough for Run to carry a track or a line past its end within one test.
    void AddSounds(ResourceFileWriter* file) override {
        // Every track the music table names, a third of a second each.
        std::vector<uint32_t> tracks = {SndDoomMusic, SndDiscoMusic, SndDiceMusic, SndNoseMusic,
                                        SndHandbasketMusic, SndFreezeMusic, SndBluesMusic};
        for (uint32_t i = 0; i < SndBackgroundMusicCount; i++) tracks.push_back(Background + i);
        for (uint32_t id : tracks) RfwAddInline(file, id, TestSoundImage(0.33, 1500, 2, false));
        for (uint32_t line : {SndAnnounceIlvane, SndAnnounceIlvane + 1})
            RfwAddInline(file, line, TestSoundImage(0.33, 1500, 2, false));
    }
    // The base SetUp and Start run before GameAudioReset and WorldScalarsReset clear the globals
    // the tests read, and the fixed seed makes every random background choice repeat from run to
    // run.
    void SetUp() override {
        SoundServicesTest::SetUp();
        Start();
        GameAudioReset();
        WorldScalarsReset();
        // A nonzero InputEnabled lets a chosen track actually stream; with 0, as the autopilot
        // test shows, the track is only recorded.
        InputEnabled = 1;
        RandomSetSeed(1234);
    }
    void TearDown() override {
        InputEnabled = 1;
        WorldScalarsReset();
        SoundServicesTest::TearDown();
    }
    // A sound's slot index is its id minus SndFirstId, so SndFirstId + 5 is slot 5; only
    // SlotStreamed counts here, not a loaded or locked slot.
    static bool Streaming(uint32_t id) {
        return SoundSlots[id - SndFirstId].state == SlotStreamed;
    }
};

TEST_F(GameAudioTest, IdsOutsideTheGamesRangeDoNothing) {
    // Each id must be rejected without touching any slot; PlaySound reports the refusal as 0 in
    // both its effect and its stream mode.
    for (uint32_t id : {0xFFFFu, 100000u, 0u}) {
        EXPECT_EQ(0, PlaySound(id, 1));
        EXPECT_EQ(0, PlaySound(id, PlayModeStream));
        StopSound(id);
        LoadSound(id);
        UnloadSound(id);
    }
    EXPECT_EQ(0, PlaySound(SndFirstId + 200, 1));   // beyond the 199 slots
    // Every slot still being free shows that none of the rejected ids reached the slot table.
    for (const SoundSlot& s : SoundSlots) EXPECT_EQ(SlotFree, s.state);
}

TEST_F(GameAudioTest, EffectsPlayOnlyWhileEffectsAreOn) {
    // On success PlaySound returns the slot index, Effect - SndFirstId; its second argument turns
    // up as the priority, 2, with one play counted.
    EXPECT_EQ(int32_t(Effect - SndFirstId), PlaySound(Effect, 2));
    EXPECT_EQ(1, SoGetSoundParam(Effect - SndFirstId, QvParamPlayCount));
    EXPECT_EQ(2, SoGetSoundParam(Effect - SndFirstId, QvParamPriority));
    // Stopping through the services first means the play count of 0 checked next can only come
    // from PlaySound refusing while effects are off.
    SoStopSound(Effect - SndFirstId);
    EffectsOff();
    EXPECT_EQ(0, PlaySound(Effect, 2));
    EXPECT_EQ(0, SoGetSoundParam(Effect - SndFirstId, QvParamPlayCount));
    EffectsOn();
    EXPECT_NE(0, PlaySound(Effect, 2));
}

TEST_F(GameAudioTest, TwoStreamsAtMostAndStoppingMovesTheLaterUp) {
    // The first stream takes streamSlots[0] and the second streamSlots[1]; with both held, a third
    // is refused and never reaches the streamed state.
    EXPECT_EQ(int32_t(Background - SndFirstId), PlaySound(Background, PlayModeStream));
    EXPECT_NE(0, PlaySound(Background + 1, PlayModeStream));
    EXPECT_EQ(0, PlaySound(Background + 2, PlayModeStream));   // a third: nothing
    EXPECT_FALSE(Streaming(Background + 2));
    // Stopping the first stream shifts the second down to streamSlots[0] and clears
    // streamSlots[1], which makes room for Background + 2 below.
    StopSound(Background);
    EXPECT_EQ(Background + 1, GameAudio.streamSlots[0]);
    EXPECT_EQ(0u, GameAudio.streamSlots[1]);
    EXPECT_FALSE(Streaming(Background));
    EXPECT_NE(0, PlaySound(Background + 2, PlayModeStream));
    EXPECT_EQ(0, PlaySound(TestMissing, PlayModeStream));    // not in the file: no slot taken
    EXPECT_EQ(Background + 2, GameAudio.streamSlots[1]);
    MusicOff();
    // Emptying both slots by hand rules out the two-stream limit, so the refusal that follows can
    // only come from MusicOff.
    GameAudio.streamSlots[0] = GameAudio.streamSlots[1] = 0;
    EXPECT_EQ(0, PlaySound(Background + 3, PlayModeStream));   // music off
}

TEST_F(GameAudioTest, AVoiceLineStreamsOnTheSpeechSlotAndReplacesTheLineBefore) {
    EXPECT_EQ(0, SpeechPlaying());
    // Speech has its own slot, SoundSpeechSlot, streamed at SpeechPriority, and never enters
    // GameAudio.streamSlots.
    PlaySpeech(SndAnnounceIlvane);
    EXPECT_EQ(SlotStreamed, SoundSlots[SoundSpeechSlot].state);
    EXPECT_EQ(1, SpeechPlaying());
    EXPECT_EQ(SpeechPriority, SoGetSoundParam(SoundSpeechSlot, QvParamPriority));
    PlaySpeech(SndAnnounceIlvane + 1);   // the next line takes the slot
    EXPECT_EQ(1, SpeechPlaying());
    EXPECT_EQ(0u, GameAudio.streamSlots[0]) << "a voice line is not one of the music's two streams";
    StopSpeech();
    EXPECT_EQ(0, SpeechPlaying());
    PlaySpeech(TestMissing);             // not in the file: nothing plays
    EXPECT_EQ(0, SpeechPlaying());
}

TEST_F(GameAudioTest, AVoiceLineThatEndsByItselfNoLongerPlays) {
    // The line is a third of a second long: it plays on through most of
    // it and is over well after its end, though nothing stopped it.
    PlaySpeech(SndAnnounceIlvane);
    // Run advances playback; 160 falls inside the line's length and a further 1500 lies well past
    // its end.
    Run(160);
    EXPECT_EQ(1, SpeechPlaying()) << "the line is still being spoken";
    Run(1500);
    // SpeechPlaying follows the line's own playback, not the slot state, which stays SlotStreamed
    // after the line has ended.
    EXPECT_EQ(SlotStreamed, SoundSlots[SoundSpeechSlot].state) << "nothing stopped the stream";
    EXPECT_EQ(0, SpeechPlaying()) << "the line has ended";
}

TEST_F(GameAudioTest, TheDoomThenTheBadThingsByPriorityChooseTheMusic) {
    // A doom sweep decides first, then bit 7 and bit 6, then bit 4 before bit 5 (0x3C, with both,
    // gives the nose track; 0x2C, without bit 4, the handbasket), then bit 3 and bit 2; bits 0 and
    // 1 alone leave a random background track.
    const struct {
        bool doom;
        uint8_t bits;
        uint32_t track;
    } cases[] = {
        {true, 0xFC, SndDoomMusic},       {false, 0xFC, SndDiscoMusic},  {false, 0x7C, SndDiceMusic},
        {false, 0x3C, SndNoseMusic},      {false, 0x2C, SndHandbasketMusic},
        {false, 0x0C, SndFreezeMusic},    {false, 0x04, SndBluesMusic},  {false, 0x24, SndHandbasketMusic},
        {false, 0x14, SndNoseMusic},      {false, 0x03, 0},   // the flocks leave the background playing
    };
    for (const auto& c : cases) {
        // A nonzero plane in the first doom sweep is the doom case; every other case clears it, so
        // only ActiveBadThings decides.
        DoomSweeps[0].plane = c.doom ? 1 : 0;
        ActiveBadThings = c.bits;
        GameAudio.musicOn = 0;
        // The argument 0 names no ended track for the choice to avoid.
        const uint32_t track = ChooseMusicTrack(0);
        if (c.track != 0) {
            EXPECT_EQ(c.track, track) << int(c.bits);
        } else {
            EXPECT_GE(track, Background);
            EXPECT_LT(track, Background + SndBackgroundMusicCount);
        }
        EXPECT_FALSE(Streaming(track));   // music off: chosen, not started
    }
    // With music on, the choice is also started and recorded as currentTrack: 0x08 alone gives the
    // freeze track.
    GameAudio.musicOn = 1;
    ActiveBadThings = 0x08;
    EXPECT_EQ(SndFreezeMusic, ChooseMusicTrack(0));
    EXPECT_TRUE(Streaming(SndFreezeMusic));
    EXPECT_EQ(SndFreezeMusic, GameAudio.currentTrack);
}

TEST_F(GameAudioTest, TheBackgroundTrackNeverRepeatsTheOneThatEnded) {
    GameAudio.musicOn = 0;
    std::set<uint32_t> seen;
    uint32_t previous = Background + 3;
    // With the fixed seed, 400 choices, each fed the one before, must never repeat it and must
    // between them reach every background track.
    for (int i = 0; i < 400; i++) {
        const uint32_t track = ChooseMusicTrack(previous);
        ASSERT_NE(previous, track);
        ASSERT_GE(track, Background);
        ASSERT_LT(track, Background + SndBackgroundMusicCount);
        seen.insert(track);
        previous = track;
    }
    EXPECT_EQ(size_t(SndBackgroundMusicCount), seen.size());
}

TEST_F(GameAudioTest, ThePollFollowsATrackToItsEndThenWaitsTheGap) {
    // None current: a track is chosen and started, the countdown kept.
    EXPECT_EQ(-8, MusicPoll(-8));
    // The poll that found nothing current has chosen, started and recorded its track, returning
    // its countdown argument unchanged.
    const uint32_t first = GameAudio.currentTrack;
    ASSERT_NE(0u, first);
    EXPECT_TRUE(Streaming(first));
    Run(100);
    EXPECT_EQ(1, MusicPoll(-8));   // playing: how many tracks play it
    EXPECT_EQ(first, GameAudio.currentTrack);
    Run(1000);                     // it ended
    // Once the track has ended the poll returns MusicGapTicks whatever countdown it is given,
    // clears currentTrack, keeps the ended track as previousTrack and frees its stream slot.
    EXPECT_EQ(MusicGapTicks, MusicPoll(-16));
    EXPECT_EQ(0u, GameAudio.currentTrack);
    EXPECT_EQ(first, GameAudio.previousTrack);
    EXPECT_FALSE(Streaming(first));
    EXPECT_EQ(0u, GameAudio.streamSlots[0]);
    // The next choice is another track.
    EXPECT_EQ(-8, MusicPoll(-8));
    // The new choice avoids previousTrack, the rule the background test above checks at length.
    EXPECT_NE(first, GameAudio.currentTrack);
    EXPECT_TRUE(Streaming(GameAudio.currentTrack));
}

TEST_F(GameAudioTest, ThePollForgetsATrackOutOfRange) {
    // 5 lies outside the game's id range; the poll treats it like an ended track, returning the
    // gap and moving it to previousTrack.
    GameAudio.currentTrack = 5;
    EXPECT_EQ(MusicGapTicks, MusicPoll(-24));
    EXPECT_EQ(0u, GameAudio.currentTrack);
    EXPECT_EQ(5u, GameAudio.previousTrack);
}

TEST_F(GameAudioTest, UnderTheAutopilotOrWithMusicOffATrackIsOnlyRecorded) {
    // With InputEnabled at 0 the poll still chooses and records a track but starts nothing,
    // leaving the stream slots empty.
    InputEnabled = 0;
    EXPECT_EQ(-8, MusicPoll(-8));
    const uint32_t chosen = GameAudio.currentTrack;
    EXPECT_NE(0u, chosen);
    EXPECT_FALSE(Streaming(chosen));
    EXPECT_EQ(0u, GameAudio.streamSlots[0]);
    // It never plays, so the next poll forgets it and waits the gap.
    EXPECT_EQ(MusicGapTicks, MusicPoll(-16));
    EXPECT_EQ(0u, GameAudio.currentTrack);
    InputEnabled = 1;
    // MusicOff gives the same result as the autopilot: a recorded, unstarted track that the
    // following poll forgets.
    MusicOff();
    EXPECT_EQ(-8, MusicPoll(-8));
    EXPECT_NE(0u, GameAudio.currentTrack);
    EXPECT_FALSE(Streaming(GameAudio.currentTrack));
    EXPECT_EQ(MusicGapTicks, MusicPoll(-16));
    MusicOn();
    EXPECT_TRUE(Streaming(GameAudio.currentTrack));
}

TEST_F(GameAudioTest, MusicTrackStopAndFade) {
    // PlayMusicTrack stops whatever is current before streaming the new track.
    PlayMusicTrack(SndDoomMusic);
    EXPECT_TRUE(Streaming(SndDoomMusic));
    PlayMusicTrack(SndDiscoMusic);   // the current one stops first
    EXPECT_FALSE(Streaming(SndDoomMusic));
    EXPECT_TRUE(Streaming(SndDiscoMusic));
    Run(100);
    // One play must be counted before the fade, so the drop to zero afterwards comes from
    // FadeOutMusic and not from a track that never started.
    ASSERT_EQ(1, SoGetSoundParam(SndDiscoMusic - SndFirstId, QvParamPlayCount));
    EXPECT_GT(SoGetSoundParam(SndDiscoMusic - SndFirstId, QvParamVolume), 0);
    FadeOutMusic(4);
    Run(100);   // a volume faded to 0 stops the track
    EXPECT_EQ(0, SoGetSoundParam(SndDiscoMusic - SndFirstId, QvParamPlayCount));
    // StopMusic ends the stream and clears currentTrack, after which FadeOutMusic has nothing to
    // act on.
    StopMusic();
    EXPECT_FALSE(Streaming(SndDiscoMusic));
    EXPECT_EQ(0u, GameAudio.currentTrack);
    FadeOutMusic(4);   // nothing current: nothing
    GameAudio.musicOn = 0;
    PlayMusicTrack(SndDoomMusic);
    EXPECT_EQ(SndDoomMusic, GameAudio.currentTrack);
    EXPECT_FALSE(Streaming(SndDoomMusic));
}

TEST_F(GameAudioTest, LoadLockAndUnload) {
    // UnloadSound frees even a locked slot, and LoadSound alone leaves a slot loaded but not
    // locked.
    LoadAndLockSound(Effect);
    EXPECT_EQ(SlotLocked, SoundSlots[Effect - SndFirstId].state);
    UnloadSound(Effect);
    EXPECT_EQ(SlotFree, SoundSlots[Effect - SndFirstId].state);
    LoadSound(Effect);
    EXPECT_EQ(SlotLoaded, SoundSlots[Effect - SndFirstId].state);
}

}  // namespace
