// A saved game longer than any game writes is refused as no saved game, and
// so is one longer than 4 GB, whose length is never cut to its low 32 bits
// (a save followed by 4 GB of nothing once read as that save). Such a file
// is still listed, so that the player can see and delete it. The long files
// are sparse: a save's bytes, then a hole.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/ini/ini.h"
#include "shell/main_loop/game_state.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_slots.h"
#include "sim/numbers/accounts.h"
#include "sim/year/new_world.h"
#include "tests/shell/savegame/save_test_support.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace savetest;
using shelltest::Rec;

// The fixture gives each test a fresh "saves" folder, named to the game through its "Save games"
// setting, and a new world. saves_ holds the host's path to that folder, which std::filesystem
// uses; the game is given the drive path.
class SaveLongFileTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (HasFatalFailure()) return;
        saves_ = dir_.File("saves");
        ASSERT_EQ(IniSetString(dir_.DrivePath("saves").c_str(), "Save games"), 1);
        SaveSlotsReset();
        NewWorld();
    }
    void TearDown() override {
        SaveSlotsReset();
        // Clears the command-line file name the test sets, so a later test never loads this test's
        // file.
        DocumentPath[0] = 0;
        ShellTest::TearDown();
    }
    std::string saves_;
};

TEST_F(SaveLongFileTest, AFileLongerThanASaveCanBeIsRefusedAndStillListed) {
    Pennies = {0, 7777};
    // The hash of the world as saved, which a load that succeeds must bring back.
    const uint64_t saved = SavedStateHash();
    ASSERT_EQ(SaveWriteGame(&MainView, 1, 2, "Long"), 1);
    const std::string path = saves_ + "/vgame002.vnf";
    const uint64_t size = std::filesystem::file_size(path);
    // The save's bytes are read once, so that each case can start again from the exact save.
    const std::vector<uint8_t> bytes = [&] {
        std::vector<uint8_t> b(size);
        FILE* f = std::fopen(path.c_str(), "rb");
        EXPECT_EQ(std::fread(b.data(), 1, b.size(), f), b.size());
        std::fclose(f);
        return b;
    }();
    const uint64_t GB = 1ull << 30;
    // Only the case at the save's own length loads. 4 GB plus size leaves size as the low 32 bits
    // (4 GB is 2^32), so it is the case where a cut length would pass as a whole save.
    const struct {
        const char* name;
        uint64_t length;
        bool loads;
    } cases[] = {
        {"the save as written", size, true},
        {"past the largest save", uint64_t(SaveFileLargest) + 1, false},
        {"2 GB", 2 * GB, false},
        {"4 GB and the save's length", 4 * GB + size, false},
        {"8 GB and the save's length", 8 * GB + size, false},
    };
    for (const auto& c : cases) {
        // Each length is tried twice: once through slot 2, and once as the file named in
        // DocumentPath through CommandLineSlot.
        for (const bool commandLine : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (commandLine ? ", named on the command line" : ", in slot 2"));
            // The file is cut back to the save, its bytes are written again, and then it is
            // stretched to the case's length. The growth adds a sparse, zero-filled hole, so no
            // gigabytes are written.
            std::filesystem::resize_file(path, size);
            FILE* f = std::fopen(path.c_str(), "r+b");
            ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
            std::fclose(f);
            std::filesystem::resize_file(path, c.length);

            // The world is set to other pennies, so the hash shows whether a refused load changed
            // anything.
            NewWorld();
            Pennies = {0, 1};
            const uint64_t before = SavedStateHash();
            Rec().questions.clear();
            std::snprintf(DocumentPath, sizeof DocumentPath, "%s", dir_.DrivePath("saves/vgame002.vnf").c_str());
            const int loaded = LoadReadGame(&MainView, commandLine ? CommandLineSlot : 2);
            EXPECT_EQ(loaded, c.loads ? 1 : 0);
            EXPECT_EQ(SavedStateHash(), c.loads ? saved : before) << "a refused file changes nothing";
            if (!c.loads) {
                // A refused file raises exactly one box, the not-a-valid-save message.
                ASSERT_EQ(Rec().questions.size(), 1u);
                EXPECT_EQ(Rec().questions[0],
                          "Uh-oh...|The game you attempted to open is not a valid Vantrel save game.");
            }
            std::vector<SaveListLine> lines;
            ScanSaveList(&lines);
            ASSERT_EQ(lines.size(), 1u) << "the file is listed";
            EXPECT_EQ(lines[0].slot, 2);
            // A file past the largest save but under 2 GB still shows its name in the list even
            // though it will not load.
            EXPECT_EQ(lines[0].name, c.length < 2 * GB ? "Long" : "") << "a file past 2 GB is listed unread";
        }
    }
    // The sparse file is removed so that its large length does not outlast the test.
    std::filesystem::remove(path);
}

}  // namespace
