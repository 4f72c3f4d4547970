// Music (group 4) ducks under speech (group 2) at 10 Hz.
#include <vector>

#include "quavr/engine/commands.h"
#include "tests/quavr/engine_harness.h"

namespace {

// Before each test, sound 10 starts at volume 50 in the music group. Sound 20 uses the same
// 400000-frame ramp, so neither sound ends during a test. Each test starts sound 20 as a voice
// when it wants the music to duck.
class Ducking : public EngineTest {
protected:
    void SetUp() override {
        ASSERT_EQ(48, engine.Init());
        Bytes long_ = QvrsBuilder().Format(8, 22050, 1).Region(Ramp8(400000)).Stop().Build();
        engine.sounds[10] = long_;   // music
        engine.sounds[20] = long_;   // speech
        ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 10, 50));
        ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 10, QvParamGroup, QvGroupMusic));
    }
    // Passing -1 reads the music group's current level without setting a new one. The tests use
    // this as a query after each step or interrupt.
    int32_t Music() { return engine.Command(QvOpcodeSetGroupVolume, QvGroupMusic, -1); }
    // Calls the duck step by hand n times and records the music level after each call. This shows
    // the exact path toward the target, free of any interrupt timing.
    std::vector<int32_t> Steps(int32_t n) {
        std::vector<int32_t> levels;
        for (int32_t i = 0; i < n; i++) {
            QvDuckStep();
            levels.push_back(Music());
        }
        return levels;
    }
};

TEST_F(Ducking, MusicFallsUnderSpeechAndClimbsBackAfterIt) {
    EXPECT_EQ((std::vector<int32_t>{127, 127}), Steps(2));   // no speech
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 20, 50));
    ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 20, QvParamGroup, QvGroupVoice));
    // The target is 127 x 80 >> 7 = 79. Each step falls by at most 18: 127 to 109, 109 to 91, then
    // 91 - 18 = 73 would pass 79, so the level stops at 79 and stays there.
    EXPECT_EQ((std::vector<int32_t>{109, 91, 79, 79}), Steps(4));   // to 127 x 80 >> 7
    ASSERT_EQ(0, engine.Command(QvOpcodeStopSound, 20));
    std::vector<int32_t> up = Steps(17);
    // Without speech the level climbs 3 per step from 79: 82, 85 and so on. up[15] = 82 + 45 =
    // 127, and up[16] checks that it holds at 127.
    for (size_t i = 0; i < 16; i++) EXPECT_EQ(82 + 3 * static_cast<int32_t>(i), up[i]) << i;
    EXPECT_EQ(127, up[16]);
}

TEST_F(Ducking, TheDuckedLevelFollowsTheLevelTheUserSet) {
    ASSERT_EQ(127, engine.Command(QvOpcodeSetGroupVolume, QvGroupMusicLevel, 50));
    // The user level of 50 caps the music, so the first step with no speech already lands on 50
    // rather than 127.
    EXPECT_EQ((std::vector<int32_t>{50}), Steps(1));   // never above the level
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 20, 50));
    ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 20, QvParamGroup, QvGroupVoice));
    // The ducked target is 50 x 80 >> 7 = 31. The first step falls the full 18 to 32 and the
    // second stops at 31.
    EXPECT_EQ((std::vector<int32_t>{32, 31}), Steps(2));   // toward 50 x 80 >> 7
}

TEST_F(Ducking, TheStepRunsEveryTenthOfASecondWhileNotPaused) {
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 20, 50));
    ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 20, QvParamGroup, QvGroupVoice));
    // Six interrupts of 16666 microseconds make 99996, just short of a tenth of a second, so no
    // step has run yet. The seventh interrupt crosses the mark and gives 109.
    engine.Interrupt(6);   // 99996 microseconds
    EXPECT_EQ(127, Music());
    engine.Interrupt();
    EXPECT_EQ(109, Music());
    engine.Command(QvOpcodePause);
    // While paused, sixty interrupts leave the level at 109.
    engine.Interrupt(60);
    EXPECT_EQ(109, Music());
    engine.Command(QvOpcodeResume);
    engine.Interrupt(12);
    // After resuming, twelve more interrupts run two more steps: 109 to 91 to 79.
    EXPECT_EQ(79, Music());
}

}  // namespace
