// The command interface: opcodes before and after start, start and stop,
// the module registry, pause and resume.
#include <cstring>
#include <string>
#include <vector>

#include "platform/kestel/source/module.h"
#include "quavr/engine/host_wrappers.h"
#include "tests/quavr/engine_harness.h"

namespace {

// Built with QvrsBuilder as one Ramp8(4000) region followed by a stop; the tests use it wherever a
// sound only has to carry valid data.
Bytes ShortSound() { return QvrsBuilder().Format(8, 22050, 1).Region(Ramp8(4000)).Stop().Build(); }

// Scans the first numModules entries of ModuleTable by name and returns -1 when none matches,
// which the registry test catches with ASSERT_GE before it indexes the table.
int32_t ModuleIndex(const char* name) {
    for (int32_t i = 0; i < numModules; i++)
        if (std::strcmp(ModuleTable[i].name, name) == 0) return i;
    return -1;
}

using Commands = EngineTest;

// Each value from 1 to 30 is sent with arguments 1, 2, 3 to a never-started engine and must return
// -1 and print the not-initialized error; ClearTexts runs first on every pass so an earlier
// opcode's message cannot satisfy the check.
TEST_F(Commands, EveryOpcodeButInitializeIsRefusedBeforeStart) {
    for (int32_t opcode = 1; opcode <= 30; opcode++) {
        engine.ClearTexts();
        EXPECT_EQ(-1, engine.Command(opcode, 1, 2, 3)) << "opcode " << opcode;
        EXPECT_TRUE(engine.Printed("ERROR:system not initialized")) << "opcode " << opcode;
    }
}

// After a start that returns 48, each listed value, from the gaps inside the range to -1 and 1000,
// must return -1 and print the bogus-opcode error.
TEST_F(Commands, EmptyAndOutOfRangeOpcodesAreBogus) {
    ASSERT_EQ(48, engine.Init());
    for (int32_t opcode : {21, 22, 23, 24, 30, 31, -1, 1000}) {
        engine.ClearTexts();
        EXPECT_EQ(-1, engine.Command(opcode)) << "opcode " << opcode;
        EXPECT_TRUE(engine.Printed("ERROR:bogus opcode")) << "opcode " << opcode;
    }
}

// A null record is refused, the first start gives 48, and a second initialize with the same record
// is refused while the first start's interrupt routine stays set; after terminate, GetNextSound is
// refused like any pre-start command, and Init succeeds again.
TEST_F(Commands, StartReturnsTheVersionOnceAndRefusesANullRecord) {
    EXPECT_EQ(-1, engine.Command(QvOpcodeInitialize, 0));
    EXPECT_TRUE(engine.Printed("ERROR:null initDataPtr"));
    EXPECT_EQ(48, engine.Init());
    EXPECT_EQ(-1, engine.Command(QvOpcodeInitialize, reinterpret_cast<QvWord>(&engine.data)));
    EXPECT_TRUE(engine.Printed("ERROR:system already initialized"));
    EXPECT_NE(nullptr, engine.data.interruptRoutine);
    EXPECT_EQ(0, engine.Command(QvOpcodeTerminate));
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetNextSound, 0));
    EXPECT_EQ(48, engine.Init());   // a stopped engine starts again
}

// Each case gets its own EngineHarness so every start begins unstarted; e.g. given 9 is stored
// back as 4 with the defaulting message, while given 8 stays 8 with no message.
TEST_F(Commands, MixCountOutsideOneToEightBecomesFourAndIsWrittenBack) {
    struct Case {
        int32_t given, taken;
    } cases[] = {{0, 4}, {9, 4}, {-3, 4}, {1, 1}, {8, 8}, {5, 5}};
    for (const Case& c : cases) {
        EngineHarness h;
        ASSERT_EQ(48, h.Init(c.given));
        EXPECT_EQ(c.taken, h.data.waveMixCount) << "given " << c.given;
        EXPECT_EQ(c.given != c.taken, h.Printed("TR: waveMixCount NULL or too big, defaulting to 4"));
    }
    // Points CurrentHarness back at the fixture's engine once the per-case harnesses are gone.
    CurrentHarness = &engine;
}

TEST_F(Commands, ModulesRegisterInStartOrderAndShutDownLastFirst) {
    ASSERT_EQ(48, engine.Init());
    const char* order[] = {"Quavr:files",          "Quavr:groups",          "Quavr:fades",
                           "Quavr:triggers",       "Quavr:wave:mixer",      "Quavr:wave:dispatch",
                           "Quavr:wave:streamer",  "Quavr:wave:tracks",     "Quavr:wave:wave",
                           "Quavr:time",           "Quavr:commands"};
    // Starts at -1 so the first module may sit at any index; each later one must sit strictly
    // after the one before.
    int32_t previous = -1;
    for (const char* name : order) {
        int32_t index = ModuleIndex(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_GT(index, previous) << name;
        EXPECT_NE(nullptr, ModuleTable[index].dump) << name;
        previous = index;
    }
    EXPECT_EQ(QvControl, ModuleTable[ModuleIndex("Quavr:commands")].control);
    EXPECT_EQ(0, engine.Command(QvOpcodeTerminate));
    for (const char* name : order) EXPECT_STREQ("shutdown", ModuleTable[ModuleIndex(name)].time) << name;
    EXPECT_EQ(1, TestDriver.closes);
}

// With the driver's open failing, the start returns -1 and commands are still refused; once open
// succeeds the start works, and closes stays 0, so the failed start never closed the driver.
TEST_F(Commands, AFailedStartLeavesNothingBehind) {
    TestDriver.openResult = -1;
    EXPECT_EQ(-1, engine.Init());
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetNextSound, 0));   // still not initialised
    TestDriver.openResult = 0;
    EXPECT_EQ(48, engine.Init());
    EXPECT_EQ(0, TestDriver.closes);
}

// The engine is started and stopped, then the record's waveCall is set to the stub and initialize
// is sent straight to QvCommand, which must fail and name the missing driver.
TEST_F(Commands, WaveCallWithoutAnInstalledDriverFailsTheStart) {
    engine.Init(8, false);
    EXPECT_EQ(0, engine.Command(QvOpcodeTerminate));
    engine.data.waveCall = QvWaveCallStub;
    EXPECT_EQ(-1, QvCommand(QvOpcodeInitialize, reinterpret_cast<QvWord>(&engine.data)));
    EXPECT_TRUE(engine.Printed("no wave driver installed"));
}

// Pause and resume keep a nesting count that is returned: the driver sees a pause only at the
// first one and a resume only when the count falls back to 0, and extra resumes leave it at 0.
TEST_F(Commands, PauseAndResumeCountAndReachTheDriverOnce) {
    ASSERT_EQ(48, engine.Init());
    EXPECT_EQ(1, engine.Command(QvOpcodePause));
    EXPECT_EQ(2, engine.Command(QvOpcodePause));
    EXPECT_EQ(1, TestDriver.pauses);
    EXPECT_EQ(1, engine.Command(QvOpcodeResume));
    EXPECT_EQ(0, TestDriver.resumes);
    EXPECT_EQ(0, engine.Command(QvOpcodeResume));
    EXPECT_EQ(0, engine.Command(QvOpcodeResume));   // not below 0
    EXPECT_EQ(1, TestDriver.resumes);
}

// Sound 5 has data but was never started: its play count is 0 and every other parameter read, the
// unknown 0x1234 included, gives -1.
TEST_F(Commands, GetParamOfASilentSound) {
    ASSERT_EQ(48, engine.Init());
    engine.sounds[5] = ShortSound();
    EXPECT_EQ(0, engine.Command(QvOpcodeGetParam, 5, QvParamPlayCount));
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 5, QvParamPlaying));
    for (int32_t parameter : {QvParamGroup, QvParamVolume, QvParamPan, QvParamHasStream, 0x1234})
        EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 5, parameter)) << parameter;
    // 0x200 counts what will start the sound: opcode 8 triggers and deferred
    // commands on args[0], opcode 26 ones on args[1].
    EXPECT_EQ(0, engine.Command(QvOpcodeGetParam, 5, QvParamPending));
    // Counts for sound 5, since args[0] of the triggered StartSound is 5.
    EXPECT_EQ(0, QvCommand(QvOpcodeSetTrigger, 9, 0, QvOpcodeStartSound, 5, 10));
    // Counts for sound 5 as well, through args[1] of the deferred SwitchStream; the next line
    // counts for sound 6 instead.
    EXPECT_EQ(0, QvCommand(QvOpcodeDeferCommand, 30, QvOpcodeSwitchStream, 9, 5));
    EXPECT_EQ(0, QvCommand(QvOpcodeDeferCommand, 30, QvOpcodeStartSound, 6));
    // A triggered StopSound on 5 does not count, so sound 5 ends at 2 pending and sound 6 at 1.
    EXPECT_EQ(0, QvCommand(QvOpcodeSetTrigger, 9, 0, QvOpcodeStopSound, 5));
    EXPECT_EQ(2, engine.Command(QvOpcodeGetParam, 5, QvParamPending));
    EXPECT_EQ(1, engine.Command(QvOpcodeGetParam, 6, QvParamPending));
}

// A missing address, a wrong first byte and a two-byte body are each refused; the intact sound
// starts and then reports 2 for Playing, and sound numbers 0 and below are refused.
TEST_F(Commands, StartSoundNeedsDataThatBeginsWithTheTag) {
    ASSERT_EQ(48, engine.Init());
    EXPECT_EQ(-1, engine.Command(QvOpcodeStartSound, 7, 10));
    EXPECT_TRUE(engine.Printed("ERR: null sound addr in StartSound()"));
    engine.sounds[7] = ShortSound();
    engine.sounds[7][0] = 'X';
    EXPECT_EQ(-1, engine.Command(QvOpcodeStartSound, 7, 10));
    engine.sounds[7] = Bytes{'Q', 'V'};
    EXPECT_EQ(-1, engine.Command(QvOpcodeStartSound, 7, 10));
    engine.sounds[7] = ShortSound();
    EXPECT_EQ(0, engine.Command(QvOpcodeStartSound, 7, 10));
    EXPECT_EQ(2, engine.Command(QvOpcodeGetParam, 7, QvParamPlaying));
    for (int32_t invalid : {0, -1, -16})
        EXPECT_EQ(-1, engine.Command(QvOpcodeStartSound, invalid, 10)) << invalid;
}

// Sounds start as 40, 7, 300, yet GetNextSound walks upward by number from the one given, from 0
// to the lowest and to 0 after the highest; once 40 is stopped, a second stop fails and the walk
// skips from 7 to 300.
TEST_F(Commands, StopAndNextSound) {
    ASSERT_EQ(48, engine.Init());
    for (int32_t sound : {40, 7, 300}) {
        engine.sounds[sound] = ShortSound();
        ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, sound, 10));
    }
    EXPECT_EQ(7, engine.Command(QvOpcodeGetNextSound, 0));
    EXPECT_EQ(40, engine.Command(QvOpcodeGetNextSound, 7));
    EXPECT_EQ(300, engine.Command(QvOpcodeGetNextSound, 40));
    EXPECT_EQ(0, engine.Command(QvOpcodeGetNextSound, 300));
    EXPECT_EQ(0, engine.Command(QvOpcodeStopSound, 40));
    EXPECT_EQ(-1, engine.Command(QvOpcodeStopSound, 40));
    EXPECT_EQ(300, engine.Command(QvOpcodeGetNextSound, 7));
    EXPECT_EQ(0, engine.Command(QvOpcodeStopAllSounds));
    EXPECT_EQ(0, engine.Command(QvOpcodeGetNextSound, 0));
}

// Traced: "harp" for %s, -12 for %d, ff for 255 under %x, 7 padded to width 5 by %5u, a literal %
// from %%, nothing from %n, then "!".
TEST_F(Commands, PrintFormatsEachWordAsItsConversionSays) {
    ASSERT_EQ(48, engine.Init());
    engine.ClearTexts();
    const char* name = "harp";
    EXPECT_EQ(0, QvCommand(QvOpcodePrint, reinterpret_cast<QvWord>("%s %d %x %5u%%%n!"),
                           reinterpret_cast<QvWord>(name), -12, 255, 7));
    ASSERT_EQ(1u, engine.texts.size());
    EXPECT_EQ("harp -12 ff     7%!", engine.texts[0]);
    EXPECT_EQ(0, QvCommand(QvOpcodePrint, 0));   // no format: nothing
}

// Before a start, the wrappers that read values return -1 and the setters return 0; after
// QvEngineInit fills commandFunc and waveCall, a set volume of 50 reads back, a second terminate
// fails, and a null record is refused.
TEST_F(Commands, HostWrappersReachTheEngineOnlyAfterStart) {
    EXPECT_EQ(-1, QvStartSound(5, 1));
    EXPECT_EQ(0, QvStartStream(5, 1, 1));
    EXPECT_EQ(-1, SoGetVoiceVolume());
    EXPECT_EQ(0, SoSetVoiceVolume(50));
    QvInstallWaveDriver(TestWaveDriverTable());
    engine.data.soundAddrFunc = [](int32_t, uint32_t*) -> const void* { return nullptr; };
    engine.data.usecPerInt = 16666;
    engine.data.waveMixCount = 8;
    EXPECT_EQ(48, QvEngineInit(&engine.data));
    EXPECT_EQ(QvCommand, engine.data.commandFunc);
    EXPECT_EQ(QvWaveCallStub, engine.data.waveCall);
    EXPECT_EQ(0, SoSetVoiceVolume(50));
    EXPECT_EQ(50, SoGetVoiceVolume());
    EXPECT_EQ(50, QvSetGroupVolume(2, -1));
    EXPECT_EQ(0, QvEngineTerminate());
    EXPECT_EQ(-1, QvEngineTerminate());
    EXPECT_EQ(-1, QvEngineInit(nullptr));
}

}  // namespace
