// Tracks: stealing by priority, parameters, group volumes, transposition.
#include <vector>

#include "quavr/engine/groups.h"
#include "tests/quavr/engine_harness.h"

namespace {

// It is 40000 frames at 22050 Hz, about 1.8 seconds, so a started sound keeps playing for the
// whole of each test.
Bytes LongSound() { return QvrsBuilder().Format(8, 22050, 1).Region(Ramp8(40000)).Stop().Build(); }

class Tracks : public EngineTest {
protected:
    // Sounds 1 to 12 all get the long sound, so every start below finds data.
    void SetUp() override {
        ASSERT_EQ(48, engine.Init());
        for (int32_t sound = 1; sound <= 12; sound++) engine.sounds[sound] = LongSound();
    }
    int32_t Start(int32_t sound, int32_t priority) { return engine.Command(QvOpcodeStartSound, sound, priority); }
    int32_t Get(int32_t sound, int32_t parameter) { return engine.Command(QvOpcodeGetParam, sound, parameter); }
    int32_t Set(int32_t sound, int32_t parameter, int32_t value) {
        return engine.Command(QvOpcodeSetParam, sound, parameter, value);
    }
    // QvParamPlaying reads 2 for a playing sound.
    bool Playing(int32_t sound) { return Get(sound, QvParamPlaying) == 2; }
};

// Eight starts fill every track. A ninth at priority 5 is below every track's priority, so it
// fails with -6. At 10 it equals the lowest and takes sound 1's track.
TEST_F(Tracks, AStartStealsTheLowestPriorityAndFailsBelowIt) {
    for (int32_t i = 0; i < 8; i++) ASSERT_EQ(0, Start(i + 1, 10 * (i + 1)));   // priorities 10..80
    EXPECT_EQ(-6, Start(9, 5));
    EXPECT_TRUE(engine.Printed("ERR: no spare tracks"));
    EXPECT_FALSE(Playing(9));
    EXPECT_EQ(0, Start(9, 10));
    EXPECT_TRUE(Playing(9));
    EXPECT_FALSE(Playing(1));   // the track that had 10
    for (int32_t sound = 2; sound <= 8; sound++) EXPECT_TRUE(Playing(sound)) << sound;
}

// All tracks hold 50, so the earliest started goes first: sound 1, and then sound 2 on the next
// start.
TEST_F(Tracks, OnEqualPriorityTheLongestRunningTrackIsTaken) {
    for (int32_t sound = 1; sound <= 8; sound++) ASSERT_EQ(0, Start(sound, 50));
    EXPECT_EQ(0, Start(9, 50));
    EXPECT_FALSE(Playing(1));
    EXPECT_EQ(0, Start(10, 50));
    EXPECT_FALSE(Playing(2));
    EXPECT_TRUE(Playing(9));
}

// A start clamps its priority into 0..127 (300 becomes 127, -4 becomes 0) and gives each parameter
// in the table its starting value.
TEST_F(Tracks, PriorityIsClampedAndAStartResetsTheParameters) {
    ASSERT_EQ(0, Start(1, 300));
    EXPECT_EQ(127, Get(1, QvParamPriority));
    ASSERT_EQ(0, Start(2, -4));
    EXPECT_EQ(0, Get(2, QvParamPriority));
    struct Case {
        int32_t parameter, value;
    } fresh[] = {{QvParamGroup, 0},     {QvParamVolume, 127}, {QvParamPan, 64},       {QvParamDetune, 0},
                 {QvParamTranspose, 0}, {QvParamMailbox, 0},  {QvParamMarker, 0},     {QvParamHasStream, 0},
                 {QvParamStreamBufId, 0}, {QvParamPlayCount, 1}};
    for (const Case& c : fresh) EXPECT_EQ(c.value, Get(1, c.parameter)) << std::hex << c.parameter;
}

// An in-range value is stored and returns 0. A value one past either end gives -5 and leaves the
// stored value alone, as the final read of the high end shows.
TEST_F(Tracks, ParameterRanges) {
    ASSERT_EQ(0, Start(1, 10));
    struct Case {
        int32_t parameter, low, high;
    } ranges[] = {{QvParamGroup, 0, 15},           {QvParamPriority, 0, 127}, {QvParamVolume, 0, 127},
                  {QvParamPan, 0, 127},            {QvParamDetune, -9216, 9216}, {QvParamTranspose, -12, 12}};
    for (const Case& c : ranges) {
        EXPECT_EQ(0, Set(1, c.parameter, c.low)) << std::hex << c.parameter;
        EXPECT_EQ(c.low, Get(1, c.parameter)) << std::hex << c.parameter;
        EXPECT_EQ(0, Set(1, c.parameter, 0)) << std::hex << c.parameter;
        EXPECT_EQ(0, Set(1, c.parameter, c.high)) << std::hex << c.parameter;
        EXPECT_EQ(-5, Set(1, c.parameter, c.low - 1)) << std::hex << c.parameter;
        EXPECT_EQ(-5, Set(1, c.parameter, c.high + 1)) << std::hex << c.parameter;
        EXPECT_EQ(c.high, Get(1, c.parameter)) << std::hex << c.parameter;
        Set(1, c.parameter, 0);
    }
    // The mailbox has no range, so any 32-bit value goes in.
    EXPECT_EQ(0, Set(1, QvParamMailbox, -123456));
    EXPECT_EQ(-123456, Get(1, QvParamMailbox));
    // Read-only parameters and the unknown 0xB00 refuse with -5 and print the message.
    for (int32_t readOnly : {QvParamPlayCount, QvParamMarker, QvParamHasStream, QvParamStreamBufId, 0xB00}) {
        engine.ClearTexts();
        EXPECT_EQ(-5, Set(1, readOnly, 1)) << std::hex << readOnly;
        EXPECT_TRUE(engine.Printed("ERR: TrSetParam() couldn't set param")) << std::hex << readOnly;
    }
    EXPECT_EQ(-5, Get(1, 0xB00));
    // Sound 2 was never started, so setting it gives -1.
    EXPECT_EQ(-1, Set(2, QvParamVolume, 10));   // not playing
    // A value in a wide word is read from its low 32 bits.
    EXPECT_EQ(0, QvCommand(QvOpcodeSetParam, 1, QvParamVolume, static_cast<QvWord>(0x100000005LL)));
    EXPECT_EQ(5, Get(1, QvParamVolume));
}

// A nonzero transpose is added to the current one and folded into -12..12, and 0 sets it back to
// 0. For example, 10 then 5 sums to 15 and folds to 3. The steps -12, -12, -1 give -24, which
// folds to -12, then -13, which folds to -1.
TEST_F(Tracks, TranspositionFoldsByOctaves) {
    ASSERT_EQ(0, Start(1, 10));
    struct Case {
        std::vector<int32_t> steps;
        int32_t transpose, pitchShift;
    } cases[] = {{{10, 5}, 3, 3 * 256},      {{-10, -5}, -3, -3 * 256}, {{12, 12}, 12, 12 * 256},
                 {{7, 0}, 0, 0},             {{-12, -12, -1}, -1, -256}, {{6, 6, 6}, 6, 6 * 256}};
    for (const Case& c : cases) {
        Set(1, QvParamTranspose, 0);
        Set(1, QvParamDetune, 0);
        for (int32_t step : c.steps) EXPECT_EQ(0, Set(1, QvParamTranspose, step));
        EXPECT_EQ(c.transpose, Get(1, QvParamTranspose));
    }
    Set(1, QvParamTranspose, 0);
    Set(1, QvParamTranspose, 10);
    Set(1, QvParamTranspose, 5);
    // Detune is stored apart from transposition and reads back as set.
    Set(1, QvParamDetune, -100);
    EXPECT_EQ(-100, Get(1, QvParamDetune));
}

// Setting a group volume returns that group's previous volume, and -1 only reads it. Group 0
// scales every group's effective volume.
TEST_F(Tracks, GroupZeroIsTheMaster) {
    ASSERT_EQ(0, Start(1, 10));
    ASSERT_EQ(0, Set(1, QvParamGroup, 5));
    EXPECT_EQ(127, engine.Command(QvOpcodeSetGroupVolume, 0, 64));   // the previous volume
    EXPECT_EQ(64, engine.Command(QvOpcodeSetGroupVolume, 0, -1));
    EXPECT_EQ(127, engine.Command(QvOpcodeSetGroupVolume, 5, -1));
    // Every other group: (v + 1) x 64 >> 7, so 64 for a group at 127.
    for (int32_t g = 1; g < 16; g++) EXPECT_EQ(64, Groups.groupEffVols[g]) << g;
    EXPECT_EQ(64, Groups.groupEffVols[0]);
    EXPECT_EQ(127, engine.Command(QvOpcodeSetGroupVolume, 5, 31));
    // Group numbers 0..15 and volumes up to 127 are accepted, and anything else gives -5.
    EXPECT_EQ(16, Groups.groupEffVols[5]);   // (31 + 1) x 64 >> 7
    EXPECT_EQ(-5, engine.Command(QvOpcodeSetGroupVolume, 16, 10));
    EXPECT_EQ(-5, engine.Command(QvOpcodeSetGroupVolume, 3, 128));
    EXPECT_EQ(-5, engine.Command(QvOpcodeSetGroupVolume, -1, 10));
}

// Starting the same sound again raises its play count to 2, and a stop brings it to 0.
TEST_F(Tracks, AStreamlessTrackReportsNoStream) {
    ASSERT_EQ(0, Start(1, 10));
    EXPECT_EQ(0, Get(1, QvParamHasStream));
    ASSERT_EQ(0, Start(1, 10));   // the same sound twice
    EXPECT_EQ(2, Get(1, QvParamPlayCount));
    EXPECT_EQ(0, engine.Command(QvOpcodeStopSound, 1));
    EXPECT_EQ(0, Get(1, QvParamPlayCount));
}

// Hooks exist only for playing sounds (-1 otherwise) and accept 0..128.
TEST_F(Tracks, HooksOfPlayingSounds) {
    EXPECT_EQ(-1, engine.Command(QvOpcodeSetHook, 1, 3));
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetHook, 1));
    ASSERT_EQ(0, Start(1, 10));
    EXPECT_EQ(0, engine.Command(QvOpcodeSetHook, 1, 128));
    EXPECT_EQ(128, engine.Command(QvOpcodeGetHook, 1));
    EXPECT_EQ(-5, engine.Command(QvOpcodeSetHook, 1, 129));
    EXPECT_EQ(-5, engine.Command(QvOpcodeSetHook, 1, -1));
    EXPECT_EQ(128, engine.Command(QvOpcodeGetHook, 1));
}

}  // namespace

