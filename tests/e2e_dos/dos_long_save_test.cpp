// The DOS game, given a saved game longer than 4 GB on its command line (a
// scenario's bytes as a .vnf, then a hole: a sparse file): DOS tells a
// file's position in 32 bits, and a position past them is an error, never
// its low bits, so the game refuses the file with the "not a valid save
// game" box instead of reading it as the save it begins with; the same bytes
// without the hole load (the scenario's difficulty, Medium, in place of the
// start's Easy).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dos/system.h"
#include "dospc/pc.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "tests/e2e_dos/dos_player.h"

namespace {

const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";

struct Seen {
    std::string boxes;   // "title|text" of the game's questions
    int difficulty = -1;
    int idles = 0;
};
Seen Look;

int WatchedQuestion(const char* title, const char* text, const char* labels) {
    Look.boxes += std::string(title) + "|" + text + "\n";
    return AskWithMessageBox(title, text, labels);
}

// Each idle moves the clock on 10 ms; a box is answered with Enter; once the
// game runs, its difficulty is taken and the system asks the game to end.
void Play(void*) {
    HlAdvance(10);
    if (++Look.idles > 20000) HostExit(99);
    if (DlgIsOpen()) {
        if (Look.idles % 20 == 0) HlPressKey(13);
        return;
    }
    if (GameRunning && Look.difficulty < 0 && Look.idles > 50) {
        Look.difficulty = Difficulty;
        HlRequestTermination();
    }
}

TEST(DosLongSave, ASaveLongerThanFourGigabytesIsRefusedNotReadAsItsLowBits) {
    std::error_code error;
    if (std::filesystem::file_size(Bin + "/VNTRL.000", error) == 0 || error) GTEST_SKIP() << "no resource file";
    char pattern[] = "/tmp/vntrl-dos-long-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string path = root + "/long.vnf";
    std::filesystem::copy_file(Bin + "/vscen002.vsc", path);
    const uint64_t size = std::filesystem::file_size(path);
    const struct {
        uint64_t length;
        bool loads;
    } cases[] = {{size, true}, {(4ull << 30) + size, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::filesystem::resize_file(path, c.length);
        HlReset();
        PcReset();
        ShellSeamsReset();
        SimSeamsReset();
        ShellQuestions.ask = WatchedQuestion;
        AppSetApplication(GameApplication());
        Look = Seen{};
        int status = -1;
        const int exited = RunDosGame(DosDrivePath(Bin + "/vntrldos"), path, Play, &status);
        ShellSeamsReset();
        EXPECT_EQ(exited, 1);
        EXPECT_EQ(status, 0) << "ended as the system asked";
        EXPECT_EQ(Look.difficulty, c.loads ? 2 : 1) << Look.boxes;
        EXPECT_EQ(Look.boxes.find("Uh-oh...|The game you attempted to open is not a valid Vantrel save game.") !=
                      std::string::npos,
                  !c.loads)
            << Look.boxes;
    }
    PcReset();
    std::filesystem::remove_all(root, error);
    SimSeamsReset();
}

}  // namespace
