// The pump of waits inside a simulation pass (a planet disaster at work, a
// tracked soul's visible step) keeps the platform's services and the frame
// going but leaves the player's input queued: a key that picks a tool, a
// click, wait for the pass to end and the main loop to pump again.
#include "host/headless.h"
#include "platform/app/application.h"
#include "shell/main_loop/game.h"
#include "shell/seams/game_wiring.h"
#include "sim/seams/seams.h"
#include "sim/tracked/tracked_souls.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace shelltest;

int Services = 0;
int CountService() {
    ++Services;
    return 0;
}

class SimPassPumpTest : public ShellTest {};

TEST_F(SimPassPumpTest, InputWaitsForThePassToEnd) {
    Services = 0;
    ASSERT_EQ(SysRegisterHook(reinterpret_cast<intptr_t>(&Services), nullptr, nullptr, nullptr, CountService), 0);
    HlClearQueue();
    HlType("x");   // the nuke tool's key
    const int queued = HlQueueLength();
    ASSERT_GT(queued, 0);
    for (int i = 0; i < 5; ++i) SimPassPumpStep();
    EXPECT_EQ(HlQueueLength(), queued) << "nothing taken from the queue mid-pass";
    EXPECT_EQ(Services, 5) << "the services ran";
    // The pass is over: the main loop takes the key.
    for (int i = 0; i < 4 * queued; ++i) MainLoopPass();
    EXPECT_EQ(HlQueueLength(), 0);
    SysUnregisterHook(reinterpret_cast<intptr_t>(&Services));
}

// One guard for both waits: the planet disasters' pump and the tracked
// souls' are the same routine.
TEST_F(SimPassPumpTest, TheDisasterAndTheTrackedSoulsShareTheGuard) {
    WireGameSeams();
    EXPECT_EQ(SimPlanetDisaster.pumpStep, &SimPassPumpStep);
    EXPECT_EQ(TrackedView.pumpStep, &SimPassPumpStep);
}

}  // namespace
