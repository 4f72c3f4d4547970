// The DOS game on the simulated PC saving over a good game on a disk too
// full for the new one: DOS tells the bytes that reached the file, so the
// save is refused with the game's box, the old game kept and loaded; the
// good save's file and folder went to the disk through DOS's commit and
// disk reset (tests/full_disk_save_script.h). A save whose commit of
// its file, or of its folder's names, meets a device error is refused the
// same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dos/system.h"
#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "shell/main_loop/game.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "tests/full_disk_save_script.h"
#include "tests/e2e_dos/dos_player.h"
#include "tests/xfsz_child.h"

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

// The game's run with its saves in `root`/saves; the script's steps, then
// the end the system asks for. The exit's status.
int RunGame(const std::string& root, std::vector<savestop::ScriptStep> steps) {
    const std::string ini = root + "/full.ini";
    savestop::WriteStopIni(Bin + "/vntrldos.ini", root + "/saves", ini);
    std::filesystem::create_directories(root + "/saves");   // the good save changes only its folder
    HlReset();
    PcReset();
    ShellSeamsReset();
    SimSeamsReset();
    ShellQuestions.ask = fulldisk::WatchedQuestion;
    fulldisk::Look() = fulldisk::Seen{};
    player = Player{};
    player.steps = std::move(steps);
    player.steps.push_back(savestop::After(4, [] { HlRequestTermination(); }));
    player.steps.push_back([] { return false; });
    const DosRun run = RunDosGame(Bin + "/vntrldos", GameApplication(), Play, nullptr, {ini});
    AppSetApplication(nullptr);
    SaveFilesReset();
    SaveSlotsReset();
    ShellSeamsReset();
    SimSeamsReset();
    PcReset();
    EXPECT_EQ(run.exited, 1);
    EXPECT_EQ(player.next, player.steps.size() - 1) << "the script stopped early";
    player = Player{};   // its steps may hold the disk's limit until they go
    return run.status;
}

// Each test's saves in a folder of its own, removed after.
class DosFullDiskSave : public testing::Test {
protected:
    void SetUp() override {
        std::error_code error;
        if (std::filesystem::file_size(Bin + "/VNTRL.000", error) == 0 || error) GTEST_SKIP() << "no resource file";
        char pattern[] = "/tmp/vntrl-dos-save-disk-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        slot = root + "/saves/vgame000.vnf";
    }
    void TearDown() override {
        std::error_code error;
        if (!root.empty()) std::filesystem::remove_all(root, error);
    }
    std::string root, slot;
};

// The disk is full through the file-size limit, in a child process where
// SIGXFSZ ends the process unless the program's start set it aside.
TEST_F(DosFullDiskSave, ASaveThatDoesNotFitKeepsTheOldGameLoadable) {
    RunWhereXfszEndsTheProcess([this] {
        EXPECT_EQ(RunGame(root, fulldisk::FullDiskScript(slot, {})), 0) << "ended as the system asked";
        fulldisk::ExpectTheOldGameKept();
    });
}

// The device errors a save may meet after its last write: at the commit of
// its file (DOS's 68h) or of its folder's names (the disk reset, after the
// new file took the slot's name). Each is a failed save.
SaveFileOps RealFiles;
uint32_t WriteThenFailTheCommit(const void* buffer, uint32_t size, FileHandle file) {
    const uint32_t written = RealFiles.write(buffer, size, file);
    std::fflush(file);                // the bytes through DOS: the next call on the disk is the commit
    PcInjectDiskError(3, 0x0C, 1);    // C: (the host's root holds the saves), general failure
    return written;
}
int RenameThenFailTheFolder(const char* from, const char* to) {
    const int renamed = RealFiles.rename(from, to);
    const std::string target = to;
    if (renamed == 0 && target.size() > 4 && target.compare(target.size() - 4, 4, ".vnf") == 0)
        PcInjectDiskError(3, 0x0C, 1);   // the next call on the disk is the folder's commit
    return renamed;
}

TEST_F(DosFullDiskSave, ASaveWhoseCommitMeetsADeviceErrorKeepsTheOldGame) {
    struct Seen {
        int hardErrors = -1;
        bool kept = false, leftAside = true;
    };
    static Seen seen[2];
    static int errorsBefore;
    seen[0] = seen[1] = Seen{};
    std::vector<savestop::ScriptStep> steps = {
        [] { return GameRunning != 0 && savestop::GameIdle(); },
        savestop::After(4, [] { savestop::PostCommand(CmdPause); }),
        savestop::After(4, [] { savestop::SaveWith(1111, "Old"); }),
    };
    for (int c = 0; c < 2; c++) {
        fulldisk::AddRefusedSaveOver(&steps, [c, slot = slot] {
            RealFiles = SaveFiles;
            if (c == 0) SaveFiles.write = WriteThenFailTheCommit;
            else SaveFiles.rename = RenameThenFailTheFolder;
            errorsBefore = PcHardErrorCalls();
            fulldisk::Look().oldFile = FileBytes(slot);
        }, size_t(c + 1));
        steps.push_back(savestop::After(4, [c, slot = slot] {
            SaveFilesReset();
            seen[c].hardErrors = PcHardErrorCalls() - errorsBefore;
            seen[c].kept = FileBytes(slot) == fulldisk::Look().oldFile;
            const std::string folder = std::filesystem::path(slot).parent_path().string();
            seen[c].leftAside = std::filesystem::exists(folder + "/vgame000.tmp") ||
                                std::filesystem::exists(folder + "/vgame000.bak");
        }));
    }
    EXPECT_EQ(RunGame(root, steps), 0) << "ended as the system asked";
    for (int c = 0; c < 2; c++) {
        SCOPED_TRACE(c == 0 ? "the file's commit" : "the folder's commit");
        EXPECT_EQ(seen[c].hardErrors, 1) << "the game's critical-error handler was asked";
        EXPECT_TRUE(seen[c].kept) << "the slot holds the old save";
        EXPECT_FALSE(seen[c].leftAside);
    }
}

}  // namespace
