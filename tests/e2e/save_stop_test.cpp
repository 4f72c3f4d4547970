// The real desktop game, stopped in the middle of a save as a kill stops
// it, and started again with the same INI file (named on the command line):
// whatever step of the save the stop came before, the slot is in the Load
// dialog's list and loads, old or new (tests/save_stop_script.h). The
// Load dialog after each stop is written to save-stop-pictures/.
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/headless.h"
#include "platform/app/application.h"
#include "shell/main_loop/game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "tests/e2e/e2e_support.h"
#include "tests/save_stop_script.h"

namespace {

using namespace savestop;

TEST(SaveStopTest, AGameStoppedBetweenAnyTwoStepsOfASaveFindsTheSlotAtItsNextStart) {
#if defined(__SANITIZE_ADDRESS__)
    // A stopped run ends from inside the game, as a kill ends it: what the
    // game still holds then is the system's to take back, not a leak.
    __lsan::ScopedDisabler stoppedByTheTest;
#endif
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    char pattern[] = "/tmp/vntrl-save-stop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern, ini = root + "/stop.ini";
    WriteStopIni(GeneratedBin() + "/vntrl.ini", root + "/saves", ini);
    const std::vector<ScriptStep> quit = {After(4, [] { HlClose(); }), [] { return ConfirmQuit(); }};

    int stopsTo = 1;   // until run 1 has counted the steps
    for (int run = 1; run <= stopsTo + 1; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(UseGeneratedResources());
        HlSetCommandLine(ini.c_str());
        ShellSeamsReset();
        SimSeamsReset();
        BeginRun();
        ScriptedPlayer player;
        player.steps = StopScript(run, stopsTo, quit, [](int r) {
            WriteScreenPicture("save-stop-pictures", "load-after-stop-before-step-" + std::to_string(r - 1));
        });
        player.maxIdles = 30000;
        const TrappedRun ended = RunTrapped(GameApplication(), PlayScriptStep, &player);
        EndRun(run, &stopsTo);
        if (HasFatalFailure()) return;
        const bool stops = run <= stopsTo;
        EXPECT_EQ(player.next, player.steps.size() - (stops ? quit.size() + 1 : 0)) << "the script stopped early";
        EXPECT_EQ(ended.exited, stops ? 1 : 0);
        if (stops) {
            EXPECT_EQ(ended.status, StopStatus);
        }
        ExpectTheSlotLoaded(run);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    ShellSeamsReset();
    SimSeamsReset();
}

}  // namespace
