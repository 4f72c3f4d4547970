// Triggers on markers and deferred commands.
#include <string>
#include <vector>

#include "quavr/engine/triggers.h"
#include "tests/quavr/engine_harness.h"

namespace {

struct Fired {
    std::string marker;   // "(deferred)" for a deferred command
    QvWord first;
};
// Record is a plain function handed to the engine, so it reaches the list through file-level
// state.
std::vector<Fired> Calls;

// A deferred command reaches the routine with a null marker.
void Record(const char* marker, const QvWord* args) { Calls.push_back({marker ? marker : "(deferred)", args[0]}); }

// A marker's address travels to the engine as a command word.
QvWord Text(const char* text) { return reinterpret_cast<QvWord>(text); }

class TriggerTest : public EngineTest {
protected:
    // Record is host routine 30. Sound 1 has "alpha" after its first 500 frames and "beta" after
    // the next 500, while sound 2's first event is "start".
    void SetUp() override {
        Calls.clear();
        ASSERT_EQ(48, engine.Init());
        ASSERT_EQ(0, QvSetHostRoutine(30, Record));
        // Sound 1: markers "alpha" then "beta" between regions.
        engine.sounds[1] = QvrsBuilder().Format(8, 22050, 1).Region(Ramp8(500)).Text("alpha").Region(Ramp8(500))
                               .Text("beta").Region(Ramp8(500)).Stop().Build();
        engine.sounds[2] = QvrsBuilder().Format(8, 22050, 1).Text("start").Region(Ramp8(5000)).Stop().Build();
    }
    // The action is a host routine number, 0 for the InitData callback, or an opcode, and arg and
    // arg2 follow it.
    int32_t SetTrigger(int32_t sound, const char* marker, QvWord action, QvWord arg = 0, QvWord arg2 = 0) {
        return QvCommand(QvOpcodeSetTrigger, sound, Text(marker), action, arg, arg2);
    }
    // Each filter of -1 matches every trigger in that place.
    int32_t Count(QvWord sound, QvWord marker, QvWord action) {
        return QvCommand(QvOpcodeCheckTrigger, sound, marker, action);
    }
    // 1024 frames: both markers pass, the last region has begun.
    void PlayThrough() {
        ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 10));
        engine.Interrupt();
    }
};

// An empty or null marker matches the first marker reached, "alpha", and fires only there.
// Triggers on one marker fire in the order they were set, 3 before 4 and 1 before 2. Fired
// triggers are removed, which leaves only sound 2's.
TEST_F(TriggerTest, TriggersFireOnceInSlotOrderAtTheirMarker) {
    ASSERT_EQ(0, SetTrigger(1, "beta", 30, 1));
    ASSERT_EQ(0, SetTrigger(1, "beta", 30, 2));
    ASSERT_EQ(0, SetTrigger(1, "", 30, 3));      // any marker: the first one
    ASSERT_EQ(0, SetTrigger(1, nullptr, 30, 4)); // a null marker is the empty text
    ASSERT_EQ(0, SetTrigger(2, "alpha", 30, 5)); // another sound
    PlayThrough();
    ASSERT_EQ(4u, Calls.size());
    EXPECT_EQ("alpha", Calls[0].marker);
    EXPECT_EQ(3, Calls[0].first);
    EXPECT_EQ(4, Calls[1].first);
    EXPECT_EQ("beta", Calls[2].marker);
    EXPECT_EQ(1, Calls[2].first);
    EXPECT_EQ(2, Calls[3].first);
    EXPECT_EQ(1, Count(-1, -1, -1));   // sound 2's trigger is left
}

// The first "alpha" trigger clears every trigger of sound 1, yet the second one still fires in the
// same pass. The clearing takes effect afterwards, so "beta" never fires.
TEST_F(TriggerTest, ClearingWhileMarkersAreProcessedWaitsForTheEndOfThePass) {
    // The first trigger clears every trigger of its sound; the second still fires.
    ASSERT_EQ(0, QvCommand(QvOpcodeSetTrigger, 1, Text("alpha"), QvOpcodeClearTrigger, 1, -1, -1));
    ASSERT_EQ(0, SetTrigger(1, "alpha", 30, 7));
    ASSERT_EQ(0, SetTrigger(1, "beta", 30, 8));
    PlayThrough();
    ASSERT_EQ(1u, Calls.size());
    EXPECT_EQ(7, Calls[0].first);
    EXPECT_EQ(0, Count(1, -1, -1));   // all gone afterwards, the "beta" one too
}

// Starting sound 2 inside the action reaches its "start" marker at once, so that trigger fires
// before the later "alpha" trigger of sound 1.
TEST_F(TriggerTest, AnActionMayProcessMarkersOfItsOwnAndTheOuterMarkerStays) {
    // At "alpha" sound 2 starts, whose first event is the marker "start".
    ASSERT_EQ(0, QvCommand(QvOpcodeSetTrigger, 1, Text("alpha"), QvOpcodeStartSound, 2, 10));
    ASSERT_EQ(0, SetTrigger(2, "start", 30, 1));
    ASSERT_EQ(0, SetTrigger(1, "alpha", 30, 2));
    PlayThrough();
    ASSERT_EQ(2u, Calls.size());
    EXPECT_EQ("start", Calls[0].marker);
    EXPECT_EQ("alpha", Calls[1].marker);
    EXPECT_EQ(2, engine.Command(QvOpcodeGetParam, 2, QvParamPlaying));
}

// Action 0 hands its arguments to triggerFunc, and args[1] is 99 here. Unregistered routine
// numbers print an error, and an opcode action runs that command, so the volume becomes 33.
TEST_F(TriggerTest, ActionsOfEveryKind) {
    struct CallbackCall {
        std::string marker;
        QvWord second;
    };
    static std::vector<CallbackCall> callbacks;
    callbacks.clear();
    engine.data.triggerFunc = [](const char* marker, const QvWord* args) {
        callbacks.push_back({marker ? marker : "", args[1]});
    };
    ASSERT_EQ(0, SetTrigger(1, "alpha", 0, 1, 99));         // the InitData callback
    ASSERT_EQ(0, SetTrigger(1, "alpha", 31, 1));            // no routine 31
    ASSERT_EQ(0, SetTrigger(1, "beta", -2, 1));             // not an action
    ASSERT_EQ(0, QvCommand(QvOpcodeSetTrigger, 1, Text("beta"), QvOpcodeSetParam, 1, QvParamVolume, 33));
    PlayThrough();
    ASSERT_EQ(1u, callbacks.size());
    EXPECT_EQ("alpha", callbacks[0].marker);
    EXPECT_EQ(99, callbacks[0].second);
    EXPECT_TRUE(engine.Printed("ERR: no host routine 31"));
    EXPECT_TRUE(engine.Printed("ERR: no host routine -2"));
    EXPECT_EQ(33, engine.Command(QvOpcodeGetParam, 1, QvParamVolume));
    engine.data.triggerFunc = nullptr;
    // With triggerFunc null, sound 2's "start" fires on its start and prints the error.
    ASSERT_EQ(0, SetTrigger(2, "start", 0));
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 2, 10));
    EXPECT_TRUE(engine.Printed("ERR:null callback in InitData struct"));
}

// Sound 0 is refused, and a marker may have up to 255 characters. Eight triggers fill the slots.
// Even i use action 30 and odd i use 31, so sound 1, "x" and action 30 match i = 2, 4 and 6,
// giving 3. Clearing those leaves 5, and an empty marker text matches none.
TEST_F(TriggerTest, SettingChecksItsArgumentsAndSlots) {
    std::string longest(255, 'm'), tooLong(256, 'm');
    EXPECT_EQ(-5, SetTrigger(0, "x", 30));
    EXPECT_EQ(-5, SetTrigger(1, tooLong.c_str(), 30));
    EXPECT_TRUE(engine.Printed("ERR: attempting to set trig with oversize marker string"));
    for (int32_t i = 0; i < 8; i++) EXPECT_EQ(0, SetTrigger(1, i == 0 ? longest.c_str() : "x", 30 + i % 2));
    EXPECT_EQ(-6, SetTrigger(1, "x", 30));
    EXPECT_TRUE(engine.Printed("ERR: tr unable to alloc trigger"));
    struct Case {
        QvWord sound, marker, action;
        int32_t count;
    } filters[] = {{-1, -1, -1, 8}, {1, -1, -1, 8}, {2, -1, -1, 0}, {-1, Text("x"), -1, 7},
                   {-1, Text(longest.c_str()), -1, 1}, {-1, -1, 31, 4}, {1, Text("x"), 30, 3}, {-1, Text(""), -1, 0}};
    for (const Case& c : filters) EXPECT_EQ(c.count, Count(c.sound, c.marker, c.action));
    EXPECT_EQ(0, QvCommand(QvOpcodeClearTrigger, -1, Text("x"), 30));
    EXPECT_EQ(5, Count(-1, -1, -1));
    EXPECT_EQ(0, QvCommand(QvOpcodeClearTrigger, -1, -1, -1));
    EXPECT_EQ(0, Count(-1, -1, -1));
}

// Stopping one sound clears only its triggers, and stopping all clears every one.
TEST_F(TriggerTest, StoppingASoundClearsItsTriggers) {
    ASSERT_EQ(0, SetTrigger(1, "beta", 30));
    ASSERT_EQ(0, SetTrigger(2, "start", 30));
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 10));
    ASSERT_EQ(0, engine.Command(QvOpcodeStopSound, 1));
    EXPECT_EQ(0, Count(1, -1, -1));
    EXPECT_EQ(1, Count(2, -1, -1));
    EXPECT_EQ(0, engine.Command(QvOpcodeStopAllSounds));
    EXPECT_EQ(0, Count(-1, -1, -1));
}

// A command deferred by n ticks runs on the nth step and not before, and it reaches the routine as
// "(deferred)".
TEST_F(TriggerTest, DeferredCommandsRunAtTheirTickAndNotWhilePaused) {
    struct Case {
        int32_t ticks;
    } cases[] = {{1}, {2}, {5}};
    for (const Case& c : cases) {
        Calls.clear();
        ASSERT_EQ(0, QvCommand(QvOpcodeDeferCommand, c.ticks, 30, c.ticks));
        for (int32_t tick = 1; tick <= c.ticks; tick++) {
            EXPECT_TRUE(Calls.empty()) << c.ticks;
            TgDeferStep();   // one 60 Hz step
        }
        ASSERT_EQ(1u, Calls.size()) << c.ticks;
        EXPECT_EQ("(deferred)", Calls[0].marker);
        EXPECT_EQ(c.ticks, Calls[0].first);
    }
    // Through the interrupt: the 60 Hz steps stand still while the engine is paused.
    Calls.clear();
    // Twenty interrupts while paused move nothing. After Resume, the first new tick runs it.
    ASSERT_EQ(0, QvCommand(QvOpcodeDeferCommand, 1, 30, 9));
    engine.Command(QvOpcodePause);
    engine.Interrupt(20);
    EXPECT_TRUE(Calls.empty());
    engine.Command(QvOpcodeResume);
    int32_t ticks = engine.data.tickCount;
    while (engine.data.tickCount == ticks) engine.Interrupt();
    EXPECT_EQ(1u, Calls.size());
}

// The tick count must be positive and there are eight slots. Stopping all sounds frees them.
TEST_F(TriggerTest, DeferringChecksItsArgumentsAndSlots) {
    EXPECT_EQ(-5, QvCommand(QvOpcodeDeferCommand, 0, 30));
    EXPECT_EQ(-5, QvCommand(QvOpcodeDeferCommand, -4, 30));
    for (int32_t i = 0; i < 8; i++) EXPECT_EQ(0, QvCommand(QvOpcodeDeferCommand, 100, 30));
    EXPECT_EQ(-6, QvCommand(QvOpcodeDeferCommand, 100, 30));
    EXPECT_TRUE(engine.Printed("ERR: tr unable to alloc deferred cmd"));
    EXPECT_EQ(0, engine.Command(QvOpcodeStopAllSounds));   // clears deferred commands too
    EXPECT_EQ(0, QvCommand(QvOpcodeDeferCommand, 100, 30));
}

// A deferred start marks sound 2 pending. After one of its two steps it is not yet playing (-1),
// and after the second it plays and is no longer pending.
TEST_F(TriggerTest, ADeferredOpcodeStartsASound) {
    ASSERT_EQ(0, QvCommand(QvOpcodeDeferCommand, 2, QvOpcodeStartSound, 2, 10));
    EXPECT_EQ(1, engine.Command(QvOpcodeGetParam, 2, QvParamPending));
    TgDeferStep();
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 2, QvParamPlaying));
    TgDeferStep();
    EXPECT_EQ(2, engine.Command(QvOpcodeGetParam, 2, QvParamPlaying));
    EXPECT_EQ(0, engine.Command(QvOpcodeGetParam, 2, QvParamPending));
}

// Numbers below 30 are refused. With 30 to 61 registered every slot is taken, so 100 gets -6 until
// routine 40 is cleared with a null pointer.
TEST_F(TriggerTest, HostRoutineNumbers) {
    EXPECT_EQ(-5, QvSetHostRoutine(29, Record));
    for (int32_t n = 31; n < 31 + 31; n++) EXPECT_EQ(0, QvSetHostRoutine(n, Record)) << n;
    EXPECT_EQ(-6, QvSetHostRoutine(100, Record));
    EXPECT_EQ(0, QvSetHostRoutine(40, nullptr));
    EXPECT_EQ(0, QvSetHostRoutine(100, Record));
}

}  // namespace
