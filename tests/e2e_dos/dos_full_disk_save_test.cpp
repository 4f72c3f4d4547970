// The DOS game on the simulated PC saving over a good game on a disk too
// full for the new one: DOS tells the bytes that reached the file, so the
// save is refused with the game's box, the old game kept and loaded; the
// good save's file and folder went to the disk through DOS's commit and
// disk reset (tests/e2e/full_disk_save_script.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dos/system.h"
#include "dospc/pc.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "shell/main_loop/game.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "tests/e2e/full_disk_save_script.h"
#include "tests/e2e_dos/dos_player.h"

namespace {

const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";

struct Player {
    std::vector<savestop::ScriptStep> steps;
    size_t next = 0;
    int idles = 0;
    uint8_t enteredMode = MenuModeNone;
};
Player player;

// Each idle moves the clock on 10 ms, passes the front end into a new game,
// then runs the script's next step.
void Play(void*) {
    HlAdvance(10);
    if (++player.idles > 60000) HostExit(99);
    if (!DosPassFrontEnd(player.idles, &player.enteredMode)) return;
    if (player.next < player.steps.size() && player.steps[player.next]()) ++player.next;
}

TEST(DosFullDiskSave, ASaveThatDoesNotFitKeepsTheOldGameLoadable) {
    std::error_code error;
    if (std::filesystem::file_size(Bin + "/VNTRL.000", error) == 0 || error) GTEST_SKIP() << "no resource file";
    char pattern[] = "/tmp/vntrl-dos-full-disk-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string ini = root + "/full.ini";
    savestop::WriteStopIni(Bin + "/vntrldos.ini", root + "/saves", ini);
    std::filesystem::create_directories(root + "/saves");   // the good save changes only its folder
    HlReset();
    PcReset();
    ShellSeamsReset();
    SimSeamsReset();
    ShellQuestions.ask = fulldisk::WatchedQuestion;
    AppSetApplication(GameApplication());
    fulldisk::Look() = fulldisk::Seen{};
    player = Player{};
    // The run ends as the system asks it to.
    player.steps = fulldisk::FullDiskScript(
        root + "/saves/vgame000.vnf", {savestop::After(4, [] { HlRequestTermination(); }), [] { return false; }});
    int status = -1;
    const int exited = RunDosGame(DosDrivePath(Bin + "/vntrldos"), ini, Play, &status);
    SaveFilesReset();
    SaveSlotsReset();
    ShellSeamsReset();
    SimSeamsReset();
    PcReset();
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(status, 0) << "ended as the system asked";
    EXPECT_EQ(player.next, player.steps.size() - 1) << "the script stopped early";
    player = Player{};   // its steps hold the disk's limit until they go
    fulldisk::ExpectTheOldGameKept();
    std::filesystem::remove_all(root, error);
}

}  // namespace
