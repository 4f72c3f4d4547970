// The real game saves with F5 while the world runs at the fastest tempo and
// loads that save with F2 a year later: the world loaded is the world the
// save wrote (its hash taken as the file is opened for writing, and again
// once the load is done), and the control panel, redrawn after the load,
// shows that world's figures. Frames go to save-running-pictures/ in the
// build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/money.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/numbers/accounts.h"
#include "sim/world/realm.h"
#include "sim/world/world_scalars.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/comparable_state.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/growing_world.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/map_view.h"
#include "view/tools/status_panel.h"

namespace {

const char* const kPictures = "save-running-pictures";
constexpr int KeyF2 = 113, KeyF5 = 116, KeyEnter = 13;

// What the world and the panel held at three moments.
struct Figures {
    Money pennies = {0, 0}, embos = {0, 0};
    uint32_t year = 0, phase = 0;
    uint64_t hash = 0;
};
struct Seen {
    Figures atKey;          // the world as F5 is pressed
    Figures panelAtKey;     // what the panel showed then
    Figures written;        // the world as the file is opened for writing
    Figures later;          // the world a year on, just before F2
    Figures loaded;         // the world once the load is done
    Figures panelLoaded;    // what the panel shows after the load
    int writes = 0;
    int speedAfterSave = -1;
    bool fileWritten = false;
};
Seen Result;
std::string TestRoot, SaveFolder;

Figures WorldNow() {
    Figures f;
    f.pennies = Pennies;
    f.embos = WorldPopulationLastYear;
    f.year = GameYear;
    f.phase = SimPhaseVar;
    f.hash = ComparableSavedState();
    return f;
}

Figures PanelNow() {
    Figures f;
    f.pennies = StatusPanel.ShownPennies;
    f.embos = StatusPanel.ShownEmbos;
    return f;
}

// The world's hash taken where the save opens its file: what is in memory
// as it is written. (The first open of a new save folder fails; the save
// makes the folder and opens again.)
FileHandle OpenWatched(const char* path, int mode) {
    const FileHandle file = FiOpen(path, mode);
    if (mode == 2 && file != nullptr) {
        Result.written = WorldNow();
        ++Result.writes;
    }
    return file;
}

void Command(int id) { WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

using Step = std::function<bool()>;

bool Idle() { return SaveDialogWindow() == nullptr && PendingFileCommand == FileNone && !ModalBusy; }

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        UseSaveFolder(SaveFolder, TestRoot + "/vntrl.ini");
        Command(CmdDemonicallyFast);
    }));
    // Some years on, in the middle of a year (its income paid, its realms'
    // passes still to come), F5 while the world runs.
    s.push_back([] {
        const bool midYear = SimPhaseVar == 90 || SimPhaseVar == 40 || SimPhaseVar == 50 || SimPhaseVar == 70;
        return GameYear >= 3 && midYear && GameSpeed == 1 && !ModalBusy;
    });
    s.push_back([] {
        Result.atKey = WorldNow();
        Result.panelAtKey = PanelNow();
        WriteScreenPicture(kPictures, "at-f5");
        HlPressKey(KeyF5);
        return true;
    });
    s.push_back([] { return SaveDialogWindow() != nullptr; });
    s.push_back(Settle([] { HlType("At full tempo"); }, 10));
    s.push_back(Settle([] { HlPressKey(KeyEnter); }, 10));
    s.push_back([] { return Idle(); });
    // The world runs on at the tempo it had for more than a year.
    s.push_back(Settle([] {
        Result.fileWritten = std::filesystem::exists(SaveFolder + "/vgame000.vnf");
        Result.speedAfterSave = GameSpeed;
    }));
    s.push_back([] { return GameYear >= Result.written.year + 2 && !ModalBusy; });
    s.push_back([] {
        Result.later = WorldNow();
        HlPressKey(KeyF2);
        return true;
    });
    // "Save Game Before Loading?" No; then Enter on the newest save.
    s.push_back(AnswerBoxesUntil("n", [] { return SaveDialogWindow() != nullptr; }));
    s.push_back(Settle([] { HlPressKey(KeyEnter); }, 10));
    s.push_back([] { return Idle(); });
    s.push_back(Settle([] {
        Result.loaded = WorldNow();
        Result.panelLoaded = PanelNow();
        WriteScreenPicture(kPictures, "after-f2");
        HlClose();
    }, 10));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

int64_t Value(Money m) { return MoneyToInt64(m); }

TEST(SaveWhileRunning, AGameSavedWithF5AtTheFastestTempoLoadsWithF2AsTheWorldItSaved) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    TestRoot = StartOnGrowingWorld("save-running", 17);
    ASSERT_FALSE(TestRoot.empty());
    SaveFolder = TestRoot + "/user/saves";
    Result = Seen{};
    SaveFiles.open = OpenWatched;
    ScriptedPlayer player;
    player.steps = Steps();
    const TrappedRun run = PlayOnGrowingWorld(&player, TestRoot);

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_TRUE(Result.fileWritten);
    EXPECT_EQ(Result.writes, 1);
    EXPECT_EQ(Result.speedAfterSave, 1) << "the save leaves the fastest tempo as it was";
    EXPECT_NE(Result.later.hash, Result.written.hash) << "the world ran on after the save";
    EXPECT_EQ(Result.loaded.year, Result.written.year);
    EXPECT_EQ(Result.loaded.phase, Result.written.phase);
    EXPECT_EQ(Result.loaded.hash, Result.written.hash) << "the world loaded is the world written";
    EXPECT_EQ(Value(Result.loaded.pennies), Value(Result.written.pennies));
    EXPECT_EQ(Value(Result.loaded.embos), Value(Result.written.embos));
    // The panel, redrawn after the load, shows the loaded world's figures.
    EXPECT_EQ(Value(Result.panelLoaded.pennies), Value(Result.loaded.pennies));
    EXPECT_EQ(Value(Result.panelLoaded.embos), Value(Result.loaded.embos));
    std::printf("at F5: year %u phase %u, treasury %lld (panel %lld), EMBOs %lld (panel %lld)\n",
                Result.atKey.year, Result.atKey.phase, static_cast<long long>(Value(Result.atKey.pennies)),
                static_cast<long long>(Value(Result.panelAtKey.pennies)),
                static_cast<long long>(Value(Result.atKey.embos)),
                static_cast<long long>(Value(Result.panelAtKey.embos)));
    std::printf("written: year %u phase %u, treasury %lld, EMBOs %lld; same world as at F5: %s\n",
                Result.written.year, Result.written.phase, static_cast<long long>(Value(Result.written.pennies)),
                static_cast<long long>(Value(Result.written.embos)),
                Result.written.hash == Result.atKey.hash ? "yes" : "no");
}

}  // namespace
