// The real desktop game saving over a good game on a disk too full for the
// new one: refused with the game's box, the old game kept and loaded
// (tests/full_disk_save_script.h). The disk is full through the file-size
// limit, in a child process where SIGXFSZ ends the process unless the
// game's start set it aside (tests/xfsz_child.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/headless.h"
#include "platform/app/application.h"
#include "shell/main_loop/game.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "tests/e2e/e2e_support.h"
#include "tests/full_disk_save_script.h"
#include "tests/xfsz_child.h"

namespace {

TEST(FullDiskSave, ASaveThatDoesNotFitKeepsTheOldGameLoadable) {
    char pattern[] = "/tmp/vntrl-full-disk-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    RunWhereXfszEndsTheProcess([&root] {
        ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
        const std::string ini = root + "/full.ini";
        savestop::WriteStopIni(GeneratedBin() + "/vntrl.ini", root + "/saves", ini);
        std::filesystem::create_directories(root + "/saves");   // the good save changes only its folder
        HlSetCommandLine(ini.c_str());
        ShellSeamsReset();
        SimSeamsReset();
        ShellQuestions.ask = fulldisk::WatchedQuestion;
        fulldisk::Look() = fulldisk::Seen{};
        ScriptedPlayer player;
        player.steps = fulldisk::FullDiskScript(root + "/saves/vgame000.vnf",
                                                {savestop::After(4, [] { HlClose(); }), [] { return ConfirmQuit(); }});
        player.maxIdles = 30000;
        const TrappedRun ended = RunTrapped(GameApplication(), PlayScriptStep, &player);
        SaveFilesReset();
        SaveSlotsReset();
        ShellSeamsReset();
        SimSeamsReset();
        EXPECT_EQ(ended.exited, 0);
        EXPECT_EQ(player.next, player.steps.size()) << "the script stopped early";
        fulldisk::ExpectTheOldGameKept();
    });
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

}  // namespace
