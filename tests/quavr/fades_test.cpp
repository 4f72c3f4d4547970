// Fades: linear steps with an exact remainder, sent every sixth tick.
#include <vector>

#include "quavr/engine/fades.h"
#include "tests/quavr/engine_harness.h"

namespace {

// Sound 1 is a long 8-bit ramp, started before each test so the fades have a live track to act on.
class FadeTest : public EngineTest {
protected:
    void SetUp() override {
        ASSERT_EQ(48, engine.Init());
        engine.sounds[1] = QvrsBuilder().Format(8, 22050, 1).Region(Ramp8(100000)).Stop().Build();
        ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 10));
    }
    int32_t Volume() { return engine.Command(QvOpcodeGetParam, 1, QvParamVolume); }
    // The default sound is 1. ArgumentsAndSlots passes other sound numbers to test validation and
    // the slot limit.
    int32_t Fade(int32_t parameter, int32_t target, int32_t ticks, int32_t sound = 1) {
        return engine.Command(QvOpcodeFadeParam, sound, parameter, target, ticks);
    }
};

// 127 over 60 ticks is 2 per tick with 7 left over, so 7 of the 60 ticks take one extra unit. At
// tick 6 the volume is 127 - 12 = 115. At tick 12 it is 127 - 24 - 1 = 102, since the first extra
// unit falls near tick 8.6.
TEST_F(FadeTest, VolumeFallsTo0OverSixtyTicksSentTenTimesThenTheSoundStops) {
    ASSERT_EQ(0, Fade(QvParamVolume, 0, 60));
    std::vector<int32_t> sent;
    int32_t last = Volume();
    for (int32_t tick = 1; tick <= 60; tick++) {
        FdStep();
        if (tick < 60) {
            // The track keeps playing, with state 2, until the last tick. Reaching volume 0 then
            // stops it and frees the fade slot.
            ASSERT_EQ(2, engine.Command(QvOpcodeGetParam, 1, QvParamPlaying)) << tick;
            bool changed = Volume() != last;
            EXPECT_EQ(tick % 6 == 0, changed) << tick;   // the track hears of it every sixth tick
            if (changed) sent.push_back(Volume());
            last = Volume();
        }
    }
    // 2 per tick, one extra step every 60/7 ticks; a new value every sixth tick.
    EXPECT_EQ((std::vector<int32_t>{115, 102, 89, 77, 64, 51, 39, 26, 13}), sent);
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 1, QvParamPlaying));
    EXPECT_EQ(0, Fades.fades[0].status);
}

// 1 over 10 ticks is a step of 0 with a remainder of 1. That single unit lands on the tenth tick,
// and a further step after the fade has ended changes nothing.
TEST_F(FadeTest, ASlowFadeChangesOnlyAtItsLastStep) {
    ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 1, QvParamVolume, 100));
    ASSERT_EQ(0, Fade(QvParamVolume, 99, 10));
    for (int32_t tick = 1; tick < 10; tick++) {
        FdStep();
        EXPECT_EQ(100, Volume()) << tick;
    }
    FdStep();
    EXPECT_EQ(99, Volume());
    FdStep();
    EXPECT_EQ(99, Volume());
    EXPECT_EQ(0, Fades.fades[0].status);
}

TEST_F(FadeTest, AnUpwardFadeReachesItsTargetExactly) {
    ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 1, QvParamPan, 0));
    // 127 over 37 ticks is 3 per tick with 16 left over. Those 16 units are spread over the ticks
    // so the pan ends exactly on 127.
    ASSERT_EQ(0, Fade(QvParamPan, 127, 37));
    for (int32_t tick = 0; tick < 37; tick++) FdStep();
    EXPECT_EQ(127, engine.Command(QvOpcodeGetParam, 1, QvParamPan));
}

TEST_F(FadeTest, ANewFadeOfTheSameParameterReplacesTheRunningOne) {
    ASSERT_EQ(0, Fade(QvParamVolume, 0, 600));
    ASSERT_EQ(0, Fade(QvParamPan, 0, 6));
    // This volume fade replaces the 600-tick one, so the volume goes from 127 to 127 and never
    // falls. The pan fade holds its own slot and still reaches 0.
    ASSERT_EQ(0, Fade(QvParamVolume, 127, 6));   // replaces: stays at 127
    for (int32_t tick = 0; tick < 6; tick++) FdStep();
    EXPECT_EQ(127, Volume());
    EXPECT_EQ(0, engine.Command(QvOpcodeGetParam, 1, QvParamPan));   // ran beside it
}

TEST_F(FadeTest, NoTicksActsAtOnce) {
    // With zero ticks the value is applied at once. A volume of 0 stops the sound straight away,
    // just as the end of a timed fade does.
    ASSERT_EQ(0, Fade(QvParamPan, 20, 0));
    EXPECT_EQ(20, engine.Command(QvOpcodeGetParam, 1, QvParamPan));
    ASSERT_EQ(0, Fade(QvParamVolume, 0, 0));
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 1, QvParamPlaying));
}

TEST_F(FadeTest, ArgumentsAndSlots) {
    struct Case {
        int32_t sound, parameter, ticks, result;
    } cases[] = {{0, QvParamVolume, 10, -5}, {1, QvParamVolume, -1, -5}, {1, QvParamGroup, 10, -5},
                 {1, QvParamTranspose, 10, -5}, {1, QvParamPlayCount, 10, -5}, {1, 0x1000, 10, -5},
                 {1, QvParamPriority, 10, 0}, {1, QvParamDetune, 10, 0}, {1, 0xF00, 10, 0}, {1, 0x1105, 10, 0}};
    // Sound 0, negative ticks, and the group, transpose, play-count and 0x1000 parameters answer
    // -5. Priority, detune, 0xF00 and 0x1105 are accepted.
    for (const Case& c : cases)
        EXPECT_EQ(c.result, Fade(c.parameter, 5, c.ticks, c.sound)) << std::hex << c.parameter;
    // A parameter no track answers to changes nothing.
    for (int32_t tick = 0; tick < 12; tick++) FdStep();
    // None of the accepted fades touched the volume, so it stays at 127 after twelve steps.
    EXPECT_EQ(127, Volume());
    engine.Command(QvOpcodeStopSound, 1);   // removes its fades
    // Stopping sound 1 removed its four fades. Sixteen new fades, for sounds 100 to 115, fit even
    // with no tracks behind them.
    for (int32_t i = 0; i < 16; i++) EXPECT_EQ(0, Fade(QvParamVolume, 0, 100, 100 + i));
    // A seventeenth fade finds no free slot: it answers -6 and prints the allocation message.
    EXPECT_EQ(-6, Fade(QvParamVolume, 0, 100, 200));
    EXPECT_TRUE(engine.Printed("ERROR: fd unable to alloc fade"));
}

// During the pause, thirty interrupts leave the fade where it is. After resuming, thirty more
// carry the six-tick fade all the way to 7.
TEST_F(FadeTest, FadesStandStillWhileThePauseLasts) {
    ASSERT_EQ(0, Fade(QvParamVolume, 7, 6));
    engine.Command(QvOpcodePause);
    engine.Interrupt(30);
    EXPECT_EQ(127, Volume());
    engine.Command(QvOpcodeResume);
    engine.Interrupt(30);
    EXPECT_EQ(7, Volume());
}

}  // namespace
