#include "tests/e2e/growing_world.h"

#include <stdlib.h>

#include <filesystem>

#include "shell/main_loop/game.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/world/realm.h"
#include "sim/world/view_record.h"
#include "sim/year/passes.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

SimHarness World;

// The harness's world in place of the new-world generator. The game's new
// world leaves the camera and the difficulty where they are; the harness's
// simulation reset puts the main view's record back, so both are kept
// across it, and the hooks its reset empties are wired again.
void StandInNewWorld() {
    const uint16_t difficulty = Difficulty;
    const MainViewRecordState camera = MainViewRecord;
    HarnessStartOnHost(World, 5000000);
    HarnessBuildGrowingWorld(World);
    MainViewRecord = camera;
    Difficulty = difficulty;
    WireViewAndPanelHooks();
    UseGrowingWorldForNewGames();
}

}  // namespace

void UseGrowingWorldForNewGames() { SimWorld.newWorld = StandInNewWorld; }

std::string StartOnGrowingWorld(const char* name, uint32_t seed) {
    std::string pattern = std::string("/tmp/vntrl-") + name + "-XXXXXX";
    const char* folder = mkdtemp(pattern.data());
    RandomSetSeed(seed);
    ShellSeamsReset();
    UseGrowingWorldForNewGames();
    return folder != nullptr ? std::string(folder) : std::string();
}

TrappedRun PlayOnGrowingWorld(ScriptedPlayer* player, const std::string& folder) {
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, player);
    HarnessStop();
    ShellSeamsReset();
    SaveSlotsReset();
    SaveFilesReset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}
